#pragma once
// The thumbnail grid of every view of the organizer's photo area: cells on a
// size scale (15 to 200), each with the master list's picture of its photo,
// a badge with the photo's placements on the pages, a marked frame, and
// captions with rating, colour label and keywords; mouse and keyboard
// selection with notices to the view dialog that owns it; a drag of the
// selected photos as the organizer's drag data; the item and background
// menus.
//
// The items are copies of the master records without pictures, made by the
// view dialog; the picture of a path and its use count come from the owner
// (IOrgGridOwner, the dialog), read under the photo area's master-list lock.
// The grid never holds that lock and its own item lock at once. The loader
// is kept as the base's (quick-mode pictures) but the views never start it.
//
// Notices to the parent (posted): WM_QVX_THUMBACTIVATE (0 press, 1 double
// click, 2 Enter, 7 Space, 256 arrow; lParam the focus item, only with one),
// WM_QVX_ORGSELCHANGED, WM_QVX_ORGBLANKDBLCLK and WM_QVX_ORGREMOVEIMAGES.

#include "ui/ProgramCommands.h"
#include "shared/widgets/CKD_ThumbnailWnd.h"

#include <QFont>
#include <QPointer>
#include <QStringList>

class CKD_DibBuffer;
class CScrollBarBase;
class QMenu;
class QTimer;
class IOrgServices;

// What a grid asks of the view dialog that owns it.
class IOrgGridOwner {
public:
    virtual ~IOrgGridOwner() = default;
    // The master list's picture of the path (not owned); null when none. Read
    // under the master-list lock.
    virtual const CKD_DibBuffer* GetPictureForPath(const QString& path) const = 0;
    virtual int GetUseCount(const QString& path) const = 0;
};

class CQVXOrgThumbnailBase : public CKD_ThumbnailWnd {
public:
    static constexpr UINT kActivateArrow = 256;

    // The services (not owned; may be null) give the Selvaro mode, the stored
    // thumbnail size, the open-with programs and the book preview.
    explicit CQVXOrgThumbnailBase(IOrgServices* services, QWidget* parent = nullptr);
    ~CQVXOrgThumbnailBase() override;

    // The grid's own 13-pixel bars stand in the parent in place of the
    // window's bars, the vertical one beside it, a horizontal one (where the
    // grid made one) below it: showing a bar narrows (lowers) the grid by it.
    void ShowScrollBar(int bar, bool show) override;
    bool IsOwnScrollBarShown() const { return m_ownBarShown[kOwnVertical]; }
    // Null until the grid is readied in a parent.
    CScrollBarBase* GetOwnScrollBar() const { return GetOwnBar(SB_VERT); }

    // The base's readying, then the stored size scale (organizer's
    // Thumb_Slider_Pos, 50 when none).
    void Initialize(UINT notificationMessage) override;
    // Sizes outside 15 to 200 are ignored.
    void ApplyThumbnailSize(int size);
    // The fixed cell of the base's presets; the preset is ignored.
    void SetThumbnailSize(int preset) override;
    int GetThumbnailScale() const;
    void SortItemsBy(int key, bool ascending);
    // Appends each selected path not yet in the list.
    void GetSelectedFiles(QStringList& paths) const override;
    // Adds each keyword not yet in the list (without case) in natural order.
    void CollectKeywords(QStringList& keywords) const;

    // The photo area's master-list lock; nothing without a photo area.
    virtual void LockFrameData();
    virtual void UnlockFrameData();
    virtual bool IsFrameDataLocked() const;
    // Whether an item has exactly this path; its ContainsPathRect is repainted.
    virtual bool ContainsPath(const QString& path);
    // What ContainsPath repaints of the item: its picture.
    virtual RECT ContainsPathRect(int index);
    virtual void DrawItemFrame(QPainter& painter, const RECT& cell, bool selected);
    virtual void ShowBackgroundMenu(POINT point);
    virtual void ShowItemMenu(POINT point);

    void DrawItems(QPainter& painter) override;
    void DrawItem(QPainter& painter, int index, const POINT* position) override;
    // The organizer's drag data of the selected photos, copy only; true when
    // the target copied.
    bool DragSelectedFiles(bool leftButton, DROPEFFECT* effect) override;
    QString GetItemText(int index) const override;
    void CreateDataManager() override;

    // A command of the menus.
    void OnCommand(UINT command);
    // The open menu (item or background); null when none.
    QMenu* GetOpenMenu() const { return m_openMenu; }
    bool IsItemMenuOpen() const { return m_itemMenuOpen; }
    // One step of the rubber band's scrolling while the cursor is outside.
    void OnRubberBandScrollTimer();

    QStringList m_folderNames; // the folder of each group, for the classified grids
    QFont m_captionFont;
    COLORREF m_captionColour;
    bool m_inputOff = false;
    bool m_showCaptions = true;
    bool m_showExtension = false;
    bool m_dragAllowed = false;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

    IOrgGridOwner* GetOwner() const;
    void PostActivation(int kind);
    // The border (open to the right while the own bar stands there) and the
    // rubber band.
    void DrawFrameAndBand(QPainter& painter);
    // Makes the own bar of the kind (SB_VERT or SB_HORZ) in the parent, hidden,
    // unless it is there.
    void CreateOwnBar(int bar);
    bool IsOwnBarShown(int bar) const { return m_ownBarShown[bar == SB_VERT ? kOwnVertical : kOwnHorizontal]; }
    CScrollBarBase* GetOwnBar(int bar) const;

    IOrgServices* m_services; // not owned; may be null

private:
    enum { kOwnVertical, kOwnHorizontal, kOwnBarKinds };

    void ResolveLeftPress(bool dragFollows);
    void TrackRubberBand(POINT point);
    void EndRubberBand();
    QMenu* NewMenu();
    void OpenWith(int program);
    void OpenFolderOfSelection();
    void RemoveUnplaced();
    void PlaceOwnBars();

    int m_scale = 0;
    bool m_leftPending = false;
    int m_pendingHit = -1;
    bool m_pendingCtrl = false;
    bool m_pendingShift = false;
    bool m_bandShown = false;
    RECT m_band{}; // client coordinates
    POINT m_lastMouse{};
    QTimer* m_bandTimer = nullptr; // a Qt child
    QMenu* m_openMenu = nullptr;    // a Qt child while open
    bool m_itemMenuOpen = false;
    QPointer<CScrollBarBase> m_ownBars[kOwnBarKinds]; // children of the parent
    bool m_ownBarShown[kOwnBarKinds] = {false, false};
};
