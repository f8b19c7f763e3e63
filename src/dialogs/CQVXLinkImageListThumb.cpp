/*
 * Shows the linked pictures as a table: a thumbnail list with three labels as column headings
 * above it. OnInitialUpdate sets up the list, fills it from the host and lays everything out;
 * after that, an event filter on the list's viewport keeps the headings over their columns. A
 * double click arrives as an application message and passes through event and OnAppMessage to
 * OnThumbActivate. That method copies what it needs from the rows under the list's lock and calls
 * the host only after releasing it.
 */
#include "dialogs/CQVXLinkImageListThumb.h"

#include "dialogs/CQVXLinkImageListThumbnailData.h"
#include "dialogs/CQVXLinkImageListThumbnailWnd.h"
#include "dialogs/DialogSupport.h"
#include "dialogs/ILinkImageListHost.h"

#include "foundation/ProgramMessages.h"
#include "project/ThumbnailFileCheck.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>

CQVXLinkImageListThumb::CQVXLinkImageListThumb(ILinkImageListHost* host, QWidget* parent)
    : QWidget(parent), m_list(new CQVXLinkImageListThumbnailWnd(host, this)), m_host(host)
{
    for (QLabel*& header : m_headers)
        header = new QLabel(this);
    m_list->viewport()->installEventFilter(this);
}

bool CQVXLinkImageListThumb::eventFilter(QObject* watched, QEvent* event)
{
    // The event is passed on and not consumed, so the viewport still handles its own resize.
    if (watched == m_list->viewport() && event->type() == QEvent::Resize)
        LayoutRows();
    return QWidget::eventFilter(watched, event);
}

void CQVXLinkImageListThumb::LayoutRows()
{
    const RECT text = LayOutDetailRows(*m_list);
    // The headers stand over the columns the rows draw.
    const int folderLeft = CQVXLinkImageListThumbnailWnd::FolderColumnLeft(text.left, text.right);
    // With text.left 60, folderLeft 200 and text.right 400, the headings start at 58, 198 and 403
    // and are 140, 200 and 170 wide. The lower bound of 0 keeps a very narrow list from giving a
    // negative width.
    m_headers[0]->setGeometry(text.left - 2, 10, std::max(0, folderLeft - text.left), 15);
    m_headers[1]->setGeometry(folderLeft - 2, 10, std::max<int>(0, text.right - folderLeft), 15);
    m_headers[2]->setGeometry(text.right + 3, 10, 170, 15);
}

void CQVXLinkImageListThumb::OnInitialUpdate()
{
    m_list->m_scrollDirection = CKD_ThumbnailWnd::SCROLL_VERTICAL;
    m_list->setFrameShape(QFrame::Box);
    m_list->show();
    // Without a host the empty list is shown, but it gets no rows and the headings stay without
    // text.
    if (!m_host)
        return;
    m_list->SetLoaderMode(THUMBLOADER_IMAGES);
    m_list->SetDateCaption(1);
    m_list->Initialize(0);
    m_list->SetCellScale(1.0);
    const QFont font = QApplication::font();
    // QFontInfo reports the pixel size in use even when the font was set in points, where
    // QFont::pixelSize gives -1. A 12 pixel font gives 110 here.
    m_list->SetCaptionFont(QFontInfo(font).pixelSize() * 10 - 10, font.family());
    ReloadFromProject();
    const QFont headerFont = GetDialogFont();
    const int messages[] = {kMsgLinksName, kMsgLinksFolder, kMsgLinksUsed};
    for (int i = 0; i < 3; ++i) {
        m_headers[i]->setText(GetDialogMessage(messages[i]));
        m_headers[i]->setFont(headerFont);
        m_headers[i]->show();
    }
    setFont(headerFont);
    // resizeEvent ignores its argument, so null will do; the call places the list and headings
    // without waiting for a real resize.
    resizeEvent(nullptr);
}

void CQVXLinkImageListThumb::ReloadFromProject()
{
    QStringList paths = m_host ? m_host->GetLinkedImagePaths() : QStringList();
    FilterThumbnailFileList(paths);
    m_list->SetFileList(paths);
    m_list->RecalcLayout();
    update();
}

void CQVXLinkImageListThumb::OnThumbActivate(int kind, int index)
{
    if (kind != THUMBACTIVATE_DOUBLECLICK || !m_host)
        return;
    const CKD_ThumbnailDataManager* rows = m_list->GetDataManager();
    if (!rows)
        return;
    TQVXLinkImageUse use;
    QString name;
    QStringList missing;
    {
        // The lock covers only the copying. ConfirmDialog and the other host call run after
        // UnlockData, so whatever they set off does not meet a lock held here.
        m_list->LockData();
        const auto* row = dynamic_cast<const CQVXLinkImageListThumbnailData*>(rows->GetAt(index));
        const bool chosen = row && row->m_missing;
        if (chosen) {
            name = row->m_displayName;
            use = {row->m_pageName, row->m_boxLeft, row->m_boxTop, row->m_boxRight, row->m_boxBottom};
            // Every missing row is collected, including the clicked one, not just the chosen name.
            for (int i = 0; i < rows->GetCount(); ++i) {
                const auto* other = dynamic_cast<const CQVXLinkImageListThumbnailData*>(rows->GetAt(i));
                if (other && other->m_missing)
                    missing.append(other->m_displayName);
            }
        }
        m_list->UnlockData();
        if (!chosen)
            return;
    }
    m_host->SetChosenMissingImage(name, use);
    if (m_missingNames) {
        for (const QString& missingName : missing) {
            // Names are compared without their folder: a missing picture with three rows adds one
            // name, and so do two missing files called a.jpg in different folders.
            if (!m_missingNames->contains(missingName))
                m_missingNames->append(missingName);
        }
    }
    m_host->ConfirmDialog();
}

LRESULT CQVXLinkImageListThumb::OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_QVX_THUMBACTIVATE)
        OnThumbActivate(int(wParam), int(lParam));
    // The result is 0 for every message, whether it was handled or not.
    return 0;
}

bool CQVXLinkImageListThumb::event(QEvent* event)
{
    if (HandleAppMessageEvent(event, this))
        return true;
    return QWidget::event(event);
}

void CQVXLinkImageListThumb::resizeEvent(QResizeEvent*)
{
    const int w = width();
    const int h = height();
    // The list reaches past the window on three sides, which hides those lines of its box frame.
    // At h = 300 it covers 30 to 300, while the last visible line is 299.
    m_list->setGeometry(-2, 30, w + 4, std::max(0, h - 29));
    // Called directly as well, because a list whose size did not change sends no viewport resize.
    LayoutRows();
}
