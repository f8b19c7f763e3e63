/*
 * Lets the user pick a box layout for one area of a book page and has the host lay it there.
 * Opening builds the bar and the list, loads the folder's layouts, shows those that fit the area
 * and then posts a message to itself that narrows them by the bar's options and the area's photos.
 * Later bar actions, list clicks, the end of a drag and close requests arrive as application
 * messages and are dispatched in one place. The list holds plain pointers into the loaded layouts,
 * so it must be emptied before the layouts are reloaded or freed. Closing hides the window and
 * leaves the object alive.
 */
#include "autolayout/CQVXAutoLayoutBoxDlg.h"

#include "autolayout/AutoLayoutBoxMessages.h"
#include "autolayout/CAutoLayoutBoxDlgBar.h"
#include "autolayout/IAutoLayoutBoxHost.h"
#include "definitions/DefinitionServices.h"
#include "foundation/ProgramMessages.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayoutBox.h"
#include "model/CQVXLayoutBoxArray.h"
#include "model/CQVX_LayerObject_Box.h"
#include "panes/CQVXAutoBoxThumbnailWnd.h"
#include "panes/IBoxLibrary.h"
#include "project/CProject.h"
#include "shared/CKD_RectW.h"
#include "ui/UiResources.h"
#include "ui/UiServices.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>

#include <cmath>

// Q_INIT_RESOURCE has to be expanded outside any namespace, which is why this function stands at
// global scope and not in the anonymous namespace below. The function-local static makes repeated
// calls harmless, so each opening can call it.
void RegisterBoxChoiceResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(AutolayoutBoxChoice);
        Q_INIT_RESOURCE(PanesMaterialResources);
        return true;
    }();
    (void)registered;
}

namespace {

constexpr UINT kYesNoCancel = 0x3;
constexpr UINT kTailIcon = 892;

} // namespace

// ----- The dialog ------------------------------------------------------------

CQVXAutoLayoutBoxDlg::CQVXAutoLayoutBoxDlg(QWidget* parent)
    : CQVXDialog(parent, Qt::Tool | Qt::FramelessWindowHint), m_layouts(std::make_unique<CQVXLayoutBoxArray>())
{
    // The red background of the balloon is not painted: only the bar, the
    // list, the frame and the tail show.
    setAttribute(Qt::WA_TranslucentBackground);
}

// The list is a child widget, which the base class would delete only after the members, and with
// them m_layouts, are gone. Emptying and deleting it in the body keeps it from outliving the
// layouts it points to.
CQVXAutoLayoutBoxDlg::~CQVXAutoLayoutBoxDlg()
{
    // The list points into the layouts; it goes first.
    if (m_list)
        m_list->SetBoxes({}, false);
    delete m_list;
    m_list = nullptr;
}

// A negative answer from the bar counts as area 0, so callers need to check the index only against
// the upper end of boxAreas.
int CQVXAutoLayoutBoxDlg::GetArea() const
{
    return m_bar ? std::max(0, m_bar->GetArea()) : 0;
}

const CQVXLayerManager* CQVXAutoLayoutBoxDlg::CurrentPage() const
{
    const CProject* book = m_host ? m_host->GetBoxChoiceBook() : nullptr;
    return book ? book->GetCurrentState(m_pageIndex) : nullptr;
}

// The definition held by the page's current state wins over the book's definition for the same
// page index; the book is asked only when the state has none.
const CPageWhiteBase* CQVXAutoLayoutBoxDlg::GetWhiteBase() const
{
    if (const CQVXLayerManager* page = CurrentPage(); page && page->GetPageSpec())
        return page->GetPageSpec();
    const CProject* book = m_host ? m_host->GetBoxChoiceBook() : nullptr;
    return book ? book->bookSpec.GetPageWhiteBase(m_pageIndex) : nullptr;
}

bool CQVXAutoLayoutBoxDlg::IsPhotoAware() const
{
    return m_library ? m_library->GetBoxState().selectByOptions : TQVXBoxState().selectByOptions;
}

int CQVXAutoLayoutBoxDlg::AskKeepChanges()
{
    return m_ui ? m_ui->ShowMessageOver(this, kMsgAutoLayoutKeepChangesAutomaticLayout, kYesNoCancel) : IDNO;
}

// The host, page and white base are checked before any widget is made. The order after that
// matters: the bar must know its folder and areas before the layouts are loaded and tested for
// fit, and the list must exist before it is filled.
bool CQVXAutoLayoutBoxDlg::Open()
{
    const CPageWhiteBase* whiteBase = GetWhiteBase();
    if (!m_host || !CurrentPage() || !whiteBase)
        return false;
    RegisterBoxChoiceResources();
    setGeometry(m_rect.left, m_rect.top, m_rect.right - m_rect.left, m_rect.bottom - m_rect.top);

    m_bar = new CAutoLayoutBoxDlgBar(this);
    m_bar->SetFolder(m_folder);
    m_bar->SetPhotoAware(IsPhotoAware());
    QStringList areas;
    // A missing area still adds an empty name, so that the position in the bar stays equal to the
    // index in boxAreas.
    for (const auto& area : whiteBase->boxAreas)
        areas.append(area ? ResolveDefinitionText(area->name) : QString());
    m_bar->SetPageAreas(areas);
    m_bar->SetBoxNumber(m_host->GetMaxBoxCount());
    if (!m_bar->Create(this, CAutoLayoutBoxDlgBar::IDD))
        return false;
    m_bar->setGeometry(0, 0, width(), kBarHeight);
    CreateBoxList();
    m_tailIcon = LoadUiIcon(kTailIcon, 20, 10);

    m_layouts->LoadFolder(m_bar->GetFolder(), nullptr);
    FillList(FittingLayouts(), true);
    m_bar->SetToggles(m_options[0], m_options[1], m_options[2]);
    m_open = true;
    show();
    activateWindow();
    setFocus();
    // Posted and not called, so the window first appears with every fitting layout and the
    // filtered list is built once control is back in the event loop. The toggle action falls to
    // the default case of OnBarAction, which calls BuildFilteredList.
    PostAppMessage(this, WM_QVX_BOXBARACTION, BOXBAR_TOGGLEA);
    return true;
}

void CQVXAutoLayoutBoxDlg::CreateBoxList()
{
    if (m_list) {
        m_list->SetBoxes({}, false);
        delete m_list;
    }
    m_list = new CQVXAutoBoxThumbnailWnd(this);
    // The drag carries the chosen area; the choice must not close under the
    // drop when the page's window takes the activation.
    m_list->m_comboSelection = [this] { return GetArea(); };
    // The flag is set for the whole drag so that losing activation does not close the choice. The
    // end is posted, so OnDropDone runs after the drag code has returned.
    m_list->m_dragRunning = [this](bool running) {
        if (running)
            m_boxDropped = true;
        else
            PostAppMessage(this, WM_QVX_BOXDROPDONE);
    };
    m_list->setGeometry(rect());
    m_list->InitializeList();
    m_list->SetCellScale(1.0);
    const QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // pointSize() is -1 for a font given in pixels, so 9 stands in. The caption gets ten times the
    // size less 10: 9 points are passed as 80.
    const int points = font.pointSize() > 0 ? font.pointSize() : 9;
    m_list->SetCaptionFont(points * 10 - 10, font.family());
    m_list->show();
    // Called with null to place the bar and the new list by the same rule as a real resize; the
    // base class is skipped in that case.
    resizeEvent(nullptr);
}

std::vector<const CQVXLayoutBox*> CQVXAutoLayoutBoxDlg::FittingLayouts() const
{
    std::vector<const CQVXLayoutBox*> fitting;
    const CPageWhiteBase* whiteBase = GetWhiteBase();
    if (!whiteBase)
        return fitting;
    const int area = GetArea();
    for (const auto& layout : m_layouts->Layouts())
        if (layout && LayoutFitsArea(*whiteBase, *layout, area))
            fitting.push_back(layout.get());
    return fitting;
}

// The old entries are dropped before the white base changes, so no cell pairs an earlier layout
// with the new page definition. The hint argument is handed to the list, whose hint click comes
// back as THUMBACTIVATE_HINT.
void CQVXAutoLayoutBoxDlg::FillList(const std::vector<const CQVXLayoutBox*>& layouts, bool hint)
{
    if (!m_list)
        return;
    m_list->SetBoxes({}, false);
    m_list->SetWhiteBase(GetWhiteBase());
    m_list->SetBoxes(layouts, hint);
    m_list->viewport()->update();
}

std::vector<TBoxShapeSample> CQVXAutoLayoutBoxDlg::CollectAreaPhotos(bool photosOnly) const
{
    std::vector<TBoxShapeSample> photos;
    const CQVXLayerManager* page = CurrentPage();
    const CPageWhiteBase* whiteBase = GetWhiteBase();
    const int area = GetArea();
    if (!page || !whiteBase || area >= int(whiteBase->boxAreas.size()) || !whiteBase->boxAreas[size_t(area)])
        return photos;
    // The bounds are converted to the page's unit because the box rectangles compared with them
    // below are stored in that unit.
    const CKD_RectW bounds = AreaBoundsInPageUnits(*whiteBase->boxAreas[size_t(area)], page->GetUnit(), whiteBase->dpi);
    for (int i = 0; i < page->GetObjectCount(); ++i) {
        const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(page->GetObjectAt(i));
        if (!box || box->typeCode != LAYEROBJ_PICTURE || box->illustration)
            continue;
        if (photosOnly && !box->hasImage)
            continue;
        // A box belongs to the area when its centre lies inside or on the edge. A box from 80 to
        // 140 has its centre at 110, so it counts for an area ending at 120 although it reaches
        // past it.
        const double cx = (box->rect.left + box->rect.right) / 2.0;
        const double cy = (box->rect.top + box->rect.bottom) / 2.0;
        if (cx < bounds.left || cx > bounds.right || cy < bounds.top || cy > bounds.bottom)
            continue;
        TBoxShapeSample sample;
        sample.width = int(std::lround(std::abs(box->rect.right - box->rect.left)));
        sample.height = int(std::lround(std::abs(box->rect.bottom - box->rect.top)));
        sample.angle = box->angle;
        photos.push_back(sample);
    }
    return photos;
}

// The total counts the layouts that fit the area and the shown count those left by the filter. The
// hint is asked for whenever something fits, even if the filter removed all of it, so the user can
// still get back to the unfiltered list.
void CQVXAutoLayoutBoxDlg::BuildFilteredList()
{
    const std::vector<const CQVXLayoutBox*> candidates = FittingLayouts();
    m_totalCount = int(candidates.size());
    const CPageWhiteBase* whiteBase = GetWhiteBase();
    // Width by height of the page; without a definition or a positive height the page is taken as
    // square.
    const double ratio = whiteBase && whiteBase->pageHeight > 0.0 ? whiteBase->pageWidth / whiteBase->pageHeight : 1.0;
    TAutoBoxFilter filter;
    filter.photoAware = m_bar ? m_bar->IsPhotoAware() : IsPhotoAware();
    if (m_bar) {
        filter.photosOnly = m_bar->GetToggles().a;
        filter.byOrientation = m_bar->GetToggles().b;
        filter.allowSquare = m_bar->GetToggles().c;
        filter.countSelection = m_bar->GetCountSelection();
    }
    const std::vector<const CQVXLayoutBox*> shown =
        FilterAutoLayoutBoxes(candidates, filter, CollectAreaPhotos(filter.photosOnly), ratio);
    m_shownCount = int(shown.size());
    if (m_bar)
        m_bar->SetCountText(m_totalCount, m_shownCount);
    FillList(shown, !candidates.empty());
}

void CQVXAutoLayoutBoxDlg::ReloadFolder()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A page without definition keeps the old list.
    if (GetWhiteBase() && m_bar) {
        // LoadFolder replaces the layouts the list points to, so the list lets go of them first.
        if (m_list)
            m_list->SetBoxes({}, false);
        m_layouts->LoadFolder(m_bar->GetFolder(), nullptr);
        m_mirrorState = LAYOUTMIRROR_NONE;
        FillList(FittingLayouts(), true);
    }
    QApplication::restoreOverrideCursor();
    if (m_host && m_bar)
        m_host->RememberBoxFolder(m_bar->GetFolder());
    BuildFilteredList();
}

LRESULT CQVXAutoLayoutBoxDlg::OnBarAction(int action, int)
{
    if (action < 0 || action > BOXBAR_COUNT)
        return 0;
    const CPageWhiteBase* whiteBase = GetWhiteBase();
    if (!m_list || !whiteBase)
        return -1;
    switch (action) {
    // Mirroring works on the loaded layouts themselves, to which the list already points, so a
    // repaint is enough. Left-right mirroring also needs the cover rectangles of the page;
    // top-bottom mirroring passes empty ones.
    case BOXBAR_MIRRORLEFTRIGHT: {
        CKD_RectW base;
        CKD_RectW max;
        FindCoverRects(*whiteBase, &base, &max);
        m_mirrorState = ToggleMirrorState(m_mirrorState, kMirrorLeftRight);
        m_layouts->SetMirrorState(m_mirrorState, base, max);
        m_list->viewport()->update();
        return 0;
    }
    case BOXBAR_MIRRORTOPBOTTOM:
        m_mirrorState = ToggleMirrorState(m_mirrorState, kMirrorTopBottom);
        m_layouts->SetMirrorState(m_mirrorState, CKD_RectW(), CKD_RectW());
        m_list->viewport()->update();
        return 0;
    case BOXBAR_FOLDER:
    case BOXBAR_AREA:
    case BOXBAR_COUNT: ReloadFolder(); return 0;
    case BOXBAR_DELETE: {
        const CQVXLayerManager* page = CurrentPage();
        const int area = GetArea();
        if (!page || !m_host || area >= int(whiteBase->boxAreas.size()) || !whiteBase->boxAreas[size_t(area)])
            return -1;
        m_host->RemoveBoxesInRect(m_pageIndex, AreaBoundsInPageUnits(*whiteBase->boxAreas[size_t(area)],
                                                                     page->GetUnit(), whiteBase->dpi));
        return 0;
    }
    default: BuildFilteredList(); return 0;
    }
}

void CQVXAutoLayoutBoxDlg::OnThumbActivate(int kind, int item)
{
    if (!m_list)
        return;
    if (kind == THUMBACTIVATE_DOUBLECLICK) {
        const CQVXLayoutBox* layout = m_list->GetLayoutAt(item);
        if (layout && m_host)
            m_host->ApplyLayoutToArea(m_pageIndex, *layout, GetArea());
        return;
    }
    // The hint click shows all fitting layouts without the filter and without the hint. The counts
    // in the bar stay as the last filtering set them.
    if (kind == THUMBACTIVATE_HINT) {
        FillList(FittingLayouts(), false);
        m_list->RecalcLayout();
        m_list->viewport()->update();
    }
}

void CQVXAutoLayoutBoxDlg::OnCloseRequest()
{
    if (m_closing || !m_open)
        return;
    if (m_bar) {
        const TBoxToggles& toggles = m_bar->GetToggles();
        // The second and third options are kept only together with the first: toggles off, on, on
        // are stored as 0, 0, 0. They are stored before the question, so they are written back
        // even if the user then cancels.
        m_options = {toggles.a ? 1 : 0, toggles.a && toggles.b ? 1 : 0, toggles.a && toggles.c ? 1 : 0};
    }
    const bool hasPhotoBox = m_host && m_host->CountPhotoBoxes(m_pageIndex) > 0;
    if (hasPhotoBox) {
        CloseWindow();
        return;
    }
    // The question takes the activation from this window, which can post another close request
    // while the message box is running. The flag makes that request return at the top instead of
    // asking twice.
    m_closing = true;
    // The host knows how it was opened and whether it plans the book again.
    const TBoxDialogClose step = DecideBoxDialogClose(false, AskKeepChanges(), false, false);
    m_closing = false;
    if (!step.close)
        return;
    if (step.restorePage && m_host)
        m_host->RestorePageAfterCancel(m_pageIndex);
    CloseWindow();
}

// m_open is cleared before hiding, because hiding changes the activation and OnActivate must then
// find the choice already closed.
void CQVXAutoLayoutBoxDlg::CloseWindow()
{
    m_open = false;
    hide();
}

void CQVXAutoLayoutBoxDlg::OnActivate(bool active)
{
    if (active || !m_open)
        return;
    // The request is posted so that the close question does not run inside the activation event. A
    // drop excuses one loss of activation; the flag is cleared afterwards.
    if (!m_boxDropped && ClosesOnDeactivate(false, m_host && m_host->IsProgressOpen()))
        PostAppMessage(this, WM_QVX_BOXCHOICECLOSE);
    m_boxDropped = false;
}

void CQVXAutoLayoutBoxDlg::OnDropDone()
{
    m_boxDropped = false;
    if (m_open)
        activateWindow();
}

LRESULT CQVXAutoLayoutBoxDlg::OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_QVX_BOXBARACTION: return OnBarAction(int(wParam), int(lParam));
    case WM_QVX_BOXDROPDONE: OnDropDone(); return 0;
    case WM_QVX_BOXCHOICECLOSE: OnCloseRequest(); return 0;
    case WM_QVX_THUMBACTIVATE: OnThumbActivate(int(wParam), int(lParam)); return 0;
    default: return 0;
    }
}

bool CQVXAutoLayoutBoxDlg::event(QEvent* event)
{
    if (HandleAppMessageEvent(event, this))
        return true;
    return CQVXDialog::event(event);
}

void CQVXAutoLayoutBoxDlg::changeEvent(QEvent* event)
{
    CQVXDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange)
        OnActivate(isActiveWindow());
}

// The event is refused because closing here means hiding through CloseWindow, and the user may
// still cancel.
void CQVXAutoLayoutBoxDlg::closeEvent(QCloseEvent* event)
{
    // The window system's close goes through the question like the bar's.
    event->ignore();
    OnCloseRequest();
}

void CQVXAutoLayoutBoxDlg::resizeEvent(QResizeEvent* event)
{
    if (event)
        CQVXDialog::resizeEvent(event);
    const int top = 0;
    if (m_bar)
        m_bar->setGeometry(1, top + 1, width() - 2, kBarHeight);
    // The list starts one pixel below the bar's height and leaves ten rows free at the bottom for
    // the tail: in a window 300 high it begins at 31 and is 259 high.
    if (m_list)
        m_list->setGeometry(0, top + kBarHeight + 1, width(), std::max(0, height() - top - 41));
}

void CQVXAutoLayoutBoxDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_tailIcon.isNull()) {
        const QPoint tail = mapFromGlobal(QPoint(m_tail.x, m_tail.y));
        painter.drawPixmap(tail.x(), tail.y(), 20, 10, m_tailIcon);
    }
    painter.setPen(QPen(QColor(0x50, 0x50, 0x50), 1));
    painter.setBrush(Qt::NoBrush);
    // With a pen one pixel wide the outline reaches one pixel past the rectangle's size, so at
    // height 300 its lower line is row 289 and rows 290 to 299 stay outside the frame.
    painter.drawRect(QRect(0, 0, width() - 2, height() - 11));
}
