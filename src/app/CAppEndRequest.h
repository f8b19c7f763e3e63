#pragma once
// A request to end the program that nobody is there to answer: SIGTERM (a
// session's logout, a service manager) or the main window's native window
// destroyed from outside, without the close request a window manager sends
// (the user could reach nothing else then). The program then ends as an
// exit ends, without a question.
//
// The end runs from the main event loop once it is the only loop running
// and the start has completed; a window that waits for an answer meanwhile
// goes as by its Cancel (a menu shown closes), and the program's message
// boxes show nothing while the request stands (IsRequested). GUI thread only.

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class CTerminationSignal;

class CAppEndRequest : public QObject, public QAbstractNativeEventFilter {
public:
    // `canEnd` says whether the program stands where it may end (its start
    // completed); `end` runs once, from the main loop.
    CAppEndRequest(std::function<bool()> canEnd, std::function<void()> end);
    ~CAppEndRequest() override;

    // From now on the loss of the window's native window is a request too.
    // The window is not owned.
    void WatchMainWindow(QWidget* window);
    void Request();
    bool IsRequested() const { return m_requested; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void TryEnd();

    std::function<bool()> m_canEnd;
    std::function<void()> m_end;
    std::unique_ptr<CTerminationSignal> m_signal;
    QPointer<QWidget> m_window;
    bool m_filtering = false;
    bool m_requested = false;
    bool m_ended = false;
};
