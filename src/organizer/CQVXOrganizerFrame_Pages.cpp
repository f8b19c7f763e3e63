// CQVXOrganizerFrame: the page operations on the book's current states, the
// options and the Selvaro page match.

#include "foundation/ProgramMessages.h"
#include "organizer/CQVXOrganizerFrame.h"

#include "autolayout/AutoLayoutCaptions.h"
#include "dialogs/CDialogProgressSelvaroMatch.h"
#include "foundation/AppFolders.h"
#include "foundation/ImageFileChecks.h"
#include "foundation/StringFunctions.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "organizer/CQVXOrgAutoPageWnd.h"
#include "organizer/CQVXOrgWindowBase.h"
#include "organizer/IOrgMainFrame.h"
#include "organizer/OrgPageOperations.h"
#include "organizer/OrgSelvaroMatch.h"
#include "organizer/CQVXOrgPageCellWnd.h"
#include "organizer/CQVXOrgPageScrollWnd.h"
#include "model/CQVXLayerManagerList.h"
#include "foundation/FoundationServices.h"
#include "platform/TextFormat.h"
#include "ui/UiServices.h"
#include "project/CProject.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/ImageFileLoad.h"

namespace {

// Changes pages in place on the current states of the book. Filling a page, giving it a layout and
// clearing an area share one order: check that the page has a state, ask MayReplacePage, and only
// then take the state to write from PageStateForChange, so a refused page gets no history step.
// FillPage is the common core, which the layout, the clearing and the return to the cell's own
// order call to place the photos again. m_replaceAnswers and m_steppedPages remember by page index
// what was answered and which page has its step, so nested calls neither ask nor step twice.
std::unique_ptr<CKD_DibBuffer> LoadQuickPicture(const QString& path) { return LoadImageFileToDib(path, 1, 0, 0); }

} // namespace

CQVXLayerManager* CQVXOrganizerFrame::PageState(int page) const
{
    return m_currentProject ? m_currentProject->GetCurrentStateForChange(page) : nullptr;
}

CQVXLayerManager* CQVXOrganizerFrame::PageStateForChange(int page)
{
    // The insert stands last in the condition, so a page without history isn't marked and can
    // still get its step later. The pushed copy becomes the state to change, while the one before
    // it stays as what Undo returns to.
    CQVXLayerManagerList* history = m_currentProject ? m_currentProject->GetPageHistory(page) : nullptr;
    if (history && history->GetStateCount() > 0 && m_steppedPages.insert(page).second) {
        if (const std::unique_ptr<CKD_LayerManager> copy = history->GetCurrent(true))
            history->Push(*copy);
    }
    // Read again after the push: a pointer the caller took earlier may belong to the older state
    // and must not be written through.
    return PageState(page);
}

bool CQVXOrganizerFrame::MayReplacePage(int page)
{
    // For a template nothing is asked and nothing is remembered.
    if (m_templateMode)
        return true;
    if (const auto known = m_replaceAnswers.find(page); known != m_replaceAnswers.end())
        return known->second;
    const CQVXLayerManager* state = PageState(page);
    // A page without a state is refused, but the refusal isn't stored, so the page is judged
    // afresh next time.
    if (!state)
        return false;
    std::vector<TOrgPagePhoto> photos;
    if (m_base)
        m_base->GetPagePhotos(page, photos);
    QStringList cellFiles;
    // Each photo adds two entries, its path and its working copy; three photos make a list of six.
    for (const TOrgPagePhoto& photo : photos)
        cellFiles << photo.path << photo.workingCopy;
    bool replace = true;
    if (HoldsOrgOwnWork(*state, cellFiles)) {
        const CQVXOrgPageScrollWnd* strip = m_pageWindow ? m_pageWindow->GetStrip() : nullptr;
        const CQVXOrgPageCellWnd* cell = strip && page < strip->GetCellCount() ? strip->GetCell(page) : nullptr;
        // Without a cell for the page its index stands in as the name, so page 3 is called "3" in
        // the question.
        const QString name = cell ? cell->GetPageName() : QString::number(page);
        IUiServices* ui = m_roles.ui;
        // If there is no message service, nobody can agree, and the page is kept.
        replace = ui
                  && ui->ShowMessageTextOver(
                         this, FormatText(GetFoundationMessageText(kMsgQuestionReplacePage), {name}), MB_YESNO)
                         == IDYES;
    }
    // Stored even when no question was needed. A page judged free once stays free while the
    // organizer is open.
    m_replaceAnswers[page] = replace;
    if (!replace && m_base)
        m_base->MarkPlacedImages(page, std::vector<bool>(photos.size(), false));
    return replace;
}

void CQVXOrganizerFrame::RefreshAutoPage(int page)
{
    if (!m_started || !m_base || !m_base->GetAutoStrip())
        return;
    m_base->GetAutoStrip()->RefreshPage(page);
    if (m_autoPageWindow)
        m_autoPageWindow->update();
}

// True means no failure, not that photos were placed: a page that is kept, has no objects or gets
// no photos also returns true. False is left for a page without a state.
bool CQVXOrganizerFrame::FillPage(int page)
{
    if (!m_currentProject || !m_started)
        return true;
    std::vector<TOrgBoxPlan> photos;
    const int photoCount = m_base ? m_base->BuildPageBoxes(page, m_currentProject, photos) : 0;
    // An empty plan leaves the page alone, except for a template, which goes on to
    // FillOrgPageState with no photos.
    if (photos.empty() && !m_templateMode)
        return true;
    if (!PageState(page))
        return false;
    if (PageState(page)->GetObjectCount() == 0)
        return true;
    if (!MayReplacePage(page))
        return true;
    CQVXLayerManager* state = PageStateForChange(page);
    std::vector<bool> placed;
    FillOrgPageState(*state, photos, m_templateMode != 0, LoadQuickPicture, placed);
    if (int(photos.size()) == photoCount)
        m_base->MarkPlacedImages(page, placed);
    // PlaceCaptions works on the whole book, not on this page alone.
    if (captionOption.captionType != 0)
        PlaceCaptions(captionOption);
    return true;
}

bool CQVXOrganizerFrame::PlaceLayoutOnPage(int page, CQVXLayoutBox* layout, int area)
{
    if (!m_started)
        return true;
    // MayReplacePage comes last because it may open a question; the user sees it only when the
    // layout could otherwise be placed.
    if (!m_currentProject || area == -1 || !PageState(page) || !layout || !MayReplacePage(page))
        return false;
    CQVXLayerManager* state = PageStateForChange(page);
    // The page's own specification wins; the book's is used where the page has none.
    const CPageWhiteBase* whiteBase =
        state->GetPageSpec() ? state->GetPageSpec() : m_currentProject->bookSpec.GetPageWhiteBase(page);
    if (!whiteBase)
        return false;
    if (!PlaceOrgLayoutOnState(*state, *whiteBase, *layout, area))
        return false;
    // The key line goes on after the layout is placed and before FillPage puts the photos in.
    // FillPage asks MayReplacePage again but gets the remembered answer.
    ApplyKeyLineToPage(state);
    FillPage(page);
    RefreshAutoPage(page);
    return true;
}

void CQVXOrganizerFrame::ClearPageArea(int page, const double rect[4])
{
    if (!PageState(page) || !MayReplacePage(page))
        return;
    CQVXLayerManager* state = PageStateForChange(page);
    ClearOrgPageArea(*state, rect);
    // Clearing is followed by a new fill, so the cell's photos are spread over what the cleared
    // page still offers.
    FillPage(page);
    RefreshAutoPage(page);
}

LRESULT CQVXOrganizerFrame::OnShufflePage(int page, int arrangement)
{
    // The page number comes from a message, so it is checked against the book before use.
    CQVXLayerManager* state = m_currentProject && page >= 0 && page < m_currentProject->GetPageCount()
                                  ? PageState(page)
                                  : nullptr;
    if (!state)
        return 1;
    std::vector<CQVX_LayerObject_Box*> boxes;
    CollectFreeImageBoxes(*state, boxes);
    if (boxes.size() >= 2 && arrangement - 1 >= 0) {
        // Pictures change places: that is a change of the page.
        state = PageStateForChange(page);
        // The boxes collected above may belong to the state before the step, so they are gathered
        // again from the one that will be changed.
        boxes.clear();
        CollectFreeImageBoxes(*state, boxes);
    }
    QStringList paths;
    for (const CQVX_LayerObject_Box* box : boxes)
        paths << box->originalPath;
    // One entry per box, empty boxes included, so the count is that of the free boxes; a single
    // one has nothing to swap with.
    if (paths.size() < 2)
        return 1;
    m_arrangeCounter = 0;
    m_arrangeStop = 0;
    // Arrangement 0 or less comes here, and FillPage takes care of the question and the history
    // step itself.
    if (arrangement - 1 < 0) {
        // The cell's own order again.
        FillPage(page);
        RefreshAutoPage(page);
        m_arrangeTarget = 0;
        return 0;
    }
    std::mt19937 random = m_makeRandom();
    const QStringList order = ArrangeOrgPhotos(paths, arrangement, random);
    m_arrangeTarget = arrangement;
    // Entries and boxes are matched by index below, so an order of another length can't be used.
    if (order.size() != paths.size())
        return 1;
    const int unit = state->GetUnit();
    const int dpi = state->GetPageDpi();
    for (int i = 0; i < int(boxes.size()); ++i) {
        CQVX_LayerObject_Box& box = *boxes[size_t(i)];
        // An empty entry means that this box gets no photo: the picture and both paths go, or the
        // box would still name the old file.
        if (order[i].isEmpty()) {
            box.ReleaseImage();
            box.hasImage = 0;
            box.path.clear();
            box.originalPath.clear();
            continue;
        }
        TOrgBoxPlan photo;
        photo.picture = order[i];
        // A negative angle stands for none known: -1.0 becomes 0.0, while 90.0 is kept.
        const double angle = m_base ? m_base->GetImageAngle(page, order[i]) : -1.0;
        photo.rotation = angle < 0.0 ? 0.0 : angle;
        int width = 0;
        int height = 0;
        // If the file's size can't be read, photo.size keeps its initial value and the photo is
        // still put in the box.
        if (GetImagePixelSize(order[i], &width, &height, true))
            photo.size = GetOrgBoxSize(width, height, unit, dpi);
        PutOrgPhotoInBox(box, photo, LoadQuickPicture);
    }
    if (captionOption.captionType != 0)
        PlaceCaptions(captionOption);
    RefreshAutoPage(page);
    return 0;
}

bool CQVXOrganizerFrame::MovePage(int from, int to)
{
    if (!m_currentProject || !PageState(from) || !PageState(to))
        return false;
    std::vector<UINT> order;
    // The single move is turned into an order for all the pages, which is the form the book takes.
    ReorderIndexList({UINT(from)}, to, m_currentProject->GetPageCount(), order);
    const std::vector<int> pageOrder(order.begin(), order.end());
    // A move the book refuses moves nothing else either.
    if (!m_currentProject->ReorderPageList(pageOrder))
        return false;
    if (m_autoPageWindow)
        m_autoPageWindow->MovePage(from, to);
    if (m_base)
        m_base->ApplySplit();
    // Last, because the captions are to follow the new page order.
    RenumberCaptions();
    return true;
}

void CQVXOrganizerFrame::RenumberCaptions()
{
    // With another caption type, moving a page leaves the captions as they are.
    if (captionOption.captionType != 3)
        return;
    PlaceCaptions(captionOption);
    if (m_base && m_base->GetAutoStrip() && m_currentProject) {
        for (int page = 0; page < m_currentProject->GetPageCount(); ++page)
            m_base->GetAutoStrip()->RefreshPage(page);
    }
}

bool CQVXOrganizerFrame::PlaceCaptions(const TQVXCaptionOption& option)
{
    // The :: is needed: inside the class the member of the same name hides the free function.
    return m_currentProject && ::PlaceCaptions(*m_currentProject, option);
}

bool CQVXOrganizerFrame::ApplyKeyLineToPage(CQVXLayerManager* page) const
{
    return ApplyKeyLine(page, keyLineOn != 0, keyLine);
}

void CQVXOrganizerFrame::EditOptions() { OpenOptionsDialog(); }

void CQVXOrganizerFrame::OnSelvaroMatch()
{
    // All of this must be present, or the message is dropped silently. The match works on the
    // creation book, not on m_currentProject.
    const TQVXSelvaroPhotoList* list = m_store.GetSelvaroList();
    const QString file = m_store.GetSelvaroMatchFile();
    if (!m_creationProject || !list || file.isEmpty() || !m_base)
        return;
    // The worker reads copies: the book and the list stay the GUI thread's.
    auto input = std::make_shared<TOrgSelvaroMatchInput>(
        MakeOrgSelvaroMatchInput(*m_creationProject, *list, GetAppFolderPath(APPFOLDER_DATA_ROOT), file));
    QObject* base = m_base;
    // The dialog joins its worker before it goes, so the window base outlives
    // every message the worker posts to it.
    CDialogProgressSelvaroMatch dialog(
        [input, base](std::shared_ptr<TQVXSelvaroMatchJob> job) { RunSelvaroPageMatch(*input, base, job); });
    dialog.DoModal();
}
