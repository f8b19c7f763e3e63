#pragma once
// The organizer's strip of page cells: one CQVXOrgPageCellWnd per page of
// the book, side by side in page order, scrolled horizontally by its own
// skinned bar (a sibling right below it), by Page Up, Page Down, Home and
// End and by the host's previous and next buttons. It keeps the selected
// page, moves cells when the user drags a page, keeps the organizer's views
// and the automatic-layout strip in step with the selected page and scrolls
// that strip along.
//
// Scrolling: the horizontal range is 0 to 32767 over the total width of the
// cells (scale = 32767 / total width), which the bound scroll bar and the
// automatic-layout strip read; the page is the client width on that scale,
// or the whole range when all cells fit. Cells are child widgets of the
// strip (over its frameless viewport, so that their notices reach it) at
// their placed rectangle less the pixel offset. Moving a page
// moves its cell (its photos); names, thumbnails and white bases stay with
// the positions.
//
// Owns its cells; the book definition is not owned.

#include "organizer/OrgPageRules.h"

#include "platform/AppMessage.h"

#include <QAbstractScrollArea>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <vector>

class CProject;
class CQVXOrgPageCellWnd;
class CQVXOrgThumbnailData;
class CScrollBarBase;
class IOrgFrame;
class IOrgServices;
class IUiServices;
class QTimer;
class IOrgWindowBase;
struct TQVXBookSpecData;

class CQVXOrgPageScrollWnd : public QAbstractScrollArea, public CAppMessageHandler {
public:
    static constexpr int kLine = 30;
    static constexpr int kBarHeight = 13;
    static constexpr UINT kHoverTimer = 1;

    explicit CQVXOrgPageScrollWnd(QWidget* parent = nullptr);
    // The message boxes its cells ask with; null: none (their questions
    // answer Cancel). Not owned.
    void SetUi(IUiServices* ui) { m_ui = ui; }
    IUiServices* Ui() const { return m_ui; }
    // The services its cells are made with (Selvaro mode, open-with
    // programs); null: none. Not owned.
    void SetServices(IOrgServices* services) { m_services = services; }
    ~CQVXOrgPageScrollWnd() override;

    // Makes a cell per page of the book definition (not owned); the stored
    // photo lists of the book (not owned; may be null) go to the cells when
    // it keeps one list per page, and its page pictures are the cells'
    // previews. The book outlives the cells.
    void CreateCells(const TQVXBookSpecData* spec, const CProject* book = nullptr);
    void LayoutCells(int from);
    void DestroyCells();
    void SetSelectedCell(int index);
    void SetHoverCell(int index);
    // -1 when the window is not a cell of the strip.
    int FindCellIndex(const QWidget* cell) const;
    // The first cell whose page name equals the name without case; -1 none.
    int FindCellByPage(const QString& page) const;
    // The same with the name compared exactly (a dragged page's name).
    int FindCellByPageExactly(const QString& page) const;
    // Copies of the listed photos of that page's cell; others skipped.
    void ClonePhotosFromPage(const QString& page, const QStringList& paths,
                             std::vector<std::shared_ptr<CQVXOrgThumbnailData>>& out) const;
    void EnsureCellVisible(const CQVXOrgPageCellWnd* cell);
    void ScrollToNextCell();
    void ScrollToPreviousCell();
    // A cell removed or turned photos.
    void OnCellPhotosChanged(CQVXOrgPageCellWnd* cell);
    // Gives the cell at every position the page of that position again.
    void RebindCellPages();
    // The strip's horizontal scrolling; the automatic-layout strip runs it
    // with the synchronising flag set.
    void OnHScroll(int code, int thumbPosition);
    void ShowStripScrollBar(bool show);
    void OnTimer(UINT id);
    // Clears the page-move marks of the other cells.
    void ClearPageMoveMarks(const CQVXOrgPageCellWnd* except);

    int GetCellCount() const { return int(m_cells.size()); }
    // Not owned; null outside the cells.
    CQVXOrgPageCellWnd* GetCell(int index) const;
    int GetSelectedIndex() const { return m_selected; }
    const TOrgStripScroll& GetScroll() const { return m_scroll; }
    int GetPixelOffset() const { return m_scroll.Offset(); }
    RECT GetContentRect() const { return m_content; }
    QStringList GetWhiteBaseNames() const { return m_whiteBaseNames; }
    // The white-base names of the cells in display order.
    QStringList GetCellKinds() const;
    // Null until the strip stands in a parent.
    CScrollBarBase* GetScrollBar() const;
    bool IsScrollBarShown() const { return m_barShown; }

    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnCellNotify(WPARAM token, LPARAM code);

    bool m_synchronising = false;
    int m_sourcePageIndex = -1;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    IOrgFrame* Frame() const;
    IOrgWindowBase* WindowBase() const;
    bool IsAutoMode() const;
    // Moves the strip to the position and the automatic-layout strip along.
    void ScrollTo(int position, bool syncAutoStrip);
    void ApplyScrollState();
    void PlaceCells();
    std::vector<RECT> PlacedRects() const;
    void OnPageDropped(int index, CQVXOrgPageCellWnd* cell);
    void SelectPage(int index);
    void CreateBar();

    const TQVXBookSpecData* m_spec = nullptr; // not owned
    const CProject* m_book = nullptr;         // the cells' book, if any; not owned
    int m_pageCount = 0;
    std::vector<CQVXOrgPageCellWnd*> m_cells; // Qt children of the strip
    QStringList m_pageNames;
    QStringList m_whiteBaseNames;
    RECT m_content{};
    int m_selected = -1;
    int m_hover = -1;
    bool m_hoverOnPreview = false;
    QPointer<CScrollBarBase> m_bar; // a child of the parent
    bool m_barShown = false;
    TOrgStripScroll m_scroll;
    bool m_settingBar = false;
    QTimer* m_hoverTimer = nullptr; // a Qt child
    IUiServices* m_ui = nullptr; // not owned
    IOrgServices* m_services = nullptr; // not owned
};
