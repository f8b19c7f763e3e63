/*
 * Runs the ICC profile manager on real files in a temporary folder: PNG and PSD images with a
 * known profile embedded, and a cache folder into which the manager extracts it. The fixture makes
 * the profile and an initialized manager before each test, and the tests compare extracted files
 * byte for byte with that profile. CountingManager shows when an image is opened again and when
 * the answer comes from memory. Folder removal is partly done on the global thread pool, so a test
 * has to wait for the pool before it looks for what is left.
 */
#include "shared/CKD_ICCProfileManager.h"

#include "shared/PngChunks.h"
#include "support/IccProfileFixture.h"
#include "support/TestFiles.h"
#include "PsdFixture.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace {

// Counts the reads so that a remembered image can be seen not to be read again.
class CountingManager : public CKD_ICCProfileManager {
public:
    bool ReadEmbeddedProfile(const QString& imagePath, QByteArray* profile) override
    {
        // Counts before passing the call on, so attempts that find no profile are counted too.
        ++reads;
        return CKD_ICCProfileManager::ReadEmbeddedProfile(imagePath, profile);
    }
    int reads = 0;
};

class ICCProfileManager : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on the
        // folder, the profile and the manager.
        ASSERT_TRUE(m_dir.isValid());
        const QString profilePath = m_dir.filePath(QStringLiteral("p.icc"));
        ASSERT_TRUE(WriteSrgbProfile(profilePath, QStringLiteral("Embedded test")));
        m_profile = ReadTestFile(profilePath);
        ASSERT_FALSE(m_profile.isEmpty());
        m_cache = m_dir.filePath(QStringLiteral("cache/icc"));
        ASSERT_TRUE(m_manager.Initialize(m_cache, false));
    }

    QString WritePng(const QString& name, bool withProfile)
    {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        // The profile is put into the finished PNG bytes, so the image carries exactly the bytes
        // of m_profile and an extracted file can be compared with them.
        if (withProfile)
            png = EditPngChunks(png, false, m_profile);
        return WriteFixtureFile(m_dir.path(), name, png);
    }

    int CacheFileCount() const { return int(QDir(m_cache).entryList(QDir::Files).size()); }

    // Members are destroyed in reverse order: the manager goes first and can remove its cache
    // folder while the temporary folder around it still exists.
    QTemporaryDir m_dir;
    QByteArray m_profile;
    QString m_cache;
    CountingManager m_manager;
};

TEST_F(ICCProfileManager, ExtractsOnceAndRemembersImagesWithoutProfile)
{
    const QString withProfile = WritePng(QStringLiteral("a.png"), true);
    const QString plain = WritePng(QStringLiteral("b.png"), false);

    const QString first = m_manager.GetImageProfilePath(withProfile);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(ReadTestFile(first), m_profile);
    EXPECT_EQ(m_manager.GetImageProfilePath(withProfile), first);
    EXPECT_EQ(m_manager.GetImageProfileName(withProfile), QStringLiteral("Embedded test"));

    EXPECT_TRUE(m_manager.GetImageProfilePath(plain).isEmpty());
    EXPECT_TRUE(m_manager.GetImageProfilePath(plain).isEmpty());
    EXPECT_TRUE(m_manager.GetImageProfileName(plain).isEmpty());
    // Six lookups, two reads: one for each image. Finding no profile is remembered as well, or the
    // plain image would be read again at each lookup.
    EXPECT_EQ(m_manager.reads, 2);
    EXPECT_EQ(CacheFileCount(), 1);
}

TEST_F(ICCProfileManager, RemovedProfileIsDeletedAndExtractedAgain)
{
    const QString image = WritePng(QStringLiteral("a.png"), true);
    const QString first = m_manager.GetImageProfilePath(image);
    ASSERT_FALSE(first.isEmpty());

    // Deletes the file and also forgets the image. If the image were still remembered, the next
    // lookup would return the path of a file that no longer exists.
    m_manager.RemoveCachedProfile(image);
    EXPECT_FALSE(QFile::exists(first));
    const QString second = m_manager.GetImageProfilePath(image);
    EXPECT_FALSE(second.isEmpty());
    EXPECT_EQ(ReadTestFile(second), m_profile);
    EXPECT_EQ(m_manager.reads, 2);
}

TEST_F(ICCProfileManager, ReadsTheProfileResourceOfPsdFiles)
{
    PsdFixture psd;
    // The same profile as in the PNG images, this time stored as an image resource, so the result
    // can be compared in the same way.
    psd.resources = {{1039, m_profile}};
    psd.planes.assign(3, QByteArray(4, '\x40'));
    const QString path = WriteFixtureFile(m_dir.path(), QStringLiteral("c.psd"), psd.Build());
    const QString profilePath = m_manager.GetImageProfilePath(path);
    ASSERT_FALSE(profilePath.isEmpty());
    EXPECT_EQ(ReadTestFile(profilePath), m_profile);
}

TEST_F(ICCProfileManager, InitializeChecksTheFolderAndDestructorRemovesIt)
{
    // A file that no manager wrote; clearing goes by what is in the folder, not by what a manager
    // remembers.
    WriteTestFile(m_cache + QStringLiteral("/old.icc"));
    CKD_ICCProfileManager clearing;
    ASSERT_TRUE(clearing.Initialize(m_cache, true));
    EXPECT_EQ(CacheFileCount(), 0);

    const QString file = m_dir.filePath(QStringLiteral("file"));
    WriteTestFile(file);
    CKD_ICCProfileManager onFile;
    EXPECT_FALSE(onFile.Initialize(file, false));
    EXPECT_FALSE(onFile.IsInitialized());
    // After a failed Initialize a lookup gives an empty path even for an image that has a profile.
    EXPECT_TRUE(onFile.GetImageProfilePath(WritePng(QStringLiteral("a.png"), true)).isEmpty());

    const QString own = m_dir.filePath(QStringLiteral("own"));
    {
        // The inner scope ends the manager's life before the folder is checked. A profile is
        // extracted first, so the destructor has to remove a folder with a file in it.
        CKD_ICCProfileManager scoped;
        ASSERT_TRUE(scoped.Initialize(own, false));
        EXPECT_FALSE(scoped.GetImageProfilePath(WritePng(QStringLiteral("d.png"), true)).isEmpty());
    }
    EXPECT_FALSE(QFileInfo::exists(own));
}

TEST_F(ICCProfileManager, AClearedFolderIsSetAsideAtOnceAndLeftoversGoAtTheNextStart)
{
    const QString image = WritePng(QStringLiteral("a.png"), true);
    ASSERT_FALSE(m_manager.GetImageProfilePath(image).isEmpty());
    const QString parent = QFileInfo(m_cache).absolutePath();
    const QStringList asideFilter{QStringLiteral("icc") + QLatin1String(CKD_ICCProfileManager::kSetAsideMark) + u'*'};

    m_manager.RemoveAll(true);
    // The folder is gone when RemoveAll returns; what it held goes on the pool.
    EXPECT_FALSE(QFileInfo::exists(m_cache));
    // Without this wait the check below would race with the deletion on the pool.
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_TRUE(QDir(parent).entryList(asideFilter, QDir::Dirs | QDir::Hidden).isEmpty());
    // The manager goes on with a new folder.
    const QString again = m_manager.GetImageProfilePath(image);
    ASSERT_FALSE(again.isEmpty());
    EXPECT_EQ(ReadTestFile(again), m_profile);

    // What a run set aside but did not delete goes at the next start; a
    // folder that merely begins with the same name stays.
    const QString leftover = m_cache + QLatin1String(CKD_ICCProfileManager::kSetAsideMark) + QStringLiteral("1-2-3");
    WriteTestFile(leftover + QStringLiteral("/x.icc"));
    // This name begins like the cache folder's but lacks the mark, so a clean-up that matched on
    // the beginning alone would delete it.
    WriteTestFile(m_cache + QStringLiteral("-other/y.icc"));
    CKD_ICCProfileManager next;
    ASSERT_TRUE(next.Initialize(m_cache, true));
    // Checked before the wait on purpose: the cache folder has to be empty as soon as Initialize
    // returns, even if old contents are still being deleted.
    EXPECT_EQ(CacheFileCount(), 0);
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_TRUE(QDir(parent).entryList(asideFilter, QDir::Dirs | QDir::Hidden).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(m_cache + QStringLiteral("-other/y.icc")));
}

TEST_F(ICCProfileManager, DisplayProfileIsTheSettingWhenItExists)
{
    const QString display = m_dir.filePath(QStringLiteral("display.icc"));
    ASSERT_TRUE(WriteSrgbProfile(display));
    // The setting has to be in place before EnumSystemProfiles, which settles the path that
    // GetSystemProfilePath returns.
    m_manager.SetDisplayProfileSetting(display);
    EXPECT_TRUE(m_manager.EnumSystemProfiles());
    EXPECT_EQ(m_manager.GetSystemProfilePath(), display);

    // A missing setting falls back to an installed sRGB profile, when there is one.
    CKD_ICCProfileManager fallback;
    fallback.SetDisplayProfileSetting(m_dir.filePath(QStringLiteral("missing.icc")));
    // Whether an sRGB profile is installed depends on the machine, so the expected result is
    // worked out from the candidate list. With none installed, the call must return false and the
    // path must stay empty.
    bool installed = false;
    for (const QString& candidate : CKD_ICCProfileManager::InstalledSrgbProfileCandidates())
        installed = installed || QFileInfo(candidate).isFile();
    EXPECT_EQ(fallback.EnumSystemProfiles(), installed);
    EXPECT_EQ(fallback.GetSystemProfilePath().isEmpty(), !installed);
}

}  // namespace
