/*
 * Checks how the application answers the named variables that texts can contain. The fixture fills
 * one application object with a user, a language, an office and a character-set entry, and gives
 * it a clock that the tests can move. Values are written through SetTextVariable or the
 * text-variables object and read back through GetTextVariable, which answers with empty text until
 * a frame is attached. The fake frame supplies the active book and records the calls that change
 * its finish. The last two tests read from worker threads while the main thread writes.
 */
#include "app/CQuentarisZuzav2App.h"

#include "definitions/CQVXXmlCharaSet.h"
#include "definitions/DefinitionServices.h"

#include <atomic>
#include <thread>
#include <vector>

#include "support/FakeAppFrameHooks.h"
#include "support/TestWait.h"

#include <gtest/gtest.h>

namespace {

class TextVariablesTest : public ::testing::Test {
protected:
    // The office id "#office-a" is a reference to the character-set entry "office-a", which is
    // added below without the "#". The variable "office" therefore reads as "Office A", while the
    // setting itself keeps the raw id.
    TextVariablesTest()
    {
        m_app.InstallServices();
        TQVXSystemSetting setting;
        setting.language.id = QStringLiteral("EN");
        setting.office.id = QStringLiteral("#office-a");
        // Office type 0 is the one under which these tests can read and write "userid";
        // UserIdOnlyForOfficeTypeZero switches it to 1.
        setting.office.type = 0;
        setting.userId = QStringLiteral("QV-0042");
        setting.userName = QStringLiteral("Rin Tanaka");
        setting.phoneNumber = QStringLiteral("03-1234-5678");
        m_app.SetSystemSetting(setting);
        m_app.CharaSet().AddText(QStringLiteral("office-a"), QStringLiteral("Office A"));
        // The clock reads m_now at the time of each call, so a test moves the time by assigning
        // m_now and need not install another clock.
        m_app.TextVariables().SetClock([this] { return m_now; });
    }

    // Reads through the application and not through TextVariables(), so that the condition of an
    // attached frame is tested along with the value.
    QString Get(const char* name) const { return m_app.GetTextVariable(QString::fromLatin1(name)); }

    CQuentarisZuzav2App m_app{QString()};
    CFakeAppFrameHooks m_frame;
    // Sunday, 1 March 2026, 12:30:05 local time.
    QDateTime m_now{QDate(2026, 3, 1), QTime(12, 30, 5)};
};

// All values are plain except the colour space: "%office" refers to the variable "office", which
// in turn refers to a character-set entry. Reading "colorspace" thus takes two steps, "%office" to
// "#office-a" to "Office A".
TQVXBookSpecKey BookSpec()
{
    TQVXBookSpecKey book;
    book.booktype = QStringLiteral("HARD");
    book.size = QStringLiteral("A4");
    book.page = QStringLiteral("24");
    book.finish = QStringLiteral("gloss");
    book.colorspace = QStringLiteral("%office");
    return book;
}

// The frame decides whether values can be read, not whether they can be stored. A custom value set
// without a frame is kept, appears once a frame is attached and is hidden again when it is
// detached.
TEST_F(TextVariablesTest, EmptyBeforeTheMainWindowExists)
{
    m_app.SetTextVariable(QStringLiteral("custom"), QStringLiteral("value"), QString());
    // The list mixes clock, setting, fixed and custom names. "qvxdatafileid" otherwise answers
    // with its own name, so its empty result shows that the missing frame counts before the name
    // is looked at.
    for (const char* name : {"year", "language", "os-type", "qvxdatafileid", "custom", "username"})
        EXPECT_EQ(Get(name), QString()) << name;
    m_app.AttachFrame(&m_frame);
    EXPECT_EQ(Get("custom"), QStringLiteral("value"));
    m_app.AttachFrame(nullptr);
    EXPECT_EQ(Get("custom"), QString());
}

// Numbers come without leading zeros: 13:05 gives the minute "5", not "05". "hour" is the hour
// modulo 12, so both 12:30 and 0:10 give "0" and 13:05 gives "1", while "hour24" keeps 13. An
// invalid date gives "-1" for the numbers tested and an empty weekday.
TEST_F(TextVariablesTest, ClockValues)
{
    m_app.AttachFrame(&m_frame);
    struct Case {
        QDateTime now;
        const char* name;
        const char* expected;
    } const cases[] = {
        {QDateTime(QDate(2026, 3, 1), QTime(12, 30, 5)), "hour", "0"},
        {QDateTime(QDate(2026, 3, 1), QTime(12, 30, 5)), "hour24", "12"},
        {QDateTime(QDate(2026, 3, 1), QTime(0, 10, 0)), "hour", "0"},
        {QDateTime(QDate(2026, 3, 1), QTime(13, 5, 0)), "hour", "1"},
        {QDateTime(QDate(2026, 3, 1), QTime(13, 5, 0)), "hour24", "13"},
        {QDateTime(QDate(2026, 3, 1), QTime(13, 5, 0)), "minute", "5"},
        {QDateTime(QDate(2026, 3, 1), QTime(13, 5, 9)), "second", "9"},
        {QDateTime(QDate(2026, 3, 1), QTime(13, 5, 0)), "week", "Sun"},
        {QDateTime(QDate(2026, 3, 2), QTime(13, 5, 0)), "week", "Mon"},
        {QDateTime(QDate(2026, 3, 7), QTime(13, 5, 0)), "week", "Sat"},
        {QDateTime(QDate(2026, 3, 2), QTime(13, 5, 0)), "month", "3"},
        {QDateTime(QDate(2026, 3, 2), QTime(13, 5, 0)), "day", "2"},
        {QDateTime(QDate(2026, 3, 2), QTime(13, 5, 0)), "year", "2026"},
        {QDateTime(), "year", "-1"},
        {QDateTime(), "hour", "-1"},
        {QDateTime(), "week", ""},
    };
    for (const Case& c : cases) {
        m_now = c.now;
        EXPECT_EQ(Get(c.name), QString::fromLatin1(c.expected)) << c.name << " " << c.now.toString().toStdString();
    }
}

// A custom value under a built-in name does not hide the built-in one: "year" stays 2026 although
// 1999 was set. Names are compared with their case, so "Language" is a custom name of its own
// beside the built-in "language".
TEST_F(TextVariablesTest, BuiltInNamesWinAndCaseCounts)
{
    m_app.AttachFrame(&m_frame);
    m_app.SetTextVariable(QStringLiteral("year"), QStringLiteral("1999"), QString());
    m_app.SetTextVariable(QStringLiteral("Language"), QStringLiteral("from the form"), QString());
    m_app.TextVariables().SetVersionTexts({QStringLiteral("2.30.1.0"), QString(), QString(), QString(), QString()});
    m_app.TextVariables().SetPhotoListVersion(QStringLiteral("Selvaro 5.1"));

    // "qvxdatafileid" and "qvxpagefileid" answer with their own names. "booktype" is empty because
    // no book is active, and an unknown name gives empty text, not the name itself.
    struct Case {
        const char* name;
        const char* expected;
    } const cases[] = {
        {"year", "2026"},
        {"Language", "from the form"},
        {"language", "EN"},
        {"office", "Office A"}, // the office id is a character-set reference
        {"qvxdatafileid", "qvxdatafileid"},
        {"qvxpagefileid", "qvxpagefileid"},
        {"os-type", "W"},
        {"version-major", "2"},
        {"version-minor", "30"},
        {"version-revision", "1"},
        {"version-build", "0"},
        {"version-all", "2.30.1.0"},
        {"os-version-major", ""}, // the system's version is not known
        {"os-version-revision", ""},
        {"madeby-application", "Selvaro 5.1"},
        {"username", "Rin Tanaka"},
        {"usertel", "03-1234-5678"},
        {"userid", "QV-0042"},
        {"booktype", ""},
        {"unknown", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Get(c.name), QString::fromUtf8(c.expected)) << c.name;

    // A second call replaces the whole set, so the program version given before is gone and
    // "version-major" turns empty. No revision is passed for the system; it reads "0" once the
    // system's version is known, but was empty before.
    m_app.TextVariables().SetVersionTexts({QString(), QStringLiteral("6"), QStringLiteral("1"), QStringLiteral("12"),
                                           QStringLiteral("Japanese")});
    EXPECT_EQ(Get("os-version-major"), QStringLiteral("6"));
    EXPECT_EQ(Get("os-version-revision"), QStringLiteral("0"));
    EXPECT_EQ(Get("os-version-build"), QStringLiteral("12"));
    EXPECT_EQ(Get("os-lang"), QStringLiteral("Japanese"));
    EXPECT_EQ(Get("version-major"), QString());
}

// With office type 0, setting "userid" changes the system setting. With type 1 the variable reads
// as empty and a write is dropped, so the setting keeps "QV-0100" and does not take "QV-0200".
TEST_F(TextVariablesTest, UserIdOnlyForOfficeTypeZero)
{
    m_app.AttachFrame(&m_frame);
    m_app.SetTextVariable(QStringLiteral("userid"), QStringLiteral("QV-0100"), QString());
    EXPECT_EQ(Get("userid"), QStringLiteral("QV-0100"));

    // This is a copy; the change of type takes effect when it is handed back with
    // SetSystemSetting.
    TQVXSystemSetting setting = m_app.GetSystemSetting();
    setting.office.type = 1;
    m_app.SetSystemSetting(setting);
    EXPECT_EQ(Get("userid"), QString());
    m_app.SetTextVariable(QStringLiteral("userid"), QStringLiteral("QV-0200"), QString());
    // Read from the setting, because the variable is empty for this office type whether or not the
    // write was dropped.
    EXPECT_EQ(m_app.GetSystemSetting().userId, QStringLiteral("QV-0100"));

    // The office type is still 1 here: the name and the telephone number do not depend on it.
    m_app.SetTextVariable(QStringLiteral("username"), QStringLiteral("Aki"), QString());
    m_app.SetTextVariable(QStringLiteral("usertel"), QStringLiteral("011"), QString());
    EXPECT_EQ(m_app.GetSystemSetting().userName, QStringLiteral("Aki"));
    EXPECT_EQ(m_app.GetSystemSetting().phoneNumber, QStringLiteral("011"));
}

// "finish" belongs to the active book. Without one, a write reaches neither the frame nor the
// custom values, so the early "matte" is lost and the book's own "gloss" is read once a book is
// active.
TEST_F(TextVariablesTest, FinishOnlyWithABook)
{
    m_app.AttachFrame(&m_frame);
    m_app.SetTextVariable(QStringLiteral("finish"), QStringLiteral("matte"), QStringLiteral("Matte"));
    EXPECT_EQ(m_frame.m_finishCalls, 0);
    EXPECT_EQ(Get("finish"), QString());

    m_frame.m_activeBook = BookSpec();
    EXPECT_EQ(Get("booktype"), QStringLiteral("HARD"));
    EXPECT_EQ(Get("size"), QStringLiteral("A4"));
    EXPECT_EQ(Get("page"), QStringLiteral("24"));
    EXPECT_EQ(Get("finish"), QStringLiteral("gloss"));
    EXPECT_EQ(Get("colorspace"), QStringLiteral("Office A")); // a reference to another variable resolves on
    // With a book the write goes to the frame exactly once, with both the value and its display
    // text, the third argument. The next read already gives the new value.
    m_app.SetTextVariable(QStringLiteral("finish"), QStringLiteral("matte"), QStringLiteral("Matte"));
    EXPECT_EQ(m_frame.m_finishCalls, 1);
    EXPECT_EQ(m_frame.m_finishValue, QStringLiteral("matte"));
    EXPECT_EQ(m_frame.m_finishText, QStringLiteral("Matte"));
    EXPECT_EQ(Get("finish"), QStringLiteral("matte"));

    m_frame.m_activeBook.reset();
    EXPECT_EQ(Get("booktype"), QString());
}

// SetCustom stores a value without the routing of SetTextVariable. Names that belong to the user
// or the book must then leave both unchanged: "finish" still reads "gloss" and the frame gets no
// call. "remark" is no built-in name, so its typed value is what a reader sees.
TEST_F(TextVariablesTest, CustomValuesNeverChangeTheUserOrTheBook)
{
    m_app.AttachFrame(&m_frame);
    m_frame.m_activeBook = BookSpec();
    const TQVXSystemSetting before = m_app.GetSystemSetting();
    for (const char* name : {"userid", "username", "usertel", "finish"})
        m_app.TextVariables().SetCustom(QString::fromLatin1(name), QStringLiteral("typed"));
    m_app.TextVariables().SetCustom(QStringLiteral("remark"), QStringLiteral("typed"));
    EXPECT_EQ(m_app.GetSystemSetting().userId, before.userId);
    EXPECT_EQ(m_app.GetSystemSetting().userName, before.userName);
    EXPECT_EQ(m_app.GetSystemSetting().phoneNumber, before.phoneNumber);
    EXPECT_EQ(Get("finish"), QStringLiteral("gloss"));
    EXPECT_EQ(m_frame.m_finishCalls, 0);
    EXPECT_EQ(Get("remark"), QStringLiteral("typed"));
    m_frame.m_activeBook.reset();
}

// Definition readers reach the application through a global accessor and get the office id as it
// is stored, "#office-a", not the resolved text that the variable "office" gives.
TEST_F(TextVariablesTest, DefinitionReadersGetTheChosenLanguageAndOffice)
{
    const IDefinitionServices* services = GetDefinitionServices();
    // The lines below call through this pointer, so the test ends here if it is not the fixture's
    // application.
    ASSERT_EQ(services, &m_app);
    EXPECT_EQ(services->GetChosenLanguage().id, QStringLiteral("EN"));
    EXPECT_EQ(services->GetChosenOffice().id, QStringLiteral("#office-a"));
    EXPECT_EQ(services->GetCharaSet(), &m_app.CharaSet());
}

// The worker accepts an old or a new value, but nothing in between. The name starts with "Rin"
// before the first write and with "user" after it. "finish" must not be empty, because a book is
// active throughout. "form" may be empty until the main thread first sets it.
TEST_F(TextVariablesTest, WorkersReadWhileTheMainThreadWrites)
{
    m_app.AttachFrame(&m_frame);
    m_frame.m_activeBook = BookSpec();
    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0};
    std::atomic<int> reads{0};
    std::thread worker([&] {
        while (!stop.load()) {
            const QString name = m_app.GetTextVariable(QStringLiteral("username"));
            const QString finish = m_app.GetTextVariable(QStringLiteral("finish"));
            const QString custom = m_app.GetTextVariable(QStringLiteral("form"));
            if (!name.startsWith(u"Rin") && !name.startsWith(u"user"))
                ++wrong;
            if (finish.isEmpty() || (!custom.isEmpty() && !custom.startsWith(u"field")))
                ++wrong;
            ++reads;
        }
    });
    for (int i = 0; i < 300; ++i) {
        m_app.SetTextVariable(QStringLiteral("username"), QStringLiteral("user %1").arg(i), QString());
        m_app.SetTextVariable(QStringLiteral("finish"), QStringLiteral("finish %1").arg(i), QString());
        m_app.SetTextVariable(QStringLiteral("form"), QStringLiteral("field %1").arg(i), QString());
    }
    // Without this wait the loop could finish before the worker has read anything, and the test
    // would pass without testing. It is an EXPECT so that a failure still reaches the stop and the
    // join below; destroying a joinable thread ends the process.
    EXPECT_TRUE(WaitUntil([&] { return reads.load() > 0; }));
    stop = true;
    worker.join();
    EXPECT_EQ(wrong.load(), 0);
}

// The character set is read by workers (a "#..." value of a variable) while
// the main thread replaces it: a language chosen anew, the first run.
TEST_F(TextVariablesTest, WorkersReadWhileTheMainThreadReplacesTheCharacterSet)
{
    m_app.AttachFrame(&m_frame);
    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0};
    std::atomic<int> reads{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < 3; ++w) {
        workers.emplace_back([&] {
            while (!stop.load()) {
                // Both the first text, "Office A", and a replacement such as "Office A 17" have
                // this prefix. A lookup that finds the entry missing during a replacement counts
                // as wrong.
                if (!m_app.GetTextVariable(QStringLiteral("office")).startsWith(u"Office A"))
                    ++wrong;
                ++reads;
            }
        });
    }
    // The replacements begin once reading is under way, so that the two overlap.
    ASSERT_TRUE(WaitUntil([&] { return reads.load() > 0; }));
    for (int i = 0; i < 2000; ++i) {
        // The new set is filled here, out of the workers' reach, and handed over in one call. A
        // reader should thus find "office-a" in the old set or in the new one at each moment.
        CQVXXmlCharaSet fresh;
        fresh.AddText(QStringLiteral("office-a"), QStringLiteral("Office A %1").arg(i));
        // Enough entries that every table has storage of its own to free.
        for (int k = 0; k < 16; ++k)
            fresh.AddListEntry(QStringLiteral("size"), QString::number(k), QStringLiteral("entry %1").arg(k));
        m_app.CharaSet().TakeEntries(fresh);
    }
    // The workers loop until they see this flag, so it must be set before the joins.
    stop = true;
    for (std::thread& worker : workers)
        worker.join();
    EXPECT_GT(reads.load(), 0);
    EXPECT_EQ(wrong.load(), 0);
}

} // namespace
