#pragma once
// Programs that outlive the call which starts them, and the watch a started
// program keeps on the process that started it.
//
// A detached program runs in a session of its own and is not a child of its
// starter (nobody has to wait for it). It gets the starter's environment and
// standard input, output and error, and no other descriptor: a file, lock or
// socket the starter holds never lives on in it.

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QSocketNotifier;
class QTimer;

// Starts `program` with `arguments`; false when it cannot be run. `pid`, when
// given, receives the started program's process id.
bool StartDetachedProcess(const QString& program, const QStringList& arguments, qint64* pid = nullptr);

// Calls `gone` once, from the event loop of the thread it lives on, when the
// process `pid` has ended (at once when it had already ended or never ran).
// A process of another user counts as running while it runs.
class CProcessEndWatch : public QObject {
public:
    CProcessEndWatch(qint64 pid, std::function<void()> gone, QObject* parent = nullptr);
    ~CProcessEndWatch() override;

private:
    void OnEnded();

    std::function<void()> m_gone;
    qint64 m_pid = 0;
    int m_descriptor = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::unique_ptr<QTimer> m_poll;
};
