/*
 * Shows one photo of the organizer on three tabs and tells those tabs which photos their work
 * applies to. A preview message brings a path; the pane fetches a copy of that photo's record,
 * gives preview and record to the tabs, and notes the path only once they have accepted it. That
 * noted path is the starting point for the chosen paths and for the reload after a keyword write.
 * OnInitialUpdate has to run before a photo can be shown, because the constructor makes only the
 * buttons.
 */
#include "organizer/CQVXOrganizerInfoWnd.h"

#include "foundation/ProgramMessages.h"
#include "organizer/COrgPreviewLoader.h"
#include "organizer/CQVXOrgThumbBaseDlg.h"
#include "organizer/CQVXOrgWindowBase.h"
#include "organizer/CQVXOrganizerWnd.h"
#include "foundation/FoundationServices.h"

#include "autolayout/InfoPaneRules.h"
#include "ui/CQVXBmpTextBtn.h"
#include "foundation/CQVXOrgThumbnailData.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>

namespace {

// The button row ends at 15 + 19 = 34, the height at which PlaceControls starts the tabs.
constexpr int kButtonTop = 15;
constexpr int kButtonHeight = 19;
constexpr int kMargin = 7;

} // namespace

CQVXOrganizerInfoWnd::CQVXOrganizerInfoWnd(IOrgWindowBase* windowBase, QWidget* parent)
    : QWidget(parent), m_windowBase(windowBase)
{
    // The order follows ETab, so one index picks the control number, the button and the tab.
    const int ids[3] = {kImageButton, kInfoButton, kKeywordButton};
    for (int tab = 0; tab < 3; ++tab) {
        auto* button = new CQVXBmpTextBtn(this);
        button->setProperty("controlId", ids[tab]);
        connect(button, &QAbstractButton::clicked, this, [this, tab] { ShowTab(tab); });
        m_buttons[size_t(tab)] = button;
    }
}

CQVXOrganizerInfoWnd::~CQVXOrganizerInfoWnd() = default;

// The tabs must exist before one is shown, and the captions settle the button width that
// PlaceControls then uses.
void CQVXOrganizerInfoWnd::OnInitialUpdate()
{
    CreateTabs();
    ShowTab(TAB_IMAGE);
    SetTabCaptions();
    PlaceControls();
}

void CQVXOrganizerInfoWnd::SetTabCaptions()
{
    const int captions[3] = {kMsgOrgPicture, kMsgOrgInformation, kMsgOrgKeywords};
    for (int tab = 0; tab < 3; ++tab) {
        // The button paints its caption; the text is what it reads out.
        m_buttons[size_t(tab)]->m_strCaption = GetFoundationMessageText(captions[tab]);
        m_buttons[size_t(tab)]->setText(m_buttons[size_t(tab)]->m_strCaption);
    }
    // The image caption is short; the two others decide the width.
    const QFontMetrics metrics(font());
    const int widest = std::max(metrics.horizontalAdvance(GetFoundationMessageText(kMsgOrgInformation)),
                                metrics.horizontalAdvance(GetFoundationMessageText(kMsgOrgKeywords))) + 4;
    // A measured 70 gives 74 with the margin and becomes 84, while 80 or more is kept as it is.
    m_tabWidth = widest < 80 ? 84 : widest;
}

void CQVXOrganizerInfoWnd::ShowTab(int tab)
{
    if (tab < TAB_IMAGE || tab > TAB_KEYWORD)
        return;
    m_chosenTab = tab;
    for (int i = 0; i < 3; ++i) {
        const int checked = i == tab ? 1 : 0;
        // Only a button whose state changes is painted again.
        if (m_buttons[size_t(i)]->m_nChecked != checked) {
            m_buttons[size_t(i)]->m_nChecked = checked;
            m_buttons[size_t(i)]->update();
        }
        if (QWidget* page = m_tabs[size_t(i)])
            page->setVisible(i == tab);
    }
    // Comes last because the scroll bars follow the tab just chosen.
    UpdateTabScrollBars();
}

void CQVXOrganizerInfoWnd::PlaceControls()
{
    const int w = m_tabWidth;
    // With a width of 84 the buttons start at 7, 92 and 177, one pixel apart.
    for (int i = 0; i < 3; ++i)
        m_buttons[size_t(i)]->setGeometry(kMargin + i * (w + 1), kButtonTop, w, kButtonHeight);
    const int top = m_buttons[TAB_KEYWORD] ? 34 : 0;
    for (int i = 0; i < 3; ++i) {
        const int bar = IsTabScrollBarShown(i) ? 13 : 0;
        // A pane of 300 by 400 whose tab has its scroll bar gives a page of 280 by 363. A resize
        // can come before the tabs exist, hence the null check.
        if (QWidget* page = m_tabs[size_t(i)])
            page->setGeometry(7, top, std::max(0, width() - 7 - bar), std::max(0, height() - 3 - top));
    }
    if (m_tabs[0] && m_tabs[1] && m_tabs[2])
        update();
}

void CQVXOrganizerInfoWnd::OnShowImageInfo(const TQVXOrgPreviewImage* preview)
{
    if (!preview || !m_windowBase)
        return;
    // Copies of the photo's record; they go when this function returns.
    const std::vector<std::shared_ptr<CQVXOrgThumbnailData>> items =
        m_windowBase->CreatePhotoItems(QStringList{preview->path});
    // The look-up may find nothing or a record whose path is not exactly the preview's; either way
    // the earlier photo stays.
    if (items.empty() || !items.front() || items.front()->m_path != preview->path)
        return;
    const CQVXOrgThumbnailData& item = *items.front();
    if (!ShowOnTabs(*preview, item))
        return;
    // From here on the tabs show the new photo, so path and shown state change together.
    m_currentPath = item.m_path;
    m_shown.fileName = item.m_path;
    m_shown.keywords = item.m_keywords;
    m_shown.keywordInput = CanWriteKeywords(item.m_path);
    m_shown.hasImage = true;
}

void CQVXOrganizerInfoWnd::ClearDisplay()
{
    m_currentPath.clear();
    m_shown = TShown{};
    m_shown.fileName = QStringLiteral("*****");
    ClearTabs();
}

void CQVXOrganizerInfoWnd::RefreshAfterKeywordWrite(const QString& path)
{
    // An empty path stands for the photo now shown; with none shown there is nothing to reload.
    const QString target = path.isEmpty() ? m_currentPath : path;
    if (target.isEmpty() || !onReloadFiles)
        return;
    // The photo is made again in place: its place and rotation stay, with
    // or without a Selvaro photo list.
    onReloadFiles(QStringList{target});
}

// The shown photo always leads the list. With b shown and a, b, c selected the result is b, a, c;
// with only a and c selected it is b alone.
QStringList CQVXOrganizerInfoWnd::GetChosenPaths() const
{
    if (m_currentPath.isEmpty())
        return {};
    const QStringList chosen = m_photoArea ? m_photoArea->GetViewSelection() : QStringList();
    // A photo shown by a click elsewhere (a page cell) goes alone.
    if (!chosen.contains(m_currentPath))
        return {m_currentPath};
    QStringList paths{m_currentPath};
    for (const QString& path : chosen)
        if (path != m_currentPath && !paths.contains(path))
            paths << path;
    return paths;
}

QStringList CQVXOrganizerInfoWnd::GetOrganizerKeywords() const
{
    // The list view's grid gathers them: each once, in natural order.
    QStringList keywords;
    // The grid is reached only through the concrete photo area; with no area or another kind of
    // view the list stays empty.
    const auto* area = dynamic_cast<const CQVXOrganizerWnd*>(m_photoArea);
    if (const CQVXOrgThumbBaseDlg* list = area ? area->GetViewDialog(ORGVIEW_LIST) : nullptr)
        list->CollectKeywords(keywords);
    return keywords;
}

LRESULT CQVXOrganizerInfoWnd::OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_QVX_ORGPREVIEWVIEWPORT: ForwardViewArea(wParam, lParam); return 0;
    case WM_QVX_ORGCLEARDISPLAY:
    case WM_QVX_ORGCLEARDISPLAY2: ClearDisplay(); return 0;
    case WM_QVX_ORGPREVIEWREADY:
        // The message carries a plain pointer that is used only during this call; what the pane
        // keeps are copies.
        OnShowImageInfo(reinterpret_cast<const TQVXOrgPreviewImage*>(wParam));
        return 0;
    default: return 0;
    }
}

bool CQVXOrganizerInfoWnd::event(QEvent* event)
{
    if (HandleAppMessageEvent(event, this))
        return true;
    return QWidget::event(event);
}

void CQVXOrganizerInfoWnd::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    PlaceControls();
}

void CQVXOrganizerInfoWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
}
