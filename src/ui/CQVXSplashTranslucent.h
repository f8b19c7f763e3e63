#pragma once
// The translucent picture the editor shows while its frame is being built.
// The frame creates it, shows it and starts a timer on it; the first tick
// ends the splash: the timer stops, the splash closes itself and posts
// WM_QVX_CLOSESPLASH to the window to notify, which then deletes it. So that
// window gets exactly one message. The splash stays above other windows.

#include "ui/CTranslucentDialog.h"

#include <QPointer>

class CQVXSplashTranslucent : public CTranslucentDialog {
public:
    static constexpr UINT IDD = 917;

    // notify: the window told when the splash ends; not owned, may be null.
    CQVXSplashTranslucent(UINT templateId, std::unique_ptr<QImage> image, QWidget* parent, QObject* notify);

    void OnTimer(int timerId);

protected:
    std::unique_ptr<CStandardDialog> CreateControlDialog() override;
    void OnTranslucentInit() override;
    void timerEvent(QTimerEvent* event) override;

private:
    QPointer<QObject> m_notify; // not owned
};
