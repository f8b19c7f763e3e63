/*
 * Shows the pages of a project in a maximised frameless window, as a list, fitted to the screen,
 * at actual size or as pairs of overlapping areas. PrepareImages must run before DoModal: it fills
 * several lists that share the page number as index and sets up the work folder. Page images are
 * written to that folder only when ShowPage first needs them, and DoModal deletes them at the end.
 * Mouse notices and button commands arrive through OnAppMessage; they change m_nView and the
 * current page or group, after which the bars and the picture are brought up to date.
 */
#include "dialogs/project/CDialogPreview.h"

#include "definitions/CQVXPreViewOverLap.h"
#include "definitions/DefinitionServices.h"
#include "dialogs/DialogSupport.h"
#include "dialogs/project/CDialogPreviewPageControl.h"
#include "dialogs/project/CDialogPreviewTypeControl.h"
#include "foundation/AppFolders.h"
#include "foundation/ExifSaving.h"
#include "foundation/FolderOperations.h"
#include "foundation/ImageFileChecks.h"
#include "foundation/ProgramMessages.h"
#include "foundation/SaveStyle.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVXThumbPictInfo.h"
#include "model/LengthUnits.h"
#include "platform/AppMessageNumbers.h"
#include "platform/Geometry.h"
#include "project/CProject.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/DibOperations.h"
#include "shared/DrawingFunctions.h"
#include "shared/GeometryUtils.h"
#include "shared/ShellFileOperations.h"
#include "shared/widgets/CKD_ImageWndMsgData.h"
#include "ui/ControlIds.h"
#include "ui/UiServices.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {

// Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
int Round(double value)
{
    return int(std::lround(value));
}

// The screen-pixel length of `pixels` at a page's dpi.
int ToScreenPixels(double pixels, int dpi)
{
    // At 300 dpi on a screen of 96 pixels per inch, 600 page pixels become 600 / 300 * 96 = 192. A
    // dpi of 0 or less would make the division meaningless, so the length is then only rounded.
    return dpi > 0 ? Round(pixels / dpi * GetScreenPixelsPerInch()) : Round(pixels);
}

// Text wider than the box ends in an ellipsis instead of running into its neighbours. A box of
// negative width counts as 0 wide.
void DrawOneLine(QPainter& painter, const QRect& box, const QString& text, Qt::Alignment alignment)
{
    const QString shown = painter.fontMetrics().elidedText(text, Qt::ElideRight, std::max(0, box.width()));
    painter.drawText(box, int(alignment | Qt::AlignVCenter | Qt::TextSingleLine), shown);
}

// The picture drawn fitted into the box, clipped to it.
void DrawFittedClipped(QPainter& painter, const CKD_DibBuffer* picture, const RECT& box)
{
    // Callers may hand over the result of a failed load directly; nothing is drawn then.
    if (!picture || IsRectEmpty(box))
        return;
    painter.save();
    painter.setClipRect(ToQRect(box));
    DrawDibInRect(&painter, picture, &box, true);
    painter.restore();
}

} // namespace

CDialogPreview::CDialogPreview(QWidget* parent)
    : CQVXDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_dialogFont(GetPreviewFont(9))
    , m_captionFont(GetPreviewFont(11))
    , m_titleFont(GetPreviewFont(20))
    , m_overlapFont(GetPreviewFont(17))
{
    setModal(true);
    m_typeBar = new CDialogPreviewTypeControl(this);
    m_typeBar->hide();
    m_pageBar = new CDialogPreviewPageControl(this);
    m_pageBar->hide();
    // Each real mouse movement starts the timer anew, so the bars vanish two seconds after the
    // last movement, not after the first.
    m_barTimer.setSingleShot(true);
    m_barTimer.setInterval(2000);
    QObject::connect(&m_barTimer, &QTimer::timeout, this, [this] { OnBarTimer(); });
}

CDialogPreview::~CDialogPreview() = default;

// An index outside the list gives null, which the callers take as "no group"; the same holds for
// GetPagePicture.
const CQVXPreViewOverLapPage* CDialogPreview::GetOverlapGroup(int index) const
{
    return index >= 0 && index < int(m_overlapGroups.size()) ? m_overlapGroups[size_t(index)].get() : nullptr;
}

const CKD_DibBuffer* CDialogPreview::GetPagePicture(int index) const
{
    return index >= 0 && index < int(m_pagePictures.size()) ? m_pagePictures[size_t(index)].get() : nullptr;
}

// Every page adds exactly one entry to each list, null or empty where something is missing, so
// that one index fits them all. The lists are appended to and not cleared, so the method is meant
// to run once per dialog.
void CDialogPreview::PrepareImages(CProject* project, int page, const CQVXPreViewOverLap* overlap)
{
    m_nCurrentPage = page;
    if (!project)
        return;
    // Only the per-user preview folder is ever emptied: without a per-user
    // root there is no folder of ours to work in.
    const QString folder = GetAppFolderPath(APPFOLDER_PREVIEW);
    // Stays empty when there is no folder or it cannot be made. The image paths are then empty
    // too, and the page views show no picture. Otherwise it ends with a slash.
    m_workFolder.clear();
    if (!folder.isEmpty()) {
        if (QFileInfo::exists(folder))
            DeleteFolderRecursive(folder);
        if (QDir().mkpath(folder))
            m_workFolder = folder.endsWith(u'/') ? folder : folder + u'/';
    }
    // A project saved as a page set offers the page list only if all its pages are loaded; with
    // other save styles it is offered regardless.
    m_typeBar->m_nPageListAllowed = project->saveStyle == QVXSAVESTYLE_PAGE_SET ? project->allPagesLoaded : 1;
    // A size that is already set is kept; otherwise the dialog's own screen counts, and the
    // primary screen only if there is none.
    if (m_screenSize.isEmpty()) {
        const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
        if (shown)
            m_screenSize = shown->geometry().size();
    }
    const double screenWidth = m_screenSize.width();
    const double screenHeight = m_screenSize.height();

    const int count = project->GetPageCount();
    QStringList existing;
    for (int i = 0; i < count; ++i) {
        CQVXLayerManagerList* history = project->GetPageHistory(i);
        std::unique_ptr<CKD_DibBuffer> picture;
        {
            // The lock covers just the copying. The copy belongs to this method afterwards, so the
            // slower work below does not hold up other users of the page pictures.
            std::lock_guard lock(project->PagePictureMutex());
            if (i < int(project->pagePictures.size()) && project->pagePictures[size_t(i)])
                picture = project->pagePictures[size_t(i)]->ShownCopy();
        }
        const bool hasPicture = picture != nullptr;
        std::unique_ptr<CQVXLayerManager> state;
        if (history) {
            std::unique_ptr<CKD_LayerManager> copy = history->GetCurrent(!hasPicture);
            // The type is tested before ownership moves. A state of another type stays in `copy`
            // and is freed at the end of the block, leaving `state` null.
            if (dynamic_cast<CQVXLayerManager*>(copy.get()))
                state.reset(static_cast<CQVXLayerManager*>(copy.release()));
        }
        const QString caption = project->bookSpec.GetPageName(i);
        // Only pages without a ready picture are rendered here, at most 320 by 320, for the page
        // list. The images loaded for it are released at once, so that they do not pile up over a
        // long book.
        if (!hasPicture && state) {
            if (std::unique_ptr<CQVXThumbPictInfo> thumbnail = state->CreatePagePicture(320, 320))
                picture = std::move(thumbnail->picture);
            state->ReleaseImages();
            history->RemoveAllPictures();
        }
        m_pagePictures.push_back(std::move(picture));
        m_captions.append(caption);

        std::unique_ptr<CQVXLayerManager> actual = history ? history->CreateRenderCopy(nullptr, false) : nullptr;
        QString finishedPath;
        QString actualPath;
        if (!m_workFolder.isEmpty()) {
            finishedPath = PreviewPageImagePath(m_workFolder, caption, i, false);
            actualPath = PreviewPageImagePath(m_workFolder, caption, i, true);
            // Collected for deletion after the loop: ShowPage takes an existing file as finished,
            // so one left from an earlier preview would be shown in place of the current page.
            for (const QString& path : {actualPath, finishedPath})
                if (QFileInfo::exists(path))
                    existing.append(path);
        }
        m_actualPaths.append(actualPath);
        m_finishedPaths.append(finishedPath);

        // A second copy is needed because the zoom set below applies to the finished view alone;
        // the actual-size copy keeps its own zoom.
        std::unique_ptr<CQVXLayerManager> finished = history ? history->CreateRenderCopy(nullptr, false) : nullptr;
        if (finished) {
            const int dpi = finished->GetPageDpi();
            const double width = ConvertFromInternalLength(QVXUNIT_SCREEN, finished->internalSize.width, dpi) * 0.001;
            const double height = ConvertFromInternalLength(QVXUNIT_SCREEN, finished->internalSize.height, dpi) * 0.001;
            // The smaller ratio makes the whole page fit. A page of 2000 by 1000 on a screen of
            // 1920 by 1080 gives 0.96 and 1.08, so the zoom is 0.96. A page without extent gets
            // 1.0, and so does a screen size that stayed empty, through the check in the next
            // line.
            const double fit = width > 0 && height > 0 ? std::min(screenWidth / width, screenHeight / height) : 1.0;
            finished->SetZoom(fit > 0 ? fit : 1.0);
        }
        m_pageStates.push_back(std::move(state));
        m_actualCopies.push_back(std::move(actual));
        m_finishedCopies.push_back(std::move(finished));
    }
    if (!existing.isEmpty())
        ShellDeleteFiles(existing, false, false);

    // Comes after the work folder is set up, because the cut-out areas are stored there.
    if (overlap)
        RenderOverlapGroups(*project, *overlap);
    // Without a group to show, the type bar must not offer the overlap view.
    if (m_overlapGroups.empty())
        m_typeBar->m_nOverlapAllowed = 0;
}

// Looks up the page and preview area for each document of a group, and stores the area as an image
// file whose path goes into the entry's `extra`. DrawOverlapView loads the pictures from there.
void CDialogPreview::RenderOverlapGroups(CProject& project, const CQVXPreViewOverLap& overlap)
{
    const int count = project.GetPageCount();
    for (const std::unique_ptr<CQVXPreViewOverLapPage>& group : overlap.pages) {
        if (!group)
            continue;
        auto found = std::make_unique<CQVXPreViewOverLapPage>();
        for (const TQVXPreviewDocument& document : group->documents) {
            for (int k = 0; k < count; ++k) {
                const CPageWhiteBase* whiteBase = project.bookSpec.GetPageWhiteBase(k);
                // Pages are matched by the name of their definition, ignoring case, and then by
                // the area id; a page that has the name but not the area is passed over.
                if (!whiteBase || whiteBase->name.compare(document.file, Qt::CaseInsensitive) != 0)
                    continue;
                const auto area = std::find_if(whiteBase->previewAreas.begin(), whiteBase->previewAreas.end(),
                                               [&](const TQVPreViewOverLap& a) { return a.areaId == document.areaId; });
                if (area == whiteBase->previewAreas.end())
                    continue;
                TQVXPreviewDocument entry{document.file, document.areaId, document.text, QString()};
                if (!m_workFolder.isEmpty())
                    entry.extra = PreviewOverlapPath(m_workFolder, document.file, document.areaId);
                // Added before any rendering, so a picture that cannot be made does not remove the
                // group; the view just leaves that picture out.
                found->documents.push_back(entry);
                CQVXLayerManagerList* history = project.GetPageHistory(k);
                // A file that is already there was made for the same document and area, for
                // instance in an earlier group, and is used again.
                if (entry.extra.isEmpty() || QFileInfo::exists(entry.extra) || !history)
                    continue;
                std::unique_ptr<CQVXLayerManager> copy = history->CreateRenderCopy(nullptr, false);
                // The whole page goes to the entry's path first, is read back, cut to the area and
                // then replaced by the piece under the same name.
                if (!copy || !copy->SaveAsImageFile(entry.extra, QVXUNIT_SCREEN))
                    continue;
                std::unique_ptr<CKD_DibBuffer> page = LoadImageFileToDib(entry.extra, 0, 0, 0);
                if (!page)
                    continue;
                const int dpi = whiteBase->dpi;
                // The saved page is in screen pixels while the area is in pixels at the page's
                // dpi, so each edge is converted before cutting.
                const RECT cut{ToScreenPixels(area->rect.left, dpi), ToScreenPixels(area->rect.top, dpi),
                               ToScreenPixels(area->rect.right, dpi), ToScreenPixels(area->rect.bottom, dpi)};
                std::unique_ptr<CKD_DibBuffer> piece = CropDibBuffer(page.get(), cut);
                if (!piece || !piece->header || !piece->bits)
                    continue;
                QFile::remove(entry.extra);
                SaveImageWithExif(entry.extra, &piece->header->bmi, piece->bits.get(), 0, QString());
            }
        }
        // A group is kept only if the number of entries found equals the number asked for. A group
        // with no documents passes as well, which is why UpdateBars and DrawOverlapView test the
        // documents before using them.
        if (found->documents.size() == group->documents.size())
            m_overlapGroups.push_back(std::move(found));
    }
}

// Blocks until the dialog ends. Command 1083 ends it with IDOK; an end with any other result gives
// IDCANCEL. The image files are removed only after exec has returned, when no view needs them any
// more.
int CDialogPreview::DoModal()
{
    setWindowState(windowState() | Qt::WindowMaximized);
    const int result = exec() == QDialog::Accepted ? IDOK : IDCANCEL;
    DeletePageImages();
    return result;
}

void CDialogPreview::DeletePageImages()
{
    QStringList written;
    for (const QStringList* list : {&m_finishedPaths, &m_actualPaths})
        for (const QString& path : *list)
            if (!path.isEmpty() && QFileInfo::exists(path))
                written.append(path);
    if (!written.isEmpty())
        ShellDeleteFiles(written, false, false);
}

// The controls are built just before the first showing. The flag is set ahead of OnInitDialog, so
// showing the dialog again, even from within it, does not build them twice.
void CDialogPreview::setVisible(bool visible)
{
    if (visible && !m_bInitialised) {
        m_bInitialised = true;
        OnInitDialog();
    }
    CQVXDialog::setVisible(visible);
}

// Until this has run, m_wndPreview is null, which is why the other methods test it before use.
bool CDialogPreview::OnInitDialog()
{
    m_wndPreview = new CQVXImageWndPreview(this);
    m_wndPreview->SetPreviewOwner(this);
    // Mouse notices from the image window come back to OnAppMessage under this message number.
    m_wndPreview->SetOwner(this, int(WM_QVX_PREVIEWNOTIFY));
    m_wndPreview->SetMouseMode(CKD_ImageWndOrg::MousePan);
    SetDlgCtrlID(m_wndPreview, 39320);
    m_wndPreview->setGeometry(rect());
    m_wndPreview->SetBackgroundKind(0);
    // Without tracking, Qt reports movement only while a button is held, and the hidden bars would
    // not reappear on a plain mouse move.
    m_wndPreview->viewport()->setMouseTracking(true);
    m_wndPreview->setMouseTracking(true);
    // Created after the two bars, the image window would lie on top of them; lowering it keeps
    // them visible.
    m_wndPreview->lower();
    m_wndPreview->show();
    m_typeBar->Initialize();
    setFont(m_dialogFont);
    PlaceBars();
    UpdateBars();
    // Measured over the whole alphabet, so that tall letters and descenders both fit whatever a
    // caption contains. The page cells need this height before they can be laid out.
    m_nCaptionHeight = QFontMetrics(m_captionFont)
                           .boundingRect(QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"))
                           .height()
                       + 2;
    ShowPage(m_nCurrentPage);
    m_wndPreview->setFocus();
    return true;
}

// With a client area of 1920 by 1080 and a page bar of 600 by 60, the page bar goes to x 660 and y
// 1000. That top edge is remembered because the note in the overlap view is drawn at the same
// height.
void CDialogPreview::PlaceBars()
{
    const QRect client = rect();
    m_nPageBarTop = client.height() - m_pageBar->height() - 20;
    m_pageBar->move((client.width() - m_pageBar->width()) / 2, m_nPageBarTop);
    m_typeBar->move(client.width() - 20 - m_typeBar->width(), 20);
}

void CDialogPreview::resizeEvent(QResizeEvent* event)
{
    CQVXDialog::resizeEvent(event);
    // A resize can arrive before OnInitDialog has made the image window.
    if (m_wndPreview)
        m_wndPreview->setGeometry(rect());
    PlaceBars();
}

void CDialogPreview::changeEvent(QEvent* event)
{
    CQVXDialog::changeEvent(event);
    // While another window is active the bars are not hidden; the next mouse movement over the
    // picture starts the timer again.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        m_barTimer.stop();
}

bool CDialogPreview::event(QEvent* event)
{
    if (HandleAppMessageEvent(event, this))
        return true;
    return CQVXDialog::event(event);
}

LRESULT CDialogPreview::OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_QVX_PREVIEWNOTIFY) {
        // lParam carries a pointer, so the sender must keep the data alive until the message has
        // been handled.
        OnPreviewNotify(UINT(wParam), reinterpret_cast<const CKD_ImageWndMsgData*>(lParam));
    } else if (message == WM_COMMAND) {
        // The low word of wParam is the command id.
        OnCommand(int(wParam & 0xFFFF));
    }
    return 0;
}

std::vector<int> CDialogPreview::LoadedFlags() const
{
    std::vector<int> flags;
    flags.reserve(m_finishedCopies.size());
    for (const std::unique_ptr<CQVXLayerManager>& copy : m_finishedCopies)
        flags.push_back(!copy ? -1 : copy->status.pageLoad != 0 ? 1 : 0);
    return flags;
}

const CPageWhiteBase* CDialogPreview::WhiteBaseOf(int index) const
{
    if (index < 0 || index >= int(m_finishedCopies.size()))
        return nullptr;
    const CQVXLayerManager* copy = m_finishedCopies[size_t(index)].get();
    // A page without a render copy may still have its page state, which is asked instead. Null
    // means neither can name a definition.
    if (!copy && index < int(m_pageStates.size()))
        copy = m_pageStates[size_t(index)].get();
    return copy ? copy->GetPageSpec() : nullptr;
}

// Handles the four commands for first (1038), previous (1036), next (1051) and last (1082). The
// page list has no current position to move, so they do nothing there.
void CDialogPreview::Navigate(int command)
{
    if (m_nView == PREVIEWVIEW_PAGELIST)
        return;
    if (m_nView == PREVIEWVIEW_OVERLAP) {
        const int last = int(m_overlapGroups.size()) - 1;
        // Stays -1 when there is nowhere to go. With three groups and the last one shown, 1051
        // changes nothing while 1036 leads to group 1; without groups, 1082 also gives -1.
        int group = -1;
        if (command == 1038)
            group = 0;
        else if (command == 1036 && m_nCurrentGroup > 0)
            group = m_nCurrentGroup - 1;
        else if (command == 1051 && m_nCurrentGroup < last)
            group = m_nCurrentGroup + 1;
        else if (command == 1082)
            group = last;
        if (group >= 0)
            ShowPage(group);
        return;
    }
    const int target = PreviewNavigationTarget(LoadedFlags(), m_nCurrentPage, command);
    // A negative target means there is no page to move to, and the current one stays.
    if (target >= 0)
        ShowPage(target);
}

void CDialogPreview::OnCommand(int id)
{
    switch (id) {
    case 1038:
    case 1036:
    case 1051:
    case 1082:
        Navigate(id);
        break;
    case 1089:
        // The current page is not touched, so a page view chosen next returns to it. The picture
        // is cleared because the list is painted in its place.
        m_nView = PREVIEWVIEW_PAGELIST;
        if (m_wndPreview)
            m_wndPreview->ClearImage();
        UpdateBars();
        update();
        break;
    case 1090:
        m_nView = PREVIEWVIEW_FINISHED;
        ShowPage(m_nCurrentPage);
        break;
    case 1091:
        // The notice is shown before the view changes; without UI services the view changes
        // silently.
        if (IUiServices* services = GetUiServices())
            services->ShowMessage(kMsgShowingPageRealSize, MB_OK);
        m_nView = PREVIEWVIEW_ACTUALSIZE;
        ShowPage(m_nCurrentPage);
        break;
    case 1364:
        m_nView = PREVIEWVIEW_OVERLAP;
        if (m_wndPreview)
            m_wndPreview->ClearImage();
        // The overlap view starts at the first group each time it is chosen.
        m_nCurrentGroup = 0;
        UpdateBars();
        update();
        break;
    case 1083:
        done(QDialog::Accepted);
        break;
    default:
        break;
    }
    // Runs after every command, so leaving the actual-size view always brings the arrow back in
    // place of the drag cursor.
    if (m_wndPreview) {
        m_wndPreview->viewport()->setCursor(m_nView == PREVIEWVIEW_ACTUALSIZE ? LoadPreviewCursor(457)
                                                                             : QCursor(Qt::ArrowCursor));
        m_wndPreview->viewport()->update();
    }
}

// The index is a group number in the overlap view and a page number otherwise. A page's image file
// is rendered on the first visit and simply loaded again on later ones.
void CDialogPreview::ShowPage(int index)
{
    m_nCurrentPage = index;
    if (m_nView == PREVIEWVIEW_OVERLAP) {
        m_nCurrentGroup = index;
        if (m_wndPreview)
            m_wndPreview->ClearImage();
    } else if (m_wndPreview) {
        const bool finished = m_nView == PREVIEWVIEW_FINISHED;
        const QStringList& paths = finished ? m_finishedPaths : m_actualPaths;
        const auto& copies = finished ? m_finishedCopies : m_actualCopies;
        // The paths and copies grew together in PrepareImages, so one range check serves both. An
        // index out of range leaves the path empty, and the image window is cleared.
        const bool valid = index >= 0 && index < int(paths.size());
        const QString path = valid ? paths[index] : QString();
        CQVXLayerManager* copy = valid ? copies[size_t(index)].get() : nullptr;
        if (!path.isEmpty() && !QFileInfo::exists(path) && copy) {
            copy->SaveAsImageFile(path, QVXUNIT_SCREEN);
            // The file now holds the result, so the images loaded for rendering need not stay in
            // memory.
            copy->ReleaseImages();
        }
        // Loading also decides whether rendering worked: if the file could not be written or read,
        // the view is cleared and does not keep the previous page.
        std::unique_ptr<CKD_DibBuffer> picture = path.isEmpty() ? nullptr : LoadImageFileToDib(path, 0, 0, 0);
        if (!picture)
            m_wndPreview->ClearImage();
        else if (finished)
            m_wndPreview->SetImage(picture.get(), true, 1.0);
        else
            m_wndPreview->SetImageAtZoom(picture.get(), 1.0, 1.0);
    }
    UpdateBars();
    update();
    if (m_wndPreview)
        m_wndPreview->viewport()->update();
}

void CDialogPreview::UpdateBars()
{
    if (m_nView == PREVIEWVIEW_PAGELIST) {
        m_pageBar->hide();
        m_typeBar->show();
        return;
    }
    int state = 1;
    QString caption;
    if (m_nView == PREVIEWVIEW_OVERLAP) {
        const int count = int(m_overlapGroups.size());
        // The states are 3 for a single group, 0 for the first, 2 for the last and 1 between them;
        // three groups give 0, 1, 2. The single group is tested first because it is also the first
        // and the last.
        if (count == 1)
            state = 3;
        else if (m_nCurrentGroup == 0)
            state = 0;
        else if (m_nCurrentGroup == count - 1)
            state = 2;
        const CQVXPreViewOverLapPage* group = GetOverlapGroup(m_nCurrentGroup);
        if (group && !group->documents.empty())
            caption = ResolveDefinitionText(group->documents.front().text);
    } else {
        state = PreviewPageState(LoadedFlags(), m_nCurrentPage);
        if (m_nCurrentPage >= 0 && m_nCurrentPage < m_captions.size())
            caption = m_captions[m_nCurrentPage];
    }
    m_pageBar->SetPageState(state, caption);
    m_pageBar->show();
    m_typeBar->show();
}

// Raising puts the bars above the image window. The page bar stays hidden in the page list, where
// there is no single page to step from.
void CDialogPreview::ShowBars()
{
    if (m_nView == PREVIEWVIEW_PAGELIST) {
        m_pageBar->hide();
    } else {
        m_pageBar->show();
        m_pageBar->raise();
    }
    m_typeBar->show();
    m_typeBar->raise();
}

void CDialogPreview::OnPreviewNotify(UINT code, const CKD_ImageWndMsgData* data)
{
    if (!data)
        return;
    const POINT point = data->clientPoint;
    if (code == WM_MOUSEMOVE) {
        // Move notices that repeat the same position are ignored; otherwise they would keep
        // restarting the timer, or bring hidden bars back without the mouse having moved.
        if (point.x != m_lastMouse.x || point.y != m_lastMouse.y) {
            m_lastMouse = point;
            m_barTimer.start();
            ShowBars();
        }
    } else if (code == WM_LBUTTONDOWN) {
        if (m_nView == PREVIEWVIEW_PAGELIST) {
            // A click between the cells gives -1 and does nothing; a click on a cell opens that
            // page in the finished view.
            const int hit = HitPageCell(point);
            if (hit >= 0) {
                m_nView = PREVIEWVIEW_FINISHED;
                ShowPage(hit);
            }
        } else if (m_nView == PREVIEWVIEW_ACTUALSIZE && m_wndPreview) {
            // The flag serves the cursor only: it tells the button release to put the open cursor
            // back.
            m_bDragging = true;
            m_wndPreview->viewport()->setCursor(LoadPreviewCursor(462));
        }
    } else if (code == WM_LBUTTONUP && m_bDragging) {
        m_bDragging = false;
        if (m_wndPreview)
            m_wndPreview->viewport()->setCursor(LoadPreviewCursor(457));
    }
}

void CDialogPreview::OnBarTimer()
{
    m_barTimer.stop();
    m_pageBar->hide();
    m_typeBar->hide();
    // The viewport is painted again where the bars had covered it.
    if (m_wndPreview)
        m_wndPreview->viewport()->update();
}

// Tests the same trimmed areas that DrawPageList shows. Since edges count as inside, a point on an
// edge shared by two cells belongs to the lower page number.
int CDialogPreview::HitPageCell(POINT point) const
{
    for (int i = 0; i < int(m_captions.size()); ++i) {
        const RECT area = GetPageCellRect(i, true);
        // Edges included on every side.
        if (point.x >= area.left && point.x <= area.right && point.y >= area.top && point.y <= area.bottom)
            return i;
    }
    return -1;
}

// With areaOnly the result is the part of the cell for the finished area, without it the place of
// the whole untrimmed page. Drawing and hit testing both come here, so they cannot drift apart.
RECT CDialogPreview::GetPageCellRect(int index, bool areaOnly) const
{
    TPreviewCellInput input;
    input.client = RECT{0, 0, width(), height()};
    input.pageCount = int(m_captions.size());
    input.captionHeight = m_nCaptionHeight;
    if (const CPageWhiteBase* whiteBase = WhiteBaseOf(index)) {
        input.pageWidth = whiteBase->pageWidth;
        input.pageHeight = whiteBase->pageHeight;
        input.area = whiteBase->finishArea;
    }
    return GetPreviewPageCellRect(input, index, areaOnly);
}

void CDialogPreview::DrawPageList(QPainter& painter)
{
    const QRect client = rect();
    painter.fillRect(client, Qt::black);
    painter.save();
    painter.setFont(m_captionFont);
    painter.setPen(Qt::white);
    for (int i = 0; i < int(m_captions.size()); ++i) {
        const RECT area = GetPageCellRect(i, true);
        painter.save();
        // The picture shows the whole page and is drawn at the whole page's size; the clip hides
        // what lies outside the finished area.
        painter.setClipRect(ToQRect(area));
        if (const CKD_DibBuffer* picture = GetPagePicture(i)) {
            const RECT page = GetPageCellRect(i, false);
            DrawDibInRect(&painter, picture, &page, true);
        }
        if (const CPageWhiteBase* whiteBase = WhiteBaseOf(i)) {
            const RECT outline{area.left + 2, area.top - 1, area.right - 3, area.bottom - 1};
            whiteBase->Draw(painter, outline, POINT{0, 0});
        }
        painter.restore();
        // Drawn after the restore, because the caption lies below the area and the clip would cut
        // it off.
        DrawOneLine(painter, QRect(area.left, area.bottom, RectWidth(area), m_nCaptionHeight), m_captions[i],
                    Qt::AlignHCenter);
    }
    painter.restore();
}

// Blackens everything outside the finished area of the current page. pageTopLeft is where the page
// starts in the view and zoom is the zoom of the view.
void CDialogPreview::DrawTrimMask(QPainter& painter, POINT pageTopLeft, double zoom)
{
    const bool finished = m_nView == PREVIEWVIEW_FINISHED;
    const auto& copies = finished ? m_finishedCopies : m_actualCopies;
    if (m_nCurrentPage < 0 || m_nCurrentPage >= int(copies.size()) || !copies[size_t(m_nCurrentPage)])
        return;
    const CQVXLayerManager& copy = *copies[size_t(m_nCurrentPage)];
    const CPageWhiteBase* whiteBase = copy.GetPageSpec();
    if (!whiteBase)
        return;
    // The image was already rendered at the copy's zoom, so both factors count. With a copy zoom
    // of 0.5 and a view zoom of 1.0, an edge at 400 screen pixels lies at 200.
    const double scale = zoom * copy.GetZoom();
    const auto toScreen = [&](double value) {
        return Round(ConvertFromInternalLength(QVXUNIT_SCREEN, value * 0.001, whiteBase->dpi) * scale);
    };
    const RECT target{toScreen(whiteBase->finishArea.left), toScreen(whiteBase->finishArea.top),
                      toScreen(whiteBase->finishArea.right), toScreen(whiteBase->finishArea.bottom)};
    whiteBase->DrawArea(painter, target, pageTopLeft);

    RECT area = target;
    OffsetRect(area, pageTopLeft.x, pageTopLeft.y);
    const int w = m_wndPreview ? m_wndPreview->viewport()->width() : width();
    const int h = m_wndPreview ? m_wndPreview->viewport()->height() : height();
    const auto fill = [&](int left, int top, int right, int bottom) {
        // A page larger than the view puts an edge outside it, and the strip on that side is then
        // empty or negative and is skipped.
        if (right > left && bottom > top)
            painter.fillRect(QRect(left, top, right - left, bottom - top), Qt::black);
    };
    fill(0, 0, area.left, h);
    fill(0, 0, w, area.top);
    // The right and bottom edge pixels of the area stay visible. For an area from 100 to 900 in a
    // view 1000 wide, columns 0 to 99 and 901 to 999 turn black.
    fill(area.right + 1, 0, w, h);
    fill(0, area.bottom + 1, w, h);
}

void CDialogPreview::DrawOverlapView(QPainter& painter)
{
    const QRect client = rect();
    painter.fillRect(client, Qt::black);
    // QRect's right and bottom are one less than the true edge, hence the + 1. A client area of
    // 1920 by 1080 gives a work area from 340 to 1900 across and 100 to 980 down, with the small
    // pictures between 20 and 300 on its left.
    const RECT work{client.width() / 6 + 20, client.top() + 100, client.right() + 1 - 20, client.bottom() + 1 - 100};
    const CQVXPreViewOverLapPage* group = GetOverlapGroup(m_nCurrentGroup);
    painter.save();
    // Only a pair can be laid over each other; for other groups just the heading and the note are
    // drawn.
    if (group && group->documents.size() == 2) {
        const TQVXPreviewDocument& first = group->documents[0];
        const TQVXPreviewDocument& second = group->documents[1];
        const auto load = [](const QString& path) {
            return !path.isEmpty() && QFileInfo::exists(path) ? LoadImageFileToDib(path, 0, 0, 0) : nullptr;
        };
        const std::unique_ptr<CKD_DibBuffer> a = load(first.extra);
        const std::unique_ptr<CKD_DibBuffer> b = load(second.extra);
        const int middle = (work.top + work.bottom) / 2;
        const int columnLeft = client.left() + 20;
        const int columnRight = client.width() / 6 - 20;
        DrawFittedClipped(painter, a.get(), RECT{columnLeft, work.top + 125, columnRight, middle - 50});
        DrawFittedClipped(painter, b.get(), RECT{columnLeft, middle + 75, columnRight, work.bottom - 100});

        if (a) {
            const RECT size{0, 0, GetDibWidth(a.get()), GetDibHeight(a.get())};
            double ratio = 1.0;
            RECT placedA;
            FitRectKeepingAspect(&placedA, &work, &size, &ratio);
            // ratio is picture size / shown size, as for the first picture.
            const double factor = RectWidth(placedA) > 0 ? double(RectWidth(size)) / RectWidth(placedA) : 1.0;
            if (b) {
                const int bw = Round(GetDibWidth(b.get()) / factor);
                const int bh = Round(GetDibHeight(b.get()) / factor);
                const int cx = (work.left + work.right) / 2;
                const int cy = (work.top + work.bottom) / 2;
                // Right and bottom are counted from the left and top so that halving an odd size
                // loses no pixel: a width of 401 runs from cx - 200 to cx + 201.
                const RECT placedB{cx - bw / 2, cy - bh / 2, cx - bw / 2 + bw, cy - bh / 2 + bh};
                painter.save();
                // The second picture is sized by the first one's factor and can therefore be
                // larger than the work area.
                painter.setClipRect(ToQRect(work));
                DrawDibInRect(&painter, b.get(), &placedB, false);
                painter.restore();
            }
            painter.save();
            // The first picture goes over the second at about half opacity, so both can be seen
            // where they meet. The restore below brings full opacity back for the texts.
            painter.setOpacity(128 / 255.0);
            DrawDibInRect(&painter, a.get(), &placedA, false);
            painter.restore();
        } else if (b) {
            // If only the second picture could be loaded, there is no scale to share and it is
            // fitted into the work area alone.
            DrawFittedClipped(painter, b.get(), work);
        }
        painter.setPen(Qt::white);
        painter.setFont(m_overlapFont);
        DrawOneLine(painter, QRect(columnLeft, work.top + 75, columnRight - columnLeft, 25),
                    ResolveDefinitionText(first.text), Qt::AlignHCenter);
        DrawOneLine(painter, QRect(columnLeft, middle + 25, columnRight - columnLeft, 25),
                    ResolveDefinitionText(second.text), Qt::AlignHCenter);
    }
    painter.setPen(Qt::white);
    painter.setFont(m_titleFont);
    DrawOneLine(painter, QRect(work.left, work.top - 30, RectWidth(work), 30),
                GetDialogMessage(kMsgPreviewOverlapCheck), Qt::AlignHCenter);
    painter.setPen(QColor(255, 0, 0));
    painter.setFont(m_overlapFont);
    DrawOneLine(painter, QRect(work.left, m_nPageBarTop, RectWidth(work) - 30, 30),
                GetDialogMessage(kMsgPreviewHalfTransparentPageLies), Qt::AlignRight);
    painter.restore();
}
