/*
 * Puts a translucent splash over the main frame, starts its four-second timer and measures how
 * long ago it came up.
 */
#include "frame/CFrameSplash.h"

#include "ui/CQVXSplashTranslucent.h"
#include "ui/UiResources.h"
#include "ui/WindowPaint.h"

namespace {

constexpr UINT kSplashPicture = 495;
constexpr int kSplashMs = 4000;

} // namespace

CFrameSplash::CFrameSplash() = default;
CFrameSplash::~CFrameSplash() = default;

// In the form the translucent splash draws it.
void CFrameSplash::Prepare() { PrepareUiPng(kSplashPicture, QImage::Format_ARGB32_Premultiplied); }

void CFrameSplash::Show(QWidget& frame)
{
    m_splash = std::make_unique<CQVXSplashTranslucent>(CQVXSplashTranslucent::IDD, LoadUiPng(kSplashPicture), &frame,
                                                       &frame);
    if (!m_splash->Create()) {
        m_splash.reset();
        return;
    }
    m_splash->setAttribute(Qt::WA_ShowWithoutActivating);
    ShowAndPaint(*m_splash);
    m_splash->startTimer(kSplashMs);
    // Reached after a successful Create alone, so SeenMs gives -1 when no splash came up. Close
    // leaves the clock running.
    m_seen.start();
}

void CFrameSplash::Close()
{
    m_splash.reset();
}
