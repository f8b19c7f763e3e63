/*
 * Gives the web clients their view of the application by asking it anew at each call and keeping
 * no copies. InstalledWebRoles bundles the globally installed services, so it gives useful roles
 * only after the start-up has installed them.
 */
#include "app/CAppWebServices.h"

#include "app/CQuentarisZuzav2App.h"
#include "app/ServiceBase.h"
#include "definitions/TQVXSystemSetting.h"
#include "ui/UiServices.h"

CAppWebServices::CAppWebServices(CQuentarisZuzav2App& app) : m_app(app) {}

// Returned by value, so a client's changes to the record do not reach the application.
TQVXSystemSetting CAppWebServices::GetSystemSetting() const { return m_app.GetSystemSetting(); }

QString CAppWebServices::GetVersionAll() const { return m_app.GetTextVariable(QStringLiteral("version-all")); }

QString CAppWebServices::GetServiceBase() const
{
    // Read afresh at every request, so a changed base applies to the next one.
    return ReadServiceBase(m_app.Registry());
}

QString CAppWebServices::GetMessageText(int number) const
{
    QString text;
    m_app.GetMessageText(number, text);
    return text;
}

bool CAppWebServices::HasMainWindow() const { return m_app.GetMainWindow() != nullptr; }

// Turns the dialog's yes or no into the dialog codes the interface uses.
int CAppWebServices::RunUserInfoOptions() { return m_app.RunUserInfoOptions() ? IDOK : IDCANCEL; }

TWebRoles InstalledWebRoles()
{
    // Holds whatever is installed at this moment; roles taken earlier do not follow a later
    // installation.
    return TWebRoles{GetWebServices(), GetUiServices()};
}
