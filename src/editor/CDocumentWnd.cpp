/*
 * Frames one page of the current book: a page view above a status bar showing zoom, page size,
 * image count and product text. Both constructors end in InitWindow, and AttachPage then gives the
 * window its page. Zoom requests from the typed text, the list and the slider meet in SetZoom,
 * while the zoom pane is left to the listener set on the view. The slider popup closes in two
 * steps, the second by a posted message. OnClose saves the work copies, trims the undo history and
 * withdraws the view from the frame.
 */
#include "editor/CDocumentWnd.h"

#include "definitions/DefinitionServices.h"
#include "editor/CQVXDocStatusBar.h"
#include "editor/EditorResources.h"
#include "editor/CQVXImageWnd.h"
#include "editor/CQVXViewCommandMenu.h"
#include "editor/DocumentWndRules.h"
#include "editor/IQVXDocumentFrame.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/LengthUnits.h"
#include "platform/AppMessageNumbers.h"
#include "ui/CDialogThumbSizeSlider.h"
#include "ui/CQVXComboBox.h"
#include "ui/ControlIds.h"
#include "ui/UiResources.h"

#include <QCloseEvent>
#include <QIcon>
#include <QMdiSubWindow>
#include <QScreen>

namespace {
constexpr UINT kSliderIcon = 836;
constexpr UINT kSliderIconOpen = 838;
constexpr const char* kProgramIcon = ":/res/icon/127.svg";
}

CDocumentWnd::CDocumentWnd(IQVXDocumentFrame& frame, IQVXViewFrame& viewFrame, IQVXPageViewSettings& viewSettings,
                           const TQVXPageViewRoles& viewRoles, QWidget* parent)
    : QWidget(parent), m_frame(frame),
      m_view(std::make_unique<CQVXImageWnd>(viewFrame, viewSettings, viewRoles, this)),
      m_statusBar(new CQVXDocStatusBar(this, frame.IsTabView(), this))
{
    InitWindow();
}

// Takes over a finished view, which must not be null; it is made a child here because it was built
// before this window existed.
CDocumentWnd::CDocumentWnd(IQVXDocumentFrame& frame, std::unique_ptr<CQVXImageWnd> view, QWidget* parent)
    : QWidget(parent), m_frame(frame), m_view(std::move(view)),
      m_statusBar(new CQVXDocStatusBar(this, frame.IsTabView(), this))
{
    m_view->setParent(this);
    InitWindow();
}

void CDocumentWnd::InitWindow()
{
    InitEditorResources();
    setWindowIcon(QIcon(QString::fromLatin1(kProgramIcon)));
    SetDlgCtrlID(m_view.get(), kViewId);
    m_view->SetZoomListener([this] { WriteZoomPane(); });
    SetDlgCtrlID(m_statusBar, kStatusBarId);
    SetFreeWindowMinimum(nullptr, true);
    FillZoomList();
    m_sliderIcon = LoadUiIcon(kSliderIcon, 24, 16);
    m_sliderIconOpen = LoadUiIcon(kSliderIconOpen, 24, 16);
    m_statusBar->SetSliderButtonIcon(m_sliderIcon);
    LayoutChildren();
}

CDocumentWnd::~CDocumentWnd()
{
    // The slider and the view are children of this window but owned by smart pointers, so they are
    // deleted here, before QWidget deletes its remaining children. The listener captures this
    // window and is cleared so that the dying view cannot call into it.
    m_slider.reset();
    // The view goes before the status bar and the window it lives in.
    m_view->SetZoomListener(nullptr);
    m_view.reset();
}

void CDocumentWnd::FillZoomList()
{
    // Items are appended without clearing, so a second call would list the zooms twice.
    const TQVXDocumentDisplay display = m_frame.GetDisplaySettings();
    for (const TQVXZoomListItem& item : ZoomListItems(display.zoomValues, display.zoomLabels))
        m_statusBar->ZoomList()->addItem(item.label, item.value);
}

void CDocumentWnd::AttachPage(CQVXLayerManagerList* history, TQVXGuideLineSet* guides, int pageIndex,
                              const QString& pageName, const QString& colorSpaceName, bool keepZoom)
{
    m_view->Session().AttachPage(history, guides, pageIndex, !keepZoom);
    m_nPageIndex = pageIndex;
    m_strPageName = pageName;
    const TQVXDocumentDisplay display = m_frame.GetDisplaySettings();
    // The ruler unit must be set before UpdatePageSizePane, which writes the page size in that
    // unit.
    m_view->SetRulerUnit(display.rulerUnit, display.showRuler);
    UpdatePageSizePane();
    UpdateImageCountPane();
    m_view->Display().showGuideLines = display.showGuideLines;
    m_view->Display().absorbGuides = display.absorbGuides;
    m_view->Display().showTrimmed = !display.showBleed;
    // A fitted view gets -1.0 again instead of its current scale, which was worked out for the
    // page shown before. Otherwise the same scale is applied anew, which also makes it the
    // previous zoom.
    if (!keepZoom || m_view->IsFitToWindow())
        SetZoom(-1.0, POINT{-1, -1});
    else
        SetZoom(m_view->GetZoom(), POINT{-1, -1});
    setWindowTitle(pageName);
    if (parentWidget())
        parentWidget()->setWindowTitle(pageName);
    m_strColorSpaceName = ResolveDefinitionText(colorSpaceName);
    if (IQVXDocumentBook* book = m_frame.GetCurrentBook()) {
        // The list is brought to exactly four names so that the colour space is always the fifth
        // part. With only "A" and "B" the two empty names leave extra spaces before it. Without a
        // book the pane keeps its text.
        QStringList names = book->GetProductNames();
        while (names.size() < 4)
            names.append(QString());
        names = names.mid(0, 4);
        names.append(m_strColorSpaceName);
        m_statusBar->SetPaneText(CQVXDocStatusBar::PANE_PRODUCT, names.join(QLatin1Char(' ')));
    }
    UpdatePageSizePane();
    UpdateImageCountPane();
}

void CDocumentWnd::SetZoom(double scale, POINT anchor)
{
    m_view->Display().prevZoom = m_view->GetZoom();
    m_view->SetZoom(scale, anchor);
}

void CDocumentWnd::WriteZoomPane()
{
    m_statusBar->SetPaneText(CQVXDocStatusBar::PANE_ZOOM, ZoomPaneText(m_view->GetZoom()));
}

void CDocumentWnd::UpdatePageSizePane()
{
    // The text stays empty without a working page, so the pane does not go on showing an earlier
    // size.
    QString text;
    if (const CQVXLayerManager* page = m_view->GetWorkingPage()) {
        const int dpi = page->GetPageDpi();
        const double width = ConvertToInternalLength(page->GetUnit(), page->GetPageWidth(), dpi);
        const double height = ConvertToInternalLength(page->GetUnit(), page->GetPageHeight(), dpi);
        text = PageSizePaneText(width, height, m_view->GetRulerUnit(), dpi);
    }
    m_statusBar->SetPaneText(CQVXDocStatusBar::PANE_PAGESIZE, text);
}

void CDocumentWnd::UpdateImageCountPane()
{
    const IQVXDocumentBook* book = m_frame.GetCurrentBook();
    m_statusBar->SetPaneText(CQVXDocStatusBar::PANE_IMAGECOUNT, ImageCountPaneText(book ? book->CountLinkedImages() : 0));
}

// The status bar keeps its full height and the view takes the rest. At height 500 with a bar of 22
// the view gets 478; at height 10 the bar starts at -12 and the view gets 0.
void CDocumentWnd::LayoutChildren()
{
    const int barHeight = m_statusBar->sizeHint().height();
    m_statusBar->setGeometry(0, height() - barHeight, width(), barHeight);
    m_view->setGeometry(0, 0, width(), std::max(0, height() - barHeight));
    WriteZoomPane();
}

QRect CDocumentWnd::SliderPlacement() const
{
    const QRect pane = m_statusBar->SliderPaneRect();
    const QRect button(m_statusBar->mapToGlobal(pane.topLeft()), pane.size());
    const QScreen* screen = this->screen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
    return CDialogThumbSizeSlider::Placement(button, available, CDialogThumbSizeSlider::MODE_ZOOM);
}

void CDocumentWnd::ToggleZoomSlider()
{
    if (m_slider) {
        // Its closing arrives later as WM_QVX_SLIDERCLOSED; until then the
        // popup still exists, so the click that closed it cannot reopen it.
        m_slider->close();
        return;
    }
    m_slider = std::make_unique<CDialogThumbSizeSlider>(this, ZoomSliderPositionForScale(m_view->GetZoom()),
                                                        CDialogThumbSizeSlider::MODE_ZOOM, this);
    m_slider->OnInitDialog();
    m_slider->setGeometry(SliderPlacement());
    m_slider->show();
    m_nSliderOpen = 1;
    m_statusBar->SetSliderButtonIcon(m_sliderIconOpen);
    LayoutChildren();
}

void CDocumentWnd::OnZoomText()
{
    SetZoom(ZoomScaleFromText(m_statusBar->ZoomList()->currentText()), POINT{-1, -1});
}

void CDocumentWnd::OnZoomSlider(int position)
{
    if (const auto scale = ZoomScaleFromSliderPosition(position))
        SetZoom(*scale, POINT{-1, -1});
}

void CDocumentWnd::OnSliderClosed()
{
    // A message that comes when no popup is left is ignored. Deleting the popup waits for this
    // message, so it is not destroyed inside its own close.
    if (!m_slider)
        return;
    m_nSliderOpen = 0;
    m_statusBar->SetSliderButtonIcon(m_sliderIcon);
    LayoutChildren();
    m_slider.reset();
}

void CDocumentWnd::OnZoomListChosen(int value)
{
    SetZoom(ZoomScaleForListValue(value), POINT{-1, -1});
}

bool CDocumentWnd::OnCmdMsg(UINT command)
{
    return m_view->Menu().OnCmdMsg(command);
}

void CDocumentWnd::OnMDIActivate(bool active)
{
    if (active) {
        m_frame.SendPageActivated(kPageActivatedActivate, m_nPageIndex);
        m_frame.SetActivePageView(m_view.get());
    } else if (m_frame.GetActivePageView() == m_view.get()) {
        // The frame's view is cleared only while it is still this one: if the next window was
        // activated first, its view is already registered and must stay.
        m_frame.SetActivePageView(nullptr);
    }
    m_view->Session().SelectLayerObject(-1, false);
}

void CDocumentWnd::OnClose()
{
    // A second close event must not save again or report the page closed twice.
    if (m_bClosed)
        return;
    m_bClosed = true;
    if (IQVXDocumentBook* book = m_frame.GetCurrentBook()) {
        // Both saves run before either result is tested, so a failed page save does not keep the
        // materials from being saved.
        const bool pageSaved = book->SavePageWorkCopy(m_nPageIndex);
        const bool materialsSaved = book->SaveMaterialsWorkCopy();
        if (!pageSaved || !materialsSaved)
            m_frame.OnWorkCopySaveFailed(m_nPageIndex);
        CQVXLayerManagerList* history = m_view->Session().GetHistory();
        if (m_nPageIndex >= 0 && m_nPageIndex < book->GetPageCount() && history) {
            // The undo history of a page ends with its window.
            if (std::unique_ptr<CKD_LayerManager> current = history->GetCurrent(false)) {
                // The current state is held by its own pointer, so it outlives RemoveAll and goes
                // back as the single entry. Without a current state the history is left as it is.
                history->RemoveAll();
                history->Push(*current);
            }
        }
    }
    m_frame.SendPageActivated(kPageActivatedClose, m_nPageIndex);
    if (m_frame.GetActivePageView() == m_view.get())
        m_frame.SetActivePageView(nullptr);
    if (m_slider)
        m_slider->close();
    m_view->OnDestroy();
}

// Call it once per window: each call adds another connection, and an activation would then be
// handled more than once.
void CDocumentWnd::AttachToSubWindow(QMdiSubWindow* window)
{
    if (!window)
        return;
    // No Maximize or Minimize in the window's menu and frame.
    window->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint);
    // The signal below reports changes only, so the state the window has now is applied here.
    SetFreeWindowMinimum(window, !window->isMaximized());
    window->setWindowTitle(m_strPageName);
    window->setWindowIcon(windowIcon());
    connect(window, &QMdiSubWindow::windowStateChanged, this,
            [this, window](Qt::WindowStates before, Qt::WindowStates now) {
                if (before.testFlag(Qt::WindowMaximized) != now.testFlag(Qt::WindowMaximized))
                    SetFreeWindowMinimum(window, !now.testFlag(Qt::WindowMaximized));
                // The signal also comes for changes such as maximizing, so activation is handled
                // only when the active flag itself flips.
                const bool wasActive = before.testFlag(Qt::WindowActive);
                const bool isActive = now.testFlag(Qt::WindowActive);
                if (wasActive != isActive)
                    OnMDIActivate(isActive);
            });
}

void CDocumentWnd::SetFreeWindowMinimum(QMdiSubWindow* window, bool free)
{
    // A maximized window gets no minimum, so that it can follow a viewport smaller than the free
    // minimum.
    const QSize least = free ? QSize(kMinWidth, kMinHeight) : QSize(0, 0);
    setMinimumSize(least);
    if (!window)
        return;
    window->setMinimumSize(least);
    // The area sized its maximized window before the minimum went; it fits
    // the window to its viewport again.
    if (!free && window->parentWidget() && window->size() != window->parentWidget()->size())
        window->resize(window->parentWidget()->size().expandedTo(window->minimumSizeHint()));
}

QSize CDocumentWnd::minimumSizeHint() const
{
    // The view gives up its room first: what stays is its scroll bars and
    // the whole status bar.
    const QSize view = m_view->minimumSizeHint().expandedTo(QSize(0, 0));
    // A widget without a hint reports -1 by -1; raising that to 0 keeps a pixel from being taken
    // off the bar's height.
    return QSize(view.width(), view.height() + m_statusBar->sizeHint().height());
}

LRESULT CDocumentWnd::OnAppMessage(UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_QVX_DOCZOOMTEXT: OnZoomText(); break;
    case WM_QVX_DOCZOOMSLIDER: OnZoomSlider(int(wParam)); break;
    case WM_QVX_SLIDERCLOSED: OnSliderClosed(); break;
    default: break;
    }
    return 0;
}

bool CDocumentWnd::event(QEvent* event)
{
    if (HandleAppMessageEvent(event, this))
        return true;
    return QWidget::event(event);
}

void CDocumentWnd::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutChildren();
}

void CDocumentWnd::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window laid out while hidden hands its view the size only now, and
    // a fitted page takes its zoom from that size.
    WriteZoomPane();
}

void CDocumentWnd::closeEvent(QCloseEvent* event)
{
    // Nothing here can stop the close: a failed save is reported to the frame and the window still
    // goes.
    OnClose();
    QWidget::closeEvent(event);
}
