#pragma once
// A button of the book preview's view-type bar: three pieces per state (left
// end, stretched middle, right end; each 10 x 30 pixels) over a ground
// colour, with its caption centred in white and cut with an ellipsis when it
// does not fit. Pushed and disabled have their own pieces (disabled wins);
// hover shows while the mouse is inside; a missing piece is drawn from the
// normal set. The button owns its pieces and its font.

#include "platform/WinTypes.h"

#include <QAbstractButton>
#include <QFont>
#include <QPixmap>
#include <QString>

class QPainter;

class CQVXIconStretchTextBtn : public QAbstractButton {
public:
    explicit CQVXIconStretchTextBtn(QWidget* parent = nullptr);

    void SetCaption(const QString& caption);
    const QString& GetCaption() const { return m_strCaption; }
    void SetGroundColor(COLORREF colour) { m_crGround = colour; }
    // The caption width with the button's font plus 8 pixels.
    int GetTextWidth(const QString& text) const;
    // The caption as drawn into the button's present width.
    QString GetShownCaption() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    enum { PieceLeft = 0, PieceMiddle = 1, PieceRight = 2 };
    enum { SetNormal = 0, SetPushed = 1, SetHover = 2, SetDisabled = 3 };
    void DrawItem(QPainter& painter);
    QRect CaptionRect() const;

    QPixmap m_pieces[3][4];
    QString m_strCaption;
    bool m_bMouseInside = false;
    COLORREF m_crGround = 0;
    QFont m_font;
};
