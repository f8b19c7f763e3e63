#pragma once
// A page button of the option dialog: an icon centred above a caption of at
// most two lines on a plain background. The owner sets the icons (owned), the
// icon size and the pressed state (1: the page shown). Pixels.

#include "platform/WinTypes.h"

#include <QAbstractButton>
#include <QPixmap>
#include <QString>

class ITextWidthMeasurer;
class QPainter;

class CQVXIconTextBtn : public QAbstractButton {
public:
    explicit CQVXIconTextBtn(QWidget* parent = nullptr);

    // The caption as drawn: broken once when wider than its rectangle.
    QString FitCaption(const ITextWidthMeasurer& measurer) const;
    // The rectangle the caption is drawn in: the button less this inset on
    // either side.
    static constexpr int kCaptionInset = 3;
    RECT CaptionRect() const;
    // The font the caption is measured and drawn in.
    QFont CaptionFont() const;
    bool IsHovering() const { return m_bHover; }

    QPixmap m_hIconNormal;
    QPixmap m_hIconHover;
    QPixmap m_hIconPressed;
    QString m_strCaption;
    int m_nPressed = 0;
    COLORREF m_crBackground = 0xFFFFFF;
    int m_nIconWidth = 0;
    int m_nIconHeight = 0;

protected:
    virtual void DrawItem(QPainter& painter);

    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool m_bHover = false;
};
