/*
 * Checks the installed English and Japanese message tables against each other and against the
 * numbers the program's own sources use. In the first test a table is read twice, once parsed
 * straight from the file so that repeated numbers stay visible, and once through the application
 * object's lookup, and both readings must give the same texts. The second test collects its
 * numbers by scanning the source tree with regular expressions, adds fixed ranges such a scan does
 * not find, and looks each one up in both languages.
 */
#include "app/CQVXMessageTable.h"
#include "app/CQuentarisZuzav2App.h"

#include "InstalledData.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// The first language fills the reference map of the first test and the second is compared with it.
// The code also completes the file name, so EN reads String_EN.txt.
const char* const kLanguages[] = {"EN", "JA"};

QString TablePath(const char* language)
{
    return InstalledDataPath(QStringLiteral("String_%1.txt").arg(QLatin1String(language)));
}

// The entries as the loader reads them, numbers repeated where the file
// repeats them.
std::vector<CStringItem> ReadEntries(const QString& path)
{
    QFile file(path);
    // An unreadable file gives an empty list, which the caller's check for more than 100 entries
    // turns into a failure.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("\xFF\xFE")) << "no UTF-16LE byte-order mark in " << path.toStdString();
    // The byte-order mark is skipped as two bytes, and the rest is halved because fromUtf16 counts
    // 16-bit units: a file of 102 bytes holds 50 of them.
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                                            (bytes.size() - 2) / 2);
    return ParseMessageText(text);
}

// The conversions a text asks its arguments for, in order.
QStringList Conversions(const QString& text)
{
    // Only the conversion letter is captured. Flags, width, precision and length prefix are
    // matched but dropped, so "%s: %5d" gives s, d, and a translation may pad differently but not
    // reorder its conversions.
    static const QRegularExpression conversion(
        QStringLiteral("%[-+ #0]*(?:\\*|\\d+)?(?:\\.(?:\\*|\\d+))?(?:hh|h|ll|l|I64|z)?([sSdiuxXocfeg%])"));
    QStringList kinds;
    for (const QRegularExpressionMatch& match : conversion.globalMatch(text)) {
        // A doubled percent sign takes no argument. The pattern still has to match it, or its
        // second half could start a conversion: "100%%d" must yield nothing.
        if (match.captured(1) != u"%")
            kinds << match.captured(1);
    }
    return kinds;
}

// Every message number the program's sources name: constants and
// enumerators kMessage.../MSG_..., and the literal number handed to a
// function that shows or looks up a message.
std::map<int, QString> NumbersNamedBySources()
{
    static const QRegularExpression constant(QStringLiteral("\\b(?:kMessage\\w*|MSG_\\w+)\\s*=\\s*(\\d+)"));
    // Only a decimal literal as the first argument matches; a number passed in a variable is not
    // seen here.
    static const QRegularExpression call(QStringLiteral(
        "\\b(?:GetDialogMessage|GetFoundationMessageText|GetMessageText|ShowMessage|ConfirmWithCheckBox|AskYesNo|"
        "SetCaptionById|SetTextById|SetErrorMessage|PostServiceMessage)\\s*\\(\\s*(\\d+)(?:\\s*,\\s*(\\d+))?"));
    std::map<int, QString> numbers;
    QDirIterator files(QStringLiteral(QVX_SOURCE_DIR "/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        // The map keeps the first path met for a number, which serves only to name a source when a
        // lookup fails.
        for (const QRegularExpressionMatch& match : constant.globalMatch(text))
            numbers.emplace(match.captured(1).toInt(), path);
        for (const QRegularExpressionMatch& match : call.globalMatch(text)) {
            numbers.emplace(match.captured(1).toInt(), path);
            // The confirmation with a check box names the box's text second.
            if (match.captured(0).startsWith(u"ConfirmWithCheckBox") && !match.captured(2).isEmpty())
                numbers.emplace(match.captured(2).toInt(), path);
        }
    }
    return numbers;
}

// Numbers the sources compute or keep in tables.
std::set<int> ComputedNumbers()
{
    // Both ends of each range count, so the loops add 10, 5 and 4 numbers.
    std::set<int> numbers;
    for (int n = 34006; n <= 34015; ++n) // ratings and labels of Selvaro photos
        numbers.insert(n);
    for (int n = 21035; n <= 21039; ++n) // file kinds of the file dialogs
        numbers.insert(n);
    for (int n = 41009; n <= 41012; ++n) // kinds of a product's files
        numbers.insert(n);
    return numbers;
}

} // namespace

TEST(InstalledMessageTables, BothLanguagesHoldTheSameNumbersWithTextsThatTakeTheSameArguments)
{
    std::map<int, QString> english;
    for (const char* language : kLanguages) {
        SCOPED_TRACE(language);
        CQuentarisZuzav2App app;
        ASSERT_TRUE(app.LoadStringTable(TablePath(language)));

        const std::vector<CStringItem> entries = ReadEntries(TablePath(language));
        ASSERT_GT(entries.size(), 100u);
        std::map<int, QString> texts;
        for (const CStringItem& entry : entries) {
            // A repeated number is refused by emplace and reported, while its first text stays for
            // the comparison.
            EXPECT_TRUE(texts.emplace(entry.number, entry.text).second) << "number twice: " << entry.number;
            EXPECT_FALSE(entry.text.trimmed().isEmpty()) << "empty text: " << entry.number;
            QString loaded;
            EXPECT_TRUE(app.GetMessageText(entry.number, loaded)) << entry.number;
            EXPECT_EQ(loaded, entry.text);
        }
        // The empty map marks the first pass, which only stores its texts.
        if (english.empty()) {
            english = texts;
            continue;
        }
        // With equal sizes, finding each number of this table in the English one also proves that
        // English has none of its own, so one direction of search is enough.
        ASSERT_EQ(texts.size(), english.size());
        for (const auto& [number, text] : texts) {
            const auto found = english.find(number);
            ASSERT_NE(found, english.end()) << "only in " << language << ": " << number;
            EXPECT_EQ(Conversions(text), Conversions(found->second)) << number;
        }
    }
}

TEST(InstalledMessageTables, EveryNumberTheProgramNamesHasATextInBothLanguages)
{
    const std::map<int, QString> named = NumbersNamedBySources();
    // A wrong source path would leave nothing to look up and let the test pass, so a minimum is
    // required first.
    ASSERT_GT(named.size(), 30u) << "the scan of the sources found almost nothing";
    std::set<int> numbers = ComputedNumbers();
    for (const auto& entry : named)
        numbers.insert(entry.first);

    for (const char* language : kLanguages) {
        SCOPED_TRACE(language);
        CQuentarisZuzav2App app;
        ASSERT_TRUE(app.LoadStringTable(TablePath(language)));
        for (int number : numbers) {
            QString text;
            const auto source = named.find(number);
            EXPECT_TRUE(app.GetMessageText(number, text) && !text.isEmpty())
                << number << " named in " << (source == named.end() ? "the computed ranges" : source->second.toStdString());
        }
    }
}
