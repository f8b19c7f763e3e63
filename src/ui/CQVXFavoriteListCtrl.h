#pragma once
// The favourite book list of the new-project dialog: a report list with rows
// 40 pixels high in greys, names fitted into two lines, the vertical scroll
// bar always shown and a tooltip with the row's first-column text.

#include <QTreeWidget>

#include <optional>

class CQVXFavoriteListCtrl : public QTreeWidget {
public:
    static constexpr int ROW_HEIGHT = 40;
    // The tooltip buffer held 80 characters with the terminating zero.
    static constexpr int TOOLTIP_LENGTH = 79;

    explicit CQVXFavoriteListCtrl(QWidget* parent = nullptr);

    // The tooltip at the point (viewport coordinates); none over no item.
    std::optional<QString> ToolTipText(const QPoint& point) const;

protected:
    virtual void DrawItem(QPainter& painter, int item);

    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool viewportEvent(QEvent* event) override;
};
