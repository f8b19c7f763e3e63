#pragma once
// A list of the installed font faces, each name drawn in its own face.
// Vertical faces (names beginning with "@") are left out.

#include <QComboBox>

class CQVXFontComboBoxEx : public QComboBox {
public:
    explicit CQVXFontComboBoxEx(QWidget* parent = nullptr);

    // Fills the list with `faces` (the installed ones when empty is not
    // wanted: FillInstalledFaces).
    void SetFaces(const QStringList& faces);
    void FillInstalledFaces();
    // The first face, searching from the one after the first and wrapping,
    // whose name begins with `face`; -1 when none does.
    int FindFacePrefix(const QString& face) const;
};
