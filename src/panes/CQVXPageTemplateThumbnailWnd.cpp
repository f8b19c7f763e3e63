/*
 * Lists the page templates that fit the active page and exchanges template files by drag and drop.
 * StartListing gathers a job from the pane's frame and hands it to m_listing, which reports back
 * through WM_QVX_TEMPLATELISTED. OnAppMessage adds one item per message and closes the run on a
 * message without an item, then tells the parent. m_listedPage keeps the name of the page the run
 * was started for, and IsListedForActivePage compares it with the page now active. Commands such
 * as refresh and delete go to the parent widget.
 */
#include "panes/CQVXPageTemplateThumbnailWnd.h"
#include "foundation/ProgramMessages.h"
#include "ui/ProgramCommands.h"

#include "panes/CQVXBoxThumbnailWnd.h"
#include "panes/IPageTemplatePaneFrame.h"

#include "definitions/CQVXXmlBookIndex.h"
#include "foundation/AppFolders.h"
#include "foundation/FolderOperations.h"
#include "foundation/ImageFileChecks.h"
#include "foundation/ThumbDragPayload.h"
#include "model/CPageWhiteBase.h"
#include "platform/AppMessageNumbers.h"
#include "project/CProject.h"
#include "shared/PathUtilities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QContextMenuEvent>
#include <QKeyEvent>

namespace {
const QString kFavoriteName = QStringLiteral("Favorite");
} // namespace

CQVXPageTemplateThumbnailWnd::CQVXPageTemplateThumbnailWnd(TPaneRolesRef roles, QWidget* parent)
    : CQVXThumbnailWnd(true, parent), m_roles(std::move(roles))
{
    SetLoaderMode(THUMBLOADER_PREVIEWS);
}

CQVXPageTemplateThumbnailWnd::~CQVXPageTemplateThumbnailWnd()
{
    // The listing was started with this widget as its receiver, so it is stopped while the widget
    // still exists.
    m_listing.Stop();
}

void CQVXPageTemplateThumbnailWnd::InitializeList()
{
    Initialize(0);
    m_renameAllowed = false;
}

QString CQVXPageTemplateThumbnailWnd::PageNameOf(const CProject* project, int page)
{
    // A negative page, a missing project and a page without white base all give the empty name,
    // which callers treat as no page.
    const CPageWhiteBase* whiteBase = project && page >= 0 ? project->bookSpec.GetPageWhiteBase(page) : nullptr;
    return whiteBase ? whiteBase->name : QString();
}

bool CQVXPageTemplateThumbnailWnd::IsListedForActivePage() const
{
    const IPageTemplatePaneFrame* frame = RolesOf(m_roles).templates;
    // An empty remembered name must not match: the active page can have an empty name too, and
    // equal empty strings would pass for a finished listing.
    if (!frame || m_listedPage.isEmpty())
        return false;
    return PageNameOf(frame->GetTemplateProject(), frame->GetActivePageIndex()) == m_listedPage;
}

bool CQVXPageTemplateThumbnailWnd::StartListing(const QString& folder)
{
    if (m_listing.IsRunning())
        return false;
    const IPageTemplatePaneFrame* frame = RolesOf(m_roles).templates;
    if (!frame)
        return false;
    const CPageTemplateList* list = frame->GetTemplateList();
    const CProject* project = frame->GetTemplateProject();
    const int page = frame->GetActivePageIndex();
    if (!list || !project || page < 0)
        return false;
    auto job = std::make_unique<TPageTemplateListingJob>();
    job->bookIndex = frame->LoadBookIndex();
    if (!job->bookIndex)
        return false;
    // The job gets its own copy of the template list, so later changes to the frame's list do not
    // reach a running listing.
    job->entries = *list;
    job->folder = folder;
    job->templateFolder = GetAppFolderPath(APPFOLDER_PAGETPL);
    job->favoriteFolder = QDir(job->templateFolder).filePath(kFavoriteName);
    job->pageIndex = page;
    job->project = project;
    // The name is stored at the start of the run, so IsListedForActivePage already answers true
    // while the templates are still arriving.
    m_listedPage = PageNameOf(project, page);
    m_folder = folder;
    return m_listing.Start(std::move(job), this);
}

void CQVXPageTemplateThumbnailWnd::StopListing()
{
    m_listing.Stop();
}

LRESULT CQVXPageTemplateThumbnailWnd::OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_QVX_TEMPLATELISTED)
        return CQVXThumbnailWnd::OnAppMessage(message, wParam, lParam);
    // Messages of an earlier listing find nothing to do.
    if (std::uint32_t(wParam) != m_listing.GetGeneration())
        return 0;
    // A non-zero lParam is the address of a shared pointer to one listed item. It is read here and
    // not freed.
    if (lParam != 0) {
        const auto& item = *reinterpret_cast<const std::shared_ptr<CKD_ThumbnailData>*>(lParam);
        if (!m_dataManager)
            CreateDataManager();
        {
            // The lock covers just the insertion; layout and repaint follow once it is released.
            std::lock_guard lock(m_dataLock);
            m_dataManager->Add(item);
        }
        RecalcLayout();
        viewport()->update();
        return 0;
    }
    // Zero in lParam ends the run. The parent is told with the same message number, both
    // parameters zero.
    m_listing.Stop();
    viewport()->update();
    if (QWidget* parent = parentWidget())
        PostAppMessage(parent, WM_QVX_TEMPLATELISTED, 0, 0);
    return 0;
}

bool CQVXPageTemplateThumbnailWnd::DragSelectedFiles(bool, DROPEFFECT* effect)
{
    QStringList files;
    GetSelectedFiles(files);
    // One template is dragged at a time; with none or several selected no drag starts.
    if (files.size() != 1)
        return false;
    QMimeData* data = CreateThumbDragData(MakeThumbDragPayload(THUMBDND_PAGE_TEMPLATE, files));
    if (!data)
        return false;
    const DROPEFFECT result = DoDragDrop(data, DROPEFFECT_COPY);
    if (effect)
        *effect = result;
    return result == DROPEFFECT_COPY;
}

DROPEFFECT CQVXPageTemplateThumbnailWnd::OnDragEnterFiles(QWidget*, QStringList* files, DWORD, POINT)
{
    // Any non-empty file list is offered as a copy here. The kind of file matters first in
    // OnDropExFiles, which hands the kind to CopyNewFilesOfKind.
    return files && !files->isEmpty() ? DROPEFFECT_COPY : DROPEFFECT_NONE;
}

DROPEFFECT CQVXPageTemplateThumbnailWnd::OnDragOverFiles(QWidget*, QStringList* files, DWORD, POINT)
{
    return files && !files->isEmpty() ? DROPEFFECT_COPY : DROPEFFECT_NONE;
}

DROPEFFECT CQVXPageTemplateThumbnailWnd::OnDropExFiles(QWidget*, QStringList* files, DROPEFFECT, DROPEFFECT, POINT)
{
    if (!files || files->isEmpty())
        return DROPEFFECT_NONE;
    // The refresh is posted when at least one file was copied. A drop that copies nothing still
    // reports a copy but leaves the list as it is.
    if (CopyNewFilesOfKind(*files, m_targetFolder, QStringLiteral("qvpagetpl")) > 0)
        if (QWidget* parent = parentWidget())
            PostAppMessage(parent, WM_COMMAND, ID_QVX_LIST_REFRESH);
    return DROPEFFECT_COPY;
}

void CQVXPageTemplateThumbnailWnd::SyncWithFolder()
{
    if (QWidget* parent = parentWidget())
        PostAppMessage(parent, WM_KD_FOLDERCHANGED);
}

void CQVXPageTemplateThumbnailWnd::contextMenuEvent(QContextMenuEvent* event)
{
    // Mouse requests come through the viewport, in its coordinates.
    const QPoint at = event->pos();
    if (HitTest(POINT{at.x(), at.y()}) < 0) {
        // An ignored request travels on to the parent widget, so a click beside the items can
        // still be answered there.
        event->ignore();
        return;
    }
    event->accept();
    CQVXBoxThumbnailWnd::PopupItemMenu(this, event->globalPos(),
                                       {{ID_QVX_PANE_FAVORITES, kMsgTemplatePaneAddFavorites},
                                        {ID_QVX_TEMPLATEPANE_DELETE_MENU, kMsgTemplatePaneDelete}});
}

bool CQVXPageTemplateThumbnailWnd::KeepsKey(int key, Qt::KeyboardModifiers modifiers) const
{
    // Must agree with keyPressEvent, which turns Delete into the parent's command; the base class
    // decides about the other keys.
    return key == Qt::Key_Delete || CQVXThumbnailWnd::KeepsKey(key, modifiers);
}

void CQVXPageTemplateThumbnailWnd::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete) {
        if (QWidget* parent = parentWidget())
            SendAppMessage(parent, WM_COMMAND, ID_QVX_EDIT_DELETE);
        // Delete is consumed even without a parent, so it reaches neither the base class nor
        // another widget.
        event->accept();
        return;
    }
    CQVXThumbnailWnd::keyPressEvent(event);
}
