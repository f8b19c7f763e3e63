#include "web/WebServices.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <atomic>

namespace {

std::atomic<IWebServices*> g_services{nullptr};

} // namespace

void SetWebServices(IWebServices* services) { g_services = services; }

IWebServices* GetWebServices() { return g_services; }

int RunOnGuiThread(const std::function<int()>& call)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() == application->thread())
        return call();
    int answer = 0;
    QMetaObject::invokeMethod(application, [&] { answer = call(); }, Qt::BlockingQueuedConnection);
    return answer;
}
