#pragma once
// A combo box whose items are texts, icons with texts, colour swatches or
// small bitmaps read from files. Each combo item has a record of its kind
// in the same order as the items; icons and bitmaps are drawn in a box of
// m_iconWidth by m_iconHeight pixels (set before the items are added), and
// an item is that box's height plus 2 pixels high.

#include "platform/WinTypes.h"
#include "ui/CQVXComboBox.h"

#include <QIcon>
#include <QImage>
#include <QString>

#include <vector>

class QPainter;
class QRect;

class CIconComboBox : public CQVXComboBox {
    Q_OBJECT
public:
    explicit CIconComboBox(QWidget* parent = nullptr);
    ~CIconComboBox() override;

    void showPopup() override;

    enum { KIND_NONE = -1, KIND_TEXT = 0, KIND_ICON = 1, KIND_COLOR = 2, KIND_BITMAP = 3 };

    struct TItem {
        int kind = KIND_NONE;
        QString text;
        QString path;
        COLORREF value = 0;  // the colour of a swatch
        QImage bitmap;       // a bitmap file's picture; null when the file was not a bitmap
    };

    // Each returns the new item's index; -1, adding nothing, when refused.
    virtual int AddTextItem(const QString& text);
    virtual int InsertTextItem(int index, const QString& text);
    // Refuses a null icon.
    virtual int AddIconItem(const QIcon& icon, const QString& text);
    // The file's icon with the path as text; refuses a missing file.
    virtual int AddFileIconItem(const QString& path);
    virtual int InsertIconItem(int index, const QIcon& icon, const QString& text);
    virtual int InsertFileIconItem(int index, const QString& path);
    virtual int AddColorItem(COLORREF color);
    virtual int InsertColorItem(int index, COLORREF color);
    // A file that is not a readable bitmap leaves the item without picture.
    virtual int AddBitmapFileItem(const QString& path);
    virtual int InsertBitmapFileItem(int index, const QString& path);
    virtual void SetCurSelItem(int index);
    // The item's text, in the box and in its record.
    void SetItemLabel(int index, const QString& text);
    virtual void RemoveItem(int index);
    // Every item and its record.
    void RemoveAllItems();
    // The current item's icon centred in the rectangle: 0 for an empty combo,
    // -1 without a selection, else 1.
    virtual int DrawSelectedIcon(QPainter& painter, const QRect& rect);

    const std::vector<TItem>& GetItemRecords() const { return m_items; }
    // The drawing of one item (the item view's delegate calls it).
    void DrawItem(QPainter& painter, const QRect& rect, int index, bool selected) const;
    int MeasureItem() const { return m_iconHeight + 2; }

    int m_iconWidth = 16;
    int m_iconHeight = 16;

private:
    int InsertRecord(int index, const QIcon& icon, TItem item);

    std::vector<TItem> m_items;
    bool m_drawsList = false;
};
