#pragma once
// The preset list of the image-effect dialogs: a report list with rows 40
// pixels high, a name column and a column with a delete mark that the dialog
// hit-tests. Dragging a row posts WM_QVX_LISTITEMDROPPED (dragged item,
// target item or -1) to the parent; the list itself moves nothing, the parent
// reorders its presets and refills the list. Coordinates are the viewport's.

#include "platform/WinTypes.h"

#include <QPixmap>
#include <QTreeWidget>

class CQVXEffectListCtrl : public QTreeWidget {
public:
    static constexpr int ROW_HEIGHT = 40;

    explicit CQVXEffectListCtrl(QWidget* parent = nullptr);

    // Column 0 takes the client width left by column 1.
    virtual void FitNameColumn();

    // The item at the point (viewport coordinates); -1 over no item.
    int HitTestItem(POINT point) const;
    // The bounds of the item's whole row; empty for no such item.
    QRect ItemBounds(int item) const;
    // The bounds of the item's cell in the column.
    QRect CellBounds(int item, int column) const;

    // Reordering by dragging, as the mouse events drive it.
    void OnBeginDrag(POINT point);
    void OnDragMouseMove(POINT point);
    void OnDragButtonUp();
    bool IsDragging() const { return m_bDragging; }
    int TargetItem() const { return m_nTargetItem; }

protected:
    virtual void DrawItem(QPainter& painter, int item);
    // The bottom line and, while dragging over the item, the insertion mark.
    void DrawItemFrame(QPainter& painter, int item);
    void DrawMark(QPainter& painter, const QRect& cell);

    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    POINT m_ptDrag{0, 0};
    bool m_bDragging = false;
    int m_nDragItem = -1;
    int m_nTargetItem = -1;
    QPixmap m_hMarkIcon;

    QPoint m_pressPoint;
    int m_nPressItem = -1;
};

// Rows of a fixed height whatever the font, for the owner-drawn lists.
void SetFixedRowHeight(QTreeWidget* list, int height);
// The owner-drawn lists' report style: flat rows of the fixed height, one
// whole row selected at a time, no editing, columns at the owner's widths.
void SetUpReportList(QTreeWidget* list, int rowHeight);
