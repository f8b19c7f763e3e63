/*
 * Gets a window drawn early: one function serves events until a shown window is exposed, the other
 * renders a hidden one into a throwaway image.
 */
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

} // namespace

void PaintWhenExposed(QWidget& window)
{
    QWindow* handle = window.windowHandle();
    if (!handle)
        return;
    QElapsedTimer waited;
    waited.start();
    while (!handle->isExposed() && waited.elapsed() < kExposeWaitMs) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // Sleeps only while still unexposed, so the wait does not keep the processor busy.
        if (!handle->isExposed())
            QThread::msleep(2);
    }
    // Handling the exposure usually drew it already; what is still to draw
    // is drawn now.
    if (handle->isExposed())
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
