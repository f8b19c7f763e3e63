#include "web/CQVXUpdateChecker.h"

#include "foundation/ProgramMessages.h"
#include "web/ServiceQuery.h"
#include "web/ServiceTransport.h"
#include "web/WebServices.h"

#include "definitions/TQVXSystemSetting.h"
#include "foundation/AppFolders.h"
#include "foundation/StringFunctions.h"
#include "shared/XmlLoaders.h"
#include "ui/UiServices.h"

#include <QDir>
#include <QFileInfo>

namespace {


// The latest entries of the ids "office" and "language" before both were seen.
void FindOfficeAndLanguage(const std::vector<STXMLUpdate>& list, const STXMLUpdate** office,
                           const STXMLUpdate** language)
{
    *office = nullptr;
    *language = nullptr;
    // Until both ids were seen, a later duplicate replaces an earlier one: for office A, office B,
    // language C, office D the result is B and C. The results point into the list, so it must not
    // change while they are used.
    for (const STXMLUpdate& entry : list) {
        if (entry.id == QLatin1String("office"))
            *office = &entry;
        else if (entry.id == QLatin1String("language"))
            *language = &entry;
        if (*office && *language)
            break;
    }
}

} // namespace

std::vector<DWORD> VersionNumbers(const QString& version)
{
    std::vector<UINT> numbers;
    SplitVersionNumbers(version, numbers);
    return std::vector<DWORD>(numbers.begin(), numbers.end());
}

bool IsNewerVersion(const std::vector<DWORD>& installed, const std::vector<DWORD>& server)
{
    if (installed.empty())
        return false;
    // Numbers are compared, not text, so server 1.10 is newer than installed 1.9. Extra positions
    // count for nothing: installed 1.2 against server 1.2.5 finds no difference in the two common
    // positions and gives false.
    const size_t common = std::min(installed.size(), server.size());
    for (size_t i = 0; i < common; ++i) {
        if (installed[i] != server[i])
            return server[i] > installed[i];
    }
    return false;
}

CQVXUpdateChecker::CQVXUpdateChecker(const TWebRoles& roles, std::vector<STXMLUpdate> installed)
    : m_roles(roles), m_installed(std::move(installed))
{
}

QString CQVXUpdateChecker::ReplyPath(const char* name) const
{
    // An empty path reports that there is no usable folder; RequestReply tests for it before it
    // downloads anything.
    const QString folder = GetAppFolderPath(APPFOLDER_DLCACHE);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return QString();
    return QDir(folder).filePath(QLatin1String(name));
}

bool CQVXUpdateChecker::DownloadToFile(const QString& url, const QString& path)
{
    TServiceTransfer transfer;
    transfer.address = url;
    transfer.replyPath = path;
    // The frame shows the error text of a check started from the menu.
    transfer.silent = true;
    transfer.roles = m_roles;
    const TServiceTransferResult result = ServiceTransfer(transfer, nullptr);
    if (result.networkFailure) {
        IWebServices* services = m_roles.web;
        m_errorText = services ? services->GetMessageText(kMsgConnectionError) : QString();
    }
    return result.exchanged;
}

bool CQVXUpdateChecker::RequestReply(IWebServices& services, const QString& command, const char* replyName,
                                     QString* path)
{
    const TQVXSystemSetting setting = services.GetSystemSetting();
    m_officeId = setting.office.id;
    m_languageId = setting.language.id;
    const QString address = BuildServiceCommandUrl(
        command, MakeServiceQueryValues(services.GetServiceBase(), setting, services.GetVersionAll()));
    *path = ReplyPath(replyName);
    // Without a service base the check fails as for an unreachable service.
    if (address.isEmpty()) {
        m_errorText = services.GetMessageText(kMsgConnectionError);
        return false;
    }
    return !path->isEmpty() && DownloadToFile(address, *path);
}

bool CQVXUpdateChecker::CheckProgramUpdate()
{
    IWebServices* services = m_roles.web;
    if (!services)
        return false;
    QString path;
    // An exchange can succeed without leaving a file, hence the separate test for it.
    if (!RequestReply(*services, QStringLiteral("PGUPD"), kProgramUpdateReply, &path) || !QFileInfo::exists(path))
        return false;
    const QString installed = services->GetVersionAll();
    // Cleared first, so that an empty version after loading means this reply offered none and an
    // earlier result cannot be taken for it.
    m_programVersion.clear();
    const unsigned int status =
        LoadXmlDomFile(path, [this](CXmlDocument& document) { return ReadProgramUpdate(document); });
    if (status != 0 || m_programVersion.isEmpty())
        return false;
    return IsNewerVersion(VersionNumbers(installed), VersionNumbers(m_programVersion));
}

HRESULT CQVXUpdateChecker::ReadProgramUpdate(CXmlDocument& document)
{
    const CXmlElement check = FindUpdateCheck(document.Root(), m_officeId, m_languageId);
    // S_FALSE is not 0, so CheckProgramUpdate takes a reply without a matching check as no update.
    if (!check)
        return S_FALSE;
    for (const CXmlElement& file : check.Children("file")) {
        const QString version = file.Attribute("version").value_or(QString());
        // The first file for "W" with a version wins. A missing attribute reads as an empty string
        // and fails the test; if no file passes, the result is still S_OK and the caller notices
        // the empty version.
        if (file.Attribute("os").value_or(QString()) == QLatin1String("W") && !version.isEmpty()) {
            m_programVersion = version;
            break;
        }
    }
    return S_OK;
}

bool CQVXUpdateChecker::CheckDefinitionUpdate()
{
    IWebServices* services = m_roles.web;
    if (!services)
        return false;
    QString path;
    if (!RequestReply(*services, QStringLiteral("XMLUPD"), kDefinitionUpdateReply, &path))
        return false;
    if (!QFileInfo::exists(path)) {
        m_kind = DEFUPDATE_NONE;
        return false;
    }
    const unsigned int status =
        LoadXmlDomFile(path, [this](CXmlDocument& document) { return ReadDefinitionUpdate(document); });
    if (status != 0) {
        const QString text = services->GetMessageText(kMsgUpdateReplyUpdateServiceCannot);
        RunOnGuiThread([&text, ui = m_roles.ui] {
            return ui ? ui->ShowMessageText(text, MB_OK) : IDOK;
        });
    }

    const STXMLUpdate* installedOffice = nullptr;
    const STXMLUpdate* installedLanguage = nullptr;
    FindOfficeAndLanguage(m_installed, &installedOffice, &installedLanguage);
    if (!installedOffice || !installedLanguage)
        return false;
    const STXMLUpdate* serverOffice = nullptr;
    const STXMLUpdate* serverLanguage = nullptr;
    FindOfficeAndLanguage(m_serverVersions, &serverOffice, &serverLanguage);
    const bool officeNewer = serverOffice && IsNewerVersion(installedOffice->version, serverOffice->version);
    const bool languageNewer =
        serverLanguage && IsNewerVersion(installedLanguage->version, serverLanguage->version);
    if (officeNewer && languageNewer)
        m_kind = DEFUPDATE_OFFICE_AND_LANGUAGE;
    else if (officeNewer)
        m_kind = DEFUPDATE_OFFICE;
    else if (languageNewer)
        m_kind = DEFUPDATE_LANGUAGE;
    else
        m_kind = HasNewerOtherDefinition() ? DEFUPDATE_OTHER_FILES : DEFUPDATE_NONE;
    return m_kind != DEFUPDATE_NONE;
}

HRESULT CQVXUpdateChecker::ReadDefinitionUpdate(CXmlDocument& document)
{
    const CXmlElement root = document.Root();
    if (!root || root.Name() != QLatin1String("update"))
        return S_FALSE;
    // Every matching check adds its files; the last check's attributes give
    // the status, as the reply's reader always reported it.
    HRESULT status = S_OK;
    for (const CXmlElement& check : root.Children("check")) {
        // Set anew by each check, also by one for another office. A last check without "language"
        // therefore gives S_FALSE although earlier matching checks have already added their files.
        status = check.HasAttribute("office") && check.HasAttribute("language") ? S_OK : S_FALSE;
        if (!ServiceCheckMatches(check, m_officeId, m_languageId))
            continue;
        for (const CXmlElement& file : check.Children("file")) {
            const std::optional<QString> id = file.Attribute("id");
            const std::optional<QString> version = file.Attribute("version");
            if (id && version)
                m_serverVersions.push_back(STXMLUpdate{*id, VersionNumbers(*version)});
        }
    }
    return status;
}

bool CQVXUpdateChecker::HasNewerOtherDefinition() const
{
    // Only ids present on both sides count, so a server file that is not installed is no update.
    // One newer pair is enough.
    for (const STXMLUpdate& server : m_serverVersions) {
        for (const STXMLUpdate& installed : m_installed) {
            if (installed.id == server.id && IsNewerVersion(installed.version, server.version))
                return true;
        }
    }
    return false;
}
