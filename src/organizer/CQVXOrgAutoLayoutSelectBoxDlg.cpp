/*
 * Lets the user pick a layout for one page of the strip from a list that the bar below filters.
 * The constructor copies the opening's data from the strip, and OnInitDialog builds the bar before
 * the list, because the bar settles the folder the layouts come from. Bar actions arrive as
 * messages: ReadBar copies the bar's state into the members, then OnBoxBarAction refills the list
 * from them. Thumbnail messages either try a layout on the page or choose it. All ways of closing
 * lead to OnClose, which loads the choice or restores the page, and hands folder and options back
 * to the strip.
 */
#include "organizer/CQVXOrgAutoLayoutSelectBoxDlg.h"

#include "foundation/ProgramMessages.h"
#include "organizer/COrgAutoLayoutBoxDlgBar.h"

#include "organizer/CQVXOrgAutoPageCellWnd.h"
#include "organizer/CQVXOrgAutoPageScrollWnd.h"

#include "autolayout/AutoLayoutBoxRules.h"
#include "panes/CQVXAutoBoxThumbnailWnd.h"
#include "ui/CQVXIconButton.h"
#include "ui/CQVXThumbnailWnd.h"

#include "model/CPageWhiteBase.h"
#include "model/CQVXLayoutBox.h"
#include "foundation/AppFolders.h"
#include "foundation/FoundationServices.h"
#include "platform/Geometry.h"

#include <QKeyEvent>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

namespace {

constexpr int kCloseCommand = 1377;
constexpr QRgb kFrameColour = qRgb(0x50, 0x50, 0x50);

} // namespace

CQVXOrgAutoLayoutSelectBoxDlg::CQVXOrgAutoLayoutSelectBoxDlg(CQVXOrgAutoPageScrollWnd* strip)
    : QDialog(strip, Qt::FramelessWindowHint | Qt::Dialog), m_strip(strip)
{
    setProperty("templateId", kTemplateId);
    if (m_strip) {
        const CQVXOrgAutoPageScrollWnd::TBoxStripOpening& opening = m_strip->GetOpening();
        m_pageIndex = opening.page;
        m_folder = opening.folder;
        m_chosenPath = opening.layoutPath;
        m_rect = opening.rect;
        m_tail = opening.tail;
        m_photoCount = opening.photoCount;
        m_options = m_strip->m_boxOptions;
        // The first option is switched on at each opening, whatever the strip kept from the last
        // one; it becomes photosOnly in the filter.
        m_options[0] = 1;
    }
    // Without photos on the page the count selection keeps its initial value.
    if (m_photoCount > 0)
        m_countSelection = m_photoCount;
}

CQVXOrgAutoLayoutSelectBoxDlg::~CQVXOrgAutoLayoutSelectBoxDlg() = default;

bool CQVXOrgAutoLayoutSelectBoxDlg::OnInitDialog()
{
    setGeometry(m_rect.left, m_rect.top, RectWidth(m_rect), RectHeight(m_rect));
    m_bar = new COrgAutoLayoutBoxDlgBar(this);
    m_bar->setProperty("controlId", 954);
    // Folder and count have to be in the bar before it initialises, since it works from them and
    // may replace the folder.
    m_bar->currentFolder = m_folder;
    m_bar->countSelection = m_countSelection;
    // On failure the list, buttons and label are not created, and their pointers stay null; the
    // methods that use them test for that.
    if (!m_bar->OnInitDialogBar())
        return false;
    // The bar may have settled an empty folder.
    m_folder = m_bar->currentFolder;
    // The options must be in the bar before the message below is sent, because ReadBar overwrites
    // m_options with what the bar holds.
    m_bar->stripValue = m_options[0];
    m_bar->SetSwitchStates(m_options[1], m_options[2], m_options[3]);
    m_barArea = m_bar;
    m_list = new CQVXOrgAutoBoxThumbnailWnd(this);
    m_list->setProperty("controlId", 344);
    m_list->InitializeList();
    m_list->SetWhiteBase(m_strip ? m_strip->GetPageWhiteBase(m_pageIndex) : nullptr);
    CollectLayouts();
    FillList(FittingLayouts(), false);
    // Runs the same path as a click in the bar, so the list just filled with all fitting layouts
    // is narrowed to the filter. The chosen layout is selected afterwards, as a refill would
    // replace the items.
    SendAppMessage(this, WM_QVX_BOXBARACTION, 2);
    SelectChosenLayout();

    m_label = new QLabel(GetFoundationMessageText(kMsgOrgDropPhotosHere), this);
    m_left = new CQVXOrgPositionBoxButton(this);
    m_left->m_bDirection = true;
    m_left->SetNormalIcons(937, 935, 936, 938);
    m_left->SetHoverIcons(941, 939, 940, 942);
    m_right = new CQVXOrgPositionBoxButton(this);
    m_right->SetNormalIcons(945, 943, 944, 946);
    m_right->SetHoverIcons(949, 947, 948, 950);
    connect(m_left, &QAbstractButton::clicked, this, [this] { OnScrollButton(true); });
    connect(m_right, &QAbstractButton::clicked, this, [this] { OnScrollButton(false); });
    m_close = new CQVXIconButton(this);
    m_close->setProperty("controlId", kCloseCommand);
    m_close->m_nIconWidth = 13;
    m_close->m_nIconHeight = 13;
    m_close->setToolTip(GetFoundationMessageText(kMsgOrgCloseTip));
    // Closing is posted, not called, so the button's click handling has returned before the dialog
    // ends.
    connect(m_close, &QAbstractButton::clicked, this, [this] { PostAppMessage(this, kCloseMessage); });
    setFocus();
    // The geometry was set before the controls existed, so they still have to be placed once here.
    PlaceControls();
    return true;
}

void CQVXOrgAutoLayoutSelectBoxDlg::SetBarState(const std::array<int, 4>& options, int countSelection)
{
    m_options = options;
    m_countSelection = countSelection;
}

// Takes over the bar's strip value, its three switches and its folder as options 0 to 3 and
// m_folder. The index of the count list serves as the count itself; -1, for no entry or a count
// not asked for, keeps the present one.
void CQVXOrgAutoLayoutSelectBoxDlg::ReadBar(bool withCount)
{
    if (!m_bar)
        return;
    const TOrgBoxSwitches& switches = m_bar->GetSwitches();
    // The count list may not reach the page's photo count; until the user
    // picks an entry the page's count stands.
    const int count = withCount && m_bar->GetCountCombo() ? m_bar->GetCountCombo()->currentIndex() : -1;
    SetBarState({m_bar->stripValue, switches.a, switches.b, switches.c}, count >= 0 ? count : m_countSelection);
    SetFolder(m_bar->currentFolder);
}

// Refills m_layouts from the strip's library for the current folder. The entries are plain
// pointers to const layouts that the dialog does not delete; without a strip the library is empty.
void CQVXOrgAutoLayoutSelectBoxDlg::CollectLayouts()
{
    const std::vector<const CQVXLayoutBox*> library =
        m_strip ? m_strip->GetLayoutLibrary() : std::vector<const CQVXLayoutBox*>{};
    m_layouts = CollectOrgFolderLayouts(library, GetAppFolderPath(APPFOLDER_TEMPLATE), m_folder);
}

// Narrows the folder's layouts to those whose box id matches the page. With no strip or no page
// white base nothing fits, and the result is empty.
std::vector<const CQVXLayoutBox*> CQVXOrgAutoLayoutSelectBoxDlg::FittingLayouts() const
{
    const CPageWhiteBase* whiteBase = m_strip ? m_strip->GetPageWhiteBase(m_pageIndex) : nullptr;
    std::vector<const CQVXLayoutBox*> fitting;
    for (const CQVXLayoutBox* layout : m_layouts)
        if (whiteBase && whiteBase->MatchesLayoutId(layout->boxId))
            fitting.push_back(layout);
    return fitting;
}

void CQVXOrgAutoLayoutSelectBoxDlg::FillList(const std::vector<const CQVXLayoutBox*>& layouts, bool showHint)
{
    if (!m_list)
        return;
    m_list->SetBoxes(layouts, showHint);
    m_list->viewport()->update();
    // The bar gets the number that fit the page and the number listed: with 20 fitting and 5 left
    // by the filter, it is given 20 and 5.
    if (m_bar)
        m_bar->SetCountText(int(FittingLayouts().size()), int(layouts.size()));
}

// Selects and scrolls to the first item with the chosen path, ignoring case. If the filter has
// left that layout out, the selection is not touched.
void CQVXOrgAutoLayoutSelectBoxDlg::SelectChosenLayout()
{
    if (!m_list || m_chosenPath.isEmpty())
        return;
    for (int i = 0; i < m_list->GetItemCount(); ++i) {
        const CQVXLayoutBox* layout = m_list->GetLayoutAt(i);
        if (layout && layout->path.compare(m_chosenPath, Qt::CaseInsensitive) == 0) {
            m_list->SelectItem(i, true, false);
            m_list->ScrollToItem(i);
            return;
        }
    }
}

// Actions 0 and 1 only change the mirror state and repaint, and 7 empties the page and closes. The
// rest end in the filter below; 5, 6 and 8 first collect the layouts again and reset the mirror.
void CQVXOrgAutoLayoutSelectBoxDlg::OnBoxBarAction(int action)
{
    if (action < 0 || action > 8)
        return;
    switch (action) {
    case 0:
        m_mirror = ToggleMirrorState(m_mirror, kMirrorLeftRight);
        if (m_list)
            m_list->viewport()->update();
        return;
    case 1:
        m_mirror = ToggleMirrorState(m_mirror, kMirrorTopBottom);
        if (m_list)
            m_list->viewport()->update();
        return;
    case 7: {
        double rect[4] = {0, 0, 0, 0};
        IOrgPageOperations* operations = m_strip ? m_strip->GetContext().operations : nullptr;
        if (operations && m_strip->GetPageAreaRect(m_pageIndex, rect))
            operations->ClearPageArea(m_pageIndex, rect);
        // An empty path together with m_chosen makes OnClose load an empty layout path into the
        // cell. Without m_chosen it would restore the page and undo the clearing.
        m_chosenPath.clear();
        m_chosen = true;
        PostAppMessage(this, kCloseMessage);
        return;
    }
    case 5:
    case 6:
    case 8:
        CollectLayouts();
        m_mirror = 0;
        FillList(FittingLayouts(), false);
        break;
    default: break;
    }
    TOrgBoxFilter filter;
    filter.photosOnly = m_options[0] != 0;
    filter.byShape = m_options[1] != 0;
    filter.byRanking = m_options[2] != 0;
    filter.anyShape = m_options[3] != 0;
    filter.countSelection = m_countSelection;
    const std::vector<TBoxShapeSample> photos =
        m_strip ? m_strip->CollectPhotoBoxes(m_pageIndex) : std::vector<TBoxShapeSample>{};
    // The filter starts from the fitting layouts each time, not from the list shown, so switching
    // an option off brings back what it had hidden.
    FillList(FilterOrgLayoutBoxes(FittingLayouts(), filter, photos,
                                  m_strip ? m_strip->GetPageWhiteBase(m_pageIndex) : nullptr),
             true);
}

// Kind 0 chooses a layout and closes, while kind 1 only tries it on the page: it leaves m_chosen
// alone, so closing afterwards restores the page.
void CQVXOrgAutoLayoutSelectBoxDlg::OnThumbActivate(int kind, int index)
{
    const CQVXLayoutBox* layout = m_list ? m_list->GetLayoutAt(index) : nullptr;
    IOrgPageOperations* operations = m_strip ? m_strip->GetContext().operations : nullptr;
    switch (kind) {
    case 0:
        if (!layout)
            return;
        m_chosen = true;
        // Only the path is noted here; the layout is loaded into the cell by OnClose when the
        // posted message arrives.
        m_chosenPath = layout->path;
        if (operations)
            operations->RenumberCaptions();
        PostAppMessage(this, kCloseMessage);
        return;
    case 1: {
        if (!layout || !operations)
            return;
        // The frame places a copy: the library's layouts stay as they are.
        std::unique_ptr<CQVXLayoutBox> copy = layout->Clone();
        // The copy is lent by raw pointer and destroyed at the end of this case. The strip needs
        // no test of its own below, since operations can only come from an existing one.
        operations->PlaceLayoutOnPage(m_pageIndex, copy.get(), 0);
        if (CQVXOrgAutoPageCellWnd* cell = m_strip->GetOrgCell(m_pageIndex))
            cell->m_photoLink = 0;
        return;
    }
    case THUMBACTIVATE_HINT:
        FillList(FittingLayouts(), false);
        return;
    case THUMBACTIVATE_LEAVE:
        if (m_chosenPath.isEmpty() || !m_list)
            return;
        // Once the pointer has left the thumbnails, the chosen layout is selected again and a kind
        // 1 message with its index puts it back on the page, in place of the one last tried.
        m_list->DeselectAll(true);
        for (int i = 0; i < m_list->GetItemCount(); ++i) {
            const CQVXLayoutBox* item = m_list->GetLayoutAt(i);
            if (item && item->path.compare(m_chosenPath, Qt::CaseInsensitive) == 0) {
                m_list->SelectItem(i, true, false);
                m_list->ScrollToItem(i);
                PostAppMessage(this, WM_QVX_THUMBACTIVATE, 1, i);
                return;
            }
        }
        return;
    default: return;
    }
}

void CQVXOrgAutoLayoutSelectBoxDlg::OnScrollButton(bool left)
{
    if (!m_list)
        return;
    QScrollBar* bar = m_list->horizontalScrollBar();
    const int pos = bar->value();
    if (left && pos != 0)
        bar->setValue(pos - 1);
    else if (!left && pos + 2 <= bar->maximum())
        bar->setValue(pos + 1);
    // The list is synchronised after the bar has moved, and the button's repeat timer starts anew
    // even when the position did not change.
    m_list->SyncScrollPosition();
    if (CQVXOrgPositionBoxButton* button = left ? m_left : m_right)
        button->RestartRepeatTimer();
}

void CQVXOrgAutoLayoutSelectBoxDlg::OnClose()
{
    // m_closed swallows a second close message, as after pressing Escape twice; m_closingGuard
    // stops a nested call while the strip and page are being updated below.
    if (m_closingGuard || m_closed)
        return;
    m_closingGuard = true;
    // Read one last time so that the strip keeps the bar's latest folder and switches; the count
    // is not taken.
    ReadBar(false);
    if (m_strip) {
        m_strip->m_layoutFolder = m_folder;
        m_strip->m_boxOptions = m_options;
        if (m_chosen) {
            if (CQVXOrgAutoPageCellWnd* cell = m_strip->GetOrgCell(m_pageIndex))
                cell->LoadPageLayout(m_chosenPath);
        } else {
            // With nothing chosen, a layout that was only tried may still be on the page, so the
            // chosen page is restored and filled again before the cell is redrawn.
            m_strip->RestoreChosenPage(m_pageIndex);
            if (IOrgPageOperations* operations = m_strip->GetContext().operations)
                operations->FillPage(m_pageIndex);
            if (m_strip->IsStarted()) {
                m_strip->RefreshCell(m_pageIndex);
                m_strip->viewport()->update();
            }
        }
    }
    m_closed = true;
    m_closingGuard = false;
    // The result is 0 with or without a choice, so it does not tell the two apart; the outcome is
    // already in the strip and its cell.
    done(0);
}

// QDialog calls this when its window is closed, so that route also restores or loads the page
// instead of merely hiding the dialog.
void CQVXOrgAutoLayoutSelectBoxDlg::reject()
{
    OnClose();
}

LRESULT CQVXOrgAutoLayoutSelectBoxDlg::OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case kCloseMessage: OnClose(); return 0;
    case WM_QVX_BOXBARACTION:
        // The bar is read before the action runs, as the filter works from the members. The count
        // is taken only when the count list itself changed.
        ReadBar(int(wParam) == ORGBOXBAR_COUNT);
        OnBoxBarAction(int(wParam));
        return 0;
    case WM_QVX_THUMBACTIVATE: OnThumbActivate(int(wParam), int(lParam)); return 0;
    default: return 0;
    }
}

bool CQVXOrgAutoLayoutSelectBoxDlg::event(QEvent* event)
{
    // Posted application messages come in as Qt events and are offered to the message handler
    // before QDialog sees them.
    if (HandleAppMessageEvent(event, this))
        return true;
    return QDialog::event(event);
}

void CQVXOrgAutoLayoutSelectBoxDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        PostAppMessage(this, kCloseMessage);
        event->accept();
        return;
    }
    // Enter is swallowed because QDialog would otherwise click its default button, which could
    // close the dialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CQVXOrgAutoLayoutSelectBoxDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    PlaceControls();
}

// Runs on each resize, including ones before the controls exist, hence the null tests; the lower
// limit of 0 keeps a very small dialog from giving negative sizes. At 300 by 200 the list spans x
// 30 to 269 and y 31 to 160, exactly where the bar begins.
void CQVXOrgAutoLayoutSelectBoxDlg::PlaceControls()
{
    const int w = width();
    const int h = height();
    const int top = 0;
    if (m_list)
        m_list->setGeometry(30, top + 31, std::max(0, w - 61), std::max(0, h - top - 71));
    if (m_left)
        m_left->setGeometry(5, top + 33, 20, std::max(0, h - 50 - (top + 33)));
    if (m_right)
        m_right->setGeometry(w - 26, top + 33, 20, std::max(0, h - 50 - (top + 33)));
    if (m_barArea)
        m_barArea->setGeometry(1, h - 40, std::max(0, w - 2), kBarHeight);
    if (m_label)
        m_label->setGeometry(15, 7, std::max(0, w - 55), 24);
    if (m_close)
        m_close->setGeometry(w - 23, 9, 13, 18);
}

void CQVXOrgAutoLayoutSelectBoxDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QColor(kFrameColour));
    // This one-pixel frame stays visible at the sides because PlaceControls insets the bar by a
    // pixel on each.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
