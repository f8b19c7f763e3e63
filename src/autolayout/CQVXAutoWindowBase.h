#pragma once
// The client area of the automatic layout's window: two splitters with bars
// of our own split it into the information pane (upper left), the photo pool
// view (upper right) and the page window (bottom). It remembers the bar
// positions per user, loads the photo focused in the pool on one worker
// thread that posts its result, and links the pool's choice to the page
// cells.

#include "autolayout/IAutoInfoPaneHost.h"
#include "platform/AppMessage.h"

#include <QRect>
#include <QSplitter>
#include <QString>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

struct CKD_DibBuffer;
class CProject;
class CQVXAutoInfoWnd;
class CQVXAutoPageWnd;
class CQVXAutoWnd;
class IAutoLayoutStore;
class IAutoPoolOwner;
class IAutoPoolSources;
class IUiServices;
struct TAutoLayoutRoles;

// The photo loaded for the information pane.
struct SAutoLoadedImage {
    std::shared_ptr<CKD_DibBuffer> image;
    QString path;
    double angle = 0.0;
};

// The bars' hit codes.
constexpr int AUTOBAR_ROW = 101;    // between the upper row and the page window
constexpr int AUTOBAR_COLUMN = 201; // between the information pane and the pool
// What a collapsed bar leaves of its pane, and the part of the bar a stored
// row height includes.
constexpr int AUTOBAR_COLLAPSED = 2;
constexpr int AUTOBAR_ROW_EXTRA = 13;

class CQVXAutoSplitterWnd : public QSplitter {
public:
    CQVXAutoSplitterWnd(Qt::Orientation orientation, int barCode, QWidget* parent);
    int GetBarCode() const { return m_barCode; }
    // A click on the bar's grip.
    std::function<void(int barCode)> onGripClicked;
    // The pane beside the bar is collapsed (drawn with the other grip).
    bool collapsed = false;

protected:
    QSplitterHandle* createHandle() override;

private:
    int m_barCode;
};

class CQVXAutoWindowBase : public QWidget, public CAppMessageHandler, public IAutoInfoPaneHost {
public:
    static constexpr UINT WM_QVX_IMAGELOADED = 0x0400 + 0x1F4;

    // The roles' message boxes ask before a layout is applied; the information
    // pane shows its photo in the roles' display colours.
    CQVXAutoWindowBase(IAutoPoolOwner* poolOwner, IAutoPoolSources* poolSources, IAutoLayoutStore* store,
                       const TAutoLayoutRoles& roles, QWidget* parent = nullptr);
    ~CQVXAutoWindowBase() override;

    // The working book the pages come from (may be null).
    void SetBookSource(std::function<CProject*()> source) { m_book = std::move(source); }

    // The stored bar positions, cut to half the height and a quarter of the
    // width; without both stored values the defaults stay.
    void InitialUpdate();
    // Stores the bar positions (at close).
    void SaveSplitterPos();
    // wParam AUTOBAR_ROW: the page window's height; AUTOBAR_COLUMN: the
    // information pane's width.
    void SetSplitterPos(int bar, int size);
    // The grip: collapses the pane beside the bar, or gives it back its size.
    void ClickGrip(int bar);
    bool IsCollapsed(int bar) const;
    int GetPageRowHeight() const;
    int GetInfoColumnWidth() const;

    // The photo with the path is shown (loaded unless it is being loaded or
    // shown already after a stop).
    void ShowPoolImage(const QString& path);
    void StartImageLoad(const QString& path, double angle);
    // Stops a running load and waits for the worker's end.
    void StopImageLoad();
    bool IsLoading() const { return m_loader.joinable(); }
    void ReloadShownImage();
    void ReloadImageIfShown(const QString& path);
    const SAutoLoadedImage* GetLoadedImage() const { return m_loaded.get(); }
    QString GetPendingPath() const { return m_pendingPath; }
    QString GetInfoPanePath() const;

    // OK or Cancel to the photos-versus-boxes question; true without a page window.
    bool ConfirmApplyLayout();
    // The pool's choice marks photos and selects the page cells holding them.
    void LinkPoolSelectionToPages();
    // The page's cell renders again (after its photos were rearranged).
    void RefreshPageCell(int page);

    CQVXAutoWnd* GetPoolView() const { return m_pool; }
    CQVXAutoInfoWnd* GetInfoPane() const { return m_info; }
    CQVXAutoPageWnd* GetPageWindow() const { return m_pageWindow; }

    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // IAutoInfoPaneHost: the pool's records and the keywords of its
    // search-matching photos.
    std::shared_ptr<const CQVXAutoThumbnailData> FindPoolItem(const QString& path) const override;
    QStringList CollectKeywords() const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct SLoadResult {
        int job = 0;
        std::shared_ptr<SAutoLoadedImage> image; // null: not loaded
    };
    void OnImageLoaded(const SLoadResult& result);
    void KeepDragLimits(CQVXAutoSplitterWnd* splitter);

    IAutoLayoutStore* m_store;
    IUiServices* m_ui;
    std::function<CProject*()> m_book;
    CQVXAutoSplitterWnd* m_outer;
    CQVXAutoSplitterWnd* m_inner;
    CQVXAutoInfoWnd* m_info;
    CQVXAutoWnd* m_pool;
    CQVXAutoPageWnd* m_pageWindow;
    int m_savedRow = 0;
    int m_savedColumn = 0;
    bool m_initialized = false;

    std::thread m_loader;
    std::atomic<int> m_loadState{3}; // 3 nothing asked, 0 loading, 1 stop asked
    int m_job = 0;
    std::unique_ptr<SAutoLoadedImage> m_loaded;
    QString m_pendingPath;
    std::vector<int> m_selectedCells;
};
