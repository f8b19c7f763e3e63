#pragma once
// The thumbnail grid of the automatic layout's photo pool, owned by one of the
// pool view's dialogs: cells on a zoom scale (15 to 200) with the pool's
// picture of each photo, a used frame, dimming for photos the layout could not
// place, and captions (rating pill, name, keywords); the grid's own 13-pixel
// scroll bars beside it in the dialog; mouse and keyboard selection with
// notices to the dialog; the two context menus; and the drag and drop by which
// the user reorders the pool.
//
// The items are copies of the shown (search-matching) pool photos without
// pictures, set by the dialog; item i is the photo shown at position i. The
// pictures stay in the pool: a cell asks the dialog (IAutoPoolPictures, the
// parent window) for its picture while it holds the pool lock, and holds that
// lock until the picture is drawn. The grid never holds the pool lock and its
// own item lock at once.
//
// Notices to the parent, posted unless stated: WM_QVX_THUMBACTIVATE (0 press,
// 1 double click, 2 Enter, 5 sent after a drop moved photos, 7 Space, 256
// arrow; lParam the focus item, never -1), WM_QVX_THUMBEMPTYDBLCLK,
// WM_QVX_POOLSELCHANGED, WM_QVX_AUTOREMOVEPOOLIMAGES and WM_QVX_AUTOSHELLDROP
// (AutoPoolMessages.h).
//
// Drawing is in CQVXAutoThumbnailBaseDraw.cpp, mouse and keys in
// CQVXAutoThumbnailBaseInput.cpp, menus and commands in
// CQVXAutoThumbnailBaseMenus.cpp, drag and drop in CQVXAutoThumbnailBaseDrop.cpp.

#include "shared/widgets/CKD_ThumbnailWnd.h"

#include <QFont>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <vector>

class CAutoPoolDropTarget;
class CQVXAutoThumbnailData;
class CQVXMenu;
class CScrollBarBase;
class IAutoPoolGridHost;
class IAutoPoolPictures;
class IOpenWithLauncher;
class IPaneHost;
class IUiServices;
class QTimer;
struct TAutoCellContent;

class CQVXAutoThumbnailBase : public CKD_ThumbnailWnd {
public:
    explicit CQVXAutoThumbnailBase(QWidget* parent = nullptr);
    ~CQVXAutoThumbnailBase() override;

    // The window's own bars stay hidden; the grid's own bar of that kind is
    // shown or hidden beside it instead, narrowing (or lowering) the grid.
    void ShowScrollBar(int bar, bool show) override;
    void ShowOwnScrollBar(int bar, bool show);
    bool IsOwnScrollBarShown(int bar) const { return bar == SB_VERT ? m_vertShown : m_horzShown; }
    // Null before Initialize.
    CScrollBarBase* GetOwnScrollBar(int bar) const;

    // The base's readying, then the stored zoom (50 when none).
    void Initialize(UINT notificationMessage) override;
    // Zooms outside 15 to 200 are ignored.
    void SetCellSize(int size);
    // The zoom the cell width came from (what the view dialogs report).
    int GetCellZoom() const;
    // The fixed cell of the base's presets; the preset is ignored.
    void SetThumbnailSize(int preset) override;
    void RecalcLayout() override;
    void CreateDataManager() override;
    QString GetItemText(int index) const override;

    void DrawItems(QPainter& painter) override;
    void DrawItem(QPainter& painter, int index, const POINT* position) override;
    virtual void DrawItemFrame(QPainter& painter, const RECT& cell, bool selected);
    void DrawUsedFrame(QPainter& painter, const RECT& cell);
    void DrawColorLabel(QPainter& painter, RECT& rect, int label);
    void DrawKeywordBackground(QPainter& painter, const RECT& rect);

    // Chosen (selected and shown) photos: image paths and grid indexes, each
    // pair once.
    void GetSelectedFilesAndIndexes(QStringList& paths, std::vector<int>& indexes) const;
    void GetSelectedIndexes(std::vector<int>& indexes) const;
    void CollectKeywords(QStringList& keywords) const;
    // Repaints the picture of the item when its image path is the path.
    virtual bool RedrawItemImage(int index, const QString& path);

    // The pool lock of the dialog's pool; nothing without a dialog.
    void LockPoolData();
    void UnlockPoolData();
    bool IsPoolDataLocked() const { return m_poolLocked; }

    // Before the item whose centre is nearest to the client point; the count
    // after the last item.
    int FindDropIndex(POINT point) const;
    // Scrolls one row when the point is within margin of the top or bottom
    // edge or beyond it; true when it scrolled.
    bool AutoScrollAtEdge(POINT point, int margin);
    int GetInsertionMarker() const { return m_insertMarker; }

    void ShowBackgroundMenu(POINT point);
    void ShowItemMenu(POINT point);
    // A command of the menus.
    void OnCommand(UINT command);
    bool IsCommandEnabled(UINT command) const;
    // The open menu; null when none.
    QMenu* GetOpenMenu() const;
    bool IsItemMenuOpen() const { return m_itemMenuOpen; }

    // The drag of the chosen photos under the program's drag type, copy only.
    bool DragSelectedFiles(bool leftButton, DROPEFFECT* effect) override;
    DROPEFFECT OnDragEnterFiles(QWidget* window, QStringList* files, DWORD keyState, POINT point) override;
    void OnDragLeaveFiles(QWidget* window) override;
    DROPEFFECT OnDragOverFiles(QWidget* window, QStringList* files, DWORD keyState, POINT point) override;
    bool OnDropFiles(QWidget* window, QStringList* files, DROPEFFECT effect, POINT point) override;
    DROPEFFECT OnDropExFiles(QWidget* window, QStringList* files, DROPEFFECT defaultEffect,
                             DROPEFFECT allowedEffects, POINT point) override;

    // The drag over the grid carries the shell's files, which the grid posts
    // to its view dialog (WM_QVX_AUTOSHELLDROP) instead of moving photos.
    bool IsShellDrop() const;

    // One step of the edge scrolling of a rubber band or a drag over the grid.
    void OnEdgeScrollTimer();
    bool IsEdgeScrollTimerActive() const;

    // Starts the programs of the open-with commands; null: the program's own.
    void SetOpenWithLauncher(IOpenWithLauncher* launcher) { m_launcher = launcher; }
    // The remembered programs the open-with menu lists (ui) and the
    // once-a-run question before a photo goes to one (host); without them
    // the menu lists no program and nothing is asked. Not owned.
    void SetOpenWithRoles(const IUiServices* ui, IPaneHost* host)
    {
        m_openWithUi = ui;
        m_paneHost = host;
    }
    // The pool's drag data of the mime data; refused (false, nothing read)
    // unless it comes from this process.
    static bool ReadPoolDragData(const QMimeData* data, QStringList& strings);

    QFont m_captionFont;
    COLORREF m_textColour;
    bool m_showCaptions = true;
    bool m_showExtension = false;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

    // The one-screen strip: grey cells without captions.
    virtual bool IsStrip() const { return false; }
    // The view dialog around the grid in its two roles; null without one.
    IAutoPoolGridHost* GetHost() const;
    IAutoPoolPictures* GetPictures() const;
    void PostActivation(int code);
    // Under the item lock: the item's fields a cell needs; false when missing.
    bool ReadItem(int index, CQVXAutoThumbnailData& out) const;
    // The picture of the photo at the position fitted into the rectangle,
    // drawn under the pool lock; false when there is none.
    bool DrawPoolPicture(QPainter& painter, int index, const QString& path, const RECT& area, RECT* drawn);
    void DrawBorderAndMarker(QPainter& painter, bool wholeBorder);
    void DrawDimming(QPainter& painter, const RECT& cell);
    // Lays out rows and columns for the flow; the strip chooses its flow.
    void LayoutFlow(int width, int height);
    void PlaceOwnScrollBars();

    bool m_selvaro = false;
    int m_insertMarker = -1;

private:
    void ResolveLeftPress(bool dragFollows);
    void TrackRubberBand(POINT point);
    void EndRubberBand();
    void OpenWith(int program);
    void RegisterPoolDropTarget();
    bool IsDropPayloadShown(const std::vector<std::pair<int, QString>>& photos) const;

    QPointer<CScrollBarBase> m_vertBar; // children of the parent dialog
    QPointer<CScrollBarBase> m_horzBar;
    bool m_vertShown = false;
    bool m_horzShown = false;
    bool m_poolLocked = false;
    bool m_itemMenuOpen = false;
    QPointer<CQVXMenu> m_menu; // a Qt child while open
    IOpenWithLauncher* m_launcher = nullptr; // not owned
    const IUiServices* m_openWithUi = nullptr; // not owned
    IPaneHost* m_paneHost = nullptr;           // not owned

    // The left press waits for movement or release before it decides.
    bool m_leftPending = false;
    int m_pendingHit = -1;
    bool m_pendingCtrl = false;
    bool m_pendingShift = false;
    bool m_bandShown = false;
    RECT m_band{}; // client coordinates
    POINT m_lastMouse{};
    // Edge scrolling: one row per tick while the cursor stays at an edge.
    QTimer* m_edgeTimer = nullptr; // a Qt child
    int m_edgeMargin = 0;
    bool m_dragOver = false;
    std::unique_ptr<CAutoPoolDropTarget> m_poolDropTarget;
};
