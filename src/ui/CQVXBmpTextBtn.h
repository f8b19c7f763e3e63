#pragma once
// A button painted from bitmap pieces (a middle piece per look and a
// one-pixel edge at both sides, all 19 pixels high) with a centred caption
// in 0x333333. Its owner sets the caption and the checked state and redraws
// it; hovering is tracked from the mouse entering and leaving. Pixels.

#include <QAbstractButton>
#include <QString>

class CQVXBmpTextBtn : public QAbstractButton {
public:
    // Bitmap resources of the pieces.
    enum : unsigned {
        IDB_EDGE_CHECKED = 727,
        IDB_EDGE = 724,
        IDB_MIDDLE_CHECKED = 726,
        IDB_MIDDLE = 721,
        IDB_MIDDLE_PRESSED = 723,
        IDB_MIDDLE_HOVER = 722,
    };
    enum ELook { LOOK_NORMAL, LOOK_HOVER, LOOK_PRESSED, LOOK_CHECKED };

    explicit CQVXBmpTextBtn(QWidget* parent = nullptr);

    // Checked first, then pressed (button down with the cursor inside), then
    // hover (tracked and inside).
    static ELook ChooseLook(bool checked, bool pressed, bool hover, bool inside);
    static unsigned MiddlePiece(ELook look);
    static unsigned EdgePiece(ELook look);

    ELook CurrentLook() const;

    QString m_strCaption;
    int m_nChecked = 0;
    int m_nHover = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};
