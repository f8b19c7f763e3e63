#pragma once
// A request from outside to end the program (SIGTERM, as a session's logout
// or a service manager sends it) turned into a call on the thread that made
// the watch, from its event loop, where the program may do anything an exit
// does. The signal handler only writes a byte to a socket pair, the one
// thing it may safely do; a socket notifier on the watching thread reads it.
//
// One watch at a time in a process: a second one does not install itself.
// The watch puts the signal's previous handling back when it goes; requests
// that came before it was made are not seen.

#include <QObject>

#include <functional>
#include <memory>

class QSocketNotifier;

class CTerminationSignal : public QObject {
public:
    // `onRequest` runs on this thread, once per arrival that the loop sees
    // (arrivals between two looks come as one).
    explicit CTerminationSignal(std::function<void()> onRequest);
    ~CTerminationSignal() override;
    CTerminationSignal(const CTerminationSignal&) = delete;
    CTerminationSignal& operator=(const CTerminationSignal&) = delete;

    // False when the handler could not be installed (another watch holds
    // the signal, or no socket pair could be made).
    bool IsWatching() const { return m_notifier != nullptr; }

private:
    void OnReadable();

    std::function<void()> m_onRequest;
    int m_readEnd = -1;
    int m_writeEnd = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
    // The handling before the watch, put back by the destructor.
    struct SPrevious;
    std::unique_ptr<SPrevious> m_previous;
};
