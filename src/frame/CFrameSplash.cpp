#include "frame/CFrameSplash.h"

#include "ui/CQVXSplashTranslucent.h"
#include "ui/UiResources.h"

#include <QCoreApplication>
#include <QThread>
#include <QWindow>

namespace {

constexpr UINT kSplashPicture = 495;
constexpr int kSplashMs = 4000;
// The longest the start waits for the window system to put the splash on
// the screen.
constexpr int kExposeWaitMs = 500;

// Draws `window` now, once the window system shows it.
void DrawWhenExposed(QWidget& window)
{
    QWindow* handle = window.windowHandle();
    if (!handle)
        return;
    QElapsedTimer waited;
    while (!handle->isExposed() && waited.elapsed() < kExposeWaitMs) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (!handle->isExposed())
            QThread::msleep(2);
    }
    if (handle->isExposed())
        window.repaint();
}

} // namespace

CFrameSplash::CFrameSplash() = default;
CFrameSplash::~CFrameSplash() = default;

void CFrameSplash::Prepare() { PrepareUiPng(kSplashPicture); }

void CFrameSplash::Show(QWidget& frame)
{
    m_splash = std::make_unique<CQVXSplashTranslucent>(CQVXSplashTranslucent::IDD, LoadUiPng(kSplashPicture), &frame,
                                                       &frame);
    if (!m_splash->Create()) {
        m_splash.reset();
        return;
    }
    m_splash->setAttribute(Qt::WA_ShowWithoutActivating);
    m_splash->show();
    m_splash->startTimer(kSplashMs);
    DrawWhenExposed(*m_splash);
    m_seen.start();
}

void CFrameSplash::Close()
{
    m_splash.reset();
}
