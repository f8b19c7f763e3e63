#pragma once
// A toolbar button hosting a combo box with 16 x 16 icons (CIconComboBox)
// and, for a drop-down style, an edit part (CQVXToolBarComboBoxEdit). The
// button keeps its own item list (texts with their icons as item data) so
// the items survive the control. The control belongs to the toolbar's
// widget tree; the button destroys it when it goes.

#include "ui/CQVXToolBarButtonBase.h"

#include <QFont>
#include <QIcon>
#include <QPointer>
#include <QStringList>

#include <vector>

class CIconComboBox;
class QStyle;

class CQVXToolBarComboBoxButton : public CQVXToolBarButtonBase {
public:
    CQVXToolBarComboBoxButton() = default;
    CQVXToolBarComboBoxButton(UINT command, int image, DWORD style, int width);
    ~CQVXToolBarComboBoxButton() override;

    CIconComboBox* GetComboBox() const;
    DWORD GetStyle() const { return m_style; }

    // The item list: adding puts the plain text in the control too.
    int AddItem(const QString& text, const QIcon& data = {});
    void RemoveAllItems();
    int GetCount() const { return int(m_items.size()); }
    const QStringList& GetItems() const { return m_items; }
    // The edit text (the current text for a list without edit part).
    QString GetText() const;
    void SetText(const QString& text);

    // Selects `text`, adding it to the item list and, as an icon item with
    // `data` as its icon, to the control when missing. Returns the item
    // list's count less one.
    int SelectOrAddItem(const QIcon& data, const QString& text);

    // False (no tooltip) off a horizontal bar; a command missing from the
    // table gets an empty text.
    virtual bool OnUpdateToolTip(QString& text) const;

    bool OnClick() override;
    // The width given, wider where the widest item asks for more (up to
    // three times the width given).
    QSize OnCalculateSize(QSize defaultSize, bool horizontal) const override;
    void OnDraw(QPainter&, const TQVXButtonPaint&) override {}
    QWidget* GetHwnd() const override;
    QWidget* CreateControl(CQVXToolBar* bar) override;

protected:
    QString m_text;

private:
    // What the items take in the box, 0 without the box. Measured again only
    // when the items, the box's font, edit part or style changed: every
    // layout of the bar asks for it.
    int ContentWidth() const;

    struct SMeasure {
        int width = -1;
        QFont font;
        bool editable = false;
        const QStyle* style = nullptr;
    };

    QPointer<CIconComboBox> m_combo;
    mutable SMeasure m_measured;
    DWORD m_style = CBS_DROPDOWNLIST;
    int m_width = 150;
    QStringList m_items;
    std::vector<QIcon> m_itemData;
};
