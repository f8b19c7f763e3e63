#pragma once
// The keyword tab's list: one 19-pixel row per keyword, the keyword in
// column 0 and a delete icon in column 1 (18 pixels), drawn with hover and
// pressed states. The text column is edited in place (a click on the chosen
// row or F2); the icon column never is. The list does not change its rows on
// an edit or a click: it reports them and its tab decides. Its own thin
// scroll bar stands right of it while the rows do not fit, making the list 13
// pixels narrower. Pixels, viewport coordinates.

#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <QTreeWidget>

#include <functional>

#include "ui/CScrollBarBase.h"

class CQVXAutoKeywordList : public QTreeWidget {
public:
    static constexpr int kRowHeight = 19;
    static constexpr int kIconColumnWidth = 18;

    explicit CQVXAutoKeywordList(QWidget* parent = nullptr);
    ~CQVXAutoKeywordList() override;

    void SetKeywords(const QStringList& keywords);
    QStringList GetKeywords() const;
    void AppendKeyword(const QString& keyword);
    void SetKeyword(int row, const QString& keyword);
    void RemoveKeyword(int row);
    // The first chosen row; -1 when none.
    int GetSelectedRow() const;

    // The delete icon of the row (right - 18 .. right - 1, top + 1 .. top + 18
    // of the row); -1 when the point is on none.
    int IconRowAt(const QPoint& point) const;
    // Whether the point lies on the delete icon of a column-1 cell (the cell's
    // left edge to left + 17, top + 1 to top + 18); the row goes to `row`.
    bool IsOnDeleteIcon(const QPoint& point, int* row) const;
    // The icon drawn for the row: 696 normal, 698 hover, 699 pressed.
    int ChooseDeleteIcon(int row, bool cursorOver, bool buttonDown) const;

    bool IsListBarShown() const { return m_barShown; }
    CScrollBarBase* GetListScrollBar() const { return m_bar; }
    // Column 0 takes the client width but the icon column.
    void FitTextColumn();
    // Starts editing the first chosen row's text.
    void EditSelected();

    // An edit ended with a new text (cancelled edits do not report).
    std::function<void(int row, const QString& text)> onEdited;
    // A left click released in the list, viewport point.
    std::function<void(const QPoint& point)> onClicked;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    friend class CQVXKeywordDelegate;
    void UpdateListBar();
    void PlaceListBar();
    void RedrawRow(int row);

    QPixmap m_deleteIcon;
    QPixmap m_deletePressedIcon;
    QPixmap m_deleteHoverIcon;
    int m_hotRow = -1;
    int m_pressedRow = -1;
    bool m_tracking = false;
    QPointer<CScrollBarBase> m_bar; // a sibling in the tab
    bool m_barShown = false;
    QPoint m_cursor{-1, -1};
    bool m_buttonDown = false;
};
