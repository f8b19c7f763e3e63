/*
 * Exercises reading and writing of ini-style settings, both through CProfileFile in memory and
 * through the path-based profile functions. Reads ignore case, take the first match and fall back
 * to a default; writes change one entry, keep the other lines and the file's encoding, and end
 * lines with CRLF. A failed save must leave the old file untouched.
 */
#include "platform/ProfileFile.h"

#include "platform/CodePage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

// Shared by the two read tests. It mixes LF and CRLF and repeats a section and a key in another
// case with other values, so that a read from the wrong place shows: 77 instead of 50, or "second"
// instead of "first".
const char* const kProfileText = "; settings written by hand\n"
                                 "[Undo]\n"
                                 "UpperLimit = 50\n"
                                 "Dup=first\n"
                                 "dup=second\n"
                                 "[undo]\n"
                                 "UPPERLIMIT=77\n"
                                 "[Paths]\r\n"
                                 "Quoted = \"/photos/a b\"  \r\n"
                                 "Single='x'\n"
                                 "Mismatch=\"abc'\n"
                                 "Long=abcdefghij\n"
                                 "Num=12abc\n"
                                 "Neg=-3\n"
                                 "Word=abc\n"
                                 "Empty=\n"
                                 "NoEquals\n"
                                 ";Hidden=1\n";

QByteArray Utf16Bytes(const QString& text)
{
    // The size is in bytes, two for each UTF-16 unit. The bytes are in the machine's order and
    // carry no byte order mark; the caller adds one.
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

} // namespace

TEST(ProfileFile, ReadsStringsByTheProfileRules)
{
    CProfileFile profile;
    profile.SetText(QString::fromUtf8(kProfileText));
    struct Case {
        const char* section;
        const char* key;
        // Counts the place of a terminating null, as the Windows call does, so a buffer of n
        // yields at most n - 1 characters.
        int buffer;
        const char* expected;
    } const cases[] = {
        {"UNDO", "upperlimit", 256, "50"},      // names without case; the first section wins
        {"undo", "DUP", 256, "first"},          // the first key wins
        {"Paths", "quoted", 256, "/photos/a b"}, // blanks then quotes dropped
        {"Paths", "Single", 256, "x"},
        {"Paths", "Mismatch", 256, "\"abc'"},    // quotes that do not pair stay
        {"Paths", "Long", 5, "abcd"},            // buffer of 5 holds 4 characters
        {"Paths", "Long", 1, ""},
        {"Paths", "Empty", 256, ""},             // present but empty: not the default
        {"Paths", "NoEquals", 256, "dflt"},
        {"Paths", "Hidden", 256, "dflt"},        // comment
        {"Paths", "Missing", 256, "dflt"},
        {"Nowhere", "Quoted", 256, "dflt"},
        {"Paths", "Missing", 3, "df"},           // the default is cut too
    };
    for (const Case& c : cases) {
        EXPECT_EQ(profile.GetString(QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                                    QStringLiteral("dflt"), c.buffer),
                  QString::fromUtf8(c.expected))
            << c.section << "/" << c.key << " buffer " << c.buffer;
    }
}

TEST(ProfileFile, ReadsIntegersFromLeadingDigits)
{
    CProfileFile profile;
    profile.SetText(QString::fromUtf8(kProfileText));
    struct Case {
        const char* key;
        // Text that is present but has no leading number gives 0, while an empty value gives the
        // default 99. This differs from GetString, where an empty value stays empty.
        int expected;
    } const cases[] = {
        {"Num", 12}, {"Neg", -3}, {"Word", 0}, {"Empty", 99}, {"Missing", 99}, {"Single", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(profile.GetInt(u"paths", QString::fromUtf8(c.key), 99), c.expected) << c.key;
    EXPECT_EQ(profile.GetInt(u"UNDO", u"UPPERLIMIT", 0), 50);
}

TEST(ProfileFile, UpdateRewritesOneLineAndKeepsTheRest)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.ini"));
    ASSERT_TRUE(WriteTestFile(path, "; note\n[Undo]\nUpperLimit = 50\n\n[Show]\nExtension=1\n"));

    // The three writes take different paths: a key that exists in another case, a new key in an
    // existing section, and a new section at the end.
    ASSERT_TRUE(WritePrivateProfileString(u"UNDO", u"upperlimit", QStringLiteral("7"), path));
    ASSERT_TRUE(WritePrivateProfileString(u"undo", u"NewKey", QStringLiteral("a b"), path));
    ASSERT_TRUE(WritePrivateProfileString(u"Added", u"K", QStringLiteral("v"), path));
    // The rewritten line keeps the file's spelling UpperLimit but loses the blanks around "=".
    // NewKey lands before the blank line that closes its section, and the LF endings of the input
    // have become CRLF.
    EXPECT_EQ(ReadTestFile(path), QByteArray("; note\r\n[Undo]\r\nUpperLimit=7\r\nNewKey=a b\r\n\r\n"
                                          "[Show]\r\nExtension=1\r\n\r\n[Added]\r\nK=v\r\n"));
    EXPECT_EQ(GetPrivateProfileInt(u"undo", u"UPPERLIMIT", 0, path), 7);
}

TEST(ProfileFile, WriteCreatesAMissingFileAndRefusesLineBreaks)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("new.ini"));
    // Written as it is, this value would start a section of its own on the next line. The refusal
    // must come before the file is created.
    EXPECT_FALSE(WritePrivateProfileString(u"S", u"K", QStringLiteral("a\r\n[Evil]"), path));
    EXPECT_FALSE(QFile::exists(path));
    // A line "K=1=v" would read back as key K with value "1=v", so a key holding "=" is refused.
    EXPECT_FALSE(WritePrivateProfileString(u"S", u"K=1", QStringLiteral("v"), path));
    ASSERT_TRUE(WritePrivateProfileString(u"S", u"K", QStringLiteral("v"), path));
    EXPECT_EQ(ReadTestFile(path), QByteArray("[S]\r\nK=v\r\n"));
}

TEST(ProfileFile, AFailedSaveLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.ini"));
    // The old file takes 5 + 2 + 400 + 2 = 409 bytes and fits under the limit of 1000 set below;
    // the new value of 4000 characters does not.
    const QByteArray old = "[S]\r\nK=" + QByteArray(400, 'o') + "\r\n";
    ASSERT_TRUE(WriteTestFile(path, old));
    CProfileFile profile;
    // Loading and changing come before the limit is set, so Save is the one call that meets it.
    ASSERT_TRUE(profile.Load(path));
    ASSERT_TRUE(profile.SetString(u"S", u"K", QString(4000, QLatin1Char('n'))));

    // The disk refuses the new text part way through.
    struct rlimit limit {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    // By default SIGXFSZ ends the process; ignored, it lets the write fail with an error that Save
    // can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = limit;
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = profile.Save(path);
    // Only the soft limit was lowered, so it can be raised again. This comes before the checks, so
    // that a failing one cannot leave the limit on for later tests.
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadTestFile(path), old);
    // Hidden files are listed too, so a temporary left beside the settings file would make the
    // count 2.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(ProfileFile, MissingOrEmptyPathGivesDefaults)
{
    EXPECT_EQ(GetPrivateProfileString(u"S", u"K", QStringLiteral("d"), 256, QString()), QStringLiteral("d"));
    EXPECT_EQ(GetPrivateProfileInt(u"S", u"K", -1, QStringLiteral("/nonexistent/x.ini")), -1);
    EXPECT_FALSE(WritePrivateProfileString(u"S", u"K", QStringLiteral("v"), QString()));
}

TEST(ProfileFile, ReadsEachEncodingAndKeepsItOnSave)
{
    QTemporaryDir dir;
    const QString name = QString::fromUtf8("\u5199\u771F"); // two kanji
    struct Case {
        const char* file;
        QByteArray bytes;
        // The first two rows share the prefix "[S]", so for them the read after the save is what
        // shows that the name survived. The UTF-16 prefix holds zero bytes and needs its length
        // given: 2 for the mark and 3 * 2 for "[S]" make 8.
        QByteArray prefix; // what a save starts with
    } const cases[] = {
        {"cp932.ini", "[S]\r\nK=" + StringToCp932(name) + "\r\n", "[S]"},
        {"utf8.ini", "[S]\r\nK=" + StringToUtf8(name) + "\r\n", "[S]"},
        {"bom.ini", "\xEF\xBB\xBF[S]\r\nK=" + StringToUtf8(name) + "\r\n", "\xEF\xBB\xBF[S]"},
        {"utf16.ini", QByteArray("\xFF\xFE", 2) + Utf16Bytes(QStringLiteral("[S]\r\nK=") + name + QStringLiteral("\r\n")),
         QByteArray("\xFF\xFE[\0S\0]\0", 8)},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString::fromUtf8(c.file));
        ASSERT_TRUE(WriteTestFile(path, c.bytes));
        EXPECT_EQ(GetPrivateProfileString(u"s", u"k", QString(), 256, path), name) << c.file;
        // Changing an unrelated key forces a save while the name itself is left alone.
        ASSERT_TRUE(WritePrivateProfileString(u"S", u"Other", QStringLiteral("1"), path));
        EXPECT_TRUE(ReadTestFile(path).startsWith(c.prefix)) << c.file;
        EXPECT_EQ(GetPrivateProfileString(u"s", u"k", QString(), 256, path), name) << c.file;
    }
}

TEST(ProfileFile, RemovesKeysAndSectionsAndListsNamesOnce)
{
    CProfileFile profile;
    profile.SetText(u"[A]\nx=1\nX=2\ny=3\n[b]\nz=4\n[a]\nw=5\n");
    EXPECT_EQ(profile.SectionNames(), (QStringList{QStringLiteral("A"), QStringLiteral("b")}));
    // Only the first of the sections with equal names is searched, so "w" from the later [a] is
    // not listed.
    EXPECT_EQ(profile.KeyNames(u"a"), (QStringList{QStringLiteral("x"), QStringLiteral("y")}));
    profile.RemoveKey(u"a", u"X");
    // Removing a key drops its first match only. With "x=1" gone, the duplicate "X=2" becomes the
    // one that reads find.
    EXPECT_EQ(profile.GetString(u"A", u"x", QString(), 10), QStringLiteral("2"));
    profile.RemoveSection(u"B");
    EXPECT_EQ(profile.Text(), QStringLiteral("[A]\r\nX=2\r\ny=3\r\n[a]\r\nw=5\r\n"));
}
