#include "ui/WindowPaint.h"

#include <QCoreApplication>
#include <QElapsedTimer>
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
        if (!handle->isExposed())
            QThread::msleep(2);
    }
    if (handle->isExposed())
        window.repaint();
}
