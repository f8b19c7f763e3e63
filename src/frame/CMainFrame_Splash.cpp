// The splash sequence of the frame's creation, and the commands the
// application answers itself.

#include "frame/CMainFrame.h"

#include "ui/CQVXSplashTranslucent.h"
#include "ui/UiResources.h"

namespace {

constexpr UINT kSplashPicture = 495;
constexpr int kSplashMs = 4000;

} // namespace

void CMainFrame::ShowSplash()
{
    m_splash = std::make_unique<CQVXSplashTranslucent>(CQVXSplashTranslucent::IDD, LoadUiPng(kSplashPicture), this,
                                                       this);
    // A splash that cannot be created is dropped at once, with no timer started.
    if (!m_splash->Create()) {
        m_splash.reset();
        return;
    }
    // Qt looks at this attribute when the widget is shown, so it comes before show(); the splash
    // then appears without taking the focus.
    m_splash->setAttribute(Qt::WA_ShowWithoutActivating);
    m_splash->show();
    m_splash->startTimer(kSplashMs);
}

void CMainFrame::OnCloseSplash()
{
    m_splash.reset();
}

void CMainFrame::SetCommandHandler(int command, std::function<void()> handler)
{
    m_handlers.insert(command, std::move(handler));
    // Follows the insert, so that the refresh already finds the new handler.
    UpdateCommands();
}
