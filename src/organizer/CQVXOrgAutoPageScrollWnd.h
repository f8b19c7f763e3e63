#pragma once
// The organizer's automatic-layout strip: the automatic layout's page strip
// with organizer cells (CQVXOrgAutoPageCellWnd), each as wide as the
// organizer page cell above it, scrolled in step with the organizer's page
// strip. It starts no render thread: pages are rendered on the GUI thread
// when the organizer asks for one (RefreshCell). It chooses a page's layout
// by the orientation of its photos and opens the layout-box strip over the
// selected cell.
//
// Scrolling in step: whichever strip passes a scroll on sets the other's
// synchronising flag while the other runs it, so it never comes back.
//
// Owns its cells (through the base) and the chosen page copy; the books, the
// organizer frame, its page operations, the page strip and the window base
// are not owned. Pages are book page indexes.

#include "autolayout/CQVXAutoPageScrollWnd.h"
#include "autolayout/IAutoStripOwner.h"
#include "organizer/CQVXOrgAutoPageWnd.h"
#include "organizer/OrganizerWindows.h"
#include "panes/BoxChoice.h"

#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class CKD_LayerManager;
class CProject;
class CQVXLayoutBox;
class CQVXOrgAutoPageCellWnd;
class CQVXOrgPageCellWnd;
class CQVXOrgPageScrollWnd;
struct CPageWhiteBase;
struct TQVXLayoutBoxLocate;

// What the strip works with, handed in by the organizer frame.
struct TOrgAutoStripContext {
    IOrgFrame* frame = nullptr;                 // its book is the current project
    IOrgPageOperations* operations = nullptr;
    QObject* frameWindow = nullptr;             // receives the shuffle requests
    CProject* creationProject = nullptr;        // the book the pages come from
    CQVXOrgPageScrollWnd* pageStrip = nullptr;
    QWidget* windowBase = nullptr;              // the layout-box strip spans it
};

class CQVXOrgAutoPageScrollWnd : public CQVXAutoPageScrollWnd,
                                 public IOrgAutoStrip,
                                 public IOrgAutoStripWindow,
                                 private IAutoStripOwner {
public:
    // The page's photo boxes as the layout choice classifies them.
    using TPhotoBoxCollector = std::function<std::vector<TBoxShapeSample>(int page)>;
    // Runs the layout-box strip for the page; set by the frame.
    using TLayoutBoxStripRunner = std::function<void(CQVXOrgAutoPageScrollWnd& strip, int page)>;

    explicit CQVXOrgAutoPageScrollWnd(QWidget* parent = nullptr);
    ~CQVXOrgAutoPageScrollWnd() override;

    void SetContext(const TOrgAutoStripContext& context);
    const TOrgAutoStripContext& GetContext() const { return m_context; }
    void SetStarted(bool started) { m_started = started; }
    bool IsStarted() const { return m_started; }
    void SetPhotoBoxCollector(TPhotoBoxCollector collector) { m_collectPhotoBoxes = std::move(collector); }
    void SetLayoutBoxStripRunner(TLayoutBoxStripRunner runner) { m_runLayoutBoxStrip = std::move(runner); }
    // The organizer's layout library (the window base's copy), not owned.
    using TLayoutLibrary = std::function<std::vector<const CQVXLayoutBox*>()>;
    void SetLayoutLibrary(TLayoutLibrary library) { m_layoutLibrary = std::move(library); }
    std::vector<const CQVXLayoutBox*> GetLayoutLibrary() const
    {
        return m_layoutLibrary ? m_layoutLibrary() : std::vector<const CQVXLayoutBox*>{};
    }

    // The base's cells, then each page's thumbnail file and stored layout.
    void BuildCells(const TQVXBookSpecData* spec);
    // Shows and renders the page's cell again (only after the start).
    void RefreshCell(int page);

    CQVXOrgAutoPageCellWnd* GetOrgCell(int page) const;

    void ChooseLayoutForPage(const std::vector<const CQVXLayoutBox*>& layouts, const CQVXOrgPageCellWnd* orgCell,
                             CQVXOrgAutoPageCellWnd* autoCell, bool keepLayout, bool renumber);

    // The white base of the book's page; null outside the definition.
    const CPageWhiteBase* GetPageWhiteBase(int page) const;
    // The white base's page rectangle in the unit of the creation project's
    // page; false without the page or its white base.
    bool GetPageAreaRect(int page, double rect[4]) const;
    std::vector<TBoxShapeSample> CollectPhotoBoxes(int page) const;
    // The page state kept at the layout-box strip's opening goes back into
    // the organizer's book; false when there is none.
    bool RestoreChosenPage(int page);

    // The shuffle of a cell: fillable boxes of the page in the current
    // project, and the request to the frame (the organizer is modified).
    int CountFillableBoxes(int page) const;
    void RequestOrgShuffle(int page, int counter);

    // The layout-box strip's values kept between openings.
    QString m_layoutFolder;
    std::array<int, 4> m_boxOptions{0, 0, 1, 0};
    // Opens the layout-box strip over the selected cell: 0 when it ran, 1
    // when the page or its photos are missing.
    LRESULT OpenOrgLayoutChooser();
    // What the layout-box strip is given when it opens.
    struct TBoxStripOpening {
        int page = -1;
        int photoCount = 0;
        QString folder;
        QString layoutPath;
        RECT rect{};
        POINT tail{};
    };
    const TBoxStripOpening& GetOpening() const { return m_opening; }

    void OnOrgCellNotify(WPARAM token, LPARAM code);
    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // IOrgAutoStrip
    void MarkPageForLayout(int page) override;
    void RefreshPage(int page) override { RefreshCell(page); }
    void LayoutCells(int from) override { CQVXAutoPageScrollWnd::LayoutCells(from); }
    void ScrollInStep(int position) override;

    // IOrgAutoStripWindow
    QWidget* GetStripWidget() const override { return const_cast<CQVXOrgAutoPageScrollWnd*>(this); }
    bool IsScrollBarShown() const override { return CQVXAutoPageScrollWnd::IsScrollBarShown(); }
    void RedrawScrollBar() override;
    void ScrollPrevious() override { CQVXAutoPageScrollWnd::ScrollPrevious(); }
    void ScrollNext() override { CQVXAutoPageScrollWnd::ScrollNext(); }
    int GetCellCount() const override { return CQVXAutoPageScrollWnd::GetCellCount(); }
    // The cell keeps its layout and picture; names and pages go by position.
    void MoveCell(int from, int to) override { MoveCellInLists(from, to); }
    void RenameCellsByPosition() override;

    bool m_synchronising = false;

protected:
    CQVXAutoPageCellWnd* CreateCell() override;
    SIZE ShownCellSize(int index, const CQVXAutoPageCellWnd& cell, int height) const override;
    void OnScrolled(int code, int thumbPosition) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // IAutoStripOwner: the twin's cells and strip ask through it.
    CProject* GetStripBook() const override { return m_context.creationProject; }
    int GetOpeningMode() const override;
    void RequestShufflePage(int bookPage, int arrangement) override { RequestOrgShuffle(bookPage, arrangement); }
    bool MovePageWithPhotos(int, int) override { return false; }
    void ApplyLayoutToPage(int, const CQVXLayoutBox&, int) override {}
    CQVXAutoWnd* GetPoolView() const override { return nullptr; }
    QString GetLayoutBoxFolder() const override { return m_layoutFolder; }
    // The organizer opens its own layout-box strip, never the twin's choice.
    IAutoLayoutBoxHost* GetLayoutBoxHost() override { return nullptr; }

    const TQVXBookSpecData* m_spec = nullptr; // not owned
    TOrgAutoStripContext m_context;
    bool m_started = false;
    TPhotoBoxCollector m_collectPhotoBoxes;
    TLayoutBoxStripRunner m_runLayoutBoxStrip;
    TLayoutLibrary m_layoutLibrary;
    std::unique_ptr<CKD_LayerManager> m_chosenPage;
    TBoxStripOpening m_opening;
};
