#pragma once
// The organizer window's client: it places the frame's four panes (the
// information pane and the photo area above, the page strip's host and the
// automatic-layout strip's host below), keeps the split as the user left it,
// loads the current photo's preview, collects the photos a page match hands
// over, and answers the frame's, the panes' and the save's questions about
// pages and photos. The panes reach each other only through it.

#include "organizer/OrgPageServices.h"
#include "organizer/OrgSplitLayout.h"
#include "organizer/OrganizerWindows.h"
#include "panes/BoxChoice.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class COrgPreviewLoader;
class CProject;
class CQVXSplitterWnd;
class CQVXOrgPageScrollWnd;
class IOrgServices;
struct TQVXOrgPreviewImage;

constexpr UINT WM_QVX_ORGPREVIEWVIEWPORT = WM_APP + 0x34;
constexpr UINT WM_QVX_ORGPREVIEWREADY = WM_APP + 0x4a;
constexpr UINT WM_QVX_ORGAUTOLAYOUTPAGES = WM_APP + 0x5d;
constexpr UINT WM_QVX_ORGSPLITTERBUTTON = WM_APP + 0x64;
constexpr UINT WM_QVX_ORGPLACECOLLECTED = WM_APP + 0x88;

// The panes the frame made; any may be null.
struct TOrgWindowPanes {
    QWidget* infoPane = nullptr;
    QWidget* photoAreaWindow = nullptr;
    TOrgPhotoArea photoArea;
    QWidget* pageHost = nullptr;
    CQVXOrgPageScrollWnd* pageStrip = nullptr;
    QWidget* autoHost = nullptr;
    IOrgAutoStrip* autoStrip = nullptr;
    IOrgPhotoList* photoList = nullptr; // the photo area's master list
};

class CQVXOrgWindowBase : public QWidget, public IOrgWindowBase, public CAppMessageHandler {
public:
    // Copies of the organizer's records of the paths (the list view's).
    using TPhotoLookup = std::function<std::vector<std::shared_ptr<CQVXOrgThumbnailData>>(const QStringList&)>;

    // The services keep the split per user (not owned; null keeps none).
    CQVXOrgWindowBase(IOrgFrame* frame, IOrgServices* services, QWidget* parent = nullptr);
    ~CQVXOrgWindowBase() override;

    // The panes become children of this window, placed by the split.
    void SetPanes(const TOrgWindowPanes& panes);
    void SetPhotoLookup(TPhotoLookup lookup) { m_lookup = std::move(lookup); }
    // The load the preview uses on its worker (tests slow it down).
    void SetPreviewLoader(std::unique_ptr<COrgPreviewLoader> loader);

    // The first sizes from the stored pair; the frame writes GetStoredSplit
    // back at close.
    void InitialUpdate(const TOrgStoredSplit& stored);
    // The same with the pair stored per user, and the split stored back (at
    // close).
    void InitialUpdate();
    void SaveSplit() const;
    TOrgStoredSplit GetStoredSplit() const { return m_split.GetStoredSplit(); }
    COrgSplitLayout& GetSplit() { return m_split; }
    // Places the panes after the split changed.
    void ApplySplit();
    // A click on a bar (bar and point in the bar's own coordinates); true
    // when it hit the button and did something.
    bool ClickBar(int kind, const QRect& bar, const QPoint& point);
    bool CanDragBar(int kind) const;
    // The bar was dragged to the point (window coordinates).
    void DragBar(int kind, const QPoint& point);
    CQVXSplitterWnd* GetBar(int kind) const { return m_bars[kind]; }
    // The frame's automatic-layout switch (on at the start).
    void SetAutoSwitch(bool on) { m_autoSwitch = on; }
    bool IsAutoSwitchOn() const { return m_autoSwitch; }

    // The preview of the current photo.
    void LoadPreviewImage(const QString& path, double rotation);
    void CancelPreviewLoad();
    void ReloadPreviewIfShown(const QString& path);
    const TQVXOrgPreviewImage* GetPreview() const;
    // The photo the information pane shows; empty without the pane.
    QString GetInfoPanePath() const;
    void ClearInfoPane();
    COrgPreviewLoader* GetPreviewLoader() const { return m_preview.get(); }

    // Photos handed over one by one until a page takes them.
    void CollectImage(std::unique_ptr<CQVXOrgThumbnailData> record);
    // Puts the collected photos at the start of the page; a negative page
    // keeps them, a page the strip does not have frees them.
    void PlaceCollected(int page);
    int GetCollectedCount() const { return int(m_collected.size()); }

    // The rotation of the photo on that page; -1 when it is not there.
    double GetImageAngle(int page, const QString& path) const;
    // Whether every photo on the organizer's pages can be found (see
    // CheckOrgImageFilesExist); false without a page strip.
    bool CheckImageFilesExist(QString* missing) const;
    // The photos of the page's cell; false when there is no such cell.
    bool GetPagePhotos(int page, std::vector<TOrgPagePhoto>& out) const;
    // The boxes the page's photos become, sized in the unit and at the
    // resolution of the project's page of that index; returns the number of
    // photos (0 without the cell). A page without a state gets no boxes.
    int BuildPageBoxes(int page, const CProject* project, std::vector<TOrgBoxPlan>& out) const;
    // The not-placed marks from the boxes' placed flags when the counts match.
    void MarkPlacedImages(int page, const std::vector<bool>& placed);

    // The save's steps: the project's organizer list becomes a copy of the
    // photo area's master list (made when the project has none).
    void CopyImageListToProject(CProject* project);
    // The project's per-page layout list becomes the boxes chosen in the
    // automatic-layout cells of the book's pages (empty where none).
    void StoreLayoutBoxPaths(CProject* project, int pageCount);
    // The path of the layout box chosen in that automatic-layout cell; set
    // by the frame with the strip.
    std::function<QString(int page)> onChosenLayoutBox;

    // IOrgWindowBase
    void ShowPreviewForFile(const QString& path) override;
    int CountImageUses(const QString& path) const override;
    TOrgPhotoArea GetPhotoArea() const override { return m_panes.photoArea; }
    IOrgAutoStrip* GetAutoStrip() const override { return m_panes.autoStrip; }
    std::vector<std::shared_ptr<CQVXOrgThumbnailData>> CreatePhotoItems(const QStringList& paths) override;
    void SelectAutoPage(int page) override;
    void LayOutAutoPage(int page, bool keep, bool refresh) override;
    void EnableViewFileDrop(bool enable) override;
    void RedrawPhotoViews() override;

    // ----- The organizer's layout library and the layout choice of a page
    // A copy of the box library, taken when the organizer opens; the layout
    // choice and the layout-box strip choose from it.
    void SetLayoutLibrary(std::vector<std::unique_ptr<CQVXLayoutBox>> library);
    std::vector<const CQVXLayoutBox*> GetLayoutLibrary() const;
    // Has the automatic-layout strip choose the page's layout from the
    // library by the photos of the page's cell (nothing without the strips).
    void ChooseAutoPageLayout(int page, bool keepLayout, bool renumber);
    // The page's photo boxes as the layout choice classifies them: their
    // sizes in the page's unit and their rotations.
    std::vector<TBoxShapeSample> CollectPhotoBoxes(int page, const CProject* project) const;

    // The page services the automatic layout asks for (set by the frame).
    std::function<void(int page)> onSelectAutoPage;
    std::function<void(int page, bool keep, bool refresh)> onLayOutAutoPage;

    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void OnPreviewReady(const TQVXOrgPreviewImage* preview);
    void StartPreviewFor(const QString& path);

    IOrgFrame* m_frame;
    IOrgServices* m_services; // not owned; may be null
    TOrgWindowPanes m_panes;
    TPhotoLookup m_lookup;
    COrgSplitLayout m_split;
    bool m_autoSwitch = true;
    bool m_initialized = false;
    std::unique_ptr<COrgPreviewLoader> m_preview;
    CQVXSplitterWnd* m_bars[3] = {};
    std::vector<std::unique_ptr<CQVXOrgThumbnailData>> m_collected;
    std::vector<std::unique_ptr<CQVXLayoutBox>> m_layoutLibrary;
};
