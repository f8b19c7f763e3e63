#pragma once
// A toolbar button hosting the font-name list (CQVXFontComboBox). The list of
// faces is shared by every font combo button: the first one made with
// arguments builds it from the installed font families, keeping neither
// bitmap-only faces nor, unless the button asks for vertical faces, those
// whose names begin with "@", and naming each family once, without the
// foundry the font database adds to tell makers apart. The list is sorted by
// UTF-16 code units.

#include "ui/CQVXToolBarButtonBase.h"

#include <QPointer>
#include <QStringList>

#include <vector>

class CQVXFontComboBox;

struct TQVXFontInfo {
    QString name;
    int type = TRUETYPE_FONTTYPE;
};

class CQVXToolBarFontComboBox : public CQVXToolBarButtonBase {
public:
    CQVXToolBarFontComboBox() = default;
    CQVXToolBarFontComboBox(UINT command, int image, int fontTypes, BYTE charSet, DWORD style, int width);
    ~CQVXToolBarFontComboBox() override;

    static const std::vector<TQVXFontInfo>& GetFontList();

    // The list filter: refuses raster faces, names already listed and names
    // of the wrong writing direction; keeps the list sorted.
    virtual bool AddFont(const QString& faceName, int fontType);

    CQVXFontComboBox* GetComboBox() const;
    QString GetText() const;

    // False (no tooltip) off a horizontal bar.
    virtual bool OnUpdateToolTip(QString& text) const;

    QSize OnCalculateSize(QSize defaultSize, bool horizontal) const override;
    void OnDraw(QPainter&, const TQVXButtonPaint&) override {}
    QWidget* GetHwnd() const override;
    QWidget* CreateControl(CQVXToolBar* bar) override;

    bool m_vertical = false;

private:
    void RebuildFontList();

    QPointer<CQVXFontComboBox> m_combo;
    DWORD m_style = CBS_DROPDOWN;
    int m_width = 150;
    bool m_counted = false;
    QStringList m_addedFonts;
};
