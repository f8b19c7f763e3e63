#pragma once
// A push button drawn from icons, one per state (normal, pressed, disabled,
// hover), over a background colour or a band of the parent's background. The
// owner sets the icon size and the icons; the button owns them. Pixels.

#include "platform/WinTypes.h"

#include <QAbstractButton>
#include <QImage>
#include <QPixmap>

class QPainter;

// Owner-draw item states.
constexpr UINT ODS_SELECTED = 0x0001;
constexpr UINT ODS_DISABLED = 0x0004;

class CQVXIconButton : public QAbstractButton {
public:
    explicit CQVXIconButton(QWidget* parent = nullptr);

    // The parent's background is stretched to the button's width; the band at
    // the button's height behind it becomes the button's background.
    void SetBackgroundBitmap(const QImage* parentBackground, const RECT* buttonRect);

    // The icon the button shows in the state; null when none applies.
    virtual const QPixmap* ChooseIcon(UINT itemState, bool hover) const;

    // ODS_ flags of the current state.
    UINT ItemState() const;

    int m_nIconWidth = 0;
    int m_nIconHeight = 0;
    QPixmap m_hIconNormal;
    QPixmap m_hIconPressed;
    QPixmap m_hIconDisabled;
    QPixmap m_hIconHover;
    COLORREF m_crBackground = 0xEEEEEE;

protected:
    virtual void DrawItem(QPainter& painter, UINT itemState);
    virtual void DrawBackground(QPainter& painter);
    virtual void OnMouseMove();
    virtual void OnMouseLeave();

    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

    QImage m_background;
    bool m_bHover = false;
};
