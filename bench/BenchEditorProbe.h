#pragma once
// What the benchmarks that run the real editor as a process and look inside it
// share: the longest stall of its window thread (the gap between two turns of
// its event loop, nested loops of modal windows included), the process's own
// peak memory, whether the page pane has every page's thumbnail, and the
// machine's load, printed beside each figure.

#include "frame/CMainFrame.h"
#include "model/CQVXThumbPictInfo.h"
#include "project/CProject.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>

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
        });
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

// A field of the process's status file in MB (VmHWM: the peak resident set,
// VmRSS: the resident set now); negative when it is not there.
inline double ProcessStatusMegabytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray name = QByteArray(field) + ':';
    for (QByteArray line; !(line = status.readLine()).isEmpty();) {
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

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
