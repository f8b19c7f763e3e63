#pragma once
// The splash shown while the frame is built: it ends itself after four
// seconds and tells the frame (WM_QVX_CLOSESPLASH), which closes it here.

#include <QElapsedTimer>

#include <memory>

class CQVXSplashTranslucent;
class QWidget;

class CFrameSplash {
public:
    CFrameSplash();
    ~CFrameSplash();

    // Starts decoding the splash picture before there is a frame to show it.
    static void Prepare();
    // Over the frame, which hears of its end. It is drawn before this
    // returns: the start builds the frame and waits with it up, and nothing
    // serves its paints until the main window shows.
    void Show(QWidget& frame);
    void Close();
    // The splash while it is up; null otherwise.
    CQVXSplashTranslucent* Get() const { return m_splash.get(); }
    // Milliseconds since it was first seen; -1 when it never was.
    qint64 SeenMs() const { return m_seen.isValid() ? m_seen.elapsed() : -1; }

private:
    std::unique_ptr<CQVXSplashTranslucent> m_splash;
    QElapsedTimer m_seen;
};
