/*
 * Compares the two installed message tables with each other and with the message numbers the
 * program uses, and searches the sources for message numbers written as digits. A table is read
 * both through the app's loader and as raw entries, because only the raw list shows a number that
 * occurs twice. The numbers in use come from the message list and the command tables, gathered
 * into one map that is then looked up in each language. The source search uses regular expressions
 * on the text of the files, so it depends on how a call or constant is spelled.
 */
#include "app/CQVXMessageTable.h"
#include "app/CQuentarisZuzav2App.h"
#include "foundation/ProgramMessages.h"
#include "ui/ProgramCommands.h"

#include "InstalledData.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// EN has to stay first: the comparing test keeps the first table as its reference and names it
// english.
const char* const kLanguages[] = {"EN", "JA"};

// The language fills the %1, so "EN" gives String_EN.txt in the installed data folder.
QString TablePath(const char* language)
{
    return InstalledDataPath(QStringLiteral("String_%1.txt").arg(QLatin1String(language)));
}

// The entries as the loader reads them, numbers repeated where the file
// repeats them.
std::vector<CStringItem> ReadEntries(const QString& path)
{
    QFile file(path);
    // An unreadable file gives an empty list, which the caller notices by its minimum number of
    // entries.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("\xFF\xFE")) << "no UTF-16LE byte-order mark in " << path.toStdString();
    // The text starts after the two bytes of the mark, and the length counts 16-bit units: a file
    // of 10 bytes holds (10 - 2) / 2 = 4 of them.
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                                            (bytes.size() - 2) / 2);
    return ParseMessageText(text);
}

// The conversions a text asks its arguments for, in order.
QStringList Conversions(const QString& text)
{
    // Flags, width, precision and size prefix are matched but only the final letter is captured,
    // so "%-5d" and "%ld" both give "d".
    static const QRegularExpression conversion(
        QStringLiteral("%[-+ #0]*(?:\\*|\\d+)?(?:\\.(?:\\*|\\d+))?(?:hh|h|ll|l|I64|z)?([sSdiuxXocfeg%])"));
    QStringList kinds;
    for (const QRegularExpressionMatch& match : conversion.globalMatch(text)) {
        // "%%" takes no argument, yet the pattern must consume it whole. In "100%% done" the
        // second percent sign would otherwise begin a match of its own, "% d", and add a "d".
        if (match.captured(1) != u"%")
            kinds << match.captured(1);
    }
    return kinds;
}

// Where a source names a message by its number instead of its name: a
// constant or enumerator kMessage.../kMsg.../MSG_... set to a number, a
// number handed to a function that shows or looks up a message, or a list of
// item labels given as numbers.
std::vector<QString> MessageNumbersWrittenInSources()
{
    // The digit after the equals sign is what counts: a constant set from another constant's name
    // does not match.
    static const QRegularExpression constant(
        QStringLiteral("\\b(?:kMessage\\w*|kMsg\\w*|MSG_\\w+)\\s*=\\s*\\d+"));
    // At most one argument may stand before the number, and it may hold no comma or parenthesis:
    // both ShowMessage(30005 and ShowMessage(parent, 30005 match. Numbers of fewer than three or
    // more than five digits do not.
    static const QRegularExpression call(QStringLiteral(
        "\\b(?:GetDialogMessage|GetFoundationMessageText|GetMessageText|FrameMessageText|OrgMessage|ShowMessage|"
        "ShowMessageOver|ShowDialogMessageBox|ConfirmWithCheckBox|AskYesNo|AskYesNoCancel|SetCaptionById|"
        "SetTextById|SetErrorMessage|PostServiceMessage)\\s*\\((?:[^(),]*,\\s*)?\\d{3,5}\\b"));
    // A list of item labels handed over as numbers.
    static const QRegularExpression labels(QStringLiteral("\\bRelabelComboItems\\s*\\([^;]*\\{\\s*\\d{3,5}\\b"));
    std::vector<QString> found;
    QDirIterator files(QStringLiteral(QVX_SOURCE_DIR "/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        // The list is where names are given their numbers, so its own lines would match the first
        // pattern.
        if (path.endsWith(u"/foundation/ProgramMessages.h"))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        // Each match is reported with its path relative to the source root; the + 1 also cuts the
        // slash after the root.
        for (const QRegularExpression* pattern : {&constant, &call, &labels})
            for (const QRegularExpressionMatch& match : pattern->globalMatch(text))
                found.push_back(path.mid(QStringLiteral(QVX_SOURCE_DIR).size() + 1) + QStringLiteral(": ")
                                + match.captured(0));
    }
    return found;
}

// Every message number the program names: the list's, and the labels and
// tooltips of the command tables.
std::map<int, QString> NumbersTheProgramNames()
{
    std::map<int, QString> numbers;
    // The list goes in first because emplace keeps an existing entry: a number that a command uses
    // too is still reported under its message name.
    for (const TQVXMessageName& message : ProgramMessages())
        numbers.emplace(message.number, QString::fromLatin1(message.name));
    // A command without a label or tooltip carries 0 there, which is no message to look up.
    const auto command = [&numbers](int message, const char* name) {
        if (message != 0)
            numbers.emplace(message, QStringLiteral("the command ") + QString::fromLatin1(name));
    };
    for (const TQVXCommand& entry : ProgramCommands()) {
        command(entry.labelMessage, entry.name);
        command(entry.tipMessage, entry.name);
    }
    for (std::span<const TQVXFamilyCommand> family : kQVXCommandFamilies)
        for (const TQVXFamilyCommand& entry : family) {
            command(entry.labelMessage, entry.name);
            command(entry.tipMessage, entry.name);
        }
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
            EXPECT_TRUE(texts.emplace(entry.number, entry.text).second) << "number twice: " << entry.number;
            EXPECT_FALSE(entry.text.trimmed().isEmpty()) << "empty text: " << entry.number;
            QString loaded;
            EXPECT_TRUE(app.GetMessageText(entry.number, loaded)) << entry.number;
            EXPECT_EQ(loaded, entry.text);
        }
        // An empty map marks the first language, whose texts are kept as the reference and not
        // compared with themselves.
        if (english.empty()) {
            english = texts;
            continue;
        }
        // Equal sizes, together with every number of this table being found in the other, prove
        // both sets equal without a second loop in the opposite direction.
        ASSERT_EQ(texts.size(), english.size());
        for (const auto& [number, text] : texts) {
            const auto found = english.find(number);
            // This has to stop the test on failure, since the next line reads through the
            // iterator.
            ASSERT_NE(found, english.end()) << "only in " << language << ": " << number;
            // The order counts as well: "%s %d" against "%d %s" fails, because the caller passes
            // the same arguments in the same order whatever the language.
            EXPECT_EQ(Conversions(text), Conversions(found->second)) << number;
        }
    }
}

TEST(InstalledMessageTables, EveryMessageTheProgramNamesHasATextInBothLanguages)
{
    const std::map<int, QString> named = NumbersTheProgramNames();
    // Guards against a list or command table that comes back nearly empty, with which the loop
    // below would pass without checking much.
    ASSERT_GT(named.size(), 1000u);
    for (const char* language : kLanguages) {
        SCOPED_TRACE(language);
        CQuentarisZuzav2App app;
        ASSERT_TRUE(app.LoadStringTable(TablePath(language)));
        for (const auto& [number, name] : named) {
            QString text;
            EXPECT_TRUE(app.GetMessageText(number, text) && !text.isEmpty()) << number << " " << name.toStdString();
        }
    }
}

TEST(ProgramMessages, NoNumberHasTwoNamesAndNoNameTwoNumbers)
{
    // When emplace refuses a duplicate, it returns the earlier entry, so the failure text can show
    // both sides of the clash. The keys are std::string so that names are compared by their
    // characters and not by pointer.
    std::map<int, std::string> byNumber;
    std::map<std::string, int> byName;
    for (const TQVXMessageName& message : ProgramMessages()) {
        const auto number = byNumber.emplace(message.number, message.name);
        EXPECT_TRUE(number.second) << message.number << " is " << number.first->second << " and " << message.name;
        const auto name = byName.emplace(message.name, message.number);
        EXPECT_TRUE(name.second) << message.name << " is " << name.first->second << " and " << message.number;
    }
    EXPECT_STREQ(ProgramMessageName(kMsgTooManyObjects), "kMsgTooManyObjects");
    // A number outside the list gives null, not an empty name.
    EXPECT_EQ(ProgramMessageName(99999), nullptr);
}

TEST(ProgramMessages, TheSourcesNameMessagesOnlyThroughTheList)
{
    // Every place becomes a failure of its own, so one run lists them all; with no places found
    // the test passes.
    for (const QString& place : MessageNumbersWrittenInSources())
        ADD_FAILURE() << place.toStdString();
}
