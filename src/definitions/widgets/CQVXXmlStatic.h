#pragma once
// The static text of an option-form label. It paints itself: one line in the
// label's alignment and text colour, with only the text's character cells
// filled when the label has a background colour; without one the text is
// drawn over whatever lies behind the label.

#include "platform/WinTypes.h"

#include <QString>
#include <QWidget>

class CQVXXmlStatic : public QWidget {
public:
    explicit CQVXXmlStatic(QWidget* parent);

    const QString& GetWindowText() const { return m_text; }
    void SetWindowText(const QString& text);

    COLORREF textColor = 0;
    COLORREF backgroundColor = 0; // 0x1000000 or more: transparent
    int horizontalAlignment = 1;  // OPTION_ALIGN_*
    int verticalAlignment = 2;    // OPTION_VALIGN_*

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
};
