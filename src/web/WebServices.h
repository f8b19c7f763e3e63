#pragma once
// What the service clients need of the application above them: the user's
// identity and settings, the program's full version, the service base, the
// message texts, whether the main window exists, and the options dialog on
// its user-information page. Message boxes go through the user-interface
// services (ui/UiServices.h). A client or dialog is handed both by whoever
// makes it (TWebRoles); tests hand in fakes. Without web services a client
// makes no request; without the boxes it shows none.
//
// Every call but RunUserInfoOptions may come from any thread; the clients
// call RunUserInfoOptions and show their boxes on the GUI thread only
// (RunOnGuiThread), while a worker that asked waits for the answer.

#include <QString>

#include <functional>

struct TQVXSystemSetting;

class IUiServices;

class IWebServices {
public:
    virtual ~IWebServices() = default;

    // The settings record of the moment, the stored password included.
    virtual TQVXSystemSetting GetSystemSetting() const = 0;
    // The text variable "version-all".
    virtual QString GetVersionAll() const = 0;
    // Scheme and host of the maker's service ("https://host"); empty when not set.
    virtual QString GetServiceBase() const = 0;
    virtual QString GetMessageText(int number) const = 0;
    virtual bool HasMainWindow() const = 0;
    // The options dialog on the user-information page over the main window;
    // on IDOK the main frame has applied the settings. IDOK or IDCANCEL.
    virtual int RunUserInfoOptions() = 0;
};

// What a service client or dialog is given by whoever makes it (not owned;
// they outlive it).
struct TWebRoles {
    IWebServices* web = nullptr;
    IUiServices* ui = nullptr;
};

// Not owned; the installer keeps it alive until it installs another or null.
void SetWebServices(IWebServices* services);
IWebServices* GetWebServices();

// Runs the call on the GUI thread and returns its answer; a call from another
// thread waits until the GUI thread has run it. Once the service requests are
// stopped (SetServiceCancelFlag) a call not yet begun is dropped and gives 0.
int RunOnGuiThread(const std::function<int()>& call);
