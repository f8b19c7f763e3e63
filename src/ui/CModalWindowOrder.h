#pragma once
// Keeps every modal window of the program above the program's stay-on-top
// windows (the progress windows, the splash). Such a window stays above all
// others, so a message box or dialog opened while one is up would open
// behind it and the program would look hung. While a modal window is up, the
// stay-on-top windows that were up when it opened step down to the normal
// layer, where the modal window, opened last and active, is above them; they
// stay on top again when that modal window closes. Windows that open while a
// modal window is up (a job's progress window over its dialog) keep their
// place until a modal window opens over them.
//
// A modal window opened over a window that itself waits for a window of work
// (the main window while the organizer, modal for it, is open) is made
// transient for that window of work instead, the last of such a chain: the
// window system keeps a window above the one it is transient for only, and
// the window of work covers the one that waits.
//
// An application-wide event filter: install it on the application object.
// It owns no window; the windows it stepped down are watched, and a window
// that is gone by the time it would step up is skipped.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <vector>

class CModalWindowOrder : public QObject {
public:
    explicit CModalWindowOrder(QObject* parent = nullptr);
    // Every window still stepped down stays on top again.
    ~CModalWindowOrder() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TModal {
        QPointer<QWidget> window;
        std::vector<QPointer<QWidget>> steppedDown;
    };

    void OnModalShown(QWidget* modal);
    static void StandOverWindowOfWork(QWidget& modal);
    void OnWindowHidden(const QWidget* window);
    static void SetStaysOnTop(QWidget& window, bool on);
    static void StepUp(TModal& modal);

    std::vector<TModal> m_modals; // in the order they opened
};
