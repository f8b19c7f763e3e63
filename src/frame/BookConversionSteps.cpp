// The book-type conversion's steps over the two books.

#include "frame/BookConversionSteps.h"

#include "foundation/AppFolders.h"
#include "foundation/ImageFileChecks.h"
#include "frame/NewBookRules.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Text.h"
#include "model/ImageBoxPictures.h"
#include "model/LengthUnits.h"
#include "project/BookConversion.h"
#include "project/CProject.h"
#include "project/TQVXBookSpecData.h"
#include "shared/CKD_ThumbnailDataManager.h"
#include "shared/NumericUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace BookConversionSteps {

namespace {

// A page without a white base has the empty kind, so all such pages are counted together and
// compare equal to each other.
QString KindOf(const CProject& book, int page)
{
    const CPageWhiteBase* whiteBase = book.bookSpec.GetPageWhiteBase(page);
    return whiteBase ? whiteBase->name : QString();
}

bool SameKind(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Hands the caller its own copy of the page's current state, so edits to it do not reach the
// history until it is pushed. Null when the page has no history or no current state, or when the
// state is of another class.
std::unique_ptr<CQVXLayerManager> CurrentCopy(CProject& book, int page)
{
    CQVXLayerManagerList* history = book.GetPageHistory(page);
    if (!history)
        return nullptr;
    std::unique_ptr<CKD_LayerManager> copy = history->GetCurrent(false);
    auto* state = dynamic_cast<CQVXLayerManager*>(copy.get());
    if (!state)
        return nullptr;
    // Ownership moves from the base pointer to the derived one. Without the release both would
    // delete the same object; when the cast fails, `copy` still owns the state and frees it.
    copy.release();
    return std::unique_ptr<CQVXLayerManager>(state);
}

// The converted length is in thousandths of a pixel, hence the factor: 2479600 becomes 2479.6 and
// is rounded to 2480.
void PagePixels(const CPageWhiteBase& whiteBase, int* width, int* height)
{
    *width = RoundToInt(ConvertFromInternalLength(QVXUNIT_PIXEL, whiteBase.pageWidth, whiteBase.dpi) * 0.001);
    *height = RoundToInt(ConvertFromInternalLength(QVXUNIT_PIXEL, whiteBase.pageHeight, whiteBase.dpi) * 0.001);
}

// A mount counts only when path, width and height all agree, so one board picture can have several
// mounts, one for each page size. The material mutex is held just for the search and is free again
// when the caller adds a mount.
bool HoldsMount(CProject& book, const QString& path, int width, int height)
{
    std::lock_guard lock(book.MaterialMutex());
    return std::any_of(book.mounts.begin(), book.mounts.end(), [&](const std::unique_ptr<CQVMount>& mount) {
        return mount && mount->path == path && mount->width == width && mount->height == height;
    });
}

// The board's file for the new page: where the old page had it, else the copy
// in the moved-aside board cache, put back where the page looks for it.
QString FindBoardSource(const QString& source)
{
    if (!source.isEmpty() && QFileInfo(source).isFile())
        return source;
    if (source.isEmpty())
        return QString();
    // Only the file name is looked up in the moved-aside cache: a board at work/a/sky.png is
    // sought there as sky.png, whatever folder it had before.
    const QString moved = QDir(GetAppFolderPath(APPFOLDER_BOARD_CONVERT)).filePath(QFileInfo(source).fileName());
    if (!QFileInfo(moved).isFile())
        return QString();
    // QFile::copy neither creates folders nor overwrites a file. The folder is therefore made
    // first, and the earlier check has already established that no file stands at the target.
    QDir().mkpath(QFileInfo(source).absolutePath());
    return QFile::copy(moved, source) ? source : QString();
}

// Decides what the new page's board path ends as. It stays the original path when the new book
// already has a mount of this size, becomes the file found for it when one has to be prepared, and
// is empty when no file turns up.
void CarryBoard(CProject& newBook, const CPageWhiteBase& whiteBase, const CQVXLayerManager& oldState,
                CQVXLayerManager& state)
{
    state.board.originalPath = oldState.board.originalPath;
    state.board.path = oldState.board.originalPath;
    state.board.fromTemplate = 0;
    int width = 0;
    int height = 0;
    PagePixels(whiteBase, &width, &height);
    if (HoldsMount(newBook, oldState.board.originalPath, width, height))
        return;
    const QString source = FindBoardSource(oldState.board.path);
    state.board.path = source;
    if (source.isEmpty()) {
        // With no file to prepare from, the book still gets a record of the board, filled in with
        // its original path and pixel size only.
        auto record = std::make_unique<CQVMount>();
        record->path = oldState.board.originalPath;
        record->width = width;
        record->height = height;
        newBook.AddMount(record);
        return;
    }
    newBook.PrepareBoardMount(oldState.board.originalPath, source, whiteBase);
}

// The frame materials a carried box shows, registered with the new book.
void RegisterBoxMaterials(CProject& newBook, const CQVX_LayerObject_Box& box)
{
    if (box.frameKind == FRAMEKIND_SLOPPYBORDER) {
        const QString base = QDir(GetAppFolderPath(APPFOLDER_SLOPPYBORDERS)).filePath(QStringLiteral("BASE.png"));
        // Without the base picture the box comes along without its border
        // picture, like every other object.
        const COLORREF colour = box.frameColor | 0xFF000000u;
        // The border is drawn with the top byte set to 0xFF and registered without it: frame
        // colour 0x336699 is drawn as 0xFF336699 and registered as 0x336699 again.
        if (std::unique_ptr<CKD_DibBuffer> picture = CreateSloppyBorderImage(base, box.framePath, colour, 4))
            newBook.AddDecorationPicture(box.frameName, box.framePath, FRAMEKIND_SLOPPYBORDER, colour & 0xFFFFFFu,
                                         std::move(picture), 0);
    } else if (box.frameKind == FRAMEKIND_MASK) {
        if (std::unique_ptr<CKD_DibBuffer> mask = LoadMaskPicture(box.framePath))
            newBook.AddDecorationPicture(box.frameName, box.framePath, FRAMEKIND_MASK, 0, std::move(mask), 0);
    }
}

// A nonzero description on a box or text object keeps it from being carried to the new page.
// Objects of other classes have no such mark here and are always carried.
bool IsTemplateFixed(const CKD_LayerObjBase& object)
{
    if (const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(&object))
        return box->description != 0;
    if (const auto* text = dynamic_cast<const CQVX_LayerObject_Text*>(&object))
        return text->description != 0;
    return false;
}

void CopyOrganizerList(CProject& oldBook, int oldPage, CProject& newBook, int newPage)
{
    // The sign checks come before the casts, because a negative index turned into size_t would
    // become a huge one.
    if (oldPage < 0 || newPage < 0 || size_t(oldPage) >= oldBook.pageOrganizerLists.size())
        return;
    const CKD_ThumbnailDataManager* from = oldBook.pageOrganizerLists[size_t(oldPage)].get();
    if (!from)
        return;
    // Growing the list leaves null entries for the pages between: with 3 entries and new page 5 it
    // becomes 6 long, and 3 and 4 stay null. The reference below is taken only after the resize,
    // which may move the entries.
    if (newBook.pageOrganizerLists.size() <= size_t(newPage))
        newBook.pageOrganizerLists.resize(size_t(newPage) + 1);
    auto& to = newBook.pageOrganizerLists[size_t(newPage)];
    if (!to)
        to = std::make_unique<CKD_ThumbnailDataManager>();
    to->CopyFrom(from);
}

} // namespace

void BuildConvertRules(const CProject& book, const QString& newBookType, std::vector<CQVXConvertRule>& rules)
{
    BuildConvertRuleTable(newBookType, book.bookSpec, rules);
}

// The first spelling met names the kind. Pages of the kinds Cover, Inner and inner give Cover with
// 1 and Inner with 2.
std::vector<stPageInfo> CountPageKinds(const CProject& book)
{
    std::vector<stPageInfo> kinds;
    for (int page = 0; page < book.bookSpec.GetPageCount(); ++page) {
        const QString kind = KindOf(book, page);
        auto found = std::find_if(kinds.begin(), kinds.end(),
                                  [&kind](const stPageInfo& info) { return SameKind(info.kind, kind); });
        if (found == kinds.end())
            kinds.push_back(stPageInfo{kind, 1});
        else
            ++found->count;
    }
    return kinds;
}

// Relies on each list naming a kind once, as CountPageKinds delivers it, because the search ends
// at the first match. Inner with 20 pages before and 24 after is reported as Inner, 20, 24; a kind
// found in one list only is passed over.
std::vector<TPageKindChange> FindPageKindChanges(const std::vector<stPageInfo>& oldKinds,
                                                 const std::vector<stPageInfo>& newKinds)
{
    std::vector<TPageKindChange> changes;
    for (const stPageInfo& before : oldKinds) {
        for (const stPageInfo& after : newKinds) {
            if (SameKind(before.kind, after.kind)) {
                if (before.count != after.count)
                    changes.push_back(TPageKindChange{before.kind, before.count, after.count});
                break;
            }
        }
    }
    return changes;
}

// The current state is copied before the history is emptied, since it lives in that history. If
// there is none to copy, the history is left alone rather than cleared.
void ReducePageHistory(CProject& book, int page)
{
    CQVXLayerManagerList* history = book.GetPageHistory(page);
    std::unique_ptr<CQVXLayerManager> current = CurrentCopy(book, page);
    if (!history || !current)
        return;
    history->RemoveAll();
    history->Push(*current);
}

bool LoadPresetPage(CProject& book, int page, IRestoreProgress* progress)
{
    const CPageWhiteBase* whiteBase = book.bookSpec.GetPageWhiteBase(page);
    const QString path =
        NewBookRules::PresetPagePath(GetAppFolderPath(APPFOLDER_DATA_ROOT), whiteBase ? whiteBase->filePath : QString());
    if (path.isEmpty())
        return false;
    // A preset that cannot be read leaves the page as it was.
    book.LoadPageDataFile(path, {page}, progress, 0, 1000, false, true);
    // This runs whether or not the load succeeded, so the page has a single state and a work copy
    // either way. True therefore means that a preset path was found, not that the preset was read.
    ReducePageHistory(book, page);
    book.SavePageWorkCopy(page);
    return true;
}

bool CopyPagesForConversion(CProject& oldBook, CProject& newBook, std::vector<CQVXConvertRule>& rules,
                            const std::vector<WORD>& pagesToDrop, IRestoreProgress* progress,
                            const std::function<void(int)>& afterFallback)
{
    // Emptied before the checks, so a failed call does not leave the rules of an earlier one
    // behind.
    rules.clear();
    if (newBook.bookType.value.isEmpty() || newBook.GetPageCount() <= 0)
        return false;
    BuildConvertRules(oldBook, newBook.bookType.value, rules);

    // Every page gets its preset up front, because pages that no old page is carried to keep it as
    // their final content.
    const int newPages = newBook.GetPageCount();
    for (int page = 0; page < newPages; ++page)
        LoadPresetPage(newBook, page, progress);

    // One flag for each new page. A filled page is not offered again, so when several old pages
    // compete for it the one with the lowest index wins.
    std::vector<bool> filled(size_t(newPages), false);
    const int oldPages = oldBook.GetPageCount();
    for (int oldPage = 0; oldPage < oldPages; ++oldPage) {
        if (std::find(pagesToDrop.begin(), pagesToDrop.end(), WORD(oldPage)) != pagesToDrop.end())
            continue;
        const std::unique_ptr<CQVXLayerManager> state = CurrentCopy(oldBook, oldPage);
        const CPageWhiteBase* oldBase = oldBook.bookSpec.GetPageWhiteBase(oldPage);
        if (!state || !oldBase)
            continue;
        const QString kind = oldBase->name;
        // Shared by both ways of placing a page. It marks the target as filled, which the loops
        // below rely on to skip it from then on.
        auto carry = [&](int newPage) {
            ConvertPageContent(oldBook, newBook, newPage, *state, oldBase->finishArea, progress);
            CopyOrganizerList(oldBook, oldPage, newBook, newPage);
            filled[size_t(newPage)] = true;
        };
        bool ruled = false;
        for (const CQVXConvertRule& rule : rules) {
            if (rule.name != kind)
                continue;
            // Set even when no target page is free, so a page with a rule never falls back to its
            // own kind. If Inner maps to A and B and the new book has pages A, B, A, the first
            // Inner page fills all three and a second one is dropped.
            ruled = true;
            for (const QString& target : rule.values)
                for (int newPage = 0; newPage < newPages; ++newPage)
                    if (!filled[size_t(newPage)] && SameKind(KindOf(newBook, newPage), target))
                        carry(newPage);
        }
        if (ruled)
            continue;
        for (int newPage = 0; newPage < newPages; ++newPage) {
            if (!filled[size_t(newPage)] && SameKind(KindOf(newBook, newPage), kind)) {
                carry(newPage);
                if (afterFallback)
                    afterFallback(oldPage);
                // Without a rule an old page goes to one new page only; otherwise the first page
                // of a kind would take every free page of it and leave none for the pages after
                // it.
                break;
            }
        }
    }
    return true;
}

// Works on two detached states: a copy of the new page's preset, which receives the content, and a
// clone of the old state, which is fitted to the new area and then read from. The new page's
// history is replaced only at the end, so an early return leaves the page without any of the old
// content.
void ConvertPageContent(CProject& oldBook, CProject& newBook, int newPage, const CQVXLayerManager& oldState,
                        const CKD_RectW& oldArea, IRestoreProgress* progress)
{
    const CPageWhiteBase* whiteBase = newBook.bookSpec.GetPageWhiteBase(newPage);
    CQVXLayerManagerList* history = newBook.GetPageHistory(newPage);
    if (!whiteBase || !history)
        return;
    // Has to come before the copy of the current state, which would otherwise miss the preset.
    // Loading it again also clears whatever the page held, so the result does not depend on
    // earlier calls.
    LoadPresetPage(newBook, newPage, progress);

    std::unique_ptr<CQVXLayerManager> state = CurrentCopy(newBook, newPage);
    std::unique_ptr<CKD_LayerManager> fittedHolder = oldState.Clone(0);
    // Only a typed view of the clone; `fittedHolder` stays the owner and must live until the
    // objects have been copied.
    auto* fitted = dynamic_cast<CQVXLayerManager*>(fittedHolder.get());
    if (!state || !fitted)
        return;
    // The clone is brought to the new page's unit before fitting, so that its objects can join
    // that page's state without another conversion.
    if (fitted->GetUnit() != state->GetUnit())
        fitted->SetUnit(state->GetUnit(), -1);
    fitted->FitObjectsToRect(oldArea, whiteBase->finishArea, whiteBase->dpi);

    // The new page keeps its own number of fill areas. With 3 there and 5 on the old page the
    // first 3 colours are taken over; with 5 and 3 the last two keep the preset's colours.
    const size_t fills = std::min(state->fillAreas.colors.size(), oldState.fillAreas.colors.size());
    for (size_t i = 0; i < fills; ++i)
        state->fillAreas.colors[i] = oldState.fillAreas.colors[i];
    if (!oldState.board.path.isEmpty())
        CarryBoard(newBook, *whiteBase, oldState, *state);

    // Objects are added in their old order, so they keep their sequence among themselves. Each one
    // is cloned, since the fitted state still owns its own.
    for (int i = 0; i < fitted->GetObjectCount(); ++i) {
        const CKD_LayerObjBase* object = fitted->GetObjectAt(i);
        if (!object || IsTemplateFixed(*object))
            continue;
        if (const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(object))
            RegisterBoxMaterials(newBook, *box);
        if (std::unique_ptr<CKD_LayerObjBase> copy = object->Clone(0))
            state->AddObject(std::move(copy));
    }

    // Comes after the fill colours and objects have been added, so that they are converted
    // together with the rest of the state.
    state->ConvertColors(oldBook.GetColorSpaceProfilePath(QString()), newBook.GetColorSpaceProfilePath(QString()));
    history->RemoveAll();
    history->Push(*state);
}

} // namespace BookConversionSteps
