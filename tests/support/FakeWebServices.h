#pragma once
// The application as the service clients see it, for web tests: a settings
// record, version, service base and message texts set by the test, a main
// window that may be missing, and a scripted options dialog that records how
// often (and whether on the GUI thread) it ran. It installs itself for its
// lifetime. Set the members before a client runs.

#include "web/WebServices.h"

#include "definitions/TQVXSystemSetting.h"

#include <QCoreApplication>
#include <QHash>
#include <QThread>

#include <atomic>

class CFakeWebServices : public IWebServices {
public:
    CFakeWebServices()
    {
        setting.userId = QStringLiteral("user1");
        setting.userIdSecondKind = QStringLiteral("second1");
        setting.office.id = QStringLiteral("JP");
        setting.office.type = 0;
        setting.language.id = QStringLiteral("ja");
        setting.password = QStringLiteral("secret");
        SetWebServices(this);
    }
    ~CFakeWebServices() override { SetWebServices(nullptr); }
    CFakeWebServices(const CFakeWebServices&) = delete;
    CFakeWebServices& operator=(const CFakeWebServices&) = delete;

    TQVXSystemSetting GetSystemSetting() const override { return setting; }
    QString GetVersionAll() const override { return version; }
    QString GetServiceBase() const override { return serviceBase; }
    QString GetMessageText(int number) const override
    {
        return messages.value(number, QStringLiteral("M%1").arg(number));
    }
    bool HasMainWindow() const override { return mainWindow; }
    int RunUserInfoOptions() override
    {
        ++optionsRuns;
        optionsOnGuiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        return optionsAnswer;
    }

    TQVXSystemSetting setting;
    QString version = QStringLiteral("2.30.1.0");
    QString serviceBase;
    QHash<int, QString> messages;
    bool mainWindow = true;
    int optionsAnswer = 2; // IDCANCEL
    std::atomic<int> optionsRuns{0};
    std::atomic<bool> optionsOnGuiThread{false};
};
