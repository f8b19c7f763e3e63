/*
 * Checks the table that turns message numbers into texts, from the bytes of a file up to the texts
 * installed with the program. Load reads a UTF-16 file and replaces the whole table, or leaves the
 * old one in place when it fails, and GetMessageText looks up the first entry with a number, also
 * from other threads during a reload. The application object passes its table on to the
 * foundation's lookups, which need InstallServices to be called first. The tests at the end load
 * the English and Japanese files from the program folder and check their wording and length units.
 */
#include "app/CQVXMessageTable.h"
#include "app/CQuentarisZuzav2App.h"

#include "foundation/AppFolders.h"
#include "definitions/DefinitionServices.h"
#include "foundation/FoundationServices.h"
#include "model/LengthUnits.h"
#include "platform/TextFormat.h"
#include "platform/TextMetrics.h"

#include <atomic>
#include <thread>

#include "support/TestFiles.h"
#include "support/TestWait.h"

#include <gtest/gtest.h>

namespace {

// Builds the file by hand, low byte first: U+65E5 becomes E5 65. Without the mark, the reader has
// to settle the byte order itself.
QByteArray Utf16Le(const QString& text, bool mark = true)
{
    QByteArray bytes = mark ? QByteArray("\xFF\xFE", 2) : QByteArray();
    for (const QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

// The same text with the high byte first, so U+65E5 becomes 65 E5 after the mark FE FF.
QByteArray Utf16Be(const QString& text)
{
    QByteArray bytes("\xFE\xFF", 2);
    for (const QChar c : text) {
        bytes.append(char(c.unicode() >> 8));
        bytes.append(char(c.unicode() & 0xFF));
    }
    return bytes;
}

QString Lookup(const CQVXMessageTable& table, int number)
{
    // The preset text survives a lookup that finds nothing, which tells a missing number from an
    // entry whose text is empty, such as number 9 below.
    QString text = QStringLiteral("<none>");
    table.GetMessageText(number, text);
    return text;
}

} // namespace

TEST(MessageTable, ReadsEntriesByTheLineRules)
{
    // An entry is five characters of number, a tab and the text. Lines with the tab elsewhere are
    // skipped, so 3000 and 300007 are not found, while blanks and a minus may fill the five places
    // and "abcde" counts as 0. Both line endings work, and the last line needs none.
    const QString text = QStringLiteral(
                             "; comment line\r\n"
                             "\r\n"
                             "30006\tfirst\\nsecond\r\n"
                             "3000\tfour digits\r\n"
                             "300007\tsix digits\r\n"
                             "  123\tpadded number\r\n"
                             "00100\tthe first 100\r\n"
                             "00100\tthe second 100\r\n"
                             "00007\ta\\\\tb\r\n"
                             "00008\tno\\xescape\\\r\n"
                             "00009\t\r\n"
                             "-0010\tnegative\n"
                             "abcde\tno digits\n"
                             "00011 no tab\n")
                         + QString::fromUtf8("00012\t写真\tと\\t文字") + QStringLiteral("\r\n00013\tlast line");
    CQVXMessageTable table;
    ASSERT_TRUE(table.Load(WriteFixtureFile(QStringLiteral("String_EN.txt"), Utf16Le(text))));

    // Only a backslash before n or t is replaced. Two backslashes and a t therefore give one
    // backslash and a tab, and a backslash before x or at the end of the line stays. A real tab
    // inside the text is kept as well, as number 12 shows.
    struct Case {
        int number;
        QString expected;
    } const cases[] = {
        {30006, QStringLiteral("first\nsecond")},
        {3000, QStringLiteral("<none>")},
        {30000, QStringLiteral("<none>")},
        {123, QStringLiteral("padded number")},
        {100, QStringLiteral("the first 100")},
        {7, QStringLiteral("a\\\tb")},
        {8, QStringLiteral("no\\xescape\\")},
        {9, QString()},
        {-10, QStringLiteral("negative")},
        {0, QStringLiteral("no digits")},
        {11, QStringLiteral("<none>")},
        {12, QString::fromUtf8("写真\tと\t文字")},
        {13, QStringLiteral("last line")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Lookup(table, c.number), c.expected) << c.number;
    // Duplicates stay in the table; the lookup never reaches the second.
    EXPECT_EQ(table.Snapshot()->size(), 11u);
}

TEST(MessageTable, MarksAndFailedLoads)
{
    CQVXMessageTable table;
    // A file without a mark is read with the low byte first.
    ASSERT_TRUE(table.Load(WriteFixtureFile(QStringLiteral("nomark.txt"),
                                            Utf16Le(QStringLiteral("00001\twithout mark\n"), false))));
    EXPECT_EQ(Lookup(table, 1), QStringLiteral("without mark"));

    // A failed load keeps the previous table.
    EXPECT_FALSE(table.Load(WriteFixtureFile(QStringLiteral("onebyte.txt"), QByteArray("\xFF", 1))));
    EXPECT_FALSE(table.Load(FixturePath(QStringLiteral("missing.txt"))));
    EXPECT_FALSE(table.Load(QString()));
    EXPECT_EQ(Lookup(table, 1), QStringLiteral("without mark"));

    ASSERT_TRUE(table.Load(WriteFixtureFile(QStringLiteral("big.txt"),
                                            Utf16Be(QString::fromUtf8("00002\tbig endian 日本\r\n")))));
    EXPECT_EQ(Lookup(table, 2), QString::fromUtf8("big endian 日本"));
    // A successful load replaces the table and does not merge: number 1 from the file before is
    // gone.
    EXPECT_EQ(Lookup(table, 1), QStringLiteral("<none>"));

    // A file of a mark alone loads an empty table.
    EXPECT_TRUE(table.Load(WriteFixtureFile(QStringLiteral("markonly.txt"), QByteArray("\xFF\xFE", 2))));
    EXPECT_TRUE(table.Snapshot()->empty());

    ASSERT_TRUE(table.Load(WriteFixtureFile(QStringLiteral("again.txt"), Utf16Le(QStringLiteral("00003\tx")))));
    table.Clear();
    EXPECT_EQ(Lookup(table, 3), QStringLiteral("<none>"));
}

TEST(MessageTable, WorkersLookUpWhileTheMainThreadReloads)
{
    const QString alpha = WriteFixtureFile(QStringLiteral("alpha.txt"),
                                           Utf16Le(QStringLiteral("00100\talpha\n00200\tconstant\n")));
    const QString beta = WriteFixtureFile(QStringLiteral("beta.txt"),
                                          Utf16Le(QStringLiteral("00100\tbeta\n00200\tconstant\n")));
    CQVXMessageTable table;
    ASSERT_TRUE(table.Load(alpha));

    // The worker counts its mistakes instead of using test macros, and the count is read after the
    // join.
    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0};
    std::atomic<int> lookups{0};
    std::thread worker([&] {
        while (!stop.load()) {
            QString text;
            const bool found = table.GetMessageText(100, text);
            // Either text is right, as a reload may happen at any moment. Finding nothing is
            // wrong: the worker must never meet a table that is emptied or half filled.
            if (!found || (text != u"alpha" && text != u"beta"))
                ++wrong;
            ++lookups;
        }
    });
    for (int i = 0; i < 200; ++i) {
        // Starts with beta, as alpha is already loaded, so each of the 200 loads really changes
        // the text of number 100. Number 200 is the same in both files and must be found after
        // each of them.
        ASSERT_TRUE(table.Load(i % 2 ? alpha : beta));
        QString text;
        EXPECT_TRUE(table.GetMessageText(200, text));
    }
    // The worker has looked up at least once before it is stopped.
    EXPECT_TRUE(WaitUntil([&] { return lookups.load() > 0; }));
    stop = true;
    worker.join();
    EXPECT_EQ(wrong.load(), 0);
}

TEST(MessageTable, FileOfALanguageOnlyForPlainIds)
{
    const QString program = GetAppFolderPath(APPFOLDER_PROGRAM);
    // With an empty folder the comparisons below would still pass on a bare "/String_EN.txt".
    ASSERT_FALSE(program.isEmpty());
    EXPECT_EQ(GetStringTablePath(QStringLiteral("EN")), program + QStringLiteral("/String_EN.txt"));
    EXPECT_EQ(GetStringTablePath(QStringLiteral("ja_JP-x")), program + QStringLiteral("/String_ja_JP-x.txt"));
    // The id becomes part of a file name. Dots, slashes, blanks and percent signs are refused with
    // an empty path, so an id such as "../EN" cannot lead out of the program folder.
    for (const char* refused : {"", "../EN", "E N", "EN/x", "%s", "EN.txt"})
        EXPECT_TRUE(GetStringTablePath(QString::fromLatin1(refused)).isEmpty()) << refused;
}

TEST(MessageTable, TheApplicationAnswersTheFoundationsLookups)
{
    CQuentarisZuzav2App app;
    app.InstallServices();
    ASSERT_TRUE(app.LoadStringTable(
        WriteFixtureFile(QStringLiteral("String_EN.txt"), Utf16Le(QStringLiteral("00100\tCaption\r\n")))));
    EXPECT_EQ(GetFoundationMessageText(100), QStringLiteral("Caption"));
    // The foundation gets an empty text for an unknown number, the same as after the table has
    // been cleared.
    EXPECT_EQ(GetFoundationMessageText(101), QString());
    app.ClearStringTable();
    EXPECT_EQ(GetFoundationMessageText(100), QString());
}

TEST(DefinitionServices, TheApplicationFindsInstalledFontsWhateverTheirCase)
{
    CQuentarisZuzav2App app;
    app.InstallServices();
    LOGFONTW font;
    // A value that must not survive: a successful search resets the height to 0 besides filling in
    // the name as the installed font spells it.
    font.lfHeight = 99;
    ASSERT_TRUE(FindDefinitionFont(QStringLiteral("dejavu sans"), &font));
    EXPECT_EQ(GetFaceName(font), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(font.lfHeight, 0);
    // Without a record to fill, the call only tells whether the font exists. The test needs DejaVu
    // Sans to be installed.
    EXPECT_TRUE(FindDefinitionFont(QStringLiteral("DejaVu Sans"), nullptr));
    EXPECT_FALSE(FindDefinitionFont(QStringLiteral("No Such Face"), &font));
    EXPECT_FALSE(FindDefinitionFont(QString(), &font));
}

TEST(MessageTable, InstalledLengthFormatsReadBackInTheirOwnUnit)
{
    // A length shown in a position field is typed back as it stands: the
    // word of each value format must be that unit's word.
    CQuentarisZuzav2App app;
    app.InstallServices();
    for (const char* language : {"EN", "JA"}) {
        ASSERT_TRUE(app.LoadStringTable(GetStringTablePath(QString::fromLatin1(language)))) << language;
        for (int unit : {QVXUNIT_MILLIMETER, QVXUNIT_INCH, QVXUNIT_PIXEL, QVXUNIT_PERCENT}) {
            // The text carries the unit's word from the loaded table, so it is made anew for each
            // language. Parsing it with the same unit must give 12 again; a word belonging to
            // another unit would be refused or converted to another value.
            const QString text = FormatLengthInUnit(12.0, unit);
            double value = 0;
            EXPECT_TRUE(ParseLengthInUnit(text, unit, 300, &value, nullptr)) << language << " " << text.toStdString();
            EXPECT_NEAR(value, 12.0, 1e-9) << language << " " << text.toStdString();
        }
        // This unit has no text form, so it is left out of the round trip above.
        EXPECT_TRUE(FormatLengthInUnit(12.0, QVXUNIT_SCREEN).isEmpty());
    }
    app.ClearStringTable();
}

TEST(MessageTable, InstalledTextsSayWhatHappened)
{
    // The numbers several situations share must fit each of them, and a
    // formatted text must show what it is given.
    const struct {
        int number;
        // Fills the placeholder of the text; null for texts that are compared as they stand.
        const char* argument;
        const char* english;
        const char* japanese;
    } cases[] = {
        {40008, nullptr, "could not be written", "書き込めません"},
        {40060, "P02, P05", "P02, P05", "P02, P05"},
        {40004, nullptr, "name cannot be used", "名前は使えません"},
        {30019, "3", "3 texts", "3 個のテキスト"},
        {7010, nullptr, "Book information", "ブックの情報"},
        {8006, nullptr, "OK", "OK"},
        {30043, nullptr, "Do not show this again", "今後は表示しない"},
        // Save styles 1, 3, 2 and 4, in the order the option lists show them.
        {27049, nullptr, "inside the book", "ブックに含める"},
        {27050, nullptr, "linked", "リンク"},
        {27051, nullptr, "copied to a folder", "フォルダーにコピー"},
        {27052, nullptr, "per page", "ページごと"},
    };
    CQuentarisZuzav2App app;
    app.InstallServices();
    for (const char* language : {"EN", "JA"}) {
        ASSERT_TRUE(app.LoadStringTable(GetStringTablePath(QString::fromLatin1(language)))) << language;
        const bool english = QByteArray(language) == "EN";
        for (const auto& c : cases) {
            QString text;
            ASSERT_TRUE(app.GetMessageText(c.number, text)) << language << " " << c.number;
            // Formatted before the comparison, so that for 30019 the 3 must really appear in "3
            // texts".
            if (c.argument)
                text = FormatText(text, {QString::fromUtf8(c.argument)});
            // Only a part of each text is compared, so the wording around it can change without
            // breaking the test.
            EXPECT_TRUE(text.contains(QString::fromUtf8(english ? c.english : c.japanese)))
                << language << " " << c.number << ": " << text.toStdString();
        }
    }
    app.ClearStringTable();
}
