#pragma once
// The service clients' view of the application: the settings record, the
// full version, the service base, the message texts, the main window and the
// options dialog on its user-information page. Installed by the start-up for
// the whole run.
//
// The service base is read from the registry file at every call, from any
// thread: a registry write replaces the file whole, so a reader sees the
// value before or after it.

#include "web/WebServices.h"

#include <QString>

class CQuentarisZuzav2App;

class CAppWebServices : public IWebServices {
public:
    explicit CAppWebServices(CQuentarisZuzav2App& app);

    TQVXSystemSetting GetSystemSetting() const override;
    QString GetVersionAll() const override;
    QString GetServiceBase() const override;
    QString GetMessageText(int number) const override;
    bool HasMainWindow() const override;
    // The options dialog on its user-information page, applied after OK.
    int RunUserInfoOptions() override;

private:
    CQuentarisZuzav2App& m_app;
};

// The web services and message boxes installed for the run, as the web
// clients and dialogs the application makes are handed them.
TWebRoles InstalledWebRoles();
