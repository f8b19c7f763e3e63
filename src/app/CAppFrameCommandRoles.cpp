#include "app/CAppFrameCommandRoles.h"

#include "app/CQVXApplicationServices.h"
#include "app/CQVXMessageTable.h"
#include "app/CQuentarisZuzav2App.h"
#include "app/ServiceBase.h"
#include "foundation/AppFolders.h"
#include "frame/CFrameUpdateCheckerStandIn.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TQVXSystemSetting CAppFrameCommandRoles::GetSystemSetting() const
{
    return m_app.GetSystemSetting();
}

void CAppFrameCommandRoles::SetSystemSetting(const TQVXSystemSetting& setting)
{
    m_app.SetSystemSetting(setting);
}

TQVXOptionSetting CAppFrameCommandRoles::GetOptionSetting() const
{
    return m_app.Options();
}

void CAppFrameCommandRoles::SetOptionSetting(const TQVXOptionSetting& options)
{
    m_app.Options() = options;
}

bool CAppFrameCommandRoles::ReloadMessageTable(const QString& languageId)
{
    m_app.ClearStringTable();
    const QString path = GetStringTablePath(languageId);
    if (path.isEmpty() || !QFileInfo::exists(path))
        return false;
    return m_app.LoadStringTable(path);
}

void CAppFrameCommandRoles::ReloadZoomLevels()
{
    m_app.Options().zoomValues.clear();
    m_app.Options().zoomTexts.clear();
    m_app.LoadZoomLevels();
}

QStringList CAppFrameCommandRoles::GetZoomTexts() const
{
    return m_app.Options().zoomTexts;
}

void CAppFrameCommandRoles::TakeCharaSet(CQVXXmlCharaSet& table)
{
    m_app.CharaSet().TakeEntries(table);
}

std::shared_ptr<IFrameUpdateChecker> CAppFrameCommandRoles::CreateUpdateChecker()
{
    return std::make_shared<CFrameUpdateCheckerStandIn>();
}

bool CAppFrameCommandRoles::HasLanguageAndOffice() const
{
    const TQVXSystemSetting setting = m_app.GetSystemSetting();
    return !setting.language.id.isEmpty() && !setting.office.id.isEmpty();
}

std::vector<STXMLUpdate> CAppFrameCommandRoles::GetInstalledVersions() const
{
    return m_app.Services().DefinitionFileVersions();
}

void CAppFrameCommandRoles::ReloadInstalledVersions()
{
    m_app.Services().DefinitionFileVersions().clear();
    m_app.Services().LoadDefinitionFileVersions();
}

void CAppFrameCommandRoles::DeleteDownloadFile(const QString& name)
{
    const QString folder = GetAppFolderPath(APPFOLDER_DLCACHE);
    if (!folder.isEmpty() && !name.isEmpty())
        QFile::remove(QDir(folder).filePath(name));
}

bool CAppFrameCommandRoles::AskUserSettings()
{
    return m_app.AskUserSettings(1);
}

TWebLinkValues CAppFrameCommandRoles::GetWebLinkValues() const
{
    const TQVXSystemSetting setting = m_app.GetSystemSetting();
    TWebLinkValues values;
    values.serviceBase = ReadServiceBase(m_app.Registry());
    values.userId = setting.userId;
    values.officeId = setting.office.id;
    values.languageId = setting.language.id;
    values.version = m_app.GetTextVariable(QStringLiteral("version-all"));
    return values;
}
