/*
 * Fills a combo box with font faces, each item carrying its own font, and finds faces by the start
 * of their name.
 */
#include "ui/CQVXFontComboBoxEx.h"

#include <QFont>
#include <QFontDatabase>

CQVXFontComboBoxEx::CQVXFontComboBoxEx(QWidget* parent) : QComboBox(parent) {}

void CQVXFontComboBoxEx::SetFaces(const QStringList& faces)
{
    clear();
    for (const QString& face : faces) {
        if (face.isEmpty() || face.startsWith(QLatin1Char('@')))
            continue;
        addItem(face);
        QFont font(face);
        // pointSize() is -1 for a font sized in pixels; 9 points stand in then.
        font.setPointSize(this->font().pointSize() > 0 ? this->font().pointSize() : 9);
        setItemData(count() - 1, font, Qt::FontRole);
    }
}

void CQVXFontComboBoxEx::FillInstalledFaces()
{
    SetFaces(QFontDatabase::families());
}

int CQVXFontComboBoxEx::FindFacePrefix(const QString& face) const
{
    const int n = count();
    // With three items the order is 1, 2, 0; an empty list skips the loop, so there is no division
    // by zero.
    for (int step = 1; step <= n; ++step) {
        const int i = step % n;
        if (itemText(i).startsWith(face))
            return i;
    }
    return -1;
}
