// CQVXAutoFrame: creation, the engine's and pool view's callbacks, leaving
// and the result hand-over.

#include "autolayout/CQVXAutoFrame.h"

#include "autolayout/AutoPoolServices.h"
#include "autolayout/IAutoPoolGridHost.h"
#include "foundation/ProgramMessages.h"
#include "ui/IThumbnailListHost.h"

#include "autolayout/AutoPoolMessages.h"
#include "autolayout/AutoPoolPhotoSnapshot.h"
#include "autolayout/CAutoPageWndDlgBar.h"
#include "autolayout/CQVXAutoInfoWnd.h"
#include "autolayout/CQVXAutoLayoutEngine.h"
#include "autolayout/CQVXAutoPageScrollWnd.h"
#include "autolayout/CQVXAutoPageWnd.h"
#include "autolayout/CQVXAutoPhotoPool.h"
#include "autolayout/CQVXAutoWindowBase.h"
#include "autolayout/CQVXAutoWnd.h"
#include "autolayout/IAutoLayoutMainFrame.h"
#include "definitions/DefinitionServices.h"
#include "foundation/FoundationServices.h"
#include "platform/AppMessageNumbers.h"
#include "platform/TextFormat.h"
#include "project/CProject.h"
#include "shared/CKD_ThumbnailDataManager.h"
#include "ui/CQVXProgressDlg.h"
#include "ui/UiServices.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QInputDialog>
#include <QMenuBar>
#include <QProgressBar>
#include <QResizeEvent>
#include <QThread>

namespace {

// Carries the automatic layout window from building its panes to handing over a finished book. The
// engine, the pool view and the page strip call back into the frame, which passes most calls on to
// panes reached through m_base; that pointer is null before Initialize and again late in the
// destructor, so the forwards test it or what hangs on it. Leaving is governed by flags:
// m_resultTaken marks an accepted result, m_leavingConfirmed stops the questions from being asked
// twice, and m_closed keeps the close steps from running twice. Background workers stop before the
// book is released. OK does not pass the book along: it posts a message, and the book is then
// fetched with TakeBook.
constexpr UINT kOkCancel = 0x1;
constexpr int kMenuGap = 3;
// The close a window posts to itself.
constexpr UINT kCloseMessage = 0x0010;

} // namespace

// The engine receives the frame as its host while the frame is still being built. m_base and m_bar
// are declared after m_engine and have no value yet at that moment, so the engine's constructor
// must not call back into the host methods.
CQVXAutoFrame::CQVXAutoFrame(IAutoLayoutMainFrame& mainFrame, IAutoLayoutStore& store,
                             const TAutoLayoutRoles& roles, QWidget* parent)
    : QMainWindow(parent), m_main(mainFrame), m_store(store), m_roles(roles),
      m_engine(std::make_unique<CQVXAutoLayoutEngine>(*this, roles.ui, roles.book.project.GetSettings()))
{
    // An accepted close also destroys the window, so it has to live on the heap, and a pointer
    // kept elsewhere is stale after that.
    setAttribute(Qt::WA_DeleteOnClose);
    m_engine->SetAskingWindow(this);
    setWindowTitle(GetFoundationMessageText(kMsgAutoLayoutTitle));
    setMinimumSize(kMinWidth, kMinHeight);
}

CQVXAutoFrame::~CQVXAutoFrame()
{
    // Workers first, so nothing runs over a book that goes away; the panes
    // go while the frame they call is still whole.
    if (m_base)
        m_base->StopImageLoad();
    // Strip() finds the page strip through m_base, so this must come before the delete; afterwards
    // the call would find no strip and do nothing.
    StopPageRendering();
    delete m_base;
    // Guarded callbacks that arrive during the rest of the destructor now turn into no-ops.
    m_base = nullptr;
    // closeEvent does this as well, but a parent can destroy the frame without any close event.
    m_engine->ForgetProject();
    // The flag is cleared below, before the main frame reads the message:
    // the message says itself whether the organizer opened this window.
    m_main.PostToMainFrame(WM_QVX_AUTOLAYOUTCLOSED, m_main.GetFlag(AUTOMAIN_FROMORGANIZER) != 0 ? 1 : 0);
    // A file-list run that ends without a result asks for the project to be closed too. The flag
    // has to be read here, before the two lines below reset the opening mode.
    if (m_main.GetFlag(AUTOMAIN_FORFILES) && !m_resultTaken)
        m_main.SetFlag(AUTOMAIN_CLOSEPROJECTAFTER, 1);
    m_main.SetFlag(AUTOMAIN_FROMORGANIZER, 0);
    m_main.SetFlag(AUTOMAIN_FORFILES, 0);
}

void CQVXAutoFrame::SetHandOver(const QStringList& imagePaths, const QStringList& originalPaths,
                                const std::vector<unsigned>& angles, const std::vector<int>& photosPerPage)
{
    m_imagePaths = imagePaths;
    m_originalPaths = originalPaths;
    m_angles = angles;
    m_photosPerPage = photosPerPage;
}

// The order matters: LayoutChildren measures the menu and places the bar and the base, so all
// three come first, and the pool view gets its services before its own InitialUpdate. A second
// call would create a second bar and base.
void CQVXAutoFrame::Initialize(const QRect& creatorRect)
{
    QRect rect = creatorRect;
    QRect stored;
    // A stored rectangle wins only if it reaches the minimum in both directions: 840 by 630 is
    // accepted, while 839 by 700 is dropped and the creator's rectangle stays.
    if (m_store.GetWindowRect(&stored) && stored.width() > kMinWidth - 1 && stored.height() > kMinHeight - 1)
        rect = stored;
    // With neither rectangle usable, the window keeps the geometry Qt gives it.
    if (rect.isValid())
        setGeometry(rect);

    BuildMenu();

    m_bar = new CAutoPageWndDlgBar(this, this);
    m_bar->okCaption = GetFoundationMessageText(kMsgAutoLayoutApply);
    m_bar->cancelCaption = GetFoundationMessageText(kMsgAutoLayoutCancel);
    m_bar->bookDescription.clear();
    m_bar->Create(this, CAutoPageWndDlgBar::kBarId);

    m_base = new CQVXAutoWindowBase(this, this, &m_store, m_roles, this);
    // The base asks the engine for the book at each use instead of holding a pointer, so it
    // follows when the engine replaces or forgets its book.
    m_base->SetBookSource([this]() -> CProject* { return m_engine->GetProject(); });
    LayoutChildren();
    m_base->InitialUpdate();
    m_lastFolder = m_main.GetLastFolder();
    // The chooser is built with m_lastFolder, which therefore has to be read from the main frame
    // first.
    m_poolChooser = std::make_unique<CAutoPoolFileChooser>(m_lastFolder, this);
    m_sliderStore = std::make_unique<CAutoThumbSliderRegistryStore>(m_store.GetOptionRegistryPath());
    // Without a thumbnail list role, or without a stored slider position, the defaults of
    // TAutoGridOptions stay in force.
    TAutoGridOptions gridOptions;
    if (const IThumbnailListHost* lists = m_roles.thumbnailLists)
        gridOptions.showExtension = lists->GetShowExtension();
    {
        int stored = 0;
        if (m_sliderStore->ReadThumbSliderPos(stored))
            gridOptions.storedCellSize = stored;
    }
    // The pool view gets raw pointers to services the frame owns. They stay valid for as long as
    // the view needs them because the destructor deletes m_base before the frame's members go.
    m_base->GetPoolView()->SetPoolServices(m_poolChooser.get(), m_sliderStore.get(), gridOptions);
    m_base->GetPoolView()->InitialUpdate();
    setFocus();
}

// The base fills the space between menu and page bar, and the bar sticks to the bottom edge. With
// a menu hint of 22 pixels, top is 22 + 3 = 25 and the base gets the height less 25 and less the
// bar. The max calls keep a very low window from producing negative sizes or positions.
void CQVXAutoFrame::LayoutChildren()
{
    const int top = menuBar() ? menuBar()->sizeHint().height() + kMenuGap : kMenuGap;
    const int w = width();
    const int h = height();
    if (m_base)
        m_base->setGeometry(0, top, w, std::max(0, h - CAutoPageWndDlgBar::kHeight - top));
    if (m_bar)
        m_bar->setGeometry(0, std::max(0, h - CAutoPageWndDlgBar::kHeight), w, CAutoPageWndDlgBar::kHeight);
}

void CQVXAutoFrame::resizeEvent(QResizeEvent* event)
{
    // Qt arranges its own menu bar first; the panes are then placed by hand. A resize can arrive
    // before the panes exist, which is why LayoutChildren tests both pointers.
    QMainWindow::resizeEvent(event);
    LayoutChildren();
}

// ----- Leaving ------------------------------------------------------------------

bool CQVXAutoFrame::IsPoolBusy() const
{
    // While this is true, OK, Cancel, saving the set and closing are all turned down. A missing
    // base or pool view counts as not busy.
    return m_base && m_base->GetPoolView() && m_base->GetPoolView()->IsAddProgressOpen();
}

// Posting lets the calling handler return before the window is torn down. The message comes back
// through OnAppMessage, which calls close() and so reaches closeEvent.
void CQVXAutoFrame::PostClose() { PostAppMessage(this, kCloseMessage); }

bool CQVXAutoFrame::ConfirmClose()
{
    IUiServices* ui = m_roles.ui;
    // Leaving without a result needs an explicit Yes. Without a UI role nobody can give it, so the
    // answer is to stay.
    if (!m_resultTaken && (!ui || ui->ShowMessageOver(this, kMsgAutoLayoutQuestionNoResult, MB_YESNO) != IDYES))
        return false;
    if (!m_engine->IsLayoutSetModified()) {
        // closeEvent reads this flag and does not ask again, which lets a caller confirm first and
        // post the close afterwards.
        m_leavingConfirmed = 1;
        return true;
    }
    // Answering No leaves and drops the changes to the set; answering Yes stays only if the save
    // fails. Without a UI role the question is skipped and the window may leave.
    if (ui && ui->ShowMessageOver(this, kMsgAutoLayoutQuestionSaveSet, MB_YESNO) == IDYES && !m_engine->SaveLayoutSet())
        return false;
    m_leavingConfirmed = 1;
    return true;
}

void CQVXAutoFrame::closeEvent(QCloseEvent* event)
{
    // A further close event is accepted without repeating the steps below, which must run once.
    if (m_closed) {
        event->accept();
        return;
    }
    // The busy test comes first, so no question appears while photos are still being added.
    if (IsPoolBusy() || (!m_leavingConfirmed && !ConfirmClose())) {
        event->ignore();
        return;
    }
    m_closed = 1;
    m_store.SetWindowRect(geometry());
    if (m_base)
        m_base->SaveSplitterPos();

    // The workers end before the book goes: the pool's loader, the photo
    // loader, the page rendering.
    CQVXAutoWnd* pool = m_base ? m_base->GetPoolView() : nullptr;
    if (pool)
        pool->GetPool().StopImageLoader();
    if (m_base)
        m_base->StopImageLoad();
    StopPageRendering();
    // With a result the engine keeps its book, because the organizer steps below still need it.
    // Without one the book is forgotten before CloseView, so GetOrganizerPhotoList returns null
    // and the pool has no list to go into.
    if (!m_resultTaken)
        m_engine->ForgetProject();
    // The pool goes into the book's organizer list; with no book, nowhere.
    if (pool)
        pool->CloseView();

    m_main.SetLastFolder(m_lastFolder);
    // Read now, because the destructor clears this flag.
    const bool fromOrganizer = m_main.GetFlag(AUTOMAIN_FROMORGANIZER) != 0;
    if (fromOrganizer) {
        if (m_resultTaken) {
            m_engine->CollectPagePhotosForOrganizer();
            m_main.PostToMainFrame(WM_QVX_REFRESHPAGETHUMBS, 0);
        } else {
            m_main.OrganizerStep(AUTOORGANIZER_ENABLE);
        }
    }
    if (m_resultTaken && m_engine->GetProject() && m_main.GetMainBook() && fromOrganizer)
        m_main.OrganizerStep(AUTOORGANIZER_ENABLEANDCLOSE);
    // The book was needed up to the organizer steps above; from here on the engine lets go of it
    // in either case.
    m_engine->ForgetProject();
    event->accept();
}

// ----- The result ---------------------------------------------------------------

void CQVXAutoFrame::OnOK()
{
    // m_resultPosted makes a second OK do nothing, so one window posts its result at most once.
    if (IsPoolBusy() || !m_base || m_resultPosted)
        return;
    m_base->StopImageLoad();
    StopPageRendering();
    // The first refusal skips the remaining questions and leaves the window open with
    // m_resultTaken unchanged.
    if (!m_base->ConfirmApplyLayout() || !ConfirmPageCount() || !ConfirmReplaceBook()) {
        // The strip does not stay without its pictures.
        StartPageRendering();
        return;
    }
    const int wasTaken = m_resultTaken;
    // Set before ConfirmClose, which would otherwise ask about leaving without a result; now it
    // can only ask about a modified layout set. If that save fails, the old value returns: 0
    // becomes 1 here and goes back to 0.
    m_resultTaken = 1;
    if (!ConfirmClose()) {
        // A failed set save keeps the window; the book stays the window's.
        m_resultTaken = wasTaken;
        return;
    }
    // The objects are copied from the main book now, while it is still the open one; the message
    // posted below leads to its replacement.
    if (IsOnOpenBook())
        CarryOwnObjects(*m_main.GetMainBook());
    m_resultPosted = 1;
    m_main.PostToMainFrame(WM_QVX_AUTOLAYOUTRESULT, 0);
}

// m_newProjectMode starts as 1, so this stays false until the mode has been switched off.
bool CQVXAutoFrame::IsOnOpenBook() const
{
    return !m_newProjectMode && GetOpeningMode() == AUTOOPEN_SELF && m_main.GetMainBook();
}

bool CQVXAutoFrame::ConfirmPageCount()
{
    // The layout chose the page count that holds every photo. When that is
    // not the open book's, or for a new book not the one the window showed
    // before the photos came, the user says so before the book is made.
    if (GetOpeningMode() != AUTOOPEN_SELF)
        return true;
    const CProject* mainBook = m_main.GetMainBook();
    const QString from = m_newProjectMode ? m_startPageCount : (mainBook ? mainBook->pageCount.value : QString());
    const QString to = m_engine->GetChosenPageCountValue();
    // An unknown count on either side asks nothing, and case is ignored: "20p" against "20P"
    // passes silently, while "20" against "24" brings up the question.
    if (from.isEmpty() || to.isEmpty() || to.compare(from, Qt::CaseInsensitive) == 0)
        return true;
    IUiServices* ui = m_roles.ui;
    const QString question = FormatText(GetFoundationMessageText(kMsgAutoLayoutQuestionPageCount), {from, to});
    // Without a UI role the answer is no, and OnOK keeps the window open.
    return ui && ui->ShowMessageTextOver(this, question, kOkCancel) == IDOK;
}

bool CQVXAutoFrame::ConfirmReplaceBook()
{
    // The result takes the place of the open book: the user hears so first.
    const CProject* mainBook = m_main.GetMainBook();
    if (!mainBook || GetOpeningMode() != AUTOOPEN_SELF)
        return true;
    // The question names the bare file name, so a path ending in "books/trip.x" shows as "trip.x".
    // A book without a path gets the text for untitled books.
    const QString name = mainBook->projectFilePath.isEmpty() ? GetFoundationMessageText(kMsgUntitled)
                                                             : QFileInfo(mainBook->projectFilePath).fileName();
    IUiServices* ui = m_roles.ui;
    const int text = IsOnOpenBook() ? kMsgQuestionReplaceBook : kMsgQuestionNewBookReplaces;
    const QString question = FormatText(GetFoundationMessageText(text), {name});
    return ui && ui->ShowMessageTextOver(this, question, kOkCancel) == IDOK;
}

void CQVXAutoFrame::OnCancel()
{
    if (IsPoolBusy())
        return;
    // With the mark cleared, TakeBook returns null and closeEvent forgets the book instead of
    // using it for the organizer.
    m_resultTaken = 0;
    PostClose();
}

void CQVXAutoFrame::SaveLayoutSet()
{
    if (IsPoolBusy())
        return;
    m_engine->SaveLayoutSet();
}

// Ownership moves to the caller, and only after OK has marked the result as taken. Rendering stops
// first so that no worker draws from a book that is changing hands.
std::unique_ptr<CProject> CQVXAutoFrame::TakeBook()
{
    if (!m_resultTaken)
        return nullptr;
    StopPageRendering();
    return m_engine->TakeProject();
}

CProject* CQVXAutoFrame::GetOwnedBook() const { return m_engine->GetOwnedProject(); }

// Values keep the order of the engine's options, so the index put in `chosen` fits the returned
// list. `chosen` may be null when only the values are wanted.
QStringList CQVXAutoFrame::GetPageCountChoices(int* chosen) const
{
    QStringList values;
    for (const TQVXXMLValue& option : m_engine->GetPageCountOptions())
        values << option.value;
    if (chosen)
        *chosen = m_engine->GetChosenPageCount();
    return values;
}

// ----- IAutoLayoutHost ------------------------------------------------------------

QStringList CQVXAutoFrame::GetPoolImagePaths() const
{
    QStringList paths;
    if (!m_base)
        return paths;
    CQVXAutoPhotoPool& pool = m_base->GetPoolView()->GetPool();
    for (int i = 0; i < pool.GetCount(); ++i) {
        // Empty slots are skipped, so positions in the result can differ from pool positions: four
        // slots with the third empty give three paths.
        if (const CQVXAutoPhotoPool::ItemPtr item = pool.GetAt(i))
            paths << item->m_path;
    }
    return paths;
}

// Null until the page window has created its strip. The refresh and rendering calls below rely on
// this and do nothing before then.
CQVXAutoPageScrollWnd* CQVXAutoFrame::Strip() const
{
    CQVXAutoPageWnd* pages = m_base ? m_base->GetPageWindow() : nullptr;
    return pages && pages->IsStripCreated() ? pages->GetStrip() : nullptr;
}

void CQVXAutoFrame::RefreshPageCells()
{
    if (CQVXAutoPageScrollWnd* strip = Strip())
        strip->RefreshCells();
}

void CQVXAutoFrame::RefreshPageCell(int page)
{
    if (m_base)
        m_base->RefreshPageCell(page);
}

void CQVXAutoFrame::StopPageRendering()
{
    if (CQVXAutoPageScrollWnd* strip = Strip())
        strip->StopRenderWorker();
}

void CQVXAutoFrame::StartPageRendering()
{
    if (CQVXAutoPageScrollWnd* strip = Strip())
        strip->StartRenderWorker({});
}

void CQVXAutoFrame::ShowLayoutSetName(const QString& name)
{
    if (!m_bar)
        return;
    m_bar->layoutSetName = name;
    m_bar->update();
}

// An index outside the options gives an empty page text, and without a book the whole description
// is cleared rather than left over from an earlier one.
void CQVXAutoFrame::UpdateBookDescription()
{
    QString text;
    if (const CProject* book = m_engine->GetProject()) {
        const std::vector<TQVXXMLValue>& options = m_engine->GetPageCountOptions();
        const int chosen = m_engine->GetChosenPageCount();
        const QString pages = chosen >= 0 && chosen < int(options.size())
                                  ? ResolveDefinitionText(options[size_t(chosen)].text)
                                  : QString();
        // The three-argument arg() fills all places in one pass, so a percent sign followed by a
        // digit inside a definition text is not taken for a placeholder.
        text = QStringLiteral("%1 %2 %3")
                   .arg(ResolveDefinitionText(book->bookType.text), ResolveDefinitionText(book->size.text), pages);
    }
    if (m_bar) {
        m_bar->bookDescription = text;
        m_bar->update();
    }
}

// On cancel `*name` is left untouched. An empty entry confirmed with OK still returns true, so the
// caller has to expect an empty name.
bool CQVXAutoFrame::PromptLayoutSetName(QString* name)
{
    bool ok = false;
    const QString text = QInputDialog::getText(this, GetFoundationMessageText(kMsgAutoLayoutLayoutSetName),
                                               GetFoundationMessageText(kMsgOk), QLineEdit::Normal, QString(), &ok);
    if (!ok)
        return false;
    *name = text;
    return true;
}

bool CQVXAutoFrame::IsAutoAdjustOn() const { return m_store.IsAutoAdjustOn(); }

std::vector<SAutoPoolPhoto> CQVXAutoFrame::SnapshotPoolPhotos(const QStringList& imagePaths) const
{
    return m_base ? m_base->GetPoolView()->GetPool().SnapshotPoolPhotos(imagePaths) : std::vector<SAutoPoolPhoto>();
}

std::vector<SAutoPoolPhoto> CQVXAutoFrame::SnapshotAllPoolPhotos() const
{
    return m_base ? m_base->GetPoolView()->GetPool().SnapshotAllPoolPhotos() : std::vector<SAutoPoolPhoto>();
}

bool CQVXAutoFrame::ReorderPoolSources(int start, const QString& firstSource, const QStringList& sources)
{
    return m_base && m_base->GetPoolView()->ReorderPoolSources(start, firstSource, sources);
}

bool CQVXAutoFrame::MovePoolFiles(const QString& targetPath, const QStringList& imagePaths, bool after)
{
    return m_base && m_base->GetPoolView()->MovePoolFiles(targetPath, imagePaths, after);
}

// Counts the first `placedCount` pool positions as placed. With 3 placed out of 5, positions 0 to
// 2 get 0 and positions 3 and 4 get 1; earlier marks are overwritten in both directions.
void CQVXAutoFrame::MarkUnplacedPhotos(int placedCount)
{
    if (!m_base)
        return;
    CQVXAutoPhotoPool& pool = m_base->GetPoolView()->GetPool();
    for (int i = 0; i < pool.GetCount(); ++i) {
        if (const CQVXAutoPhotoPool::ItemPtr item = pool.GetAt(i))
            item->m_notPlaced = i < placedCount ? 0 : 1;
    }
    m_base->GetPoolView()->update();
}

void CQVXAutoFrame::PostAutoLayoutRefresh() { PostAppMessage(this, WM_QVX_AUTOLAYOUTREFRESH); }

// False means this call opened nothing, either because a progress window is already up or because
// creation failed. m_progress is set only on success, so a failed attempt leaves no half-made
// window behind.
bool CQVXAutoFrame::ShowProgress(int captionTextId, int messageTextId)
{
    if (m_progress)
        return false;
    auto progress = std::make_unique<CQVXProgressDlg>(this);
    if (!progress->Create())
        return false;
    progress->SetCaptionById(captionTextId);
    progress->SetTextById(messageTextId);
    // Positions are thousandths of the whole job, so SetProgressPos(500) shows half.
    progress->m_progress->setRange(0, 1000);
    progress->m_progress->setValue(0);
    progress->setAttribute(Qt::WA_ShowWithoutActivating);
    progress->show();
    m_progress = std::move(progress);
    return true;
}

void CQVXAutoFrame::SetProgressPos(int pos)
{
    if (!m_progress)
        return;
    m_progress->m_progress->setValue(pos);
    m_progress->Pump();
}

void CQVXAutoFrame::CloseProgress()
{
    // This has to be read before the reset destroys the window. The frame takes the activation
    // back only if the progress window had it, so it does not push itself in front of another
    // program.
    const bool wasActive = m_progress && m_progress->isActiveWindow();
    m_progress.reset();
    if (wasActive)
        activateWindow();
}

// ----- IAutoPoolOwner and IAutoPoolSources ----------------------------------------

void CQVXAutoFrame::RunPoolStep(int step)
{
    // Runs from the organizer or a file list already have their pages, so the plan step does
    // nothing for them.
    const bool pagesGiven = GetOpeningMode() != AUTOOPEN_SELF;
    switch (step) {
    case AUTOPOOLSTEP_REPLAN: m_engine->OnReplan(); break;
    case AUTOPOOLSTEP_PLAN:
        if (!pagesGiven)
            m_engine->PlanBook();
        break;
    case AUTOPOOLSTEP_CELLS: RefreshPageCells(); break;
    case AUTOPOOLSTEP_FILL:
        m_engine->FillAllPages();
        // The count is valid only after filling, so the marks and the description follow the fill.
        m_engine->MarkUnplacedPhotos(m_engine->CountPlacedPhotos(true));
        UpdateBookDescription();
        break;
    case AUTOPOOLSTEP_REMOVED:
        if (m_base)
            m_base->GetInfoPane()->OnPoolImagesRemoved();
        RearrangeAfterRemoval();
        break;
    default: break;
    }
    // The page strip closes the pool's progress window once it has rendered
    // the filled pages; without a strip the last step does.
    if ((step == AUTOPOOLSTEP_REPLAN || step == AUTOPOOLSTEP_FILL) && m_base && !Strip())
        m_base->GetPoolView()->CloseAddProgress();
}

void CQVXAutoFrame::ReloadShownImage()
{
    if (m_base)
        m_base->ReloadShownImage();
}

void CQVXAutoFrame::ShowPoolImage(const QString& path)
{
    if (m_base)
        m_base->ShowPoolImage(path);
}

void CQVXAutoFrame::LinkPoolSelectionToPages(const QStringList& paths)
{
    if (!m_base)
        return;
    // An empty selection resets the information pane, but the link below still runs so that the
    // pages follow the change too.
    if (paths.isEmpty())
        m_base->GetInfoPane()->OnNoSelection();
    m_base->LinkPoolSelectionToPages();
}

QString CQVXAutoFrame::GetInfoPanePath() const { return m_base ? m_base->GetInfoPanePath() : QString(); }

void CQVXAutoFrame::ReloadImageIfShown(const QString& path)
{
    if (m_base)
        m_base->ReloadImageIfShown(path);
}

void CQVXAutoFrame::ClearInfoPane()
{
    if (m_base)
        m_base->GetInfoPane()->Clear();
}

// Read from the main frame's flags at each call. If both are set, the organizer wins; with
// neither, the window was opened for itself.
int CQVXAutoFrame::GetOpeningMode() const
{
    if (m_main.GetFlag(AUTOMAIN_FROMORGANIZER))
        return AUTOOPEN_ORGANIZER;
    if (m_main.GetFlag(AUTOMAIN_FORFILES))
        return AUTOOPEN_FILELIST;
    return AUTOOPEN_SELF;
}

const TQVXSelvaroPhotoList* CQVXAutoFrame::GetSelvaroList() const { return m_store.GetSelvaroList(); }

// The list belongs to the book and goes with it. The result is null without a book, or when the
// book has no list and `create` is false; an existing list is never replaced.
CKD_ThumbnailDataManager* CQVXAutoFrame::GetOrganizerPhotoList(bool create)
{
    CProject* book = m_engine->GetProject();
    if (!book)
        return nullptr;
    if (!book->organizerThumbnails && create)
        book->organizerThumbnails = std::make_unique<CKD_ThumbnailDataManager>();
    return book->organizerThumbnails.get();
}

// ----- IAutoStripOwner ---------------------------------------------------------------

CProject* CQVXAutoFrame::GetStripBook() const { return m_engine->GetProject(); }

// Posted rather than called, so the strip's handler has returned before its page is rearranged.
// OnAppMessage passes both numbers on to the engine's OnShufflePage.
void CQVXAutoFrame::RequestShufflePage(int bookPage, int arrangement)
{
    PostAppMessage(this, WM_QVX_AUTOLAYOUTSHUFFLEPAGE, WPARAM(bookPage), LPARAM(arrangement));
}

// Both numbers are zero-based: in a book of 20 pages, 0 to 19 are accepted. Moving a page onto
// itself returns false and redraws nothing.
bool CQVXAutoFrame::MovePageWithPhotos(int fromBookPage, int toBookPage)
{
    const CProject* book = m_engine->GetProject();
    if (!book || fromBookPage == toBookPage || fromBookPage < 0 || toBookPage < 0
        || fromBookPage >= book->GetPageCount() || toBookPage >= book->GetPageCount())
        return false;
    m_engine->MovePageWithPhotos(fromBookPage, toBookPage);
    RefreshPageCells();
    return true;
}

void CQVXAutoFrame::ApplyLayoutToPage(int bookPage, const CQVXLayoutBox& layout, int number)
{
    m_engine->ApplyLayoutToArea(bookPage, &layout, number);
}

CQVXAutoWnd* CQVXAutoFrame::GetPoolView() const { return m_base ? m_base->GetPoolView() : nullptr; }

// ----- Messages -------------------------------------------------------------------

bool CQVXAutoFrame::event(QEvent* event)
{
    if (HandleAppMessageEvent(event, this))
        return true;
    return QMainWindow::event(event);
}

// Posted messages end up here. A WM_COMMAND carries its command number in wParam and takes the
// same path as a menu click; unknown messages return 0.
LRESULT CQVXAutoFrame::OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case kCloseMessage: close(); return 0;
    case WM_COMMAND: OnMenuCommand(int(wParam)); return 0;
    case WM_QVX_AUTOLAYOUTSHUFFLEPAGE: return m_engine->OnShufflePage(wParam, lParam);
    case WM_QVX_AUTOLAYOUTREFILL: return m_engine->OnRefill();
    case WM_QVX_AUTOLAYOUTREFRESH: return m_engine->OnRefresh();
    case WM_QVX_AUTOLAYOUTREPLAN: return m_engine->OnReplan();
    default: return 0;
    }
}
