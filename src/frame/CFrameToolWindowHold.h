#pragma once
// The frame's floating bars and panes that go up while the frame itself is
// still hidden (a restored layout floats them during the start). On the
// screen then, the window manager takes such a window for one of its own and
// stacks it behind the frame once that comes up; hidden and shown again
// afterwards to mend that, a window the manager had not mapped yet could
// stay unmapped. So such a window counts as shown but is held back from the
// screen until the frame is up, and then goes up once, above the frame.
// Plain code over the frame's widgets; the frame routes the events to it.

#include <QPointer>

#include <vector>

class QEvent;
class QObject;
class QWidget;

class CFrameToolWindowHold {
public:
    // frame: not owned; outlives this.
    explicit CFrameToolWindowHold(QWidget& frame);

    // Every event the frame's filter sees: the showing of one of the
    // frame's tool windows while the frame is hidden is held back (the show
    // event comes before the window goes on the screen).
    void OnEvent(QObject* watched, const QEvent& event);
    // After the frame's own window has gone up: the windows held back that
    // are still shown go on the screen, without taking the activation.
    void Release();

private:
    QWidget& m_frame;
    std::vector<QPointer<QWidget>> m_held;
};
