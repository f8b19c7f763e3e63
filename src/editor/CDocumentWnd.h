#pragma once
// CDocumentWnd: the window of one open page, the widget of a QMdiSubWindow.
// It holds the page editor view and, below it, the status bar with the
// product, page size, linked-image count, zoom-slider button and zoom list.
// It knows its page by index and name only; the page's history and guide
// lines stay with the project and the view's session edits a working copy.
// It is the first station of command routing: a command is offered to the
// view first.
//
// Ownership: the view, the status bar and an open zoom slider are the
// window's; the frame (IQVXDocumentFrame) and the view's frame and settings
// outlive it. Scales are client pixels per page pixel.

#include "editor/TQVXPageViewRoles.h"
#include "platform/AppMessage.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <memory>

class CDialogThumbSizeSlider;
class CQVXDocStatusBar;
class CQVXImageWnd;
class CQVXLayerManagerList;
class IQVXDocumentFrame;
class IQVXPageViewSettings;
class IQVXViewFrame;
class QMdiSubWindow;
struct TQVXGuideLineSet;

// The value of WM_MDIACTIVATE and WM_CLOSE, as the activation notice carries them.
constexpr WPARAM kPageActivatedActivate = 546;
constexpr WPARAM kPageActivatedClose = 16;

class CDocumentWnd : public QWidget, public CAppMessageHandler {
public:
    static constexpr int kViewId = 1602;
    static constexpr int kStatusBarId = 1601;
    static constexpr int kMinWidth = 480;
    static constexpr int kMinHeight = 320;

    CDocumentWnd(IQVXDocumentFrame& frame, IQVXViewFrame& viewFrame, IQVXPageViewSettings& viewSettings,
                 const TQVXPageViewRoles& viewRoles = {}, QWidget* parent = nullptr);
    // The same window around a view made by the caller (a page view of
    // another kind); the window takes it over.
    CDocumentWnd(IQVXDocumentFrame& frame, std::unique_ptr<CQVXImageWnd> view, QWidget* parent = nullptr);
    ~CDocumentWnd() override;

    // Binds a page: the view's working copy, the display settings, the panes,
    // the zoom (fitted unless keepZoom and the view is not fitted) and the title.
    void AttachPage(CQVXLayerManagerList* history, TQVXGuideLineSet* guides, int pageIndex,
                    const QString& pageName, const QString& colorSpaceName, bool keepZoom);
    // The view's zoom (negative fits; anchor (-1, -1) keeps the client
    // centre), the previous scale kept, pane 4 rewritten.
    void SetZoom(double scale, POINT anchor);
    void UpdatePageSizePane();
    void UpdateImageCountPane();
    void LayoutChildren();
    void ToggleZoomSlider();
    // The view's routing first, then the window's own; true when handled.
    // The frame calls it before its own handlers.
    virtual bool OnCmdMsg(UINT command);

    // Activation and closing; the frame's MDI area calls OnMDIActivate
    // through the sub-window's state, OnClose runs once before the window goes.
    void OnMDIActivate(bool active);
    void OnClose();
    // Zoom messages of the status bar and the slider.
    void OnZoomText();
    void OnZoomSlider(int position);
    void OnSliderClosed();
    void OnZoomListChosen(int value);

    // Takes the sub-window's activation and its frame buttons. A free
    // sub-window keeps the tracking minimum (kMinWidth x kMinHeight); a
    // maximized one (every tab is) fits its area at any size, the view
    // shrinking while the status bar and the view's scroll bars stay.
    void AttachToSubWindow(QMdiSubWindow* window);
    QSize minimumSizeHint() const override;

    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    CQVXImageWnd* GetView() const { return m_view.get(); }
    CQVXDocStatusBar* GetStatusBar() const { return m_statusBar; }
    CDialogThumbSizeSlider* GetZoomSlider() const { return m_slider.get(); }
    bool IsSliderOpen() const { return m_nSliderOpen != 0; }
    int GetPageIndex() const { return m_nPageIndex; }
    const QString& GetPageName() const { return m_strPageName; }
    // Where the slider popup goes on the window's screen.
    QRect SliderPlacement() const;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void WriteZoomPane();
    // The children's ids, the zoom list, the icons and the layout.
    void InitWindow();
    void FillZoomList();
    // The window's (and its sub-window's, when given) minimum: the tracking
    // minimum while free, none beyond the children's needs while maximized.
    void SetFreeWindowMinimum(QMdiSubWindow* window, bool free);

    IQVXDocumentFrame& m_frame;
    int m_nPageIndex = -1;
    QString m_strPageName;
    QString m_strColorSpaceName;
    std::unique_ptr<CQVXImageWnd> m_view;  // a child widget owned here
    CQVXDocStatusBar* m_statusBar;         // child
    QPixmap m_sliderIcon;
    QPixmap m_sliderIconOpen;
    std::unique_ptr<CDialogThumbSizeSlider> m_slider;
    int m_nSliderOpen = 0;
    bool m_bClosed = false;
};
