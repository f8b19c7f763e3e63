/*
 * Checks how a start reads its command line and passes it to a running instance. ReadCommandLine
 * trims the text to one path and finds its kind, which is 0 when no such file exists.
 * GetHandOverCode turns the kind into the code to send, while BuildHandOverRecord and
 * ReadHandOverPath carry the path as UTF-16 text ending with a NUL. CommandLineInformation gives
 * the text for version and help, or nothing when the program should start.
 */
#include "app/InstanceHandOver.h"
#include "app/StartCommandLine.h"
#include "app/VersionParts.h"

#include "foundation/FileKinds.h"
#include "platform/AppMessageNumbers.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

QString Quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

} // namespace

TEST(StartCommandLine, QuotesAndSpacesGiveTheOnePath)
{
    // The file must exist, or the kind would be 0. Its name holds spaces, so splitting the path
    // there gives several arguments, as a shell would from an unquoted path, and joining them must
    // restore it.
    const QString book = WriteFixtureFile(QStringLiteral("my books/summer trip.qv2"), "x");
    struct SCase {
        const char* what;
        QString text;
    } cases[] = {
        {"quoted", Quoted(book)},
        {"unquoted with spaces", book},
        {"quotes repeated at both ends", QStringLiteral("\"\"") + book + QStringLiteral("\"\"\"")},
        {"only a closing quote", book + QLatin1Char('"')},
        {"arguments joined by one space", JoinCommandLineArguments(book.split(QLatin1Char(' ')))},
    };
    for (const SCase& c : cases) {
        const TQVXCommandLine line = ReadCommandLine(c.text);
        EXPECT_EQ(line.path, book) << c.what;
        EXPECT_EQ(line.kind, UINT(FILEKIND_BOOK)) << c.what;
        EXPECT_EQ(line.bookPath, book) << c.what;
        EXPECT_FALSE(line.selvaro) << c.what;
    }

    // A quote inside the path belongs to it: only the ends are trimmed, so
    // this names a file that does not exist.
    const TQVXCommandLine inner = ReadCommandLine(Quoted(book.left(5) + QLatin1Char('"') + book.mid(5)));
    EXPECT_EQ(inner.kind, 0u);
    EXPECT_TRUE(inner.bookPath.isEmpty());
}

TEST(StartCommandLine, EachKindKeepsWhatItNeeds)
{
    // The book flag says whether bookPath is kept, and code 0 means nothing to hand over, so the
    // photo has a kind but no code. The ending QV2L shows that letter case does not matter.
    struct SCase {
        const char* name;
        UINT kind;
        bool book;
        bool selvaro;
        std::uintptr_t code;
    } cases[] = {
        {"a.qv2", FILEKIND_BOOK, true, false, QVXCD_COMMANDLINE},
        {"a.qv2m", FILEKIND_BOOK_M, true, false, QVXCD_COMMANDLINE},
        {"a.QV2L", FILEKIND_BOOK_L, true, false, QVXCD_COMMANDLINE},
        {"a.qv2p", FILEKIND_BOOK_P, true, false, QVXCD_COMMANDLINE},
        {"a.qv2template", FILEKIND_BOOK_TEMPLATE, true, false, QVXCD_COMMANDLINE},
        {"list.slx", FILEKIND_SELVARO_DATA, false, true, QVXCD_OPENSELVARO},
        {"p.qvpage", FILEKIND_PAGE, false, false, QVXCD_PAGEDATAFILE},
        {"p.qvpagel", FILEKIND_PAGE_L, false, false, QVXCD_PAGEDATAFILE},
        {"p.qvpagep", FILEKIND_PAGE_P, false, false, QVXCD_PAGEDATAFILE},
        {"photo.jpg", FILEKIND_JPEG, false, false, 0},
    };
    for (const SCase& c : cases) {
        const QString path = WriteFixtureFile(QString::fromLatin1(c.name), "x");
        const TQVXCommandLine line = ReadCommandLine(path);
        EXPECT_EQ(line.kind, c.kind) << c.name;
        EXPECT_EQ(line.bookPath, c.book ? path : QString()) << c.name;
        EXPECT_EQ(line.selvaro, c.selvaro) << c.name;
        EXPECT_EQ(GetHandOverCode(line.kind), c.code) << c.name;
        // A kind counts as page data exactly when its hand-over code says so; the two functions
        // must agree.
        EXPECT_EQ(IsPageDataFileKind(line.kind), c.code == QVXCD_PAGEDATAFILE) << c.name;
    }

    // Nothing there: no kind, nothing kept, nothing to hand over.
    for (const QString& text : {FixturePath(QStringLiteral("gone.qv2")), FixturePath(QStringLiteral("gone.slx")),
                                QString()}) {
        const TQVXCommandLine line = ReadCommandLine(text);
        EXPECT_EQ(line.kind, 0u) << text.toStdString();
        EXPECT_TRUE(line.bookPath.isEmpty());
        EXPECT_FALSE(line.selvaro);
        EXPECT_EQ(GetHandOverCode(line.kind), 0u);
    }
}

TEST(InstanceHandOver, RecordsHoldTheWholePathAndEndWithANul)
{
    const QString shortPath = QStringLiteral("/home/u/Bücher/a.qv2");
    const QByteArray record = BuildHandOverRecord(shortPath);
    ASSERT_EQ(record.size(), kHandOverRecordSize);
    // Each character here takes two bytes, low byte first, so the slash gives 0x2F and then 0. The
    // 20 characters fill 40 bytes, and zeros fill the rest.
    EXPECT_EQ(record.at(0), char(0x2F));
    EXPECT_EQ(record.at(1), '\0');
    EXPECT_EQ(record.mid(2 * shortPath.size()), QByteArray(kHandOverRecordSize - 2 * shortPath.size(), '\0'));
    QString read;
    ASSERT_TRUE(ReadHandOverPath(record, &read));
    EXPECT_EQ(read, shortPath);

    // 259 characters still fit the fixed record; longer paths make it grow.
    for (const int length : {259, 260, 300, 1000}) {
        const QString path = QLatin1Char(char(0x2F)) + QString(length - 1, QLatin1Char('d'));
        const QByteArray longRecord = BuildHandOverRecord(path);
        // Two bytes for each character and for the closing NUL: 259 characters need 520 bytes, 260
        // need 522.
        EXPECT_EQ(longRecord.size(), std::max(kHandOverRecordSize, 2 * (length + 1))) << length;
        ASSERT_TRUE(ReadHandOverPath(longRecord, &read)) << length;
        EXPECT_EQ(read, path);
    }

    // Without a NUL, cut in the middle of a character or over the limit: refused.
    QByteArray noNul(40, 'a');
    // Forty bytes make 20 characters, none of them NUL.
    EXPECT_FALSE(ReadHandOverPath(noNul, &read));
    EXPECT_FALSE(ReadHandOverPath(QByteArray("a\0\0", 3), &read));
    // Two bytes are one whole character, so the record is refused for its size and not for a cut.
    QByteArray huge(kHandOverMaxRecordSize + 2, '\0');
    EXPECT_FALSE(ReadHandOverPath(huge, &read));
    // The text ends at the first NUL; what follows is ignored.
    QByteArray twoTexts = BuildHandOverRecord(QStringLiteral("ab"));
    // The two letters fill bytes 0 to 3 and the NUL bytes 4 and 5, so byte 6 belongs to what comes
    // after the text.
    twoTexts[6] = 'x';
    ASSERT_TRUE(ReadHandOverPath(twoTexts, &read));
    EXPECT_EQ(read, QStringLiteral("ab"));
}

TEST(StartCommandLine, VersionAndHelpAreAnsweredAndAnythingElseStarts)
{
    const QString version = CommandLineInformation({QStringLiteral("--version")});
    // An empty version would let the comparison below pass with nothing after the program's name.
    ASSERT_FALSE(GetProgramVersionPart(QStringLiteral("all")).isEmpty());
    EXPECT_EQ(version, QStringLiteral("QuentarisZuzav2 %1\n").arg(GetProgramVersionPart(QStringLiteral("all"))));
    // The first argument decides: a word after a help option is ignored, and an option's name
    // after a path is not answered. The name must match whole, so --versions starts the program.
    for (const char* help : {"--help", "-h"}) {
        const QString text = CommandLineInformation({QString::fromLatin1(help), QStringLiteral("ignored")});
        EXPECT_TRUE(text.startsWith(QStringLiteral("Usage: QuentarisZuzav2 [FILE]\n"))) << help;
        EXPECT_TRUE(text.endsWith(QLatin1Char('\n'))) << help;
    }
    // A book's path, even one that goes on with an option's words, is for a start.
    for (const QStringList& start : {QStringList(), QStringList{QStringLiteral("trip.qv2")},
                                     QStringList{QStringLiteral("trip"), QStringLiteral("--version")},
                                     QStringList{QStringLiteral("--versions")}})
        EXPECT_TRUE(CommandLineInformation(start).isEmpty()) << start.join(u' ').toStdString();
}
