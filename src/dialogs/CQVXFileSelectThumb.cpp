/*
 * Shows a folder's files in a thumbnail list and passes the user's picks to the host dialog.
 * OnInitialUpdate has to run once after construction: it reads the host's settings, chooses grid
 * or rows, sets up the list and loads the start folder. Afterwards the list's activation messages
 * arrive through event() and OnAppMessage at OnThumbActivate, which hands name and confirmation to
 * the host. Resizing of the view or of the list's viewport lays the rows out again.
 */
#include "dialogs/CQVXFileSelectThumb.h"

#include "dialogs/DialogSupport.h"
#include "dialogs/IFileSelectHost.h"

#include "foundation/ProgramMessages.h"
#include "ui/CQVXThumbnailWnd.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>

CQVXFileSelectThumb::CQVXFileSelectThumb(IFileSelectHost* host, int mode, QWidget* parent)
    : QWidget(parent), m_list(new CQVXThumbnailWnd(true, this)), m_nameHeader(new QLabel(this)),
      m_dateHeader(new QLabel(this)), m_host(host), m_windowMode(mode)
{
    m_list->setObjectName(QStringLiteral("FileSelectList"));
    m_list->viewport()->installEventFilter(this);
}

bool CQVXFileSelectThumb::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only observed here and still reaches the viewport. The grid needs no such
    // follow-up.
    if (watched == m_list->viewport() && event->type() == QEvent::Resize && m_detailsLayout)
        LayoutRows();
    return QWidget::eventFilter(watched, event);
}

void CQVXFileSelectThumb::LayoutRows()
{
    LayOutDetailRows(*m_list);
}

bool CQVXFileSelectThumb::UsesDetailsLayout(int dialogKind)
{
    // Kinds not listed, such as 2, 6 and the initial -1, get the grid.
    switch (dialogKind) {
    case 0: case 1: case 3: case 4: case 5: case 7: case 8: case 9:
        return true;
    default:
        return false;
    }
}

void CQVXFileSelectThumb::OnInitialUpdate()
{
    m_mode = m_windowMode;
    m_list->m_scrollDirection = CKD_ThumbnailWnd::SCROLL_VERTICAL;
    m_list->show();
    // Without a host these defaults stand and no folder is loaded.
    TQVXFileSelectSettings settings;
    if (m_host)
        settings = m_host->GetFileSelectSettings();
    m_dialogKind = settings.dialogKind;
    m_list->SetLoaderMode(settings.loaderMode);
    if (m_mode == 2) {
        m_list->m_multipleSelectionAllowed = true;
        m_list->m_renameAllowed = false;
    }
    m_detailsLayout = UsesDetailsLayout(m_dialogKind) ? 1 : 0;
    m_list->SetDateCaption(m_detailsLayout);
    m_list->Initialize(0);
    m_list->SetCellScale(settings.loaderMode == 0 ? 0.8 : 1.0);
    const QFont font = QApplication::font();
    // QFontInfo reports a pixel size even for a font set in points, where QFont::pixelSize() gives
    // -1. A size of 16 is passed as 150.
    m_list->SetCaptionFont(QFontInfo(font).pixelSize() * 10 - 10, font.family());
    if (m_host)
        ShowFolder(settings.startFolder);

    const QFont headerFont = GetDialogFont();
    m_nameHeader->setText(GetDialogMessage(kMsgFileName));
    m_dateHeader->setText(GetDialogMessage(kMsgFileDate));
    for (QLabel* header : {m_nameHeader, m_dateHeader}) {
        header->setFont(headerFont);
        header->setVisible(m_detailsLayout != 0);
    }
    setFont(headerFont);
    // The handler does not use its event, so null is fine. The call is needed because a resize
    // before this point still took the layout for a grid.
    resizeEvent(nullptr);
}

void CQVXFileSelectThumb::ShowFolder(const QString& folder)
{
    if (!m_host)
        return;
    // The patterns are fetched from the host on each call, so a changed file type takes effect
    // with the next ShowFolder.
    m_list->SetFolderFiltered(folder, m_host->GetFileSelectSettings().patterns, false);
    m_list->viewport()->update();
}

void CQVXFileSelectThumb::OnThumbActivate(int kind, int index)
{
    if (kind != THUMBACTIVATE_PRESS && kind != THUMBACTIVATE_DOUBLECLICK)
        return;
    m_currentName = m_list->GetItemDisplayName(index);
    if (!m_host)
        return;
    // The name is held back only in mode 0 with kind 3 or 8; in mode 2, kind 3 also fills the
    // field. It is set before ConfirmDialog, so a double click confirms with the new name in
    // place.
    if (m_mode != 0 || (m_dialogKind != 3 && m_dialogKind != 8))
        m_host->SetNameText(m_currentName);
    if (kind == THUMBACTIVATE_DOUBLECLICK)
        m_host->ConfirmDialog();
}

LRESULT CQVXFileSelectThumb::OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_QVX_THUMBACTIVATE)
        OnThumbActivate(int(wParam), int(lParam));
    return 0;
}

bool CQVXFileSelectThumb::event(QEvent* event)
{
    if (HandleAppMessageEvent(event, this))
        return true;
    return QWidget::event(event);
}

void CQVXFileSelectThumb::resizeEvent(QResizeEvent*)
{
    const int w = width();
    const int h = height();
    // With w = 600 the name header is 340 wide and the date header starts at 425. Below a width of
    // 260 the name header shrinks to nothing instead of going negative.
    m_nameHeader->setGeometry(90, 10, std::max(0, w - 260), 15);
    m_dateHeader->setGeometry(w - 175, 10, 170, 15);
    if (!m_detailsLayout) {
        m_list->setGeometry(0, 0, w, h);
        return;
    }
    // The list reaches 2 pixels past the view on either side and 1 below, where the view clips it.
    m_list->setGeometry(-2, 30, w + 4, std::max(0, h - 29));
    // Needed beside the event filter, since a list that keeps its size sends no viewport resize.
    LayoutRows();
}
