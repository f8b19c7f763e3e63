#pragma once
// The dialogs that show the photo pool: the empty-pool prompt, and the list
// view and one-screen view on a common base. A view dialog holds the photos
// that pass the current search, in pool order, and the user's choice among
// them (by position in that list); the used marks show which photos the pages
// hold. The pool view drives them through the calls below.

#include "autolayout/CQVXAutoThumbnailData.h"
#include "autolayout/AutoPoolFolderReader.h"
#include "autolayout/IAutoPoolGridHost.h"

#include "platform/AppMessage.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class CKD_ThumbnailWnd;
class CQVXAutoImageWnd;
class CQVXAutoLargeThumbnail;
class IModelColourProfiles;
class CQVXAutoThumbnailBase;
class CQVXAutoWnd;
struct SAutoLoadedImage;

class CQVXAutoNoSelectDlg : public QWidget {
public:
    explicit CQVXAutoNoSelectDlg(CQVXAutoWnd* view, QWidget* parent = nullptr);

    // Dropped files and folders as the view dialogs take them; nothing while
    // a Selvaro photo list is in use.
    void OnDropFiles(const QStringList& dropped);
    void SetSubfolderQuestion(CAutoPoolFolderReader::Question question) { m_question = std::move(question); }

    // The rounded label (caps included), centred in the client area.
    QRect GetLabelRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Posts the top bar's add-folder command (1083).
    void mouseDoubleClickEvent(QMouseEvent* event) override;

    CQVXAutoWnd* m_view; // not owned
    CAutoPoolFolderReader::Question m_question; // empty: the subfolder dialog
};

class CQVXAutoThumbBaseDlg : public QWidget,
                             public IAutoPoolPictures,
                             public IAutoPoolGridHost,
                             public CAppMessageHandler {
public:
    using ItemPtr = std::shared_ptr<CQVXAutoThumbnailData>;

    explicit CQVXAutoThumbBaseDlg(CQVXAutoWnd* view, QWidget* parent = nullptr);
    ~CQVXAutoThumbBaseDlg() override;

    // Makes the dialog's grid anew, readied and filling the dialog; the pool
    // view calls it once the dialog exists. The calls below need the grid.
    virtual void CreateGrid();
    virtual void DestroyGrid();
    CQVXAutoThumbnailBase* GetGrid() const { return m_grid; }

    // Rebuilds the grid from the pool's search-matching photos: copies
    // without pictures (the cells read the pool's), waiting to be drawn; the
    // photos chosen before stay chosen by path.
    virtual void SetPoolItems(const std::vector<ItemPtr>& shown);
    int GetItemCount() const;
    // Position of the first shown photo with this image path, or -1.
    int FindItem(const QString& path) const;

    std::vector<int> GetChosenPositions() const;
    QStringList GetChosenPaths() const;
    // The image path of the chosen photo with the highest position.
    QString GetLastSelectedPath() const;
    QStringList GetAllPaths() const;
    void ClearSelection();
    // Adds the first shown photo with this path to the choice (nothing when none).
    void ChoosePath(const QString& path);
    void ChoosePositions(const std::vector<int>& positions);

    void ClearMarks();
    void MarkPosition(int position);
    // The first shown photo with the path, or every one when all is set.
    void MarkUsedItemsByPath(const QString& path, bool all);
    bool IsMarked(int position) const;
    // Each photo's folder where it differs from the previous photo's;
    // returns the number appended.
    int CollectFolders(QStringList& folders) const;
    // A copy of the pool's photo at the pool index when its image path is the
    // path; null otherwise.
    ItemPtr CloneItemAt(int poolIndex, const QString& path) const;

    void SetShowThumbInfo(bool show);
    bool GetShowThumbInfo() const { return m_showThumbInfo; }

    // Thumbnails on one row of the grid (the strip counts its cells across).
    int GetCellsPerRow() const;
    // Row of the grid, or first cell of the strip, shown at the top or left.
    void SetScrollPosition(int position);
    int GetScrollPosition() const { return m_scrollPosition; }

    // The pool's order changed under the grid: the grid reads it again.
    void OnPoolOrderChanged();
    // The shown view's choice became empty (WM_QVX_NOSELECTION).
    virtual void OnNoSelection() {}

    // Dropped files and folders: folders are read asking about each
    // subfolder, usable photos are added to the pool.
    void OnDropFiles(const QStringList& dropped);
    // Replaces the subfolder dialog (tests script the answers).
    void SetSubfolderQuestion(CAutoPoolFolderReader::Question question) { m_question = std::move(question); }
    // Replaces the modal single-image preview (tests record it).
    using PreviewRunner = std::function<void(CKD_ThumbnailWnd* source)>;
    void SetPreviewRunner(PreviewRunner runner) { m_preview = std::move(runner); }

    // The thumbnail zoom of the list view's slider.
    void SetCellSize(int size);
    int GetCellSize() const;

    // The settings the grid reads when it is readied; the pool view hands
    // them in (the Selvaro mode is read from the pool view itself).
    void SetGridOptions(const TAutoGridOptions& options) { m_gridOptions = options; }

    // The grid's notices (activation, empty double click, selection, removal)
    // and the enlarged photo's.
    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // IAutoPoolPictures
    TAutoGridOptions GetGridOptions() const override;
    std::mutex& GetPoolLock() override;
    const CKD_DibBuffer* GetPoolPicture(int position, const QString& path) const override;

    // IAutoPoolGridHost
    int GetCurrentView() const override;
    bool IsPoolBusy() const override;
    void GetViewSelection(QStringList& paths, std::vector<int>& positions) const override;
    void RunPoolCommand(UINT command) override;
    std::vector<int> GetShownPoolIndexes() const override;
    void MovePoolItems(int insertAt, const std::vector<int>& poolIndexes) override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    virtual void OnThumbActivate(int code, int index) = 0;
    virtual void LayoutChildren();
    // The path an activation speaks of: the item's, or the last chosen photo's for -1.
    QString ActivationPath(int index) const;
    // The single-image preview over this grid's photos (modal).
    void RunPreview();
    void OnRemoveChosen();
    // The item's fields under the grid's lock; false when there is none.
    template <class Visit> bool VisitItem(int position, Visit visit) const;

    CQVXAutoWnd* m_view; // not owned
    CQVXAutoThumbnailBase* m_grid = nullptr; // a Qt child
    bool m_showThumbInfo = true;
    int m_scrollPosition = 0;
    int m_cellZoom = 0; // the zoom last given, 0 before any
    TAutoGridOptions m_gridOptions;
    CAutoPoolFolderReader::Question m_question; // empty: the subfolder dialog
    PreviewRunner m_preview; // empty: the preview dialog
};

class CQVXAutoThumbListDlg : public CQVXAutoThumbBaseDlg {
public:
    using CQVXAutoThumbBaseDlg::CQVXAutoThumbBaseDlg;

protected:
    void OnThumbActivate(int code, int index) override;
};

// The one-screen view: the enlarged photo above the strip.
class CQVXAutoThumbLargeDlg : public CQVXAutoThumbBaseDlg {
public:
    explicit CQVXAutoThumbLargeDlg(CQVXAutoWnd* view, QWidget* parent = nullptr);

    void CreateGrid() override;
    CQVXAutoLargeThumbnail* GetStrip() const;
    CQVXAutoImageWnd* GetImageWnd() const { return m_image; }
    bool IsZoomDragging() const { return m_zoomDrag; }

    void OnNoSelection() override;
    // The profiles the enlarged photo is shown through, from its own to the
    // monitor's; without them it is shown as it is. Not owned.
    void SetColourProfiles(const IModelColourProfiles* profiles) { m_profiles = profiles; }
    // The window base's loaded photo (null: nothing happens).
    void ShowImageInfo(const SAutoLoadedImage* record);
    // wParam of WM_QVX_STEPIMAGE: 1 next, 0 previous.
    void OnStepImage(int next);
    void OnImageZoomDrag(bool dragging);
    // Replaces the mouse-button test of stepping (tests hold the button).
    void SetButtonProbe(std::function<bool()> probe) { m_buttonProbe = std::move(probe); }

    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void OnThumbActivate(int code, int index) override;
    void LayoutChildren() override;
    // The swap-aware primary button is held (stepping waits while it is).
    bool IsPrimaryButtonHeld() const;
    void ClearEnlargedPhoto();

    CQVXAutoImageWnd* m_image; // a Qt child
    bool m_zoomDrag = false;
    std::function<bool()> m_buttonProbe; // empty: the real buttons
    const IModelColourProfiles* m_profiles = nullptr; // not owned
};
