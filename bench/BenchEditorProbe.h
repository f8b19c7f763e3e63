#pragma once
// What the benchmarks that run the real editor as a process and look inside it
// share: the longest stall of its window thread (the gap between two turns of
// its event loop, nested loops of modal windows included), the process's own
// peak memory, whether the page pane has every page's thumbnail, and the
// machine's load, printed beside each figure.

#include "BenchProcessStatus.h"
#include "frame/CMainFrame.h"
#include "model/CQVXThumbPictInfo.h"
#include "platform/AppMessage.h"
#include "project/CProject.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QApplication>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <execinfo.h>
#include <mutex>
#include <pthread.h>
#include <signal.h>
#include <thread>
#include <unistd.h>

// With QVX_STALL_TRACE=<ms> set, a watcher prints the window thread's stack to
// the standard error whenever its event loop has not turned for that long
// (every further such span of one stall prints it again), each frame as
// "<object file> +<offset>" for addr2line, and each stall over it ends with
// its length and the window thread's processor time in it ("stall of 420 ms
// ended (window thread's processor time in it 130 ms)": little processor time
// is a wait): a diagnostic for finding what a stall runs or waits in. The
// signals slow the process, so such a run's figures are no measure.
namespace stall_trace {
inline pthread_t g_windowThread;
inline std::atomic<qint64> g_lastTurnNs{0};
inline void PrintStack(int)
{
    void* frames[64];
    const int count = backtrace(frames, 64);
    char line[600];
    int length = std::snprintf(line, sizeof line, "stall stack:\n");
    ::write(2, line, size_t(length));
    for (int i = 2; i < count; ++i) {
        Dl_info info{};
        if (dladdr(frames[i], &info) && info.dli_fname)
            length = std::snprintf(line, sizeof line, "  %s +%#lx\n", info.dli_fname,
                                   (unsigned long)((char*)frames[i] - (char*)info.dli_fbase - 1));
        else
            length = std::snprintf(line, sizeof line, "  ? %p\n", frames[i]);
        ::write(2, line, size_t(length));
    }
}
inline qint64 NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
inline qint64 g_limitNs = 0;
// A turn of the loop: a gap over the limit is said with its length.
inline qint64 g_lastTurnCpuNs = 0;
inline qint64 ThreadCpuNs()
{
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
}
inline void EndOfTurn()
{
    const qint64 now = NowNs();
    const qint64 gap = now - g_lastTurnNs.exchange(now);
    const qint64 cpu = g_limitNs > 0 ? ThreadCpuNs() : 0;
    if (g_limitNs > 0 && gap > g_limitNs)
        std::fprintf(stderr, "stall of %.0f ms ended (window thread's processor time in it %.0f ms)\n",
                     double(gap) * 1e-6, double(cpu - g_lastTurnCpuNs) * 1e-6);
    g_lastTurnCpuNs = cpu;
}
inline void Start()
{
    const char* value = std::getenv("QVX_STALL_TRACE");
    static bool started = false;
    if (started || !value || std::atoi(value) <= 0)
        return;
    started = true;
    const qint64 limitNs = qint64(std::atoi(value)) * 1000000;
    g_limitNs = limitNs;
    g_windowThread = pthread_self();
    g_lastTurnNs = NowNs();
    signal(SIGUSR2, PrintStack);
    std::thread([limitNs] {
        qint64 traced = 0;
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            const qint64 last = g_lastTurnNs.load();
            const qint64 since = std::max(last, traced);
            if (NowNs() - since > limitNs) {
                traced = NowNs();
                pthread_kill(g_windowThread, SIGUSR2);
            }
        }
    }).detach();
}
} // namespace stall_trace

// With QVX_MESSAGE_TRACE=<ms> set, the session's application prints each
// event of the window thread whose own processor time (the events it
// delivered inside it taken off) reached that many milliseconds: its type,
// its receiver's class, the program's message number for a program message,
// its own processor and wall time.
class CTracedApplication : public QApplication {
public:
    CTracedApplication(int& argc, char** argv) : QApplication(argc, argv)
    {
        const char* value = std::getenv("QVX_MESSAGE_TRACE");
        m_limitNs = value ? qint64(std::atoi(value)) * 1000000 : 0;
    }

    bool notify(QObject* receiver, QEvent* event) override
    {
        if (m_limitNs <= 0 || QThread::currentThread() != thread())
            return QApplication::notify(receiver, event);
        const qint64 cpuStart = ThreadCpuNs();
        const qint64 wallStart = stall_trace::NowNs();
        const qint64 outerNested = m_nestedNs;
        m_nestedNs = 0;
        const QEvent::Type type = event->type();
        const QByteArray name = receiver ? QByteArray(receiver->metaObject()->className()) : QByteArray("?");
        UINT message = 0;
        if (type == CAppMessageEvent::EventType())
            message = static_cast<CAppMessageEvent*>(event)->message();
        const bool result = QApplication::notify(receiver, event);
        const qint64 cpu = ThreadCpuNs() - cpuStart;
        const qint64 own = cpu - m_nestedNs;
        if (own >= m_limitNs)
            std::fprintf(stderr, "message type %d to %s msg %#x: own cpu %.1f ms, wall %.1f ms\n", int(type),
                         name.constData(), message, double(own) * 1e-6,
                         double(stall_trace::NowNs() - wallStart) * 1e-6);
        m_nestedNs = outerNested + cpu;
        return result;
    }

private:
    static qint64 ThreadCpuNs() { return stall_trace::ThreadCpuNs(); }
    qint64 m_limitNs = 0;
    qint64 m_nestedNs = 0;
};

// A timer fired at every turn of the event loop that runs, as often as every
// millisecond: the longest time between two of its firings is the longest the
// window thread did not take an event. Phases are measured one after the
// other: Begin starts one, Longest answers its longest gap so far.
class CStallProbe : public QObject {
public:
    CStallProbe()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_longest = std::max(m_longest, now - m_last);
            m_last = now;
            stall_trace::EndOfTurn();
        });
        stall_trace::Start();
        m_clock.start();
        m_last = 0;
        m_timer.start();
    }

    void Begin()
    {
        m_last = m_clock.nsecsElapsed();
        m_longest = 0;
    }
    // The longest gap of the phase so far, in milliseconds, the timer's own
    // interval taken off.
    double Longest() const
    {
        const qint64 now = m_clock.nsecsElapsed();
        return std::max(0.0, double(std::max(m_longest, now - m_last)) * 1e-6 - 1.0);
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

// The one-minute load average of the machine, as uptime prints it.
inline double MachineLoad()
{
    double loads[1] = {0};
    return getloadavg(loads, 1) == 1 ? loads[0] : -1;
}

// Every page of the frame's book has a thumbnail rendered from the page.
inline bool PagePaneFilled(const CMainFrame& frame)
{
    CProject* book = frame.GetProject();
    if (!book || book->GetPageCount() <= 0)
        return false;
    std::lock_guard lock(book->PagePictureMutex());
    if (int(book->pagePictures.size()) != book->GetPageCount())
        return false;
    return std::all_of(book->pagePictures.begin(), book->pagePictures.end(),
                       [](const auto& picture) { return picture && picture->rendered != 0 && picture->HasPicture(); });
}
