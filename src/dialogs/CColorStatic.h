#pragma once
// A static text drawn in a colour its owner chooses (status lines of the
// proof synchronisation, for example green or red). The owner writes
// m_crTextColor and repaints the control; a text too long for the control
// ends in an ellipsis. An empty text draws nothing.

#include "platform/WinTypes.h"

#include <QFont>
#include <QLabel>

class CColorStatic : public QLabel {
public:
    explicit CColorStatic(QWidget* parent = nullptr);

    COLORREF m_crTextColor = 0;
    // The default GUI face at 9 points.
    QFont m_font;

protected:
    void paintEvent(QPaintEvent* event) override;
};
