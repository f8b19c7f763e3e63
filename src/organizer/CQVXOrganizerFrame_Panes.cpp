// CQVXOrganizerFrame: the panes the window base holds, the page bar, the
// automatic-layout strip made for the book and the options dialog.

#include "foundation/ProgramMessages.h"
#include "organizer/CQVXOrganizerFrame.h"

#include "autolayout/AutoLayoutCaptions.h"
#include "definitions/DefinitionServices.h"
#include "foundation/CQVXOrgThumbnailData.h"
#include "foundation/FoundationServices.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayoutBox.h"
#include "model/CQVXLayoutBoxArray.h"
#include "organizer/COrgPageWndDlgBar.h"
#include "organizer/CQVXOrgAutoPageCellWnd.h"
#include "organizer/CQVXOrgAutoPageScrollWnd.h"
#include "organizer/CQVXOrgAutoPageWnd.h"
#include "organizer/CQVXOrgOptionDlg.h"
#include "organizer/CQVXOrgPageScrollWnd.h"
#include "organizer/CQVXOrgWindowBase.h"
#include "organizer/CQVXOrganizerInfoWnd.h"
#include "organizer/CQVXOrganizerWnd.h"
#include "organizer/IOrgMainFrame.h"
#include "panes/IBoxLibrary.h"
#include "platform/AppMessageNumbers.h"
#include "project/CProject.h"
#include "ui/CQVXProgressDlg.h"

#include <QProgressBar>

namespace {

// The book's product line: type, size and page count by their display names.
QString ProductLine(const CProject* book)
{
    // Without a book the title is simply empty.
    if (!book)
        return {};
    // All three texts go in through one arg call, so a "%1" inside a display name is not taken for
    // a placeholder.
    return QStringLiteral("%1 %2 %3")
        .arg(ResolveDefinitionText(book->bookType.text), ResolveDefinitionText(book->size.text),
             ResolveDefinitionText(book->pageCount.text));
}

} // namespace

// The order matters: the photo area comes first because the information pane and the look-up
// callbacks hold its pointer, and the page window comes before the automatic strip, whose context
// needs the page strip.
void CQVXOrganizerFrame::CreatePanes(TOrgWindowPanes& panes)
{
    auto* area = new CQVXOrganizerWnd(this, m_roles.services, m_base);
    area->SetPaneHost(m_roles.paneHost);
    area->SetColourProfiles(m_roles.colourProfiles);
    area->SetProject(m_creationProject);
    area->SetSelvaroList(m_store.GetSelvaroList());
    m_photoArea = area;
    m_photoAreaWindow = area;
    panes.photoAreaWindow = area;
    // One object fills all three roles here, so they share the same state.
    panes.photoArea = TOrgPhotoArea{area, area, area};
    panes.photoList = area;

    auto* info = new CQVXOrganizerInfoWnd(m_base, m_base);
    info->SetPhotoArea(area);
    info->SetUi(m_roles.ui);
    info->SetColourProfiles(m_roles.colourProfiles);
    // The callback holds a plain pointer, so the photo area has to live as long as the pane can
    // call it.
    info->onReloadFiles = [area](const QStringList& paths) { return area->ReloadFiles(paths); };
    m_infoPane = info;
    panes.infoPane = info;

    m_pageWindow = new CQVXOrganizerPageWnd(m_base);
    m_pageWindow->SetWorkFiles(m_roles.workFiles);
    m_pageWindow->GetStrip()->SetUi(m_roles.ui);
    m_pageWindow->GetStrip()->SetServices(m_roles.services);
    panes.pageHost = m_pageWindow;
    panes.pageStrip = m_pageWindow->GetStrip();
    // The page window keeps this pointer to the book's specification, so the project must outlive
    // it. Without a project no page cells are made here.
    if (m_creationProject)
        m_pageWindow->InitialUpdate(&m_creationProject->bookSpec);

    m_autoPageWindow = new CQVXOrgAutoPageWnd(m_base);
    // The strip gets its cells at the start step, once the book is taken.
    m_autoStrip = new CQVXOrgAutoPageScrollWnd(m_autoPageWindow);
    m_autoStrip->SetBoxChoiceRoles(m_roles.ui, m_roles.boxLibrary);
    m_autoStrip->hide();
    TOrgAutoStripContext context;
    context.frame = this;
    context.operations = this;
    context.frameWindow = this;
    context.creationProject = m_creationProject;
    context.pageStrip = m_pageWindow->GetStrip();
    context.windowBase = m_base;
    m_autoStrip->SetContext(context);
    m_autoStrip->SetStarted(m_started != 0);
    CQVXOrgWindowBase* base = m_base;
    m_autoStrip->SetLayoutLibrary([base] { return base->GetLayoutLibrary(); });
    // The project is picked at each call, not now: the current one as soon as there is one, until
    // then the one the organizer was opened for.
    m_autoStrip->SetPhotoBoxCollector(
        [this](int page) { return m_base->CollectPhotoBoxes(page, m_currentProject ? m_currentProject : m_creationProject); });
    panes.autoHost = m_autoPageWindow;
    panes.autoStrip = m_autoStrip;

    // The records the information pane shows are copies of the photo area's.
    base->SetPhotoLookup([area](const QStringList& paths) {
        std::vector<std::shared_ptr<CQVXOrgThumbnailData>> out;
        // The master list is walked under the lock, and nothing returns before the matching
        // unlock.
        area->LockFrameData();
        for (const QString& path : paths) {
            for (const std::shared_ptr<CQVXOrgThumbnailData>& record : area->GetMasterList()) {
                // Case is ignored, so "A.JPG" finds a record stored as "a.jpg".
                if (record && record->m_path.compare(path, Qt::CaseInsensitive) == 0) {
                    // Clone hands back a base class pointer; release passes its ownership to the
                    // shared pointer. The static cast relies on the clone having the record's own
                    // type.
                    std::unique_ptr<CKD_ThumbnailData> copy = record->Clone();
                    out.push_back(std::shared_ptr<CQVXOrgThumbnailData>(
                        static_cast<CQVXOrgThumbnailData*>(copy.release())));
                    // The first match ends the search, so a path gives at most one record. A path
                    // without a match adds nothing: two paths with one unknown give one record, so
                    // callers cannot pair results with paths by index.
                    break;
                }
            }
        }
        area->UnlockFrameData();
        return out;
    });
    CQVXOrgAutoPageScrollWnd* strip = m_autoStrip;
    base->onSelectAutoPage = [strip](int page) { strip->SetSelectedCell(page); };
    base->onLayOutAutoPage = [base](int page, bool keep, bool refresh) {
        base->ChooseAutoPageLayout(page, keep, refresh);
    };
    base->onChosenLayoutBox = [strip](int page) {
        const CQVXOrgAutoPageCellWnd* cell =
            page >= 0 && page < strip->GetCellCount() ? strip->GetOrgCell(page) : nullptr;
        // A page out of range, a missing cell and a cell without a layout all end in the same
        // answer, an empty path.
        const CQVXLayoutBox* layout = cell ? cell->GetPageLayout() : nullptr;
        return layout ? layout->path : QString();
    };

    // The organizer chooses from its own copy of the box library.
    if (const IBoxLibrary* library = m_roles.boxLibrary) {
        CQVXLayoutBoxArray copy;
        library->GetBoxLibrary(copy);
        // The move empties only the local array, which is about to go anyway.
        base->SetLayoutLibrary(std::move(copy.Layouts()));
    }

    // The first updates run last, when the callbacks, the photo look-up and the layout library are
    // in place.
    area->InitialUpdate();
    info->OnInitialUpdate();
}

// Fills the strip that CreatePanes left hidden and without cells. If the window, the strip or the
// project is missing, nothing happens and the strip stays hidden.
void CQVXOrganizerFrame::BuildAutoStrip()
{
    if (!m_autoPageWindow || !m_autoStrip || !m_creationProject)
        return;
    const TQVXBookSpecData* spec = &m_creationProject->bookSpec;
    m_autoStrip->BuildCells(spec);
    m_autoStrip->show();
    // The window takes the strip only after its cells are built, and then lays out its controls
    // with the strip in place.
    m_autoPageWindow->SetStrip(m_autoStrip);
    m_autoPageWindow->LayoutControls();
}

QWidget* CQVXOrganizerFrame::CreatePageBar()
{
    auto* bar = new COrgPageWndDlgBar(this, this, m_roles.ui);
    bar->nextCaption = GetFoundationMessageText(kMsgOrgNext);
    bar->closeCaption = GetFoundationMessageText(kMsgOrgClose);
    bar->titleText = ProductLine(m_creationProject);
    bar->switchCaption = GetFoundationMessageText(kMsgOrgSwitch);
    // The captions and the title are set before the bar is initialized.
    bar->OnInitDialogBar();
    bar->setFixedHeight(kPageBarHeight);
    return bar;
}

// The flag is kept in the frame even when there is no photo area to tell.
void CQVXOrganizerFrame::SetPagesApplied()
{
    m_pagesHandedOver = 1;
    if (m_photoArea)
        m_photoArea->SetPagesHandedOver(true);
}

int CQVXOrganizerFrame::RunOptionsDialog(CQVXOrgOptionDlg& dialog) { return dialog.DoModal(); }

// The dialog starts from the frame's present settings and works on its own copies. Any result but
// IDOK returns before ApplyOptions, so a cancelled dialog changes nothing.
void CQVXOrganizerFrame::OpenOptionsDialog()
{
    CQVXOrgOptionDlg dialog(m_roles.ui, this);
    dialog.SetSources(m_store.GetOptionRegistryPath(), m_store.GetSystemSettingsPath(),
                      [this](const QString& face, const QString& sample, int height) {
                          return CalcAutoCaptionSize(face, sample, height);
                      });
    dialog.captionOption = captionOption;
    dialog.keyLine = keyLine;
    dialog.keyLineOn = keyLineOn != 0;
    if (RunOptionsDialog(dialog) != IDOK)
        return;
    ApplyOptions(dialog.backgroundColour, dialog.keyLineOn, dialog.keyLine, dialog.captionOption);
}

void CQVXOrganizerFrame::ApplyOptions(COLORREF background, bool lineOn, const KeyLineData& line,
                                      const TQVXCaptionOption& caption)
{
    // A progress window that is already there is used again. If Create fails, m_progress stays
    // null, SetProgressPos does nothing and the options are applied all the same.
    if (!m_progress) {
        auto progress = std::make_unique<CQVXProgressDlg>(this);
        progress->setAttribute(Qt::WA_ShowWithoutActivating);
        if (progress->Create()) {
            progress->SetCaptionById(kMsgAutoLayoutPlacingTitle);
            progress->SetTextById(kMsgAutoLayoutPlacingPhotos);
            // The scale runs to 1000, so the later position 150 shows as 15 percent.
            progress->m_progress->setRange(0, 1000);
            progress->m_progress->setValue(0);
            progress->show();
            m_progress = std::move(progress);
        }
    }
    // Without a current project the page loops do not run, but the key line and caption settings
    // are still stored for later use.
    const int pages = m_currentProject ? m_currentProject->GetPageCount() : 0;
    for (int page = 0; page < pages; ++page) {
        if (CQVXLayerManager* state = PageStateForChange(page))
            state->SetAllFillAreaColors(background);
    }
    keyLineOn = lineOn ? 1 : 0;
    // Switching the line off keeps the last line data, so the dialog offers it again the next time
    // it opens.
    if (lineOn)
        keyLine = line;
    // ApplyKeyLineToPage is given only the page, so the new key line settings must be in the
    // members before this loop.
    for (int page = 0; page < pages; ++page)
        ApplyKeyLineToPage(PageStateForChange(page));
    captionOption = caption;
    PlaceCaptions(captionOption);
    SetProgressPos(150);
    // The refresh is posted, so this line does not wait for it.
    PostAppMessage(this, WM_QVX_AUTOLAYOUTREFRESH);
    SetProgressPos(1000);
    m_progress.reset();
}

void CQVXOrganizerFrame::SetProgressPos(int position)
{
    if (!m_progress)
        return;
    m_progress->m_progress->setValue(position);
    m_progress->Pump();
}

// Measures against the first page that has a state, searching from page 0. If pages 0 and 1 have
// none, page 2 is used; without a current project the measuring gets a null page.
int CQVXOrganizerFrame::CalcAutoCaptionSize(const QString& face, const QString& text, int heightMillimetres) const
{
    const CQVXLayerManager* page = nullptr;
    for (int i = 0; m_currentProject && i < m_currentProject->GetPageCount() && !page; ++i)
        page = PageState(i);
    return MeasureAutoCaptionSize(page, face, text, heightMillimetres);
}
