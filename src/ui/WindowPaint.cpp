#include "ui/WindowPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QElapsedTimer>
#include <QImage>
#include <QLayout>
#include <QThread>
#include <QWidget>
#include <QWindow>

namespace {

constexpr int kExposeWaitMs = 500;

// Holds back a window's requests to draw itself while it is installed, and
// hands one on when released, when one came meanwhile.
class CUpdateHold : public QObject {
public:
    explicit CUpdateHold(QWidget& window) : m_window(window) { QCoreApplication::instance()->installEventFilter(this); }
    ~CUpdateHold() override { Release(); }

    void Release()
    {
        if (!m_installed)
            return;
        m_installed = false;
        QCoreApplication::instance()->removeEventFilter(this);
        if (m_held) {
            QEvent request(QEvent::UpdateRequest);
            QCoreApplication::sendEvent(&m_window, &request);
        }
    }

protected:
    bool eventFilter(QObject* target, QEvent* event) override
    {
        if (target != &m_window || event->type() != QEvent::UpdateRequest)
            return false;
        m_held = true;
        return true;
    }

private:
    QWidget& m_window;
    bool m_installed = true;
    bool m_held = false;
};

} // namespace

void ShowAndPaint(QWidget& window, Qt::WindowState state)
{
    // What the showing asks to draw waits until the window system has given
    // the window its place and shown it: drawn before, at the size the
    // window had (a maximized window is made at its normal size), it would
    // be drawn again at once.
    CUpdateHold hold(window);
    if (state == Qt::WindowMaximized)
        window.showMaximized();
    else
        window.show();
    QWindow* handle = window.windowHandle();
    QElapsedTimer waited;
    waited.start();
    // The window system's events of the showing (its place, its exposure)
    // are handled at least once.
    bool handled = false;
    while (handle && (!handled || !handle->isExposed()) && waited.elapsed() < kExposeWaitMs) {
        if (handled)
            QThread::msleep(2);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        handled = true;
    }
    hold.Release();
    // Handling the exposure usually drew it already; what is still to draw
    // is drawn now.
    if (handle && handle->isExposed())
        QCoreApplication::sendPostedEvents(&window, QEvent::UpdateRequest);
}

void PrepareToShow(QWidget& window)
{
    if (window.isVisible())
        return;
    window.ensurePolished();
    if (QLayout* layout = window.layout())
        layout->activate();
    const qreal ratio = window.devicePixelRatioF();
    // Counted in device pixels: 200 by 100 at ratio 1.5 makes 300 by 150. An empty window gives a
    // null image.
    QImage image(window.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return;
    image.setDevicePixelRatio(ratio);
    window.render(&image);
}
