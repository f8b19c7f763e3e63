/*
 * Answers the frame's option, update and web-link calls from the application object and keeps no
 * values of its own. The two setters for whole settings also save them at once. For updates it
 * builds a checker with its own copy of the installed versions, runs the two dialogs and reads the
 * versions anew on request. Language, zoom and character tables are replaced inside the
 * application, so later reads see the new ones.
 */
#include "app/CAppFrameCommandRoles.h"

#include "app/CQVXApplicationServices.h"
#include "app/CQVXMessageTable.h"
#include "app/CQuentarisZuzav2App.h"
#include "app/ServiceBase.h"
#include "foundation/AppFolders.h"
#include "frame/IFrameUpdateChecker.h"
#include "ui/UiServices.h"
#include "app/CAppWebServices.h"
#include "web/CDialogUpdate.h"
#include "web/CDialogUpdateDefinition.h"
#include "web/CQVXUpdateChecker.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>

namespace {

// The service's update checker as the frame's check sees it.
class CAppUpdateChecker : public IFrameUpdateChecker {
public:
    // The versions come in by value, so a check on the worker does not read the application's
    // list, which ReloadInstalledVersions may clear and refill meanwhile.
    explicit CAppUpdateChecker(std::vector<STXMLUpdate> installed) : m_checker(InstalledWebRoles(), std::move(installed))
    {
    }

    bool CheckProgramUpdate() override { return m_checker.CheckProgramUpdate(); }
    bool CheckDefinitionUpdate() override { return m_checker.CheckDefinitionUpdate(); }
    int GetUpdateKind() const override { return m_checker.GetKind(); }
    std::vector<STXMLUpdate> GetOfferedEntries() const override { return m_checker.GetServerVersions(); }
    QString GetErrorText() const override { return m_checker.GetErrorText(); }

private:
    CQVXUpdateChecker m_checker;
};

} // namespace

TQVXSystemSetting CAppFrameCommandRoles::GetSystemSetting() const
{
    return m_app.GetSystemSetting();
}

// The options dialog's values are kept as they are set, not only at a
// clean exit.
void CAppFrameCommandRoles::SetSystemSetting(const TQVXSystemSetting& setting)
{
    m_app.SetSystemSetting(setting);
    m_app.SaveSettings();
}

TQVXOptionSetting CAppFrameCommandRoles::GetOptionSetting() const
{
    return m_app.Options();
}

void CAppFrameCommandRoles::SetOptionSetting(const TQVXOptionSetting& options)
{
    // Replaces the whole option set, with zoom lists and thumbnail sizes. A caller that wants to
    // change one value starts from GetOptionSetting, or the others are overwritten too.
    m_app.Options() = options;
    m_app.SaveOptionSettings();
}

bool CAppFrameCommandRoles::ReloadMessageTable(const QString& languageId)
{
    // The old strings go before the new file is looked for. If the language has no table file the
    // result is false, and the former language's texts are not brought back.
    m_app.ClearStringTable();
    m_app.TranslateQtTexts(languageId);
    // The windows take their names and Qt's texts anew.
    if (QCoreApplication* application = QCoreApplication::instance())
        QCoreApplication::postEvent(application, new QEvent(QEvent::LanguageChange));
    const QString path = GetStringTablePath(languageId);
    if (path.isEmpty() || !QFileInfo::exists(path))
        return false;
    return m_app.LoadStringTable(path);
}

void CAppFrameCommandRoles::ReloadZoomLevels()
{
    // Values and texts are emptied together before the load, so entries from the former table
    // cannot stand beside new ones.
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
    // The table is passed on by non-const reference, so the caller should not count on its
    // contents afterwards.
    m_app.CharaSet().TakeEntries(table);
}

std::shared_ptr<IFrameUpdateChecker> CAppFrameCommandRoles::CreateUpdateChecker()
{
    // The installed versions are read here, on the GUI thread; the checks
    // run on a worker.
    return std::make_shared<CAppUpdateChecker>(m_app.Services().DefinitionFileVersions());
}

bool CAppFrameCommandRoles::RunProgramUpdateDialog(IFrameUpdateChecker&)
{
    CDialogUpdate dialog(InstalledWebRoles());
    // Only an end by IDOK counts as true; closing the dialog in another way is a no.
    return dialog.DoModal() == IDOK;
}

bool CAppFrameCommandRoles::RunDefinitionUpdateDialog(const std::vector<STXMLUpdate>& entries,
                                                      const std::vector<STXMLUpdate>& installed, int kind,
                                                      int count)
{
    CDialogUpdateDefinition dialog(InstalledWebRoles());
    // The dialog has to be filled completely before DoModal, which returns only once the user has
    // closed it.
    dialog.SetCandidates(entries);
    dialog.SetInstalled(installed);
    dialog.SetKind(kind);
    dialog.SetExpectedCount(count);
    return dialog.DoModal() == IDOK;
}

bool CAppFrameCommandRoles::HasLanguageAndOffice() const
{
    const TQVXSystemSetting setting = m_app.GetSystemSetting();
    // Both ids are needed: a chosen language with an empty office id still gives false.
    return !setting.language.id.isEmpty() && !setting.office.id.isEmpty();
}

std::vector<STXMLUpdate> CAppFrameCommandRoles::GetInstalledVersions() const
{
    return m_app.Services().DefinitionFileVersions();
}

void CAppFrameCommandRoles::ReloadInstalledVersions()
{
    // The application's own list is emptied and filled again in place. Lists handed out earlier by
    // GetInstalledVersions are copies and keep the old versions.
    m_app.Services().DefinitionFileVersions().clear();
    m_app.Services().LoadDefinitionFileVersions();
}

void CAppFrameCommandRoles::DeleteDownloadFile(const QString& name)
{
    // An empty name has to be stopped here, because filePath would then give the cache folder
    // itself. A removal that fails is not reported.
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
    // Read anew at each call, so a changed user, office or language shows in the next link. The
    // three ids come from one copy of the setting and therefore belong together.
    const TQVXSystemSetting setting = m_app.GetSystemSetting();
    TWebLinkValues values;
    values.serviceBase = ReadServiceBase(m_app.Registry());
    values.userId = setting.userId;
    values.officeId = setting.office.id;
    values.languageId = setting.language.id;
    values.version = m_app.GetTextVariable(QStringLiteral("version-all"));
    return values;
}
