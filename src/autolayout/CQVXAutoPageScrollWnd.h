#pragma once
// The automatic layout's strip of page cells: one CQVXAutoPageCellWnd per
// page of the working book's definition, the cells of the pages that take
// part in the automatic layout shown side by side in page order and scrolled
// horizontally by the skinned bar under the strip (a sibling), by Page Up,
// Page Down, Home and End and by the page window's two buttons. It keeps the
// selected cell, marks a clicked page's photos in the pool, moves a page
// dropped on another cell, opens the layout choice above the selected cell
// and renders the pages' pictures on worker threads.
//
// Scrolling: the horizontal range is 0 to 32767 over the extent of the
// shown cells (scale = 32767 / extent width); the page is the client width
// on that scale, or the whole range when all cells fit. Cells are children
// of the strip at their home rectangle less the pixel offset.
//
// Rendering: the strip takes a render copy of each page to draw on the GUI
// thread (where nothing pushes meanwhile), so no worker reads the book; up
// to the slot count of workers (1, 2 or 4 by the processors) take the copies
// in page order from a shared counter and post each picture keyed by page
// and run. On the GUI thread the strip puts it in place of the book's page
// entry and hands a copy to the cell, which shows its white base alone until
// then; no worker touches a widget. A picture of a stopped run is dropped;
// the end message is posted once per run, also after a stop. The pages of a
// stopped run whose pictures did not come stay asked for: the next run
// (ContinueRendering, a refresh or a start) draws them.
//
// Owns its cells and the layout choice; the book definition and the owner are
// not owned. Shown indices count the shown cells, book pages the book's.

#include "autolayout/PageStripRules.h"

#include "platform/AppMessage.h"

#include <QAbstractScrollArea>
#include <QPointer>
#include <QStringList>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class CKD_DibBuffer;
class IBoxLibrary;
class IUiServices;
class CKD_LayerManager;
class CProject;
class CQVXAutoLayoutBoxDlg;
class CQVXAutoPageCellWnd;
class CQVXLayerManager;
struct CQVXThumbPictInfo;
class CScrollBarBase;
class IAutoStripOwner;
struct TQVXBookSpecData;

// Makes the strip's icons (the cells' buttons, the page window's arrows)
// available; once is enough, more calls do nothing.
void RegisterPageStripResources();

// Image boxes of the page free for photos (none of the illustration,
// template-fixed and locked marks), and those of them that hold a photo.
int CountFillableImageBoxes(const CQVXLayerManager& page);
int CountFilledImageBoxes(const CQVXLayerManager& page);

class CQVXAutoPageScrollWnd : public QAbstractScrollArea, public CAppMessageHandler {
public:
    static constexpr int kLine = 30;
    static constexpr int kBarHeight = 13;
    static constexpr int kFirstCellId = 65281;
    // Draws the picture of one page from the copy of its state (any thread);
    // null when it draws none.
    using RenderFunction = std::function<std::unique_ptr<CQVXThumbPictInfo>(CQVXLayerManager& copy, int page)>;

    explicit CQVXAutoPageScrollWnd(QWidget* parent = nullptr);
    ~CQVXAutoPageScrollWnd() override;

    void SetOwner(IAutoStripOwner* owner) { m_owner = owner; }
    // What the layout-box choice it opens is given (CQVXAutoLayoutBoxDlg::SetRoles).
    void SetBoxChoiceRoles(IUiServices* ui, const IBoxLibrary* library)
    {
        m_boxChoiceUi = ui;
        m_boxChoiceLibrary = library;
    }
    IAutoStripOwner* GetOwner() const { return m_owner; }

    void BuildCells(const TQVXBookSpecData* spec);
    void DestroyCells();
    // Rebuilds the lists and captions from the book and renders every shown
    // page again on the workers, each cell's white base alone until its
    // picture comes.
    void RefreshCells();
    // After a page move: labels and white bases from the pages again.
    void RefreshCellCaptions();
    void LayoutCells(int fromIndex);
    void SetSelectedCell(int index);
    int GetSelectedCell() const { return m_selected; }
    // -1 when not a shown cell / not a cell / no caption matches.
    int FindCellIndex(const QWidget* cell) const;
    int FindCellByCaption(const QString& caption) const;
    int GetShownCount() const { return int(m_shown.size()); }
    CQVXAutoPageCellWnd* GetShownCell(int index) const;
    int GetCellCount() const { return int(m_cells.size()); }
    CQVXAutoPageCellWnd* GetCell(int page) const;
    // The book page of the shown cell; -1 outside.
    int GetShownBookPage(int index) const;
    QStringList GetShownLabels() const { return m_labels; }
    // The non-empty white-base names of the shown pages.
    QStringList GetWhiteBaseNames() const { return m_whiteBaseNames; }
    // The white-base names of the shown cells, in strip order.
    QStringList GetShownKinds() const;
    // The drag-over mark of the cell (-1 none, 0 left edge, 1 right edge);
    // the other cells lose theirs, and the neighbour on the marked edge
    // marks its touching edge, so the two form one bar.
    void SetDropMark(CQVXAutoPageCellWnd* cell, int mark);

    void ShowStripScrollBar(bool show);
    bool IsScrollBarShown() const { return m_barShown; }
    CScrollBarBase* GetScrollBar() const;
    const TOrgStripScroll& GetScroll() const { return m_scroll; }
    RECT GetExtent() const { return m_extent; }
    void ScrollNext();
    void ScrollPrevious();
    void ScrollCellIntoView(const CQVXAutoPageCellWnd* cell);
    void OnHScroll(int code, int thumbPosition);

    // The pool positions of the photos on the shown page.
    std::vector<int> CollectPagePhotoIndices(int shownIndex) const;

    // Opens the layout choice for the selected cell; 0 when its window
    // opened, 1 when not.
    LRESULT OpenLayoutChooser();
    CQVXAutoLayoutBoxDlg* GetLayoutDialog() const { return m_dialog.get(); }
    // Puts back the page as it was when the layout choice opened; false when
    // nothing was kept for it.
    bool RestoreChosenPage(int page);
    std::array<int, 3> m_dialogOptions{0, 0, 0};

    void SetRenderFunction(RenderFunction render) { m_render = std::move(render); }
    void SetRenderSlotCount(int count) { m_slots = count; }
    // Stops a running render, then renders the marked pages of the owner's
    // book not in the skip list.
    void StartRenderWorker(const std::vector<int>& skip);
    // Waits for the pictures being drawn; none is shown after it.
    void StopRenderWorker();
    // Renders the pages still asked for when no render runs.
    void ContinueRendering();
    // The page's picture is in place (drawn on this thread): it is no longer
    // asked for, and a picture still being drawn for it is dropped.
    void OnPageRenderedHere(int page);
    bool IsRenderRunning() const { return !m_workers.empty(); }
    // Any thread.
    bool IsRenderStopRequested() const { return m_stop; }
    // The end of a run that StartRenderWorker began: the pool's progress
    // window, when open, goes to 999 and closes.
    void OnPagesRendered();

    void OnCellNotify(WPARAM token, LPARAM code);
    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // What the organizer's twin changes: the kind of cell made for a page,
    // the size of a shown cell, and what follows a scroll of the strip (code
    // and thumb position as OnHScroll takes them; 5 with the new position
    // after a scroll to a cell).
    virtual CQVXAutoPageCellWnd* CreateCell();
    virtual SIZE ShownCellSize(int index, const CQVXAutoPageCellWnd& cell, int height) const;
    virtual void OnScrolled(int code, int thumbPosition);
    // Moves the cell of one place to another in both cell lists.
    void MoveCellInLists(int from, int to);

    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    CProject* Book() const;
    void ScrollTo(int position);
    void ApplyScrollState();
    void PlaceCells();
    std::vector<RECT> ShownHomes() const;
    void SelectAndMark(int index, bool scrollPool);
    void OnPageDropped(int index, CQVXAutoPageCellWnd* target);
    void CreateBar();
    void RenderWorker(int run, bool endsProgress);
    // Starts a run over the pages asked for (after a stop of the last one);
    // the end of a run of StartRenderWorker ends the pool's progress window.
    void StartRun(bool endsProgress);

    IAutoStripOwner* m_owner = nullptr;           // not owned
    IUiServices* m_boxChoiceUi = nullptr;         // not owned
    const IBoxLibrary* m_boxChoiceLibrary = nullptr; // not owned
    const TQVXBookSpecData* m_spec = nullptr;     // not owned
    int m_pageCount = 0;
    int m_nextId = kFirstCellId;
    std::vector<CQVXAutoPageCellWnd*> m_shown;    // not owned (in m_cells)
    QStringList m_labels;
    std::vector<CQVXAutoPageCellWnd*> m_cells;    // Qt children, deleted by DestroyCells
    QStringList m_whiteBaseNames;
    RECT m_extent{};
    int m_selected = -1;
    QPointer<CScrollBarBase> m_bar;               // a child of the parent
    bool m_barShown = false;
    std::unique_ptr<CQVXAutoLayoutBoxDlg> m_dialog;
    std::unique_ptr<CKD_LayerManager> m_chosenPage;
    RECT m_monitor{};
    TOrgStripScroll m_scroll;
    bool m_settingBar = false;

    RenderFunction m_render;
    int m_slots = 1;
    std::vector<std::thread> m_workers;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_run{0};
    std::atomic<int> m_active{0};
    std::atomic<size_t> m_nextJob{0};
    struct SRenderJob {
        int page = -1;
        std::unique_ptr<CQVXLayerManager> copy;
    };
    std::vector<SRenderJob> m_jobs; // written only while no worker runs
    // Book pages whose cells wait for a picture (GUI thread).
    std::vector<int> m_asked;
};
