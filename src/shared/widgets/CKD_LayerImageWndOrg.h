#pragma once
// A child window showing one page of layer objects, held by a layer manager
// the window owns, at a chosen zoom or fitted into the window. The user moves
// and resizes the selected objects with one rectangle tracker per object,
// pans the page with the left button, and reads optional rulers and a grid.
// The page editor view and the box, guide-line and template previews derive
// from it and replace zoom, drawing, tracker creation and ruler drawing.
//
// Units: page geometry is in the layer manager's page units; the manager's
// zoom is client pixels per page unit and equals scale × zoom. The page
// offset is the client position of the page's top-left corner (a double; the
// page rectangle is its rounded pixel form).
//
// Tracker drags and pans are driven by the widget's own mouse events: the
// press starts them, moves update them live, the release commits. Escape, a
// lost focus or a release that never arrived cancels a tracker drag, leaving
// the object and its tracker as they were.

#include "platform/WinTypes.h"
#include "shared/CKD_LayerManager.h"
#include "shared/CKD_LayerSelection.h"
#include "shared/CKD_RectTrackerBase.h"

#include <QAbstractScrollArea>
#include <QFont>
#include <QPointF>
#include <QSize>
#include <QString>

#include <memory>
#include <vector>

struct CKD_DibBuffer;

class CKD_LayerImageWndOrg : public QAbstractScrollArea {
public:
    explicit CKD_LayerImageWndOrg(QWidget* parent = nullptr);
    ~CKD_LayerImageWndOrg() override;

    virtual int GetCurrentObjectIndex() const;
    // A negative index clears the selection. An object that is already
    // selected keeps the whole selection, even without `add`.
    virtual void SelectObject(int index, bool add);
    // Nothing happens when the resulting set equals the current one.
    virtual void SetSelection(const CKD_LayerSelection* selection, bool add);
    // -1 clears the selection; the focus moves to the lowest remaining member.
    virtual void DeselectObject(int index);
    virtual int GetSelectedCount() const;
    virtual bool IsObjectSelected(int index) const;
    // Starts an empty page of that size (page units) with `scale` pixels per
    // page unit at zoom 1.0, fitted into the window.
    virtual void CreateLayerManager(double width, double height, double scale, COLORREF background);
    // Hands the object to the manager; -1 (object deleted) without one or when refused.
    virtual int AddLayerObject(std::unique_ptr<CKD_LayerObjBase> object);
    // The page as the window shows it (without the view's decorations), or null.
    virtual std::unique_ptr<CKD_DibBuffer> RenderPageToDib();
    // A negative zoom fits the page with a 3-pixel margin; otherwise the page
    // point under the anchor ((-1, -1): the view's centre) stays in place.
    virtual void SetZoom(double zoom, POINT anchor);
    virtual void ZoomIn();
    virtual void ZoomOut();
    // Client coordinates; with `excludeRulers` the shown rulers are taken off.
    virtual void GetViewClientRect(RECT* rect, bool excludeRulers) const;
    // The same on the whole window (scroll bars included), at the client origin.
    virtual void GetViewWindowRect(RECT* rect, bool excludeRulers) const;
    // Called after a tracker changed an object's rectangle.
    virtual void OnObjectRectChanged();
    virtual void DrawView(QPainter* painter);
    virtual void UpdateScrollBars();
    virtual void SyncScrollPositions();
    // Scroll positions; a negative one leaves that axis.
    virtual void ScrollTo(int x, int y);
    virtual void UpdateTrackerRects();
    virtual void CreateTrackers();
    virtual void RemoveAllTrackers();
    // Not handed over; null out of range.
    virtual CKD_RectTrackerBase* GetTracker(int index) const;
    virtual QString FormatRulerLabel(int value) const;
    // `bandsOnly` draws the empty bands without ticks and labels.
    virtual void DrawRulers(QPainter* painter, bool bandsOnly);
    virtual void DrawGrid(QPainter* painter);

    int GetObjectCount() const;
    void SetRulerSettings(bool show, int step, int majorInterval, COLORREF markerColor);
    void SetRulerMetrics(int width, int height, int verticalTickBase, int horizontalTickBase, COLORREF color);

    CKD_LayerManager* GetLayerManager() const { return m_pLayerManager; }
    const CKD_LayerSelection& GetSelection() const { return m_selection; }
    RECT GetPageRect() const { return m_rcPage; }
    double GetZoom() const { return m_dZoom; }
    bool IsFitToWindow() const { return m_bFitToWindow; }
    bool IsRulerShown() const { return m_bShowRulers; }
    // The vertical ruler's width and the horizontal one's height, shown or not.
    QSize GetRulerSize() const { return QSize(m_nRulerWidth, m_nRulerHeight); }
    int GetRulerInterval() const { return m_nRulerInterval; }
    int GetRulerSubdivisions() const { return m_nRulerSubdivisions; }
    // The scroll positions: horizontal in x, vertical in y. Setting them moves
    // nothing else: the caller updates the trackers, the bars and the screen.
    QPointF GetScrollOffset() const { return QPointF(m_dScrollX, m_dScrollY); }
    void SetScrollOffset(QPointF offset)
    {
        m_dScrollX = offset.x();
        m_dScrollY = offset.y();
    }
    bool IsVScrollShown() const { return m_bVScrollShown; }
    bool IsHScrollShown() const { return m_bHScrollShown; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;

    // Redraws at once, as a selection change needs; asked while the view
    // paints, with the next pass.
    void RedrawNow();
    // Cursor by tracker hit code: 0 and 2 north-west/south-east, 1 and 3
    // north-east/south-west, 4 and 6 north/south, 5 and 7 west/east, 8 and 9 move.
    static Qt::CursorShape CursorForHit(int hit);

    // The window owns the page it shows from now on; null: none.
    void SetLayerManager(std::unique_ptr<CKD_LayerManager> page);
    // The window shows a page that belongs to someone else, who keeps it
    // alive until the window is shown another one; null: none.
    void ShowLayerManager(CKD_LayerManager* page);

    // The page shown; owned by m_ownedLayerManager or lent (ShowLayerManager).
    CKD_LayerManager* m_pLayerManager = nullptr;
    int m_nCurrentObject = -1;
    CKD_LayerSelection m_selection;
    RECT m_rcPage{};
    double m_dZoom = 1.0;
    double m_dScrollX = 0.0;
    double m_dScrollY = 0.0;
    double m_dRulerScale = 1.0;
    bool m_bFitToWindow = false;
    // One per layer object, same index as the object.
    std::vector<std::unique_ptr<CKD_RectTrackerBase>> m_trackers;
    COLORREF m_crBackground = 0xC0C0C0;
    bool m_bVScrollShown = false;
    bool m_bHScrollShown = false;
    bool m_bShowRulers = false;
    // Every m_nRulerSubdivisions-th tick is long and labelled.
    int m_nRulerSubdivisions = 5;
    // Page units between two ticks; also the label increment.
    int m_nRulerInterval = 100;
    COLORREF m_crRulerMarker = 0;
    QFont m_fontRuler;
    int m_nRulerWidth = 20;
    int m_nRulerHeight = 20;
    // Distance from a band's outer edge to its tick base line.
    int m_nRulerTickWidth = 15;
    int m_nRulerTickHeight = 15;
    COLORREF m_crRulerBackground = 0xE1E1E1;
    bool m_bShowGridLines = false;
    bool m_bShowGridDots = false;
    int m_nGridSubdivisions = 5;
    int m_nGridInterval = 100;
    COLORREF m_crGridLine = 0xE1E1E1;
    COLORREF m_crGridDot = 0xE1E1E1;
    // Handed to every new layer manager.
    bool m_bColorManagement = false;
    QString m_strSourceProfile;
    QString m_strTargetProfile;
    // Off while UpdateScrollBars shows or hides bars, so the resulting resize
    // does not re-zoom.
    bool m_bKeepZoomOnResize = true;

private:
    enum class Drag { None, Tracker, Pan };

    void ApplyTrackedRect(int index, int hit, const RECT& before);
    void CancelDrag();
    void UpdateHoverCursor(POINT point);
    void UpdateRulerMarks();
    void SetScrollBarsShown(bool horizontal, bool vertical);
    int ScrollPositionX() const;
    int ScrollPositionY() const;

    std::unique_ptr<CKD_LayerManager> m_ownedLayerManager;
    Drag m_drag = Drag::None;
    int m_dragIndex = -1;
    int m_dragHit = -1;
    RECT m_dragStartRect{};
    POINT m_panLast{};
    bool m_syncingBars = false;
    bool m_painting = false; // while the viewport's paint event runs
    bool m_paintedOnce = false; // the viewport has had a paint event
    bool m_cursorInside = false;
    POINT m_cursorPoint{};
    QSize m_lastViewportSize;
};
