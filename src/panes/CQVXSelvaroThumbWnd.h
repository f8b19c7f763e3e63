#pragma once
// The list of the Selvaro folder pane: the photos of the Selvaro photo list
// grouped by their Selvaro folder. Each group starts on a new row under a
// header band "<folder> (<count>枚)", every photo shows a colour label band
// with its rating text between picture and name. Scrolling runs by rows and
// Up and Down move between groups. The list does not load pictures itself:
// the pane's loader fills them (under this list's data lock). Drops are
// refused; Delete deletes nothing.
//
// Folder names compare without case, as the photo list's writer does.
#include "panes/TPaneRoles.h"
#include "ui/CQVXFileThumbnailWnd.h"

#include <QRect>
#include <QStringList>

#include <utility>
#include <vector>

class CQVXSelvaroThumbData;

// Where each item of a grouped list stands: its row (from the list's top) and
// column; a new row begins at every change of folder and when a row is full.
struct TSelvaroRowLayout {
    std::vector<int> row;
    std::vector<int> column;
    std::vector<int> group; // the number of the item's run of equal folders
    std::vector<int> rowStart; // the first item of each row
    int rows = 0;
    // The first item of a row; the last item when there are fewer rows.
    int FirstItemOfRow(int r) const;
};

class CQVXSelvaroThumbWnd : public CQVXFileThumbnailWnd {
public:
    static constexpr int kHeaderHeight = 27;
    static constexpr int kLabelBandWidth = 64;

    // The roles are its pane's.
    explicit CQVXSelvaroThumbWnd(TPaneRolesRef roles, QWidget* parent = nullptr);

    static TSelvaroRowLayout LayoutRows(const QStringList& folders, int columns);
    // The fill colour of a label (1 to 5); invalid for others.
    static QColor LabelColor(int label);

    // The loader loads quick thumbnails, turned by each photo's angle when
    // rotate is set (Selvaro mode), and starts over the shown items.
    void StartPictureLoader(bool rotate);

    // Offers a folder name as a group (once, compared without case).
    void AddGroupName(const QString& name);
    void ClearGroupNames() { m_groupNames.clear(); }
    // Sorts group by group in the order of the group names; kinds 5 and 6
    // sort by name and keep only unused (5) or used (6) photos.
    void SortGrouped(int kind, bool ascending);
    // The header texts of the groups as drawn, in order.
    QStringList GetHeaderTexts() const;
    int GetFirstRow() const { return m_firstRow; }
    const TSelvaroRowLayout& GetRowLayout() const { return m_layout; }
    // The focus move of Up (-1) or Down (+1) from the focused item; -1 for none.
    int TargetOfVerticalKey(int direction) const;

    // Cells 25 pixels taller: the label band sits between picture and name.
    void SetCellScale(double scale) override;
    void RecalcLayout() override;
    void GetItemRect(RECT* out, int index) const override;
    bool SetScrollPosition(int position) override;
    void FillScrollInfo(TKD_ScrollInfo* info) const override;
    void DrawItems(QPainter& painter) override;
    void DrawItem(QPainter& painter, int index, const POINT* position) override;
    QString GetItemText(int index) const override;
    bool DragSelectedFiles(bool leftButton, DROPEFFECT* effect) override;
    DROPEFFECT OnDragOverFiles(QWidget* window, QStringList* files, DWORD keyState, POINT point) override;
    DROPEFFECT OnDropExFiles(QWidget* window, QStringList* files, DROPEFFECT defaultEffect,
                             DROPEFFECT allowedEffects, POINT point) override;

    // The folder name of the header label at the point (recorded at the
    // last paint); empty elsewhere.
    QString HeaderFolderAt(QPoint point) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    TPaneRolesRef m_roles;
    QStringList ItemFolders() const;
    int VisibleRows() const;
    // The content height of everything above the row: its rows and headers.
    int RowTop(int row) const;
    void UpdateRowScrollBar();

    QStringList m_groupNames;
    std::vector<std::pair<QRect, QString>> m_headerLabels;
    TSelvaroRowLayout m_layout;
    int m_firstRow = 0;
    bool m_updatingBar = false;
};
