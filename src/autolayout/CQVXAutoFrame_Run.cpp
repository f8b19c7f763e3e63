// CQVXAutoFrame: the run of the automatic layout in its three modes (for the
// main book's files, for a new book, for the main book's photos), the copies
// of the main book's objects and backgrounds, another layout set and the
// options.

#include "autolayout/CQVXAutoFrame.h"

#include "autolayout/CAutoPageWndDlgBar.h"
#include "autolayout/CQVXAutoLayoutEngine.h"
#include "autolayout/CQVXAutoLayoutSelectDlg.h"
#include "autolayout/CQVXAutoOptionDlg.h"
#include "autolayout/CQVXAutoPageWnd.h"
#include "autolayout/CQVXAutoWindowBase.h"
#include "autolayout/CQVXAutoWnd.h"
#include "autolayout/IAutoLayoutMainFrame.h"
#include "definitions/CQVXXmlBookIndex.h"
#include "definitions/CQVXXmlBookSpec.h"
#include "definitions/TQVXSelvaroPhotoList.h"
#include "dialogs/project/CDialogProperty.h"
#include "dialogs/project/CDialogProjectCreaterTab.h"
#include "foundation/AppFolders.h"
#include "foundation/ProgramMessages.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Text.h"
#include "project/CProject.h"
#include "project/IProjectSettings.h"
#include "project/IRestoreProgress.h"
#include "project/TQVXBookSpecData.h"
#include "shared/CKD_DibBuffer.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// Page loading owns positions 100 to 900 of the progress bar, and RunNewProjectMode sets 1000
// itself at the end. Integer division may stop short: with 30 pages each step is 800 / 30 = 26, so
// the loop ends at 100 + 30 * 26 = 880.
constexpr int kPageDataStart = 100;
constexpr int kPageDataSpan = 800;

// The product of the book as the index is asked for it.
struct SProduct {
    QString bookType;
    QString size;
    QString pages;
    QString finish;
    QString colorSpace;
};

SProduct ProductOf(const CProject& book)
{
    // The values are matched to SProduct by position. All five are strings, so a changed order
    // here or in the struct would still compile and quietly query the index for the wrong product.
    return {book.bookType.value, book.size.value, book.pageCount.value, book.finish.value, book.colorSpace.value};
}

// The book index of the office, below the data root only; null when it
// cannot be read.
std::unique_ptr<CQVXXmlBookIndex> LoadBookIndex(const IProjectSettings& settings)
{
    auto index = std::make_unique<CQVXXmlBookIndex>();
    QString path;
    const QString root = GetAppFolderPath(APPFOLDER_DATA_ROOT);
    const QString relative = settings.GetBookIndexPath();
    // The tests run left to right: a path is joined only from two non-empty parts, and
    // JoinDefinitionPath fills path for the steps below.
    if (root.isEmpty() || relative.isEmpty() || !index->JoinDefinitionPath(root, relative, &path))
        return nullptr;
    // Verify comes before Load, so a file that fails it is never loaded. Load reports success as
    // 0, unlike the boolean calls around it.
    if (!index->Verify(path) || index->Load(path) != 0)
        return nullptr;
    return index;
}

// The spec files of the product; false when the index offers none.
bool QuerySpecFiles(CQVXXmlBookIndex& index, const SProduct& product)
{
    // Each query is narrowed by the choices before it, and && stops at the first level that fails.
    // The results stay in the index, where callers read GetPages and GetSpecFiles afterwards, so
    // those are meaningful only after this returned true.
    return index.LoadSizes(product.bookType) && index.LoadPages(product.bookType, product.size)
        && index.LoadFinishes(product.bookType, product.size, product.pages)
        && index.LoadColorSpaces(product.bookType, product.size, product.pages, product.finish)
        && index.LoadSpecFiles(product.bookType, product.size, product.pages, product.finish, product.colorSpace)
        && !index.GetSpecFiles().spec.isEmpty();
}

// The page-data file the page spec names, below the data root only.
QString PageDataPath(const CPageWhiteBase* whiteBase)
{
    const QString root = QDir::cleanPath(GetAppFolderPath(APPFOLDER_DATA_ROOT));
    if (!whiteBase || whiteBase->filePath.isEmpty() || root.isEmpty())
        return QString();
    // Cleaning resolves any ".." before the prefix is compared, and the slash added to the root
    // keeps a neighbour with a similar name out. With the root /data, a filePath of ../data2/x
    // becomes /data2/x, which does not start with /data/, and the result is empty.
    const QString path = QDir::cleanPath(root + u'/' + whiteBase->filePath);
    return path.startsWith(root + u'/') ? path : QString();
}

// Gives the page's current history entry as a state that may be edited, or null when the page has
// no history or the entry is of another type. A non-null result therefore also proves that
// GetPageHistory gave a history for that page, which the copy loops rely on.
CQVXLayerManager* StateForChange(const CProject& book, int page)
{
    CQVXLayerManagerList* history = book.GetPageHistory(page);
    return history ? dynamic_cast<CQVXLayerManager*>(history->GetStateForChange(history->GetCurrentIndex()))
                   : nullptr;
}

// Passes progress from the book's loader on to the frame's bar. It holds only a reference, so it
// must not outlive the frame; LoadPageDataPages keeps it on the stack.
class CProgressRelay : public IRestoreProgress {
public:
    explicit CProgressRelay(CQVXAutoFrame& frame) : m_frame(frame) {}
    void SetRestoreProgress(int position) override { m_frame.SetProgressPos(position); }

private:
    CQVXAutoFrame& m_frame;
};

} // namespace

// ----- The run --------------------------------------------------------------------

void CQVXAutoFrame::RunAutoLayout()
{
    if (m_runOnce) {
        // The layout runs again only after a close the user agreed to: the
        // flag left set by a refused close would open the layout again at
        // the next, unrelated close, beside what that close goes on to.
        if (IsPoolBusy() || !ConfirmClose())
            return;
        m_main.SetFlag(AUTOMAIN_LAYOUTAGAIN, 1);
        close();
        return;
    }
    m_runOnce = 1;
    const CProject* mainBook = m_main.GetMainBook();
    const bool forFiles = m_main.GetFlag(AUTOMAIN_FORFILES) != 0;
    // Past this test mainBook can be null only in new-project mode without the files flag. That is
    // what makes it valid to dereference it for RunFilesMode and RunBookMode below.
    if ((forFiles || !m_newProjectMode) && !mainBook) {
        // Nothing was laid out, so there is nothing to lose: no question.
        m_leavingConfirmed = 1;
        PostClose();
        return;
    }
    // The files flag wins over the organizer flag when both are set.
    m_engine->SetMode(forFiles ? AUTOLAYOUTMODE_FILES
                               : (m_main.GetFlag(AUTOMAIN_FROMORGANIZER) ? AUTOLAYOUTMODE_ORGANIZER
                                                                          : AUTOLAYOUTMODE_NORMAL));
    // Files mode copies finished pages from the main book and builds its own strip, so it leaves
    // here without RunCommonEnd, which would load layout sets and plan the pages.
    if (forFiles) {
        RunFilesMode(*mainBook);
        return;
    }
    const bool ran = m_newProjectMode ? RunNewProjectMode()
                                      : RunBookMode(*mainBook, m_main.GetFlag(AUTOMAIN_FROMORGANIZER) != 0);
    if (ran)
        RunCommonEnd();
    if (ran && m_newProjectMode)
        m_startPageCount = m_engine->GetChosenPageCountValue();
    // The new-book window that went before leaves no window active.
    if (isVisible()) {
        raise();
        activateWindow();
    }
}

// Replaces the engine's book with an empty one for the same product but the given page count. The
// new book is built aside and handed over only once CreateProject has succeeded, so a failure
// leaves the engine's present book in place. Missing spec files merely return false, while a
// failed CreateProject also posts the close of the window.
bool CQVXAutoFrame::CreateWorkingBook(const CProject& product, const QString& pageCount)
{
    std::unique_ptr<CQVXXmlBookIndex> index = LoadBookIndex(m_roles.book.project.GetSettings());
    SProduct wanted = ProductOf(product);
    // The count is exchanged before the query because the spec files are looked up by page count
    // too; the main book's own count could lead to other files.
    wanted.pages = pageCount;
    if (!index || !QuerySpecFiles(*index, wanted))
        return false;
    // The index's own entry is preferred, as it is a whole TQVXXMLValue and not just the text. The
    // product's entry remains when no option matches pageCount.
    TQVXXMLValue pages = product.pageCount;
    for (const TQVXXMLValue& option : index->GetPages()) {
        if (option.value.compare(pageCount, Qt::CaseInsensitive) == 0)
            pages = option;
    }
    const TQVXBookSpecFiles files = index->GetSpecFiles();
    auto book = std::make_unique<CProject>(m_roles.book);
    if (!book->CreateProject(GetAppFolderPath(APPFOLDER_DATA_ROOT), files.spec, files.orderForm, files.ui,
                             files.xmlFormat, product.bookType, product.size, pages, product.finish,
                             product.colorSpace)) {
        PostClose();
        return false;
    }
    // The strip's workers draw copies of the book that goes.
    StopPageRendering();
    m_engine->SetProject(std::move(book));
    m_engine->LoadPageCountOptions();
    return true;
}

// Looks the value up without regard to case and chooses the first match by its index. Without a
// match the earlier choice stays as it was and the result is false.
bool CQVXAutoFrame::ChoosePageCountValue(const QString& value)
{
    const std::vector<TQVXXMLValue>& options = m_engine->GetPageCountOptions();
    for (size_t i = 0; i < options.size(); ++i) {
        if (options[i].value.compare(value, Qt::CaseInsensitive) == 0) {
            m_engine->SetChosenPageCount(int(i));
            return true;
        }
    }
    return false;
}

void CQVXAutoFrame::ChooseLastPageCount()
{
    const int count = int(m_engine->GetPageCountOptions().size());
    // With three options this chooses index 2; with none it falls back to 0 instead of -1.
    m_engine->SetChosenPageCount(count > 0 ? count - 1 : 0);
}

// Loads the page-data file of each page into the engine's book, one page at a time. Pages whose
// spec names no usable file are passed over and keep what they have.
void CQVXAutoFrame::LoadPageDataPages(bool withProgress)
{
    CProject* book = m_engine->GetProject();
    if (!book)
        return;
    const int pages = book->GetPageCount();
    CProgressRelay relay(*this);
    int position = kPageDataStart;
    for (int page = 0; page < pages; ++page) {
        const QString path = PageDataPath(book->bookSpec.GetPageWhiteBase(page));
        if (!path.isEmpty()) {
            // The division by pages cannot meet zero, because the loop body runs only when there
            // is at least one page.
            book->LoadPageDataFile(path, {page}, withProgress ? &relay : nullptr, position, kPageDataSpan / pages,
                                   false, true);
            book->TrimPageUndoHistory(page);
            book->SavePageWorkCopy(page);
        }
        // The position moves on for pages without a file as well, so the bar reflects pages passed
        // and not files loaded.
        position += kPageDataSpan / pages;
        if (withProgress)
            SetProgressPos(position);
    }
}

void CQVXAutoFrame::RunFilesMode(const CProject& mainBook)
{
    std::unique_ptr<CQVXXmlBookIndex> index = LoadBookIndex(m_roles.book.project.GetSettings());
    if (!index || !QuerySpecFiles(*index, ProductOf(mainBook)))
        return; // an empty window with the pool
    if (!CreateWorkingBook(mainBook, mainBook.pageCount.value))
        return;
    // The page count is chosen before LoadBookSpecForPageCount reads it back. CreatePageStrip
    // follows the spec load because it hands the book's bookSpec to the page window.
    ChoosePageCountValue(mainBook.pageCount.value);
    CopyPageObjects(mainBook);
    CopyPageBackgrounds(mainBook);
    m_engine->ApplyBookPageTemplates();
    m_engine->LoadBookSpecForPageCount(m_engine->GetChosenPageCount());
    CreatePageStrip();
    RefreshPageCells();
    UpdateBookDescription();
}

bool CQVXAutoFrame::RunNewProjectMode()
{
    std::unique_ptr<CProject> book = RunNewProjectDialog();
    if (!book) {
        // A cancelled dialog closes the window only when there is no book to go back to. Otherwise
        // the present book stays, and false keeps RunAutoLayout from rebuilding it.
        if (!m_engine->GetProject()) {
            m_leavingConfirmed = 1;
            PostClose();
        }
        return false;
    }
    ShowProgress(kMsgProgressReadingLayouts, kMsgProgressWait);
    SetProgressPos(0);
    // Override cursors are stacked, so this call needs its matching restore below. A return added
    // between the two would leave the wait cursor on for the whole application.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SetProgressPos(kPageDataStart);
    // The strip's workers draw copies of the book that goes.
    StopPageRendering();
    m_engine->SetProject(std::move(book));
    if (const TQVXSelvaroPhotoList* selvaro = m_store.GetSelvaroList()) {
        QStringList paths;
        selvaro->GetAllImagePaths(paths);
        if (!paths.isEmpty() && m_base)
            m_base->GetPoolView()->AddImageFiles(paths);
    }
    LoadPageDataPages(true);
    // Takes the bar to its end from wherever the page loop's rounded steps left it.
    SetProgressPos(1000);
    CloseProgress();
    QApplication::restoreOverrideCursor();

    m_engine->LoadPageCountOptions();
    ChooseLastPageCount();
    CProject* working = m_engine->GetProject();
    std::unique_ptr<CQVXXmlBookIndex> index = LoadBookIndex(m_roles.book.project.GetSettings());
    if (!index || !QuerySpecFiles(*index, ProductOf(*working)))
        return false;
    // The spec read here is local and dropped on return; only its success counts. RunCommonEnd
    // therefore runs only when the product's spec file can be read.
    CQVXXmlBookSpec reader(working->bookType.value, working->size.value, working->pageCount.value,
                           working->finish.value);
    TQVXBookSpecData spec;
    return spec.LoadSpecReader(reader, GetAppFolderPath(APPFOLDER_DATA_ROOT), index->GetSpecFiles().spec);
}

bool CQVXAutoFrame::RunBookMode(const CProject& mainBook, bool fromOrganizer)
{
    std::unique_ptr<CQVXXmlBookIndex> index = LoadBookIndex(m_roles.book.project.GetSettings());
    // The product is checked before anything is replaced, so an unknown one leaves the engine's
    // book untouched.
    if (!index || !QuerySpecFiles(*index, ProductOf(mainBook)))
        return false;
    // From the organizer the book keeps the main book's page count. Otherwise it takes the last
    // count the index lists, and ChooseLastPageCount selects the last of the engine's options to
    // go with it.
    if (fromOrganizer) {
        if (!CreateWorkingBook(mainBook, mainBook.pageCount.value))
            return false;
        LoadPageDataPages(false);
        ChoosePageCountValue(mainBook.pageCount.value);
        return true;
    }
    // The largest page count the product offers becomes the new book's.
    const std::vector<TQVXXMLValue> pages = index->GetPages();
    if (pages.empty())
        return false;
    const QString pageCount = pages.back().value;
    if (!CreateWorkingBook(mainBook, pageCount))
        return false;
    LoadPageDataPages(false);
    ChooseLastPageCount();
    return true;
}

void CQVXAutoFrame::RunCommonEnd()
{
    const bool fromOrganizer = m_main.GetFlag(AUTOMAIN_FROMORGANIZER) != 0;
    m_engine->GetStandardSets().clear();
    m_engine->GetUserSets().clear();
    m_engine->LoadLayoutSets(false);
    m_engine->LoadLayoutSets(true);
    // Standard sets come before user sets, and null means that neither list has one. The pointer
    // leads into the list itself, so it is taken only after both loads are done.
    const CQVXLayoutset* current = !m_engine->GetStandardSets().empty() ? &m_engine->GetStandardSets().front()
                                   : !m_engine->GetUserSets().empty()   ? &m_engine->GetUserSets().front()
                                                                        : nullptr;
    m_engine->SetCurrentLayoutSet(current);
    if (fromOrganizer) {
        std::vector<int> counts(m_photosPerPage.begin(), m_photosPerPage.end());
        m_engine->SetOrganizerHandOver(counts, m_imagePaths);
        m_engine->AddLayoutsForMissingBoxes();
    } else {
        // Without any set the engine is still given an empty one, and the name shown is cleared.
        const CQVXLayoutset empty;
        m_engine->AssignLayoutSet(current ? *current : empty);
        ShowLayoutSetName(current ? current->name : QString());
    }
    const bool handedOver = !m_imagePaths.isEmpty();
    // Photos handed over to an existing book go to the pool with their sources and angles, and the
    // pages are not planned here. In the other cases the pages are prepared at once and their
    // cells refreshed.
    if (!handedOver || m_newProjectMode) {
        // The organizer has already fixed the photos per page through SetOrganizerHandOver, so
        // templates and spec are applied directly instead of letting PlanBook distribute the
        // pages.
        if (fromOrganizer) {
            m_engine->ApplyBookPageTemplates();
            m_engine->LoadBookSpecForPageCount(m_engine->GetChosenPageCount());
        } else {
            m_engine->PlanBook();
        }
        CreatePageStrip();
        RefreshPageCells();
    } else {
        CreatePageStrip();
        if (m_base)
            m_base->GetPoolView()->AddImageFilesWithSources(m_imagePaths, m_originalPaths, m_angles);
    }
    UpdateBookDescription();
}

// ----- Copies from the main book ----------------------------------------------------

void CQVXAutoFrame::CopyPageObjects(const CProject& source)
{
    CProject* book = m_engine->GetProject();
    if (!book)
        return;
    for (int page = 0; page < source.GetPageCount(); ++page) {
        const CQVXLayerManager* from = source.GetCurrentState(page);
        CQVXLayerManagerList* history = book->GetPageHistory(page);
        CQVXLayerManager* to = StateForChange(*book, page);
        // The copy ends at the first page that either book cannot supply, so a shorter working
        // book simply receives fewer pages. Past this line history is non-null too, since
        // StateForChange needs it.
        if (!from || !to)
            break;
        for (int i = 0; i < from->GetObjectCount(); ++i) {
            const CKD_LayerObjBase* object = from->GetObjectAt(i);
            std::unique_ptr<CKD_LayerObjBase> copy = object ? history->CloneObject(*object) : nullptr;
            if (!copy)
                continue;
            if (auto* box = dynamic_cast<CQVX_LayerObject_Box*>(copy.get())) {
                // Boxes fall into three groups. A plain, unlocked photo box is copied as an empty
                // place; a plain but locked one keeps its image flag; an illustration or
                // description box stays filled and loads its picture if the clone came without
                // one.
                const bool kept = box->illustration != 0 || box->description != 0;
                if (!kept && box->lockValue == 0)
                    box->hasImage = 0;
                else if (kept && !box->picture)
                    box->picture = box->LoadFilteredImage();
                // Frames of these two kinds refer to a decoration, which has to be registered with
                // the receiving book as well as with the source.
                if (box->frameKind == FRAMEKIND_SLOPPYBORDER || box->frameKind == FRAMEKIND_MASK)
                    book->AddDecoration(box->framePath, box->frameKind, box->frameColor);
            }
            // Ownership moves to the page here, so box, which points into copy, must be used
            // before this line.
            to->AddObject(std::move(copy));
        }
    }
}

void CQVXAutoFrame::CopyPageBackgrounds(const CProject& source)
{
    CProject* book = m_engine->GetProject();
    if (!book)
        return;
    for (int page = 0; page < source.GetPageCount(); ++page) {
        const CQVXLayerManager* from = source.GetCurrentState(page);
        CQVXLayerManager* to = StateForChange(*book, page);
        if (!from || !to)
            break;
        // Only the first colour is taken and given to all fill areas of the page. A source page
        // without colours leaves the target's own in place.
        if (!from->fillAreas.colors.empty())
            to->SetAllFillAreaColors(from->fillAreas.colors.front());
        CopyPageBoard(source, page);
    }
}

void CQVXAutoFrame::CopyPageBoard(const CProject& source, int page)
{
    CProject* book = m_engine->GetProject();
    const CQVXLayerManager* from = source.GetCurrentState(page);
    CQVXLayerManager* to = book ? StateForChange(*book, page) : nullptr;
    if (!from || !to)
        return;
    const QString original = from->board.originalPath;
    // The target's board is cleared before the source is examined, so a source page without a
    // board, or with one that cannot be found, ends with none and not with an old one.
    to->board.originalPath.clear();
    to->board.path.clear();
    if (original.isEmpty())
        return;
    // A file that is gone is taken from the main book's stored board.
    QString pictureFile;
    // pictureFile stays empty while the original still exists. It is filled only from a mount that
    // matches the path regardless of case and whose stored file is present.
    if (!QFileInfo::exists(original)) {
        for (const auto& mount : source.mounts) {
            if (mount && mount->path.compare(original, Qt::CaseInsensitive) == 0 && QFileInfo::exists(mount->file)) {
                pictureFile = mount->file;
                break;
            }
        }
        if (pictureFile.isEmpty())
            return; // neither: only this page stays without a board
    }
    const CPageWhiteBase* whiteBase = book->bookSpec.GetPageWhiteBase(page);
    if (!whiteBase)
        return;
    // The mount is prepared before the page refers to it, and ReleaseUnusedMounts runs last, when
    // the page already names the new board.
    book->PrepareBoardMount(original, pictureFile, *whiteBase);
    to->board.originalPath = original;
    to->board.path = original;
    to->board.fromTemplate = from->board.fromTemplate;
    book->ReleaseUnusedMounts();
}

// Brings over what was added by hand, together with each page's board, into a book that may have
// another page count. Unlike CopyPageObjects it skips an unsuitable page and goes on with the
// next, because later pages may still match.
void CQVXAutoFrame::CarryOwnObjects(const CProject& source)
{
    CProject* book = m_engine->GetProject();
    if (!book)
        return;
    const int pages = std::min(source.GetPageCount(), book->GetPageCount());
    for (int page = 0; page < pages; ++page) {
        const CQVXLayerManager* from = source.GetCurrentState(page);
        CQVXLayerManagerList* history = book->GetPageHistory(page);
        CQVXLayerManager* to = StateForChange(*book, page);
        const CPageWhiteBase* fromKind = source.bookSpec.GetPageWhiteBase(page);
        const CPageWhiteBase* toKind = book->bookSpec.GetPageWhiteBase(page);
        // Only onto a page of the same kind: a cover's title is no text of a spread.
        if (!from || !to || !fromKind || !toKind || fromKind->name.compare(toKind->name, Qt::CaseInsensitive) != 0)
            continue;
        for (int i = 0; i < from->GetObjectCount(); ++i) {
            const CKD_LayerObjBase* object = from->GetObjectAt(i);
            const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(object);
            const auto* text = dynamic_cast<const CQVX_LayerObject_Text*>(object);
            // Carried are illustration boxes that are not descriptions, texts that are neither
            // descriptions nor automatic, and objects of any other type. Plain photo boxes stay
            // behind. A null object gives false, so the clone below never dereferences it.
            const bool carried = box    ? box->illustration != 0 && box->description == 0
                                 : text ? text->description == 0 && text->autoLayout == 0
                                        : object != nullptr;
            std::unique_ptr<CKD_LayerObjBase> copy = carried ? history->CloneObject(*object) : nullptr;
            if (!copy)
                continue;
            if (auto* illustration = dynamic_cast<CQVX_LayerObject_Box*>(copy.get())) {
                if (!illustration->picture)
                    illustration->picture = illustration->LoadFilteredImage();
                if (illustration->frameKind == FRAMEKIND_SLOPPYBORDER || illustration->frameKind == FRAMEKIND_MASK)
                    book->AddDecoration(illustration->framePath, illustration->frameKind, illustration->frameColor);
            }
            // A page that takes no more keeps what it took.
            if (to->AddObject(std::move(copy)) < 0)
                break;
        }
        // This runs even when the object loop stopped early. It also clears the target's board
        // when the source page has none.
        CopyPageBoard(source, page);
    }
}

void CQVXAutoFrame::CreatePageStrip()
{
    CProject* book = m_engine->GetProject();
    CQVXAutoPageWnd* pages = m_base ? m_base->GetPageWindow() : nullptr;
    if (!book || !pages)
        return;
    pages->CreatePageStrip(this, &book->bookSpec);
    pages->RecalcLayout();
}

// ----- Arranging again ----------------------------------------------------------------

void CQVXAutoFrame::RearrangeAfterRemoval()
{
    // In these two modes the pages were fixed by the organizer or the main book, so planning again
    // would override them.
    const bool pagesGiven = m_main.GetFlag(AUTOMAIN_FROMORGANIZER) || m_main.GetFlag(AUTOMAIN_FORFILES);
    if (!pagesGiven)
        m_engine->PlanBook();
    RefreshPageCells();
    m_engine->FillAllPages();
    // The count is taken after FillAllPages, so the marks in the pool match the new arrangement
    // and not the one before it.
    m_engine->MarkUnplacedPhotos(m_engine->CountPlacedPhotos(true));
    UpdateBookDescription();
}

void CQVXAutoFrame::ApplyLayoutSet(const QString& name)
{
    if (name.isEmpty() || !m_bar)
        return;
    const QString old = m_bar->layoutSetName;
    // The name shown is blank during the search and is put back if nothing matches, in which case
    // the pages are not touched.
    ShowLayoutSetName(QString());
    const CQVXLayoutset* found = nullptr;
    // The first match wins and standard sets are searched first: if both lists hold a set of the
    // same name, the standard one is applied.
    for (const auto* list : {&m_engine->GetStandardSets(), &m_engine->GetUserSets()}) {
        for (const CQVXLayoutset& set : *list) {
            if (!found && set.name.compare(name, Qt::CaseInsensitive) == 0)
                found = &set;
        }
    }
    if (!found) {
        ShowLayoutSetName(old);
        return;
    }
    const CQVXLayoutset chosen = *found;
    ShowLayoutSetName(chosen.name);
    if (CProject* book = m_engine->GetProject()) {
        for (int page = 0; page < book->GetPageCount(); ++page) {
            CQVXLayerManager* state = StateForChange(*book, page);
            if (!state)
                continue;
            // Counting down keeps the remaining indices valid while objects are removed: taking
            // out object 3 does not move objects 0 to 2. Counting up would skip the one that
            // slides into the gap.
            for (int i = state->GetObjectCount() - 1; i >= 0; --i) {
                const CKD_LayerObjBase* object = state->GetObjectAt(i);
                const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(object);
                const auto* text = dynamic_cast<const CQVX_LayerObject_Text*>(object);
                // Only locked boxes and locked texts survive a change of layout set; other objects
                // go, and so does the page's board.
                const bool kept = (box && box->lockValue != 0) || (text && text->locked != 0);
                if (!kept)
                    state->RemoveObject(i);
            }
            state->board.originalPath.clear();
            state->board.path.clear();
        }
    }
    m_engine->SetCurrentLayoutSet(&chosen);
    m_engine->AssignLayoutSet(chosen);
    m_engine->ApplyKeyLineToAllPages();
    if (!m_main.GetFlag(AUTOMAIN_FROMORGANIZER) && !m_main.GetFlag(AUTOMAIN_FORFILES))
        m_engine->PlanBook();
    RefreshPageCells();
    m_engine->FillAllPages();
    m_engine->MarkUnplacedPhotos(m_engine->CountPlacedPhotos(true));
    UpdateBookDescription();
}

void CQVXAutoFrame::EditOptions()
{
    if (IsPoolBusy())
        return;
    CQVXAutoOptionDlg dialog(m_roles.ui, this);
    // The callback captures this frame, which is fine because the dialog is a local that ends with
    // this method.
    dialog.SetSources(m_store.GetOptionRegistryPath(), m_store.GetSystemSettingsPath(),
                      [this](const QString& face, const QString& sample, int height) {
                          return m_engine->CalcAutoCaptionSize(face, sample, height);
                      });
    // The dialog works on copies of the engine's options, so leaving it by anything but OK changes
    // nothing.
    dialog.captionOption = m_engine->captionOption;
    dialog.keyLine = m_engine->keyLine;
    dialog.keyLineOn = m_engine->keyLineOn;
    if (dialog.DoModal() != IDOK)
        return;
    // Rendering stops before the page states are edited, as the strip's workers draw copies of
    // this book.
    StopPageRendering();
    ShowProgress(kMsgAutoLayoutPlacingTitle, kMsgAutoLayoutPlacingPhotos);
    if (CProject* book = m_engine->GetProject()) {
        for (int page = 0; page < book->GetPageCount(); ++page) {
            if (CQVXLayerManager* state = StateForChange(*book, page))
                state->SetAllFillAreaColors(dialog.backgroundColour);
        }
    }
    m_engine->keyLineOn = dialog.keyLineOn;
    // A key line that is switched off keeps its earlier settings in the engine, so they are
    // offered again the next time the dialog opens.
    if (dialog.keyLineOn)
        m_engine->keyLine = dialog.keyLine;
    m_engine->ApplyKeyLineToAllPages();
    // PlaceCaptions has to follow this assignment, otherwise it would still work with the old
    // option.
    m_engine->captionOption = dialog.captionOption;
    m_engine->PlaceCaptions();
    SetProgressPos(150);
    PostAutoLayoutRefresh();
    SetProgressPos(1000);
    CloseProgress();
}

// ----- Modal steps ------------------------------------------------------------------------

std::unique_ptr<CProject> CQVXAutoFrame::RunNewProjectDialog()
{
    CDialogProjectCreaterTab dialog(GetAppFolderPath(APPFOLDER_DATA_ROOT),
                                    m_roles.book.project.GetSettings().GetBookIndexPath(), 1, this);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    // The caller becomes the owner of the project. Null stands for a dialog that was not accepted,
    // which RunNewProjectMode treats as a cancel.
    return dialog.TakeProject();
}

void CQVXAutoFrame::ShowPropertiesDialog(const QString& pageCountText)
{
    CDialogProperty dialog(m_activeBookView, this);
    dialog.SetPageCountOverride(pageCountText);
    dialog.DoModal();
}
