#include "app/CAppWebServices.h"

#include "app/CQuentarisZuzav2App.h"
#include "app/ServiceBase.h"
#include "definitions/TQVXSystemSetting.h"
#include "ui/UiServices.h"

#include <QCoreApplication>
#include <QThread>

namespace {

bool OnGuiThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return !application || QThread::currentThread() == application->thread();
}

} // namespace

CAppWebServices::CAppWebServices(CQuentarisZuzav2App& app) : m_app(app) {}

TQVXSystemSetting CAppWebServices::GetSystemSetting() const { return m_app.GetSystemSetting(); }

QString CAppWebServices::GetVersionAll() const { return m_app.GetTextVariable(QStringLiteral("version-all")); }

QString CAppWebServices::GetServiceBase() const
{
    std::lock_guard lock(m_mutex);
    if (OnGuiThread())
        m_serviceBase = ReadServiceBase(m_app.Registry());
    return m_serviceBase;
}

QString CAppWebServices::GetMessageText(int number) const
{
    QString text;
    m_app.GetMessageText(number, text);
    return text;
}

bool CAppWebServices::HasMainWindow() const { return m_app.GetMainWindow() != nullptr; }

int CAppWebServices::RunUserInfoOptions() { return m_app.RunUserInfoOptions() ? IDOK : IDCANCEL; }
