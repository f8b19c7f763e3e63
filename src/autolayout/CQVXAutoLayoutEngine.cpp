// Planning: layouts onto pages, the pages that take part and the page count.

#include "autolayout/CQVXAutoLayoutEngine.h"

#include "autolayout/AutoLayoutBoxRules.h"
#include "autolayout/AutoLayoutCaptions.h"
#include "autolayout/AutoLayoutHost.h"
#include "autolayout/CAutoFillWorkers.h"
#include "definitions/CQVXXmlBookIndex.h"
#include "definitions/CQVXXmlBookSpec.h"
#include "definitions/DefinitionFileUtilities.h"
#include "definitions/DefinitionServices.h"
#include "foundation/AppFolders.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXBoxArray.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVXLayoutBox.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/LengthUnits.h"
#include "project/CProject.h"
#include "project/IProjectSettings.h"
#include "project/TQVXBookSpecData.h"
#include "shared/NumericUtils.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <list>

namespace {

// An empty photo box made from a laid-out slot (internal unit): the box in the
// page's unit, its template a copy of the slot that does not turn with it.
std::unique_ptr<CQVX_LayerObject_Box> MakeLayoutBox(CQVXLayerManager& page, const CQVXBox& slot, int dpi,
                                                    int sequence, int area)
{
    // The box and its template keep different units: the rectangle is converted to the page's
    // unit, while templateBox stays an exact copy of the slot in internal units. The sequence and
    // area numbers go into the template, which records where the box stood in its layout.
    auto box = std::make_unique<CQVX_LayerObject_Box>();
    box->owner = &page;
    CKD_RectW rect = slot.rect;
    ConvertRectFromInternalLength(page.GetUnit(), rect, dpi);
    box->rect = rect;
    box->angle = slot.angle;
    box->magnificationX = box->magnificationY = 1.0;
    box->imageOffsetX = box->imageOffsetY = 0.0;
    box->hasImage = 0;
    box->path.clear();
    box->originalPath.clear();
    box->imageTopAngle = 0.0;
    box->templateBox = std::make_unique<CQVXBox>(slot);
    box->templateBox->movable = 0;
    box->templateBox->sequenceNumber = sequence;
    box->templateBox->areaNumber = area;
    return box;
}

// Adds the boxes in order; false at the first one the page refuses.
bool AddLayoutBoxes(CQVXLayerManager& page, const std::vector<CQVXBox>& laidOut, int dpi, int area)
{
    // Numbering starts at 0 for each layout and follows the slot order. Boxes added before a
    // refusal stay in the page, so callers compare the object count as well as the result to see
    // whether the state changed.
    int sequence = 0;
    for (const CQVXBox& slot : laidOut) {
        std::unique_ptr<CQVX_LayerObject_Box> box = MakeLayoutBox(page, slot, dpi, sequence++, area);
        box->FillBoxWithImage();
        if (page.AddObject(std::move(box)) < 0)
            return false;
    }
    return true;
}

// Both the type code and the class are tested, because CountPhotoBoxes uses a static_cast on the
// strength of this answer.
bool IsImageBox(const CKD_LayerObjBase* object)
{
    return object && object->typeCode == LAYEROBJ_PICTURE && dynamic_cast<const CQVX_LayerObject_Box*>(object);
}

// The name's use counts as a key: names compare without case.
QString NameKey(const QString& name) { return name.toLower(); }

} // namespace

CQVXAutoLayoutEngine::CQVXAutoLayoutEngine(IAutoLayoutHost& host, IUiServices* ui, const IProjectSettings& settings)
    : m_host(host), m_ui(ui), m_settings(settings)
{
    // hardware_concurrency() may return 0 when the number of processors is unknown, so
    // SetFillThreading can receive 0.
    SetFillThreading(int(std::thread::hardware_concurrency()), nullptr);
}

CQVXAutoLayoutEngine::~CQVXAutoLayoutEngine() = default;

// A project set earlier and still owned is destroyed here. m_project is the pointer the rest of
// the engine works with; m_ownedProject only decides who deletes it.
void CQVXAutoLayoutEngine::SetProject(std::unique_ptr<CProject> project)
{
    m_ownedProject = std::move(project);
    m_project = m_ownedProject.get();
}

// Ownership goes to the caller, but m_project still points to the project, so the engine goes on
// working with it. The caller must keep it alive until ForgetProject or another SetProject.
std::unique_ptr<CProject> CQVXAutoLayoutEngine::TakeProject() { return std::move(m_ownedProject); }

// The working pointer is cleared first, so the engine has no project while the owned one closes. A
// project already handed out by TakeProject is merely forgotten, not closed.
void CQVXAutoLayoutEngine::ForgetProject()
{
    m_project = nullptr;
    if (m_ownedProject) {
        m_ownedProject->Close();
        m_ownedProject.reset();
    }
}

void CQVXAutoLayoutEngine::SetOrganizerHandOver(const std::vector<int>& plannedCounts, const QStringList& photos)
{
    m_plannedCounts = plannedCounts;
    m_handedPhotos = photos;
}

// The set is copied, so the caller's object need not outlive the call. Null leaves an empty set
// and clears the flag that tells it from a real one.
void CQVXAutoLayoutEngine::SetCurrentLayoutSet(const CQVXLayoutset* set)
{
    m_hasLayoutSet = set != nullptr;
    m_currentSet = set ? *set : CQVXLayoutset();
}

// ----- Page states -------------------------------------------------------

const CQVXLayerManager* CQVXAutoLayoutEngine::CurrentState(int page) const
{
    return m_project ? m_project->GetCurrentState(page) : nullptr;
}

// Gives the current state itself for changes in place. Page marks go this way and so add no step
// to the page's history, unlike box changes, which copy the state and push the copy.
CQVXLayerManager* CQVXAutoLayoutEngine::CurrentStateForMarks(int page) const
{
    return m_project ? m_project->GetCurrentStateForChange(page) : nullptr;
}

// First half of the way boxes are changed here: copy the current state, alter the copy, hand it to
// PushState. Null means no project, no history, an empty history or a state of another class.
std::unique_ptr<CQVXLayerManager> CQVXAutoLayoutEngine::CopyCurrentState(int page) const
{
    CQVXLayerManagerList* history = m_project ? m_project->GetPageHistory(page) : nullptr;
    if (!history || history->GetStateCount() == 0)
        return nullptr;
    std::unique_ptr<CKD_LayerManager> copy = history->GetCurrent(false);
    // The cast is tested while the base pointer still owns the copy, so a state of the wrong class
    // is freed on return. Ownership moves to the derived pointer only after that.
    auto* state = dynamic_cast<CQVXLayerManager*>(copy.get());
    if (!state)
        return nullptr;
    copy.release();
    return std::unique_ptr<CQVXLayerManager>(state);
}

void CQVXAutoLayoutEngine::PushState(int page, const CQVXLayerManager& state)
{
    if (CQVXLayerManagerList* history = m_project ? m_project->GetPageHistory(page) : nullptr)
        history->Push(state);
}

const CPageWhiteBase* CQVXAutoLayoutEngine::PageSpec(int page) const
{
    if (const CQVXLayerManager* state = CurrentState(page)) {
        if (state->GetPageSpec())
            return state->GetPageSpec();
    }
    return m_project ? m_project->bookSpec.GetPageWhiteBase(page) : nullptr;
}

int CQVXAutoLayoutEngine::CountFillableBoxes(int page) const
{
    const CQVXLayerManager* state = CurrentState(page);
    if (!state)
        return 0;
    std::vector<CQVX_LayerObject_Box*> boxes;
    CollectFreeImageBoxes(*state, boxes);
    return int(boxes.size());
}

// Counts filled and empty photo boxes alike and leaves out illustrations. PlanBook relies on this
// to compare a page's full capacity with the number of photos.
int CQVXAutoLayoutEngine::CountPhotoBoxes(int page) const
{
    const CQVXLayerManager* state = CurrentState(page);
    if (!state)
        return 0;
    int count = 0;
    for (int i = 0; i < state->GetObjectCount(); ++i) {
        const CKD_LayerObjBase* object = state->GetObjectAt(i);
        if (IsImageBox(object) && static_cast<const CQVX_LayerObject_Box*>(object)->illustration == 0)
            ++count;
    }
    return count;
}

// ----- Layouts onto pages ------------------------------------------------

void CQVXAutoLayoutEngine::AssignLayoutSet(const CQVXLayoutset& set)
{
    if (!m_project)
        return;
    std::list<TQVXLayoutItem> singles;
    std::list<TQVXLayoutItem> spreads;
    const QString spreadWord = QStringLiteral("spread");
    for (const TQVXLayoutItem& item : set.items) {
        // The rules are split so that spread pages and single pages each use up their own list. An
        // exact rule goes to the spreads when its id contains the word, else to the singles. A
        // part rule goes to the singles and also to the spreads when its text is a piece of the
        // word, as "read" is.
        const QString pattern = item.id.toLower();
        if (item.idMatching != QLatin1String("part")) {
            (pattern.contains(spreadWord) ? spreads : singles).push_back(item);
            continue;
        }
        singles.push_back(item);
        if (spreadWord.contains(pattern))
            spreads.push_back(item);
    }

    m_host.StopPageRendering();
    const QString dataRoot = GetAppFolderPath(APPFOLDER_DATA_ROOT);
    for (int page = 0; page < m_project->GetPageCount(); ++page) {
        const CPageWhiteBase* spec = PageSpec(page);
        const QString name = spec ? spec->name : QString();
        const bool spread = name.contains(spreadWord);
        std::list<TQVXLayoutItem>& items = spread ? spreads : singles;
        // Part rules look for their text inside the page name with regard to case; other rules
        // must equal the whole name, without regard to case.
        auto match = std::find_if(items.begin(), items.end(), [&name](const TQVXLayoutItem& item) {
            if (item.idMatching == QLatin1String("part"))
                return name.contains(item.id);
            return name.compare(item.id, Qt::CaseInsensitive) == 0;
        });
        if (match == items.end())
            continue;
        // Pages of one name take the matching rules in turn.
        items.splice(items.end(), items, match);
        // The splice has moved the match to the end, so back() is that rule. With two rules for
        // the same name, the first such page takes the first rule and sends it behind the second,
        // and the next page takes the second.
        const TQVXLayoutItem& item = items.back();

        // The file name is tried as it stands and then below the data root. If neither is a file,
        // the page keeps its boxes, but the rule still counts as used.
        QString path = item.layoutFile;
        if (!path.isEmpty() && !QFileInfo(path).isFile()) {
            QString joined;
            path = BuildDefinitionFilePath(dataRoot, item.layoutFile, &joined) ? joined : QString();
        }
        if (!path.isEmpty() && QFileInfo(path).isFile())
            ApplyLayoutFile(page, path);
        // A spread rule marked against repeating is dropped after its first use. The reference to
        // it is dead after this line, so nothing may read it later in the loop.
        if (spread && item.noRepeat != 0)
            items.pop_back();
    }
}

bool CQVXAutoLayoutEngine::ApplyLayoutFile(int page, const QString& path)
{
    CQVXLayoutBox layout;
    if (!layout.LoadFromFile(path))
        return false;
    return ApplyLayoutToPage(page, &layout);
}

// The new boxes join those already on the page and all get area number 0. The work is done on a
// copy, which is pushed only if at least one box was added.
bool CQVXAutoLayoutEngine::ApplyLayoutToPage(int page, const CQVXLayoutBox* layout)
{
    const CPageWhiteBase* spec = PageSpec(page);
    std::unique_ptr<CQVXLayerManager> state = CopyCurrentState(page);
    if (!layout || !spec || !state)
        return false;
    CQVXBoxArray laidOut;
    if (!layout->LayoutOnPage(spec->boxAreas, spec->pageWidth, spec->pageHeight, laidOut, nullptr, nullptr))
        return false;
    const int before = state->GetObjectCount();
    const bool added = AddLayoutBoxes(*state, laidOut.boxes, spec->dpi, 0);
    if (state->GetObjectCount() != before)
        PushState(page, *state);
    return added;
}

// Replaces the boxes of one area: all arguments are checked first, then the old boxes go, the
// layout is laid around the area's centre and the new boxes are added. If the old area held boxes,
// the removal and the addition are separate steps in the page's history.
bool CQVXAutoLayoutEngine::ApplyLayoutToArea(int page, const CQVXLayoutBox* layout, int areaGroup)
{
    if (!m_project || areaGroup < 0 || page < 0 || page >= m_project->GetPageCount() || !layout)
        return false;
    const CPageWhiteBase* spec = PageSpec(page);
    const CQVXLayerManager* current = CurrentState(page);
    if (!spec || !current || areaGroup >= int(spec->boxAreas.size()) || !spec->boxAreas[size_t(areaGroup)])
        return false;
    // Read before the removal, which can push a new state; after that, the pointer to the current
    // state is no longer used.
    const int unit = current->GetUnit();
    m_host.StopPageRendering();
    const CKD_RectW bounds = AreaBoundsInPageUnits(*spec->boxAreas[size_t(areaGroup)], unit, spec->dpi);
    RemoveBoxesInRect(page, bounds, false);

    // LayoutOnPage takes the point in whole internal units, while the bounds are in the page's
    // unit. For bounds from 100 to 300 the middle is 200, which is then converted and rounded.
    const POINT centre{RoundToInt(ConvertToInternalLength(unit, (bounds.left + bounds.right) / 2.0, spec->dpi)),
                       RoundToInt(ConvertToInternalLength(unit, (bounds.top + bounds.bottom) / 2.0, spec->dpi))};
    CQVXBoxArray laidOut;
    if (!layout->LayoutOnPage(spec->boxAreas, spec->pageWidth, spec->pageHeight, laidOut, &centre, nullptr))
        return false;
    // Whole internal units, as a dropped layout is stored.
    for (CQVXBox& slot : laidOut.boxes) {
        slot.rect = CKD_RectW(RoundToInt(slot.rect.left), RoundToInt(slot.rect.top), RoundToInt(slot.rect.right),
                              RoundToInt(slot.rect.bottom));
    }
    // Copied after the removal, so the copy no longer holds the boxes that were just taken out of
    // the area.
    std::unique_ptr<CQVXLayerManager> state = CopyCurrentState(page);
    if (!state)
        return false;
    const int before = state->GetObjectCount();
    const bool added = AddLayoutBoxes(*state, laidOut.boxes, spec->dpi, areaGroup);
    if (state->GetObjectCount() != before)
        PushState(page, *state);
    if (!added)
        return false;
    RearrangeAfterPageChange();
    return true;
}

// The rectangle is in the page's unit, and a box goes when its centre lies inside or on the edge.
// Illustrations go too, since IsImageBox does not look at that flag. With refresh set, the book is
// rearranged even if nothing was removed.
void CQVXAutoLayoutEngine::RemoveBoxesInRect(int page, const CKD_RectW& rect, bool refresh)
{
    std::unique_ptr<CQVXLayerManager> state = CopyCurrentState(page);
    if (!state)
        return;
    m_host.StopPageRendering();
    bool removed = false;
    // Going backwards keeps the indices still to be visited valid: removing object 3 of 5 shifts
    // only object 4, which has already been checked.
    for (int i = state->GetObjectCount() - 1; i >= 0; --i) {
        const CKD_LayerObjBase* object = state->GetObjectAt(i);
        if (!IsImageBox(object))
            continue;
        const double x = (object->rect.left + object->rect.right) / 2.0;
        const double y = (object->rect.top + object->rect.bottom) / 2.0;
        if (x >= rect.left && x <= rect.right && y >= rect.top && y <= rect.bottom) {
            state->RemoveObject(i);
            removed = true;
        }
    }
    if (removed)
        PushState(page, *state);
    if (refresh)
        RearrangeAfterPageChange();
}

// The changed page must be pushed before this runs, because planning counts the boxes of the
// current states. Planning comes before filling, since it marks the pages that take part, and the
// unplaced photos are marked last, from the count of photos the filling has placed.
void CQVXAutoLayoutEngine::RearrangeAfterPageChange()
{
    m_host.StopPageRendering();
    if (m_mode == AUTOLAYOUTMODE_NORMAL)
        PlanBook();
    // With an empty pool the fill pass redraws the strip itself.
    if (!m_host.GetPoolImagePaths().isEmpty())
        m_host.RefreshPageCells();
    ApplyKeyLineToAllPages();
    FillAllPages();
    MarkUnplacedPhotos(CountPlacedPhotos(true));
    m_host.UpdateBookDescription();
    m_layoutSetModified = 1;
}

// ----- Page marks and the page count -------------------------------------

int CQVXAutoLayoutEngine::SetPageTemplate(int page, bool inUse, const QString& reference)
{
    CQVXLayerManager* state = CurrentStateForMarks(page);
    if (!state)
        return inUse ? 0 : 1;
    const int previous = state->layout.automatic;
    state->layout.automatic = inUse ? 1 : 0;
    state->layout.text = reference;
    return previous;
}

// The index is read at the first successful call and kept for later ones. A failure is not
// remembered, so the next call tries again.
CQVXXmlBookIndex* CQVXAutoLayoutEngine::BookIndex()
{
    if (m_bookIndex)
        return m_bookIndex.get();
    const QString dataRoot = QDir::cleanPath(GetAppFolderPath(APPFOLDER_DATA_ROOT));
    const QString relative = m_settings.GetBookIndexPath();
    // cleanPath resolves ".." before the test: with the root /data, "../x.xml" becomes /x.xml and
    // is refused. The slash appended in the test also keeps out a neighbour such as /data2.
    const QString path = QDir::cleanPath(dataRoot + u'/' + relative);
    // The setting names a file below the data root and nowhere else.
    if (dataRoot.isEmpty() || relative.isEmpty() || !path.startsWith(dataRoot + u'/'))
        return nullptr;
    auto index = std::make_unique<CQVXXmlBookIndex>();
    if (!index->Verify(path) || index->Load(path) != 0)
        return nullptr;
    m_bookIndex = std::move(index);
    return m_bookIndex.get();
}

// The options are cleared first, so a failed load leaves none behind. The sizes of the book type
// have to be loaded before the pages of one size. An option is later named by its position in this
// list.
bool CQVXAutoLayoutEngine::LoadPageCountOptions()
{
    m_pageCountOptions.clear();
    CQVXXmlBookIndex* index = m_project ? BookIndex() : nullptr;
    if (!index || !index->LoadSizes(m_project->bookType.value)
        || !index->LoadPages(m_project->bookType.value, m_project->size.value))
        return false;
    m_pageCountOptions = index->GetPages();
    return !m_pageCountOptions.empty();
}

void CQVXAutoLayoutEngine::LoadBookSpecForPageCount(int option)
{
    // An option out of range returns before the reader is replaced, so the spec loaded last, if
    // there is one, stays in use.
    if (!m_project || option < 0 || option >= int(m_pageCountOptions.size()))
        return;
    const QString& bookType = m_project->bookType.value;
    const QString& size = m_project->size.value;
    const QString& page = m_pageCountOptions[size_t(option)].value;
    const QString& finish = m_project->finish.value;
    // A fresh reader: a spec that cannot be read leaves it empty.
    m_pageCountSpec = std::make_unique<CQVXXmlBookSpec>(bookType, size, page, finish);
    // The index is read level by level, from sizes to spec files, each call naming the choices
    // made so far. If a level fails, the fresh reader stays empty and SpecPageCount gives 0.
    CQVXXmlBookIndex* index = BookIndex();
    if (!index || !index->LoadSizes(bookType) || !index->LoadPages(bookType, size)
        || !index->LoadFinishes(bookType, size, page) || !index->LoadColorSpaces(bookType, size, page, finish)
        || !index->LoadSpecFiles(bookType, size, page, finish, m_project->colorSpace.value))
        return;
    TQVXBookSpecData loader;
    loader.LoadSpecReader(*m_pageCountSpec, GetAppFolderPath(APPFOLDER_DATA_ROOT), index->GetSpecFiles().spec);
}

int CQVXAutoLayoutEngine::SpecPageCount() const
{
    return m_pageCountSpec ? int(m_pageCountSpec->GetHandler().documents.size()) : 0;
}

QString CQVXAutoLayoutEngine::SpecTemplateReference(int record) const
{
    if (!m_pageCountSpec || record < 0 || record >= SpecPageCount())
        return QString();
    return ResolveDefinitionText(m_pageCountSpec->GetHandler().documents[size_t(record)].text);
}

// Chooses the first page count whose pages are all in the book and hold every photo of the pool,
// and marks the pages that take part. m_chosenPageCount is a position in m_pageCountOptions, not a
// number of pages.
void CQVXAutoLayoutEngine::PlanBook()
{
    if (!m_project)
        return;
    const int photos = int(m_host.GetPoolImagePaths().size());
    LoadBookSpecForPageCount(m_chosenPageCount);
    // Copied by value, because the trials below load other specs and destroy the reader this list
    // comes from.
    const QStringList names = m_pageCountSpec ? m_pageCountSpec->GetHandler().variablePages : QStringList();
    const int pages = m_project->GetPageCount();

    // Without variable pages there is nothing to choose: every page takes part if the spec has
    // exactly one record per page, otherwise the marks stay as they are.
    if (names.isEmpty()) {
        const int records = SpecPageCount();
        if (records > 0 && records == pages) {
            for (int page = 0; page < pages; ++page)
                SetPageTemplate(page, true, SpecTemplateReference(page));
        }
        return;
    }

    // Marks the pages the option names; whether the book
    // has every page of it (held) and how many photo boxes those pages have.
    struct SPlan {
        int records = 0;
        bool held = false;
        int boxes = 0;
    };
    // Each call rewrites the marks of the whole book, so the last call decides which pages take
    // part.
    const auto planFor = [&](int option) {
        LoadBookSpecForPageCount(option);
        SPlan plan;
        plan.records = SpecPageCount();
        // Counts how often the option's spec lists each variable page. If it lists "inner" twice
        // and the book has four such pages, the first two take part and the other two are left
        // out. Pages whose names are not variable take part in any case.
        QHash<QString, int> allowed;
        for (const QString& name : names)
            allowed.insert(NameKey(name), 0);
        for (const TQVXDocument& document : m_pageCountSpec->GetHandler().documents) {
            const auto found = allowed.find(NameKey(document.file));
            if (found != allowed.end())
                ++found.value();
        }
        QHash<QString, int> uses;
        int record = 0;
        for (int page = 0; page < pages; ++page) {
            const CPageWhiteBase* spec = PageSpec(page);
            const QString key = NameKey(spec ? spec->name : QString());
            const auto counted = allowed.constFind(key);
            if (counted != allowed.constEnd() && uses.value(key) >= counted.value()) {
                SetPageTemplate(page, false, QString());
                continue;
            }
            if (counted != allowed.constEnd())
                ++uses[key];
            // The record index advances only for pages that take part, so template references
            // follow the spec's order without gaps for pages left out.
            SetPageTemplate(page, true, record < plan.records ? SpecTemplateReference(record) : QString());
            ++record;
            plan.boxes += CountPhotoBoxes(page);
        }
        // Fewer pages in use than records means the book lacks pages this option needs; more means
        // it has pages the spec does not list.
        plan.held = record == plan.records;
        return plan;
    };

    std::vector<int> triedCounts;
    int largestHeld = -1; // the held option with the most pages
    int largestHeldRecords = -1;
    for (int option = 0; option < int(m_pageCountOptions.size()); ++option) {
        LoadBookSpecForPageCount(option);
        const int records = SpecPageCount();
        // Options with the same number of pages are tried once; the first of them stands for the
        // rest.
        if (std::find(triedCounts.begin(), triedCounts.end(), records) != triedCounts.end())
            continue;
        triedCounts.push_back(records);
        const SPlan plan = planFor(option);
        // With 25 photos and held options of 20, 28 and 36 boxes, the second is chosen. Its marks
        // are already in place from the trial, so nothing more has to be set.
        if (plan.held && plan.boxes >= photos) {
            m_chosenPageCount = option;
            return;
        }
        if (plan.held && plan.records > largestHeldRecords) {
            largestHeld = option;
            largestHeldRecords = plan.records;
        }
    }
    if (m_pageCountOptions.empty())
        return;
    // No option holds every photo: the largest, the last of the list, unless
    // the book lacks its pages (a book made for a smaller page count); then
    // the largest the book has, so that the plan names the book as it is.
    const int last = int(m_pageCountOptions.size()) - 1;
    LoadBookSpecForPageCount(last);
    // For options of 20, 30 and 40 pages and a book of 30 pages with too few boxes, the last
    // option is not held and the one of 30 is. It is planned again because the trial of 40 has
    // overwritten its marks.
    if (largestHeld >= 0 && SpecPageCount() != largestHeldRecords) {
        planFor(largestHeld);
        m_chosenPageCount = largestHeld;
        return;
    }
    m_chosenPageCount = last;
}

// Marks every page as taking part, but only when the book and the spec of the chosen option have
// the same number of pages; otherwise no mark is touched.
void CQVXAutoLayoutEngine::ApplyBookPageTemplates()
{
    if (!m_project)
        return;
    LoadBookSpecForPageCount(m_chosenPageCount);
    const int pages = m_project->GetPageCount();
    if (pages != SpecPageCount())
        return;
    for (int page = 0; page < pages; ++page)
        SetPageTemplate(page, true, SpecTemplateReference(page));
}

// Renews only the reference texts and keeps each page's mark of taking part. If the page counts
// differ, the pages beyond the shorter one keep their old text.
void CQVXAutoLayoutEngine::RefreshPageTemplateRefs()
{
    if (!m_project)
        return;
    LoadBookSpecForPageCount(m_chosenPageCount);
    const int pages = std::min(m_project->GetPageCount(), SpecPageCount());
    for (int page = 0; page < pages; ++page) {
        if (CQVXLayerManager* state = CurrentStateForMarks(page))
            state->layout.text = SpecTemplateReference(page);
    }
}
