/*
 * Writes settings through CRegistry into a registry file in a temporary folder and reads them
 * back, often through a second store on the same path. The stores share that file, and writers on
 * other threads and in child processes take part as well. Some tests hold the ".lock" file beside
 * it to see which calls go through while another writer has it. Others read or edit the raw bytes
 * with QFile, to tell what is in the file from what a store answers. One test starts this program
 * again as two children, which run the otherwise disabled writer test.
 */
#include "platform/Registry.h"

#include "platform/RegistryChanges.h"
#include "platform/UserRoot.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <climits>
#include <memory>
#include <thread>

#include "support/TestWait.h"

#include <gtest/gtest.h>

namespace {

// The parent test puts the file path and the key into these environment variables, and the child
// reads them back.
constexpr const char* kHelperFileVariable = "QVX_TEST_REGISTRY_FILE";
constexpr const char* kHelperKeyVariable = "QVX_TEST_REGISTRY_KEY";
// The child writes V0 to V29 and the parent reads the same range, so both loops must use this one
// count.
constexpr int kHelperValues = 30;

// GoogleTest builds a new fixture object for each test, so every test begins with an empty folder
// of its own and sees no values of another.
class RegistryTest : public ::testing::Test {
protected:
    // Nothing here creates "sub", so the first write to the registry has to make the folder as
    // well as the file.
    QString Path() const { return m_folder.filePath(QStringLiteral("sub/registry.ini")); }

    QTemporaryDir m_folder;
};

TEST_F(RegistryTest, EveryValueReadsBackAsWritten)
{
    // Each text looks like some part of an ini file: blanks that could be trimmed, quotes, "=", a
    // comment, a section header, line ends, and the type prefixes "sz:" and "dword:". A text that
    // were not escaped when written would come back changed or split the file.
    const QString strings[] = {
        QString(),
        QStringLiteral("  blanks around  "),
        QStringLiteral("\"quoted\""),
        QStringLiteral("'single'"),
        QStringLiteral("a=b=c"),
        QStringLiteral(";not a comment"),
        QStringLiteral("[not a section]"),
        QStringLiteral("100% of %s"),
        QStringLiteral("C:\\Pictures\\"),
        QStringLiteral("\\n stays a backslash and n"),
        QStringLiteral("two\nlines\r\nand more"),
        QStringLiteral("sz:\"nested\""),
        QStringLiteral("dword:00000001"),
        QString::fromUtf8("写真アルバム・日本語"),
        QStringLiteral("\t tab \t"),
    };
    // The two ends of the int range and -1 show that the sign and all 32 bits survive the text
    // form.
    const int ints[] = {0, 1, -1, INT_MIN, INT_MAX, 0xFF0000};
    QByteArray allBytes;
    for (int i = 0; i < 256; ++i)
        allBytes.append(char(i));
    // The length 1 is given because QByteArray would otherwise stop at the zero byte and be empty.
    // The third array holds each byte from 0 to 255 once.
    const QByteArray binaries[] = {QByteArray(), QByteArray("\0", 1), allBytes};

    CRegistry writer(Path());
    for (int i = 0; i < int(std::size(strings)); ++i)
        ASSERT_TRUE(writer.SetString(QStringLiteral("Texts"), QStringLiteral("S%1").arg(i), strings[i])) << i;
    for (int i = 0; i < int(std::size(ints)); ++i)
        ASSERT_TRUE(writer.SetInt(QStringLiteral("Numbers\\Deeper"), QStringLiteral("I%1").arg(i), ints[i]));
    for (int i = 0; i < int(std::size(binaries)); ++i)
        ASSERT_TRUE(writer.SetBinary(QStringLiteral("Bytes"), QStringLiteral("B%1").arg(i), binaries[i]));

    // A second store reads what the first wrote, under keys and names in other letter case
    // ("TEXTS", "s0"), so lookups must ignore case. The default passed in is none of the stored
    // values, so a value that was not found can't pass for a stored one.
    const CRegistry reader(Path());
    for (int i = 0; i < int(std::size(strings)); ++i)
        EXPECT_EQ(reader.GetString(QStringLiteral("TEXTS"), QStringLiteral("s%1").arg(i), QStringLiteral("default")),
                  strings[i])
            << i;
    for (int i = 0; i < int(std::size(ints)); ++i)
        EXPECT_EQ(reader.GetInt(QStringLiteral("numbers\\deeper"), QStringLiteral("I%1").arg(i), 7), ints[i]);
    for (int i = 0; i < int(std::size(binaries)); ++i) {
        // B0 is an empty array, so the call must return true and also clear this text; success
        // without an assignment would show here.
        QByteArray value("untouched");
        EXPECT_TRUE(reader.GetBinary(QStringLiteral("Bytes"), QStringLiteral("B%1").arg(i), value));
        EXPECT_EQ(value, binaries[i]) << i;
    }

    // Overwriting keeps one value; a value of another type reads as the default.
    ASSERT_TRUE(writer.SetString(QStringLiteral("Texts"), QStringLiteral("S1"), QStringLiteral("new")));
    EXPECT_EQ(reader.GetString(QStringLiteral("Texts"), QStringLiteral("S1"), QString()), QStringLiteral("new"));
    // S12 holds the text "dword:00000001". It was stored as a string, so reading it as an int
    // gives the default 42 and not 1.
    EXPECT_EQ(reader.GetInt(QStringLiteral("Texts"), QStringLiteral("S12"), 42), 42);
    EXPECT_EQ(reader.GetString(QStringLiteral("Numbers\\Deeper"), QStringLiteral("I1"), QStringLiteral("d")),
              QStringLiteral("d"));
    // A failed GetBinary must leave the caller's array alone, so a caller may fill in its default
    // beforehand.
    QByteArray untouched("kept");
    EXPECT_FALSE(reader.GetBinary(QStringLiteral("Texts"), QStringLiteral("S1"), untouched));
    EXPECT_EQ(untouched, QByteArray("kept"));
    EXPECT_EQ(reader.GetInt(QStringLiteral("Missing"), QStringLiteral("I0"), -5), -5);
}

TEST_F(RegistryTest, KeysExistThroughValuesBelowThemAndEnumerateInFileOrder)
{
    CRegistry registry(Path());
    EXPECT_FALSE(registry.KeyExists(QStringLiteral("UserSetting")));
    // UserSetting never gets a value of its own here; it exists because keys below it have values.
    ASSERT_TRUE(registry.SetString(QStringLiteral("UserSetting\\FolderPane-1612"), QStringLiteral("FolderPath"),
                                   QStringLiteral("/b")));
    ASSERT_TRUE(registry.SetString(QStringLiteral("UserSetting\\DocumentWnd"), QStringLiteral("X"), QStringLiteral("1")));
    ASSERT_TRUE(registry.SetString(QStringLiteral("UserSetting\\FolderHistory\\History_0"),
                                   QStringLiteral("FolderPlace"), QStringLiteral("/a")));
    // The same key in other letter case joins the section written first. SubKeyNames therefore
    // lists three names and not four, with the first spelling, "FolderPane-1612".
    ASSERT_TRUE(registry.SetString(QStringLiteral("USERSETTING\\folderpane-1612"), QStringLiteral("Other"),
                                   QStringLiteral("c")));

    EXPECT_TRUE(registry.KeyExists(QStringLiteral("UserSetting")));
    EXPECT_TRUE(registry.KeyExists(QStringLiteral("usersetting\\FolderHistory")));
    // Backslashes at either end of a key do not count.
    EXPECT_TRUE(registry.KeyExists(QStringLiteral("\\UserSetting\\FolderHistory\\")));
    // Keys match by whole parts between backslashes: "Folder" merely begins "FolderPane-1612" and
    // "FolderHistory", and "Setting" merely ends "UserSetting", so neither exists.
    EXPECT_FALSE(registry.KeyExists(QStringLiteral("UserSetting\\Folder")));
    EXPECT_FALSE(registry.KeyExists(QStringLiteral("Setting")));
    EXPECT_EQ(registry.SubKeyNames(QStringLiteral("UserSetting")),
              (QStringList{QStringLiteral("FolderPane-1612"), QStringLiteral("DocumentWnd"),
                           QStringLiteral("FolderHistory")}));
    // The empty key stands for the root, whose subkeys are the top-level names.
    EXPECT_EQ(registry.SubKeyNames(QString()), QStringList{QStringLiteral("UserSetting")});
    EXPECT_TRUE(registry.HasValue(QStringLiteral("UserSetting\\FolderPane-1612"), QStringLiteral("other")));
    EXPECT_EQ(registry.Read().ValueNames(QStringLiteral("usersetting\\FOLDERPANE-1612")),
              (QStringList{QStringLiteral("FolderPath"), QStringLiteral("Other")}));

    // A section left without values does not make its key exist.
    QFile file(Path());
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("\r\n[Empty\\Child]\r\n");
    file.close();
    EXPECT_FALSE(registry.KeyExists(QStringLiteral("Empty")));
    EXPECT_FALSE(registry.SubKeyNames(QString()).contains(QStringLiteral("Empty")));
}

TEST_F(RegistryTest, DeletingAKeyRemovesItsTreeOnly)
{
    CRegistry registry(Path());
    // Five values go in with one Apply. Three belong to the tree to be deleted, one of them
    // spelled "IMAGEEFFECT"; "ImageEffectOld" shares just the beginning of the name, and "Root"
    // lies in the parent.
    CRegistryChanges changes;
    changes.SetInt(QStringLiteral("UserSetting\\ImageEffect"), QStringLiteral("Top"), 1);
    changes.SetInt(QStringLiteral("UserSetting\\ImageEffect\\KeyLine"), QStringLiteral("SaveCount"), 2);
    changes.SetInt(QStringLiteral("UserSetting\\ImageEffectOld"), QStringLiteral("Kept"), 3);
    changes.SetInt(QStringLiteral("UserSetting"), QStringLiteral("Root"), 4);
    changes.SetInt(QStringLiteral("UserSetting\\IMAGEEFFECT\\Color"), QStringLiteral("SaveCount"), 5);
    ASSERT_TRUE(registry.Apply(changes));

    // Removes the values 1, 2 and 5 and must leave 3 and 4. A plain comparison of the beginning of
    // the text would take "ImageEffectOld" along.
    ASSERT_TRUE(registry.DeleteKey(QStringLiteral("usersetting\\imageeffect")));
    EXPECT_FALSE(registry.KeyExists(QStringLiteral("UserSetting\\ImageEffect")));
    EXPECT_FALSE(registry.HasValue(QStringLiteral("UserSetting\\ImageEffect\\Color"), QStringLiteral("SaveCount")));
    EXPECT_EQ(registry.GetInt(QStringLiteral("UserSetting\\ImageEffectOld"), QStringLiteral("Kept"), 0), 3);
    EXPECT_EQ(registry.GetInt(QStringLiteral("UserSetting"), QStringLiteral("Root"), 0), 4);

    // Deleting what is not there counts as success, since the key is gone either way. The empty
    // key is refused, because it names the root and so the whole registry.
    EXPECT_TRUE(registry.DeleteKey(QStringLiteral("Never\\Written")));
    EXPECT_FALSE(registry.DeleteKey(QString()));
    EXPECT_TRUE(registry.KeyExists(QStringLiteral("UserSetting")));
}

TEST_F(RegistryTest, DeletingAValueKeepsTheOthersOfItsKey)
{
    CRegistry registry(Path());
    CRegistryChanges changes;
    changes.SetString(QStringLiteral("UserSetting\\System"), QStringLiteral("StartTime"), QStringLiteral("2026"));
    changes.SetInt(QStringLiteral("UserSetting\\System"), QStringLiteral("Kept"), 1);
    // The same value name one key deeper: DeleteValue must not reach into subkeys, so this 2 has
    // to stay.
    changes.SetInt(QStringLiteral("UserSetting\\System\\Version"), QStringLiteral("StartTime"), 2);
    ASSERT_TRUE(registry.Apply(changes));

    ASSERT_TRUE(registry.DeleteValue(QStringLiteral("usersetting\\SYSTEM"), QStringLiteral("starttime")));
    EXPECT_FALSE(registry.HasValue(QStringLiteral("UserSetting\\System"), QStringLiteral("StartTime")));
    EXPECT_EQ(registry.GetInt(QStringLiteral("UserSetting\\System"), QStringLiteral("Kept"), 0), 1);
    EXPECT_EQ(registry.GetInt(QStringLiteral("UserSetting\\System\\Version"), QStringLiteral("StartTime"), 0), 2);

    // As with keys, a missing value is deleted with success, and an empty key is refused.
    EXPECT_TRUE(registry.DeleteValue(QStringLiteral("UserSetting\\System"), QStringLiteral("Never")));
    EXPECT_FALSE(registry.DeleteValue(QString(), QStringLiteral("Kept")));
}

TEST_F(RegistryTest, TwoStoresOnOneFileKeepEachOthersValues)
{
    CRegistry first(Path());
    CRegistry second(Path());
    // The writes alternate on purpose. If the first store wrote back contents remembered from its
    // first write, its second write would drop the value "two" that the other store added in
    // between.
    ASSERT_TRUE(first.SetString(QStringLiteral("A"), QStringLiteral("one"), QStringLiteral("1")));
    ASSERT_TRUE(second.SetString(QStringLiteral("B"), QStringLiteral("two"), QStringLiteral("2")));
    ASSERT_TRUE(first.SetString(QStringLiteral("A"), QStringLiteral("three"), QStringLiteral("3")));
    EXPECT_EQ(second.GetString(QStringLiteral("A"), QStringLiteral("three"), QString()), QStringLiteral("3"));
    EXPECT_EQ(first.GetString(QStringLiteral("B"), QStringLiteral("two"), QString()), QStringLiteral("2"));

    // Writers racing on threads: no value is lost.
    constexpr int kValues = 40;
    // Each thread opens its own store, so the writers have the file and its lock in common but no
    // object. The results of SetInt are not looked at here; the reads after the joins show whether
    // all 80 values arrived, with -1 for a lost one.
    auto writeMany = [this](const QString& key) {
        CRegistry store(Path());
        for (int i = 0; i < kValues; ++i)
            store.SetInt(key, QStringLiteral("V%1").arg(i), i);
    };
    std::thread left(writeMany, QStringLiteral("Left"));
    std::thread right(writeMany, QStringLiteral("Right"));
    left.join();
    right.join();
    for (int i = 0; i < kValues; ++i) {
        EXPECT_EQ(first.GetInt(QStringLiteral("Left"), QStringLiteral("V%1").arg(i), -1), i);
        EXPECT_EQ(first.GetInt(QStringLiteral("Right"), QStringLiteral("V%1").arg(i), -1), i);
    }
    EXPECT_EQ(first.GetString(QStringLiteral("A"), QStringLiteral("one"), QString()), QStringLiteral("1"));
}

TEST_F(RegistryTest, ReadsSeeTheFileAsItIsNowAndSnapshotsKeepTheirVersion)
{
    CRegistry store(Path());
    ASSERT_TRUE(store.SetString(QStringLiteral("A"), QStringLiteral("v"), QStringLiteral("old")));
    // The snapshot is taken before the edit and must go on answering "old" after the file has
    // changed.
    const CRegistrySnapshot before = store.Read();
    // Reading just before the edit gives the store a chance to remember the contents. The edit
    // then keeps the file's size and follows at once, so neither the size nor a coarse time stamp
    // would give the change away.
    ASSERT_EQ(store.GetString(QStringLiteral("A"), QStringLiteral("v"), QString()), QStringLiteral("old"));
    // Changed in place by hand, to the same length, at once after the last read.
    QFile file(Path());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    const qsizetype at = bytes.indexOf("old");
    ASSERT_GE(at, 0);
    bytes.replace(at, 3, "new");
    // readAll has moved the position to the end, so without the seek the new bytes would be
    // appended after the old ones.
    ASSERT_TRUE(file.seek(0));
    ASSERT_EQ(file.write(bytes), bytes.size());
    // Closing flushes QFile's buffer; until then the store might not see the new bytes.
    file.close();
    EXPECT_EQ(store.GetString(QStringLiteral("A"), QStringLiteral("v"), QString()), QStringLiteral("new"));
    EXPECT_EQ(before.GetString(QStringLiteral("A"), QStringLiteral("v"), QString()), QStringLiteral("old"));
    // A file removed reads as an empty registry.
    ASSERT_TRUE(QFile::remove(Path()));
    EXPECT_FALSE(store.KeyExists(QStringLiteral("A")));
}

// Run only as the child of the next test: writes values one by one to the
// registry file it is given.
TEST(RegistryProcess, DISABLED_WritesValuesOneByOne)
{
    // The child has no fixture, so the file and the key both come from the environment. A failed
    // ASSERT ends the test and makes the child's exit code nonzero, which the parent checks.
    CRegistry store(qEnvironmentVariable(kHelperFileVariable));
    const QString key = qEnvironmentVariable(kHelperKeyVariable);
    for (int i = 0; i < kHelperValues; ++i)
        ASSERT_TRUE(store.SetInt(key, QStringLiteral("V%1").arg(i), i));
}

TEST_F(RegistryTest, TwoProcessesOnOneFileKeepEachOthersValues)
{
    std::unique_ptr<QProcess> children[2];
    const QString keys[2] = {QStringLiteral("First"), QStringLiteral("Second")};
    // Both children are started before either is waited for, so that their writes can overlap.
    for (int i = 0; i < 2; ++i) {
        children[i] = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kHelperFileVariable), Path());
        environment.insert(QString::fromLatin1(kHelperKeyVariable), keys[i]);
        children[i]->setProcessEnvironment(environment);
        // Starts this same test program. The filter picks the one writer test, and the second
        // option is needed because GoogleTest skips tests whose names begin with DISABLED_.
        children[i]->start(QCoreApplication::applicationFilePath(),
                           {QStringLiteral("--gtest_filter=RegistryProcess.DISABLED_WritesValuesOneByOne"),
                            QStringLiteral("--gtest_also_run_disabled_tests")});
    }
    for (auto& child : children) {
        ASSERT_TRUE(WaitUntil([&] { return child->state() == QProcess::NotRunning; }, 120000));
        // On failure the child's own output is shown, as its failed checks would not appear in
        // this process otherwise.
        EXPECT_EQ(child->exitCode(), 0) << child->readAllStandardOutput().toStdString();
    }
    const CRegistry reader(Path());
    for (const QString& key : keys) {
        for (int i = 0; i < kHelperValues; ++i)
            EXPECT_EQ(reader.GetInt(key, QStringLiteral("V%1").arg(i), -1), i) << key.toStdString() << i;
    }
}

TEST_F(RegistryTest, StoringWhatIsStoredWaitsForNoLock)
{
    CRegistry registry(Path());
    const QString key = QStringLiteral("UserSetting\\FolderPane");
    ASSERT_TRUE(registry.SetString(key, QStringLiteral("Folder"), QStringLiteral("/photos")));
    ASSERT_TRUE(registry.SetInt(key, QStringLiteral("View"), 2));
    QFile file(Path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    // Another writer holds the file: values already stored are stored at once.
    QLockFile other(Path() + QStringLiteral(".lock"));
    // With a wait of 0 the lock is taken at once or the test stops. It also shows that the two
    // writes above have let go of it.
    ASSERT_TRUE(other.tryLock(0));
    CRegistryChanges same;
    same.SetString(key, QStringLiteral("Folder"), QStringLiteral("/photos"));
    same.SetInt(key, QStringLiteral("View"), 2);
    // This thread holds the lock until the unlock below, so an Apply that needed it could not
    // succeed. It has to find both values already in the file and return true without writing.
    EXPECT_TRUE(registry.Apply(same));
    other.unlock();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    file.close();

    // A value that differs does need the lock, which is why it is released first.
    EXPECT_TRUE(registry.SetString(key, QStringLiteral("Folder"), QStringLiteral("/elsewhere")));
    EXPECT_EQ(registry.GetString(key, QStringLiteral("Folder"), QString()), QStringLiteral("/elsewhere"));
}

TEST_F(RegistryTest, LaterWritesLeaveTheCallerAtOnceAndAreReadBeforeTheyAreWritten)
{
    CRegistry registry(Path());
    const QString key = QStringLiteral("UserSetting\\AutoLayout");
    ASSERT_TRUE(registry.SetInt(key, QStringLiteral("Left"), 1));
    // Reads the raw bytes past the registry, because a store also answers with values that are not
    // in the file yet.
    const auto fileText = [&] {
        QFile file(Path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray before = fileText();

    // While another writer holds the file, the caller does not wait.
    QLockFile other(Path() + QStringLiteral(".lock"));
    ASSERT_TRUE(other.tryLock(0));
    // Two changes are queued for the same values: Left 10 and Top 11, then Left 20 and Top 21.
    // Reads must give 20 and 21, while the file still holds Left 1 and no Top.
    for (int left : {10, 20}) {
        CRegistryChanges place;
        place.SetInt(key, QStringLiteral("Left"), left);
        place.SetInt(key, QStringLiteral("Top"), left + 1);
        registry.ApplyLater(place);
    }
    EXPECT_EQ(fileText(), before);
    // A read sees them before they are in the file, the last one last.
    EXPECT_EQ(registry.GetInt(key, QStringLiteral("Left"), 0), 20);
    // A store made just now sees the waiting values too, so they belong to the file's path and not
    // to the store that queued them.
    EXPECT_EQ(CRegistry(Path()).Read().GetInt(key, QStringLiteral("Top"), 0), 21);
    EXPECT_EQ(fileText(), before);
    other.unlock();
    // A write of their key waits for them, so it stays.
    CRegistryChanges moved;
    moved.SetInt(key, QStringLiteral("Left"), 40);
    registry.ApplyLater(moved);
    // The queued 40 is older than this direct 30. If the direct write overtook it, the 40 would
    // land afterwards and replace the newer value.
    ASSERT_TRUE(registry.SetInt(key, QStringLiteral("Left"), 30));
    EXPECT_EQ(registry.GetInt(key, QStringLiteral("Left"), 0), 30);
    // Once written, the file holds them.
    WaitForLaterRegistryWrites(Path());
    EXPECT_EQ(CRegistry(Path()).GetInt(key, QStringLiteral("Top"), 0), 21);
    // The values read the same before and after they are written, so comparing the bytes is what
    // shows that the file changed.
    EXPECT_NE(fileText(), before);
}

TEST_F(RegistryTest, FileIsOwnerOnlyAndRefusedChangesLeaveIt)
{
    CRegistry registry(Path());
    ASSERT_TRUE(registry.SetString(QStringLiteral("System\\User"), QStringLiteral("Password"), QString()));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(Path()).constData(), &info), 0);
    // The mask drops the file type bits of st_mode and leaves the permissions: read and write for
    // the owner, nothing for group and others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // Opens the file to others (0604), so that the next write has to bring it back to 0600 and not
    // just keep the mode it finds.
    ASSERT_TRUE(QFile::setPermissions(Path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    ASSERT_TRUE(registry.SetInt(QStringLiteral("System"), QStringLiteral("Again"), 1));
    ASSERT_EQ(::stat(QFile::encodeName(Path()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    QFile file(Path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    // One good change and one bad one, whose value name contains "=". The whole set must be
    // refused, so "Fine" is not written either.
    CRegistryChanges changes;
    changes.SetInt(QStringLiteral("System"), QStringLiteral("Fine"), 1);
    changes.SetInt(QStringLiteral("System"), QStringLiteral("a=b"), 1);
    EXPECT_FALSE(registry.Apply(changes));
    // A "]" in a key or a line end in a value name would break the section and line structure of
    // the file. The byte comparison below shows that the refused calls wrote nothing.
    EXPECT_FALSE(registry.SetInt(QStringLiteral("Bad]Key"), QStringLiteral("x"), 1));
    EXPECT_FALSE(registry.SetInt(QStringLiteral("System"), QStringLiteral("two\nlines"), 1));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

TEST(RegistryPath, LiesInTheOverriddenUserRoot)
{
    // Every test runs with a temporary per-user root, so the registry is there.
    const QString path = GetRegistryFilePath();
    // The expected path is built from the user root in effect, so this holds wherever the test run
    // places that root.
    EXPECT_EQ(path, GetUserDataRoot() + QStringLiteral("/registry.ini"));
    EXPECT_FALSE(path.startsWith(QDir::homePath() + QStringLiteral("/.config")));
}

} // namespace
