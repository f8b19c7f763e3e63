#pragma once
// The font-name list of a font combo button: each face shown with the
// TrueType image at its left and, when the list draws with fonts, in its own
// face, unless that face cannot write its own name (symbol faces), which is
// then written in the interface's font so that it stays readable.

#include "ui/CQVXComboBox.h"

#include <QHash>

class CQVXFontComboBox : public CQVXComboBox {
    Q_OBJECT
public:
    explicit CQVXFontComboBox(QWidget* parent = nullptr);

    // Adds a face with the TrueType image.
    void AddFontItem(const QString& faceName);
    // Deletes every face whose name begins with "@".
    void RemoveVerticalFonts();
    // Shows the face: its item when listed (the name compared without case),
    // else the name alone with no item chosen.
    void SelectFace(const QString& faceName);
    // A name typed into the edit part that is no listed face gives way to
    // the face shown before: a text would keep a face this machine does not
    // have, drawn in another one and replaced when its book opens again.
    void KeepListedFace();
    // Whether the face has a glyph of its own for every character of its name.
    bool CanWriteOwnName(const QString& faceName) const;

    bool m_drawUsingFont = true;

private:
    mutable QHash<QString, bool> m_ownNameWritable;
    QString m_shownFace;
};
