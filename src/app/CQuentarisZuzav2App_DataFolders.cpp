// The version check, the crash marker, the per-user data folders, the Selvaro
// photo list and the image copies.

#include "app/CQuentarisZuzav2App.h"

#include "app/IAppFrameHooks.h"
#include "app/IAppPrompts.h"
#include "app/SelvaroPhotoListImport.h"
#include "app/VersionParts.h"
#include "definitions/TextReference.h"
#include "foundation/AppFolders.h"
#include "foundation/FolderOperations.h"
#include "foundation/FolderPanePaths.h"
#include "foundation/ProgramMessages.h"
#include "foundation/UserSettingSection.h"
#include "platform/RegistryChanges.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QString kVersionKey = QStringLiteral("UserSetting\\System\\Version");
const QString kSystemKey = QStringLiteral("UserSetting\\System");
const QString kOptionKey = QStringLiteral("UserSetting\\Option");
const QString kResourceVersion = QStringLiteral("ResourceVersion");
const QString kPaneVersion = QStringLiteral("PaneVersion");
const QString kStartTime = QStringLiteral("StartTime");
// The pane layout of this program; another stored layout is discarded.
const QString kPaneLayoutVersion = QStringLiteral("18");
// Template folders were renamed in this version.
const QString kTemplateRenameVersion = QStringLiteral("2.15.0.0");

void DeleteLayoutKeys(CRegistry& registry)
{
    CRegistryChanges changes;
    for (const char* key : {"PalettePosition", "RecentFolderInfo", "Workspace"})
        changes.DeleteKey(QString::fromLatin1(key));
    registry.Apply(changes);
}

} // namespace

void CQuentarisZuzav2App::SetClock(const CQVXVersionState::Clock& clock)
{
    m_versionState.clock = clock;
    m_textVariables.SetClock(clock);
}

void CQuentarisZuzav2App::CheckStoredVersions()
{
    const QString program = GetProgramVersionPart(QStringLiteral("all"));
    if (!m_registry.KeyExists(kVersionKey)) {
        // The first start ever: nothing to compare with.
        CRegistryChanges changes;
        changes.SetString(kVersionKey, kResourceVersion, program);
        changes.SetString(kVersionKey, kPaneVersion, kPaneLayoutVersion);
        m_registry.Apply(changes);
        return;
    }
    const QString stored = m_registry.GetString(kVersionKey, kResourceVersion, QString());
    if (stored != program) {
        m_versionState.versionChanged = 1;
        m_versionState.previousVersion = stored;
        // The definition files come back from the installation.
        const QString definitions = GetAppFolderPath(APPFOLDER_DATA_ROOT);
        if (!definitions.isEmpty() && QFileInfo::exists(definitions))
            DeleteFolderRecursive(definitions);
        m_registry.SetString(kVersionKey, kResourceVersion, program);
    }
    if (!m_registry.KeyExists(kVersionKey)) {
        m_registry.SetString(kVersionKey, kPaneVersion, kPaneLayoutVersion);
        return;
    }
    if (m_registry.GetString(kVersionKey, kPaneVersion, QString()) != kPaneLayoutVersion) {
        ListVisibleFolderPanePaths(m_registry, m_versionState.folderPanePaths);
        DeleteLayoutKeys(m_registry);
        if (!m_registry.KeyExists(kVersionKey))
            return;
        m_registry.SetString(kVersionKey, kPaneVersion, kPaneLayoutVersion);
    }
    // The last folders are kept only beside the options the main window keeps.
    if (!m_registry.KeyExists(kOptionKey)) {
        CRegistryChanges changes;
        for (const char* key : {"LastProject", "LastPageData", "LastOrgAuto"})
            changes.DeleteKey(GetUserSettingSection(QString::fromLatin1(key)));
        m_registry.Apply(changes);
    }
}

void CQuentarisZuzav2App::CheckStartTime(bool onWorker)
{
    // A start time left behind marks a run that ended without its exit: its
    // window layout may be what made it end.
    if (m_registry.HasValue(kSystemKey, kStartTime))
        DeleteLayoutKeys(m_registry);
    WriteStartTime(onWorker);
}

void CQuentarisZuzav2App::WriteStartTime(bool onWorker)
{
    FinishStartTimeWrite();
    const QDateTime now = m_versionState.clock ? m_versionState.clock() : QDateTime::currentDateTime();
    const QString text = now.isValid() ? now.toString(QStringLiteral("yyyyMMddHHmmss")) : QString();
    if (!onWorker) {
        m_versionState.wroteStartTime = m_registry.SetString(kSystemKey, kStartTime, text);
        return;
    }
    // The registry's writes of this process and others are serialised by
    // its own locks; the worker touches nothing else of the program.
    m_startTimeWrite = std::async(std::launch::async, [this, text] {
        return m_registry.SetString(kSystemKey, kStartTime, text);
    });
}

void CQuentarisZuzav2App::FinishStartTimeWrite()
{
    if (m_startTimeWrite.valid())
        m_versionState.wroteStartTime = m_startTimeWrite.get();
}

void CQuentarisZuzav2App::DeleteStartTime()
{
    FinishStartTimeWrite();
    // A second instance that handed its file over did not write one; the
    // first instance's mark stays.
    if (!m_versionState.wroteStartTime)
        return;
    if (m_registry.DeleteValue(kSystemKey, kStartTime))
        m_versionState.wroteStartTime = false;
}

void CQuentarisZuzav2App::RunUpgradeSteps()
{
    const QString& previous = m_versionState.previousVersion;
    if (!previous.isEmpty() && IsVersionLower(previous, kTemplateRenameVersion))
        RenameOldTemplateFolders();
}

QString CQuentarisZuzav2App::ResolveName(const QString& name) const
{
    return ResolveTextReference(&m_charaSet, name);
}

void CQuentarisZuzav2App::CreateUserDataFolders()
{
    m_dataFolders.CreateUserDataFolders();
}

void CQuentarisZuzav2App::ResolveCopiedDataNames()
{
    m_dataFolders.ResolveCopiedDataNames([this](const QString& name) { return ResolveName(name); });
}

void CQuentarisZuzav2App::RenameOldTemplateFolders()
{
    m_dataFolders.RenameOldTemplateFolders([this](const QString& name) { return ResolveName(name); });
}

void CQuentarisZuzav2App::RefreshUserData()
{
    if (!m_versionState.versionChanged)
        return;
    if (m_prompts == nullptr || !m_prompts->AskYesNo(kMsgRefreshQuestion))
        return;
    m_dataFolders.MergeInstalledMaterials([this](const QString& name) { return ResolveName(name); });
}

bool CQuentarisZuzav2App::LoadSelvaroData(const QString& path)
{
    m_selvaroList.Clear();
    QFile file(path);
    QByteArray bytes;
    bool read = !path.isEmpty() && file.open(QIODevice::ReadOnly);
    if (read) {
        bytes = file.readAll();
        read = file.error() == QFileDevice::NoError;
    }
    if (!read) {
        m_selvaroList.SetAppVersion(QString());
    } else {
        read = ReadSelvaroPhotoList(bytes, m_selvaroList, [](const QString& image) { return FileExists(image); });
    }
    m_textVariables.SetPhotoListVersion(m_selvaroList.GetAppVersion());
    return read;
}

QString CQuentarisZuzav2App::GetOrganizerOriginalPath(const QString& path) const
{
    if (!IsInCacheFolder(path))
        return path;
    return m_frame ? m_frame->GetOrganizerOriginalPath(path) : QString();
}
