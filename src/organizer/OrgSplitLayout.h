#pragma once
// The organizer window's division into its four panes, apart from the
// windows: which ideal sizes the three splitters get at the first sizing,
// on resizing, from the collapse buttons and after a bar was dragged, and
// what the splitters then show. A splitter gives its first row (column) the
// ideal size, at most the whole, and the last one whatever is left after the
// 12-pixel bar.

#include <QPoint>
#include <QRect>

// The bars' hit codes and sizes.
constexpr int ORGBAR_ROW = 101;
constexpr int ORGBAR_COLUMN = 201;
constexpr int ORGBAR_SIZE = 12;
// A stored bottom-area height includes the bar and one pixel more.
constexpr int ORGBAR_ROW_EXTRA = 13;
constexpr int ORGBAR_COLLAPSED = 2;
// Half the length of a bar's collapse button.
constexpr int ORGBAR_BUTTON_HALF = 35;

// The sizes a splitter with one bar shows for the whole and its first
// ideal size.
struct TOrgSplitPair {
    int first = 0;
    int second = 0;
};
TOrgSplitPair SplitOrgPanes(int whole, int firstIdeal);

// Whether a click lies on the button in the middle of the bar (a row bar's
// button is measured along x, a column bar's along y).
bool IsOnOrgBarButton(int barCode, const QRect& bar, const QPoint& point);
// How far right a column bar may be dragged within a splitter of that inside
// width.
int GetOrgColumnDragLimit(int insideWidth);

struct TOrgStoredSplit {
    int row = -1;    // -1: not stored
    int column = -1; // -1: not stored
};

class COrgSplitLayout {
public:
    // The first sizes for the client area, the stored pair and the mode.
    void Initialize(int width, int height, bool autoMode, const TOrgStoredSplit& stored);
    // The client area changed: the top area takes every change of height.
    void Resize(int width, int height);
    // The pair to store at close.
    TOrgStoredSplit GetStoredSplit() const;

    // A click at the point on the bar of that splitter; true when it was on
    // the button and did something. switchOn is the frame's automatic-layout
    // switch.
    bool ClickOuterBar(const QRect& bar, const QPoint& point, bool switchOn);
    bool ClickBottomBar(const QRect& bar, const QPoint& point, bool switchOn);
    bool ClickColumnBar(const QRect& bar, const QPoint& point);
    // Whether a row bar may be dragged now.
    bool CanDragOuterBar() const { return !m_topCollapsed; }
    bool CanDragBottomBar(bool switchOn) const { return !m_autoHidden && !m_topCollapsed && switchOn; }

    // The window base's handling of the buttons' two messages.
    void OnSplitterButton(int barCode, int size);
    void OnAutoRowToggle(bool hide);
    // After a row bar was clicked or dragged: bar in the outer splitter's
    // coordinates for the outer bar, in the bottom splitter's otherwise.
    void ArrangeBottomRows(const QRect& bar, bool outerBar, bool switchOn);
    // A bar was dragged to a new first size.
    void DragOuterBar(int topHeight);
    void DragColumnBar(int infoWidth);

    int TopHeight() const { return SplitOrgPanes(m_height, m_outerIdeal).first; }
    int BottomHeight() const { return SplitOrgPanes(m_height, m_outerIdeal).second; }
    int InfoWidth() const { return SplitOrgPanes(m_width, m_columnIdeal).first; }
    int ThumbWidth() const { return SplitOrgPanes(m_width, m_columnIdeal).second; }
    int PageRowHeight() const { return SplitOrgPanes(BottomHeight(), m_bottomIdeal).first; }
    int AutoRowHeight() const { return SplitOrgPanes(BottomHeight(), m_bottomIdeal).second; }

    bool IsTopCollapsed() const { return m_topCollapsed; }
    bool IsColumnCollapsed() const { return m_columnCollapsed; }
    bool IsAutoRowHidden() const { return m_autoHidden; }
    bool IsAutoRowLocked() const { return m_autoLocked; }
    // Also written by the page-window bar.
    void SetSavedAutoRow(int height) { m_savedAutoRow = height; }
    int GetSavedAutoRow() const { return m_savedAutoRow; }

private:
    int m_width = 0;
    int m_height = 0;
    int m_outerIdeal = 0;
    int m_columnIdeal = 0;
    int m_bottomIdeal = 0;
    int m_savedTop = 0;
    int m_savedColumn = 0;
    int m_savedAutoRow = 0;
    bool m_topCollapsed = false;
    bool m_columnCollapsed = false;
    bool m_autoHidden = false;
    bool m_autoLocked = false;
};
