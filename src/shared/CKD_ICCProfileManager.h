#pragma once
// Colour profiles for colour management on screen: the display's profile and
// the profiles embedded in image files. An embedded profile is extracted on
// first request into a uniquely named file of the cache folder and remembered
// per image path (compared exactly), so each image is read once; an image
// without a profile is remembered too.
//
// The display profile cannot be asked of the display portably: it is a
// setting, by default the sRGB profile installed on the system.
//
// Profile requests may come from several threads: the list is guarded, while
// reading the image and writing the file run outside the lock (two threads
// asking for the same new image may both extract it; the first entry wins).
// RemoveAll and the destructor must run when no other thread uses the manager.
//
// Clearing the cache folder (Initialize with clearFolder, RemoveAll with
// deleteFolder) renames it aside in one step, to a sibling named after it
// with kSetAsideMark and a unique ending, and deletes the renamed folder on
// the shared thread pool, so the calling thread never waits for the disk; a
// new cache folder can be made at once. Initialize deletes the set-aside
// folders a run ended before it could delete them.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>
#include <vector>

struct CKD_ICCProfileInfo {
    QString imagePath;
    QString profilePath;  // empty: the image has no embedded profile
    bool written = false;  // the manager wrote the file and deletes it with the entry
};

class CKD_ICCProfileManager {
public:
    CKD_ICCProfileManager();
    virtual ~CKD_ICCProfileManager();
    CKD_ICCProfileManager(const CKD_ICCProfileManager&) = delete;
    CKD_ICCProfileManager& operator=(const CKD_ICCProfileManager&) = delete;

    // A path that names a file, or a folder that cannot be created, gives false
    // and leaves the manager uninitialised. clearFolder deletes an existing folder
    // with its contents first.
    static constexpr char kSetAsideMark[] = ".gone-";

    virtual bool Initialize(const QString& cacheFolder, bool clearFolder);
    virtual void RemoveAll(bool deleteFolder);
    // Deletes the extracted file of the image (when the manager wrote it) and
    // forgets the image, so the next request extracts again.
    virtual void RemoveCachedProfile(const QString& imagePath);
    // The profile file of the image, empty when it has none or it cannot be written.
    virtual QString GetImageProfilePath(const QString& imagePath);
    virtual QString GetSystemProfilePath() const;
    // The description text of the image's profile, empty when it has none.
    virtual QString GetImageProfileName(const QString& imagePath);
    // The embedded profile bytes of a PSD file (its ICC resource) or of any
    // other image (the decoder's ICC property item).
    virtual bool ReadEmbeddedProfile(const QString& imagePath, QByteArray* profile);
    // Stores the display profile setting (or, when it is empty or missing, the
    // first installed sRGB profile) as the system profile; false when none exists.
    virtual bool EnumSystemProfiles();

    // The display profile setting; empty selects the installed sRGB profile.
    // Takes effect at the next EnumSystemProfiles.
    void SetDisplayProfileSetting(const QString& profilePath) { m_displayProfileSetting = profilePath; }
    // Where an installed sRGB profile is looked for, in order.
    static QStringList InstalledSrgbProfileCandidates();

    bool IsInitialized() const { return m_initialized; }

private:
    QString WriteProfileFile(const QByteArray& profile);
    void FreeEntries();
    // Renames the folder aside and deletes it on the pool (at once when it
    // cannot be renamed); nothing when it is missing.
    static void ClearFolder(const QString& folder);
    static void DeleteSetAsideFolders(const QString& folder);

    QString m_cacheFolder;
    std::mutex m_lock;
    std::vector<std::unique_ptr<CKD_ICCProfileInfo>> m_profiles;
    QString m_systemProfilePath;
    QString m_displayProfileSetting;
    bool m_initialized = false;
};
