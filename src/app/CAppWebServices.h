#pragma once
// The service clients' view of the application: the settings record, the
// full version, the service base, the message texts, the main window and the
// options dialog on its user-information page. Installed by the start-up for
// the whole run.
//
// The service base lives in the registry, which only the GUI thread reads:
// a call from a picture job's thread gets the value the GUI thread read last.

#include "web/WebServices.h"

#include <QString>

#include <mutex>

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
    mutable std::mutex m_mutex;
    mutable QString m_serviceBase;
};
