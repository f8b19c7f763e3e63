#pragma once
// The splash shown while the frame is built: it ends itself after four
// seconds and tells the frame (WM_QVX_CLOSESPLASH), which closes it here.

#include <memory>

class CQVXSplashTranslucent;
class QWidget;

class CFrameSplash {
public:
    CFrameSplash();
    ~CFrameSplash();

    // Starts decoding the splash picture before there is a frame to show it.
    static void Prepare();
    // Over the frame, which hears of its end.
    void Show(QWidget& frame);
    void Close();
    // The splash while it is up; null otherwise.
    CQVXSplashTranslucent* Get() const { return m_splash.get(); }

private:
    std::unique_ptr<CQVXSplashTranslucent> m_splash;
};
