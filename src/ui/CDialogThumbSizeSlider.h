#pragma once
// The popup slider with which a pane sets its thumbnail size and the page
// window its zoom. It closes itself as soon as it loses activation. Its owner
// (not owned; it outlives the popup or deletes it first) receives the slider
// position as WM_QVX_DOCZOOMSLIDER (sent, wParam the position) and its
// closing as WM_QVX_SLIDERCLOSED (posted). The owner creates, places and
// deletes it. Pixels, screen coordinates for the placement.

#include "platform/AppMessage.h"

#include <QRect>
#include <QWidget>

class CTrackBarBase;

class CDialogThumbSizeSlider : public QWidget, public CAppMessageHandler {
public:
    enum { MODE_THUMBSIZE = 0, MODE_ZOOM = 1 };
    static constexpr int kWidth = 96;
    static constexpr int kHeight = 24;
    static constexpr int kSliderId = 1296;

    CDialogThumbSizeSlider(QObject* owner, int value, int mode, QWidget* parent = nullptr);
    ~CDialogThumbSizeSlider() override;

    // Builds the slider: its range for the mode and the initial position.
    bool OnInitDialog();

    // The slider position a popup opened with `value` shows.
    static int InitialPosition(int mode, int value);
    // Where the popup goes for its owner's button (screen rectangle) on a
    // screen whose available area is `available`: above a page window's
    // status-bar button, below a pane's toolbar button; kept off the edges.
    static QRect Placement(const QRect& button, const QRect& available, int mode);

    CTrackBarBase* Slider() const { return m_slider; }
    int Mode() const { return m_nMode; }

    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    CTrackBarBase* m_slider;  // child
    QObject* m_owner;         // not owned
    int m_nValue;
    int m_nMode;
    bool m_bClosedSent = false;
};
