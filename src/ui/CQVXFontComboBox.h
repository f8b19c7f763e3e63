#pragma once
// The font-name list of a font combo button: each face shown with the
// TrueType image at its left and, when the list draws with fonts, in its own
// face.

#include "ui/CQVXComboBox.h"

class CQVXFontComboBox : public CQVXComboBox {
    Q_OBJECT
public:
    explicit CQVXFontComboBox(QWidget* parent = nullptr);

    // Adds a face with the TrueType image.
    void AddFontItem(const QString& faceName);
    // Deletes every face whose name begins with "@".
    void RemoveVerticalFonts();

    bool m_drawUsingFont = true;
};
