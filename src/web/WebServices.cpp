#include "web/WebServices.h"

#include "web/ServiceTransport.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

std::atomic<IWebServices*> g_services{nullptr};

// One call handed to the GUI thread. The worker may give up on it only
// while it has not begun: once begun, the call may use the worker's stack.
struct SGuiCall {
    std::mutex mutex;
    std::condition_variable changed;
    bool begun = false;
    bool done = false;
    bool abandoned = false;
    int answer = 0;
};

} // namespace

void SetWebServices(IWebServices* services) { g_services = services; }

IWebServices* GetWebServices() { return g_services; }

int RunOnGuiThread(const std::function<int()>& call)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() == application->thread())
        return call();
    if (IsServiceCancelled())
        return 0;
    auto state = std::make_shared<SGuiCall>();
    QMetaObject::invokeMethod(
        application,
        [state, &call] {
            {
                std::lock_guard lock(state->mutex);
                if (state->abandoned)
                    return;
                state->begun = true;
            }
            const int answer = IsServiceCancelled() ? 0 : call();
            std::lock_guard lock(state->mutex);
            state->answer = answer;
            state->done = true;
            state->changed.notify_all();
        },
        Qt::QueuedConnection);
    // At the program's exit the GUI thread may be waiting for this worker
    // instead of running the call: the stop of the service requests then
    // releases the worker.
    std::unique_lock lock(state->mutex);
    while (!state->done) {
        if (!state->begun && IsServiceCancelled()) {
            state->abandoned = true;
            return 0;
        }
        state->changed.wait_for(lock, std::chrono::milliseconds(50));
    }
    return state->answer;
}
