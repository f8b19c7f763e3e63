#pragma once
// CQVXImageWnd: the window in which one page of the open book is shown and
// edited. Its session (CQVXPageSession) does the editing: binding the page,
// the commit cycle, the selection rules and the operations on the working
// copy. The view shows the working copy and the selection the session owns
// (IQVXPageCanvas), answers where they lie on it (IQVXPageMapping), makes
// the trackers and keeps painting, scrolling, zoom and the guide lines. Its
// input with the frame's tools, the drags and the pans are its tool input's
// (CQVXToolInput), which the view's mouse, key, wheel, focus and grab events
// drive.
//
// Ownership: the working guide-line set belongs to the view; the working
// copy and the selection are the session's; the history, the project's
// guide-line set and the white base belong to neither.
// No object pointer of the working copy is kept across a commit or reload.
//
// Units: the working copy is always in the internal unit (thousandths of a
// millimetre). A client point c maps to the page point (c - origin) / z, with
// the page origin the top-left of m_rcPage and z the working copy's zoom.
//
// The class is split into files by theme (CQVXImageWnd_<Theme>.cpp):
// canvas, hit tests, trackers, painting, zoom, guide lines and ruler units,
// rulers (drawn by CQVXRulerPainter) and smart guides. The clipboard adds its
// own files.
// Effects, placing, layouts, materials and drops are operation classes on the
// session that the view owns (SQVXPageOperations). The command routing, the
// context menu and the tooltips are CQVXViewCommandMenu's, the drop target's
// callbacks CQVXViewDropTarget's; the view owns both.

#include "editor/CQVXPageSession.h"
#include "editor/IQVXPageCanvas.h"
#include "editor/IQVXPageMapping.h"
#include "editor/IQVXTrackerView.h"
#include "editor/IQVXOperationView.h"
#include "editor/IQVXPageCommands.h"
#include "editor/QVXDragStates.h"
#include "editor/TQVXPageViewRoles.h"
#include "editor/SQVXPageOperations.h"
#include "editor/TQVXPageViewDisplay.h"
#include "model/TQVXPageDrawOptions.h"
#include "model/TQVXGuideLineSet.h"
#include "model/TQVXLayerObjWithIndex.h"
#include "shared/CKD_PointW.h"
#include "shared/CKD_RectW.h"
#include "shared/widgets/CKD_LayerImageWndOrg.h"

#include <QImage>

#include <functional>
#include <memory>
#include <vector>

class CMenuExtention;
class CQVXGroupObject;
class CQVXRectTracker;
class CQVXRulerPainter;
class CQVXRectTrackerBase;
class CQVXToolInput;
class CQVXViewCommandMenu;
class CQVXViewDragCanvas;
class CQVXViewDropTarget;
class CQVXViewTrackerHost;
class CQVX_LayerObject_Box;
class CQVXLayerManager;
class CQVXLayerManagerList;
class IQVXPageViewSettings;
class IQVXViewFrame;
class QPen;
class QTimer;
struct CPageWhiteBase;
struct SQVXFieldUnit;
struct TQVXSelChangeInfo;

// Tracker style values of the page's objects and groups.
enum EQVXTrackerStyle : UINT {
    QVXTRACKER_LINE = 17,
    QVXTRACKER_BOX = 81,
    QVXTRACKER_TEXT = 337,
    QVXTRACKER_FIXED = 128,
};

// The tracker style of an object: its kind's value, with the fixed bit when it
// is locked (description objects counted), grouped, or a box whose template
// box is not movable.
UINT QVXTrackerStyleOf(const CKD_LayerObjBase& object, bool grouped);

class CQVXImageWnd : public CKD_LayerImageWndOrg,
                     public IQVXPageCanvas,
                     public IQVXPageMapping,
                     public IQVXOperationView {
public:
    // The frame, the settings and the roles outlive the view (not owned).
    CQVXImageWnd(IQVXViewFrame& frame, IQVXPageViewSettings& settings, const TQVXPageViewRoles& roles = {},
                 QWidget* parent = nullptr);
    ~CQVXImageWnd() override;

    // The editing of the page the view shows: binding, commits, selection
    // and the operations on the working copy.
    CQVXPageSession& Session() { return m_session; }
    const CQVXPageSession& Session() const { return m_session; }

    // ----- The session's canvas and mapping (CQVXImageWnd_Canvas.cpp)

    void ShowWorkingCopy(CQVXLayerManager* page) override;
    void CancelDragsForReload() override;
    void OnWorkingCopyReloaded() override;
    void OnPageAttached(TQVXGuideLineSet* guides, bool resetUnit) override;
    void Redraw(bool now) override;
    const CKD_RectTrackerBase* Tracker(int index) const override;
    CKD_PointW ClientToPage(double x, double y) const override;
    void ShowSelection(const CKD_LayerSelection& selection, int current, EQVXSelectionShown how) override;
    // The base's selection calls write the session's selection.
    void SelectObject(int index, bool add) override;
    void SetSelection(const CKD_LayerSelection* selection, bool add) override;
    void DeselectObject(int index) override;

    // Restarts the single-shot timer that commits mouse-wheel image scaling.
    void RestartWheelTimer();
    bool IsWheelTimerActive() const;
    // The wheel timer's handler: one commit for a series of wheel steps.
    void OnWheelTimer();
    // The window closes: the timer stops and the working copy is emptied.
    void OnDestroy();

    // ----- Hit tests (CQVXImageWnd_HitTest.cpp) ---------------------------

    // The topmost object whose outline holds the point, for tooltips; -1 none.
    int FindObjectIndexAtPoint(POINT pt) const;

    // ----- Trackers (CQVXImageWnd_Trackers.cpp) ---------------------------

    void CreateTrackers() override;
    // A rect tracker that reports its drags to OnRectTrackerChange.
    std::unique_ptr<CQVXRectTracker> InstallChangeCallback();
    void UpdateTrackerRects() override;
    // Sets the pens of the trackers as the painting does and draws the
    // selection's trackers on the painter when one is given; returns the
    // indices drawn, in drawing order (a group's tracker once per member).
    std::vector<int> PrepareSelectionTrackers(QPainter* painter = nullptr);

    // ----- Painting (CQVXImageWnd_Paint.cpp) ------------------------------

    // Composes the whole view into one image and copies it onto the painter.
    void DrawView(QPainter* painter) override;
    void DrawWhiteBase(QPainter* painter);
    // The rubber band and the ruler cursor marks, kept as overlay state and
    // drawn with XOR over the last composed image.
    void DrawDragFeedback(POINT mouse);
    // The view as the screen shows it: the last composed image with the overlay.
    QImage GrabView();

    // ----- Guide lines and ruler units (CQVXImageWnd_Guides.cpp) -----------
    // Their commands are CQVXGuideCommands.

    // Makes the unit the view's ruler unit (1 mm, 2 inch, 3 pixel, 5 percent;
    // 0 and 4 only store the unit and the screen scale) and sets the rulers.
    void SetRulerUnit(int unit, bool showRuler);
    int GetRulerUnit() const override { return m_nRulerUnit; }
    // Replaces the page's guide lines by those of the set (its origin and unit
    // are not taken): percent positions become lengths, and with
    // addWhiteBaseOrigin the white base's origin is added. Unless noCommit the
    // page with its new lines becomes a quiet state of the history and the
    // frame learns the book changed. Null does nothing.
    void SetGuideLines(const TQVXGuideLineSet* guides, bool noCommit, bool addWhiteBaseOrigin);
    // The project's set (not owned by the view); null while unbound.
    TQVXGuideLineSet* GetGuideLines() const { return m_pGuideLines; }
    virtual void DrawGuideLines(QPainter* painter);
    // The project's set becomes a quiet state of the page; the book changed.
    void CommitGuideLines();

    // ----- Rulers (CQVXImageWnd_Rulers.cpp) --------------------------------

    void DrawRulers(QPainter* painter, bool noTicks) override;
    QString FormatRulerLabel(int value) const override;
    // The rulers as the view shows them now.
    CQVXRulerPainter RulerPainter() const;

    // ----- Zoom (CQVXImageWnd_Zoom.cpp) -----------------------------------

    void SetZoom(double zoom, POINT anchor) override;
    // Called after every change of the zoom, whoever made it (the zoom list,
    // the zoom tools, the hand tool's wheel, a fitted page resized), so that
    // the page window's zoom list shows it.
    void SetZoomListener(std::function<void()> listener) { m_zoomListener = std::move(listener); }
    // The part of the page under the client area, in page units.
    CKD_RectW GetVisiblePageRect(bool withScrollBars) const;

    // ----- The working copy and what drawing it takes from the view -------

    // The view's working copy of its page (not owned).
    CQVXLayerManager* GetWorkingPage() const;
    // Trackers: the objects' (index = object index), then the groups' (index =
    // object count + group index). False when there is no tracker there; else
    // its style value.
    bool GetTrackerStyle(int index, int* style) const;
    // The selection, the group trackers' styles, the visible part of the page
    // and whether an image is being trimmed, for drawing the working copy in
    // this view.
    TQVXPageDrawOptions MakeDrawOptions() const;
    // Turns the group, members and nested groups, about the centre of its
    // rectangle; the rectangle itself stays. Nothing for an unknown group.
    void SetGroupAngle(int groupIndex, double degrees) override;
    // The unturned top-left corner that puts the turned top-left corner of a
    // rectangle of rect's size at (in.x, rect.top), or (rect.left, in.y) byY.
    static CKD_PointW GetTopLeftForTurnedCorner(CKD_PointW in, const CKD_RectW& rect, double degrees, bool byY);
    // The image box that shows the drop mark of a dragged box, -1 when none.
    int GetDropMarkIndex() const { return m_nDropTargetObject; }
    void SetDropMark(int index) { m_nDropTargetObject = index; }
    // Texts and groups keep their aspect by the height rather than the width.
    bool IsScaleByHeight() const { return m_bScaleByHeight; }

    // ----- What the drags ask of the view (CQVXImageWnd_Track.cpp) -----------
    // The drags are the tool input's (Tools().Drags()).

    // What the trackers ask of the view while they run.
    IQVXTrackerView& TrackerHost();
    // The frame a tracker drew shows in place of the client area; a null
    // image ends that.
    void SetTrackerFrame(const QImage& frame);
    // The pointer's last client point.
    POINT GetCursorPoint() const { return m_ptCursor; }
    // A line's live end points (client coordinates) on the property toolbar.
    void ShowLineValues(const QPointF& start, const QPointF& end);
    // The property toolbar's live values of a dragged rectangle (page units).
    void ShowRectValues(const CKD_RectW& rect, double objectAngle, double dragAngle, int hit) override;
    // The property toolbar's values of the current object as the working copy
    // holds it (after a cancelled drag put it back).
    void ShowSelectionValues();
    // Counts the working copies: an edit that outlives a reload is dropped.
    int GetWorkingCopyGeneration() const { return m_nWorkingCopyGeneration; }

    // ----- What the session's object operations ask of the widget ------------

    void OpenEffectDialog(int page) override;
    // Linked images whose files changed show them as they are now.
    void RefreshLinkedImages(const QString& folder);

public:

    // ----- State read by the page window and the tools ----------------------

    const TQVXGuideLineSet* GetWorkingGuideLines() const { return m_pGuideLinesWork.get(); }
    int GetDragState() const { return m_nDragState; }
    void SetDragState(int state) { m_nDragState = state; }
    // Flags that take effect at the next paint or drag.
    TQVXPageViewDisplay& Display() { return m_display; }
    const TQVXPageViewDisplay& Display() const { return m_display; }
    RECT GetPageRect() const { return m_rcPage; }
    double GetRulerScale() const { return m_dRulerScale; }
    // Client point from page point, at the working copy's zoom.
    CKD_PointW PageToClient(double x, double y) const override;
    CKD_PointW PageOrigin() const override;
    // The next paint composes the page again.
    void InvalidateComposition();
    // The next paint draws only the drags' feedback over the composed page.
    void UpdateDragFeedback();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The base's own tracker drag and pan are not the page view's: the
    // editing tools take the mouse.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;

    // The working copy as the program's page; null while unbound.
    CQVXLayerManager* Page() const;

    // Painting steps. The page area is the page, or its finished part while
    // the view shows it trimmed; it is painted white and the rest of the
    // client area in the background colour.
    RECT PageArea() const;
    void DrawPageArea(QPainter& painter, const RECT& client);
    void DrawMarks(QPainter& painter);
    void DrawOverlay(QPainter& painter) const;
    void DrawXorLine(QPainter& painter, POINT from, POINT to, const QPen& pen) const;
    // The smart guides of a shape being drawn with a shape tool.
    void DrawNewShapeSmartGuides(QPainter& painter);

    IQVXViewFrame& m_frame;
    IQVXPageViewSettings& m_settings;
    CQVXPageSession m_session;

    POINT m_ptRulerMark{-1, -1};
    COLORREF m_crRulerMark = 0xFFFF00;
    int m_nDragState = QVXDRAG_NONE;
    int m_nDropTargetObject = -1;
    TQVXGuideLineSet* m_pGuideLines = nullptr;  // owned by the project
    std::unique_ptr<TQVXGuideLineSet> m_pGuideLinesWork;
    int m_nRulerUnit = 0;
    bool m_bScaleByHeight = false;
    TQVXPageViewDisplay m_display;
    QTimer* m_wheelTimer = nullptr;  // child of the view
    // The cursor in client pixels, for the marks that follow it.
    POINT m_ptCursor{-1, -1};
    std::function<void()> m_zoomListener;

private:
    // The last composed view; a feedback-only repaint copies it and draws the
    // overlay, so that a mouse move does not draw the page again.
    QImage m_imgComposed;
    bool m_bComposeNeeded = true;
    bool m_bFeedbackOnly = false;

    QImage m_imgTrackerFrame;
    CMenuExtention* m_pPropertyToolbar = nullptr;  // from the roles, owned by the frame
    // Counts the working copies: an edit that outlives a reload is dropped.
    int m_nWorkingCopyGeneration = 0;

    // ----- Page operations and the drop target -------------------------------
    // Effects, placing, layouts, materials and drops are operation classes on
    // the session (SQVXPageOperations), built and owned by the view; the
    // drop target's callbacks are CQVXViewDropTarget's, the drop mark is the
    // view's.
public:
    SQVXPageOperations& Operations() { return m_operations; }
    const SQVXPageOperations& Operations() const { return m_operations; }
    CQVXViewDropTarget& DropTarget() { return *m_dropTarget; }

    // IQVXPageCanvas: the widget's own state
    void RepaintPage(bool now) override;
    void TakeFocus() override;
    bool CommitPendingWheelScaling() override;
    void ClearHoverMark() override;

protected:
    SQVXPageOperations m_operations;
    std::unique_ptr<CQVXViewDropTarget> m_dropTarget;

    // ----- Command routing, context menu and tooltips ------------------------
    // CQVXViewCommandMenu routes commands to the page's command groups, builds
    // and shows the context menu and the tooltips; the view's events call it.
public:
    CQVXViewCommandMenu& Menu() { return *m_menu; }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

    std::unique_ptr<CQVXViewCommandMenu> m_menu;

    // ----- Tool input -----------------------------------------------------------
    // The mouse, keys and wheel with the frame's tools, the drags and pans are
    // the tool input's (CQVXToolInput); the view's events hand them over.
public:
    CQVXToolInput& Tools() { return *m_tools; }
    const CQVXToolInput& Tools() const { return *m_tools; }

protected:
    void wheelEvent(QWheelEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

    // The drags' view of the widget, and the tool input (built in the
    // constructor).
    std::unique_ptr<CQVXViewTrackerHost> m_trackerHost;
    std::unique_ptr<CQVXViewDragCanvas> m_dragCanvas;
    std::unique_ptr<CQVXToolInput> m_tools;
    class IQVXInputHost* m_pInputHost = nullptr;  // from the roles, not owned
};
