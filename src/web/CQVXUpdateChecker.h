#pragma once
// Asks the maker's service whether a newer program or newer definition files
// are offered for the user's submission office and language. The two reply
// files ("SoftwareUpdateCheck.xml", "SettingFileUpdateCheck.xml") stay in the
// download folder for the update dialogs, which read them again.
//
// A plain object for one check on one worker thread; it shows no window but
// message kMsgUpdateReplyUpdateServiceCannot (on the GUI thread) for a definition reply that cannot be read.

#include "definitions/STXMLUpdate.h"

#include <QString>

#include <vector>

#include "web/WebServices.h"

class CXmlDocument;

enum EDefinitionUpdateKind {
    DEFUPDATE_NONE = -1,
    DEFUPDATE_OFFICE = 0,
    DEFUPDATE_LANGUAGE = 1,
    DEFUPDATE_OFFICE_AND_LANGUAGE = 2,
    DEFUPDATE_OTHER_FILES = 3,
};

// The version rule: the server's version is newer when, at the first of the
// positions both have where they differ, its number is the greater. An
// empty installed version is never older.
bool IsNewerVersion(const std::vector<DWORD>& installed, const std::vector<DWORD>& server);
std::vector<DWORD> VersionNumbers(const QString& version);

inline constexpr char kProgramUpdateReply[] = "SoftwareUpdateCheck.xml";
inline constexpr char kDefinitionUpdateReply[] = "SettingFileUpdateCheck.xml";

class CQVXUpdateChecker {
public:
    // The installed definition-file versions the definition check compares
    // with; the roles make the requests and show the box.
    CQVXUpdateChecker(const TWebRoles& roles, std::vector<STXMLUpdate> installed);

    // One GET into the file; true also for a status other than 200, which
    // leaves no file. An internet failure sets the error text to message 19014.
    bool DownloadToFile(const QString& url, const QString& path);

    bool CheckProgramUpdate();
    // Sets the kind; true unless it is DEFUPDATE_NONE.
    bool CheckDefinitionUpdate();
    // True when a server entry is newer than the installed entry of its id.
    bool HasNewerOtherDefinition() const;

    int GetKind() const { return m_kind; }
    const std::vector<STXMLUpdate>& GetServerVersions() const { return m_serverVersions; }
    QString GetProgramVersion() const { return m_programVersion; }
    QString GetErrorText() const { return m_errorText; }

private:
    // Asks the service for one update reply, taking over the user's office
    // and language; false when no reply arrived.
    bool RequestReply(IWebServices& services, const QString& command, const char* replyName, QString* path);
    HRESULT ReadProgramUpdate(CXmlDocument& document);
    HRESULT ReadDefinitionUpdate(CXmlDocument& document);
    QString ReplyPath(const char* name) const;

    TWebRoles m_roles;
    int m_kind = DEFUPDATE_NONE;
    std::vector<STXMLUpdate> m_serverVersions;
    QString m_programVersion;
    QString m_errorText;
    std::vector<STXMLUpdate> m_installed;
    QString m_officeId;
    QString m_languageId;
};
