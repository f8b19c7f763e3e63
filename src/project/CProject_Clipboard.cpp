// The object clipboard (copies of objects in pixels at the page resolution)
// and page copy and paste through the page copy file in the cache folder.

#include "project/CProject.h"
#include "project/PageXmlFormat.h"

#include "foundation/AppFolders.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXBox.h"
#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Line.h"
#include "model/LengthUnits.h"
#include "pagedata/CQVXXmlPageData.h"
#include "pagedata/TQVXObjectData.h"
#include "platform/FileReplacing.h"
#include "shared/NumericUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <map>

namespace {

// Bounds whose width and height are both below this count as not yet set. A small limit is used
// because the extents are floating-point numbers.
constexpr double kEmptyExtent = 1e-10;

// Copying, testing and pasting all meet at this one fixed path, so a new copy replaces the last
// one.
QString PageCopyPath()
{
    return GetAppFolderPath(APPFOLDER_CACHE) + QStringLiteral("/CopyCache.tmp");
}

// Converts by way of the internal length, with the same resolution in both steps.
double ToPixels(int unit, double value, int dpi)
{
    return ConvertFromInternalLength(QVXUNIT_PIXEL, ConvertToInternalLength(unit, value, dpi), dpi);
}

// Groups need their own deletion call so that their members go with them; other objects end with
// the pointer. The release comes before the new owner is made, since two owners would delete the
// same object twice.
void DeleteClipboardEntry(std::unique_ptr<CKD_LayerObjBase> object)
{
    if (auto* group = dynamic_cast<CQVXGroupObject*>(object.get())) {
        object.release();
        CQVXGroupObject::DeleteWithMembers(std::unique_ptr<CQVXGroupObject>(group));
    }
}

// The unit the objects of the pages are in: the first page's (page states
// are kept in one unit).
bool FirstPageUnit(const CProject& project, int* unit)
{
    const CQVXLayerManager* state = dynamic_cast<const CQVXLayerManager*>(project.GetCurrentState(0));
    if (!state)
        return false;
    *unit = state->GetUnit();
    return true;
}

} // namespace

// Stores a copy converted to pixels, so the clipboard does not depend on the unit of the pages.
// The unit is read from the first page, and without a state there nothing is added. Other kinds of
// object are ignored without notice.
void CProject::AddClipboardObject(const CKD_LayerObjBase* object, int resolution)
{
    int unit = 0;
    if (!object || !FirstPageUnit(*this, &unit))
        return;
    switch (object->typeCode) {
    case LAYEROBJ_PICTURE:
    case LAYEROBJ_TEXT:
    case LAYEROBJ_RECTANGLE:
    case LAYEROBJ_ELLIPSE: {
        std::unique_ptr<CKD_LayerObjBase> copy = object->Clone(0);
        if (!copy)
            return;
        ConvertRectUnits(unit, QVXUNIT_PIXEL, &copy->rect, resolution);
        // The clipboard copy can be moved even if the box it came from was fixed.
        if (auto* box = dynamic_cast<CQVX_LayerObject_Box*>(copy.get()); box && box->templateBox)
            box->templateBox->movable = 1;
        clipboardObjects.push_back(std::move(copy));
        break;
    }
    case LAYEROBJ_LINE: {
        const auto* source = dynamic_cast<const CQVX_LayerObject_Line*>(object);
        if (!source)
            return;
        auto line = std::make_unique<CQVX_LayerObject_Line>();
        line->CopyFrom(source, 1);
        // A line has end points and a width of its own, which converting a rectangle would not
        // reach. The width is cut to a whole number, so 2.9 pixels become 2.
        line->beginX = ToPixels(unit, source->beginX, resolution);
        line->beginY = ToPixels(unit, source->beginY, resolution);
        line->endX = ToPixels(unit, source->endX, resolution);
        line->endY = ToPixels(unit, source->endY, resolution);
        line->width = int(ToPixels(unit, double(source->width), resolution));
        clipboardObjects.push_back(std::move(line));
        break;
    }
    case LAYEROBJ_GROUP: {
        const auto* source = dynamic_cast<const CQVXGroupObject*>(object);
        if (!source)
            return;
        std::unique_ptr<CKD_LayerObjBase> copy = source->Clone(1);
        auto* group = dynamic_cast<CQVXGroupObject*>(copy.get());
        if (!group)
            return;
        // The list is emptied first so that it ends up holding only the pixel copies that the next
        // call adds.
        group->members.clear();
        source->CopyMembersToPixelUnit(group, unit, resolution);
        ConvertRectUnits(unit, QVXUNIT_PIXEL, &group->rect, resolution);
        clipboardObjects.push_back(std::move(copy));
        break;
    }
    default:
        break;
    }
}

void CProject::ExtendClipboardBounds(const CKD_RectW& rect, int resolution)
{
    int unit = 0;
    if (!FirstPageUnit(*this, &unit))
        return;
    CKD_RectW pixels = rect;
    ConvertRectUnits(unit, QVXUNIT_PIXEL, &pixels, resolution);
    CKD_RectW& bounds = clipboardBounds;
    // The first rectangle replaces the empty bounds outright. A union with a zero rectangle would
    // pull them to the origin: 10,10,20,20 would become 0,0,20,20.
    if (bounds.Width() < kEmptyExtent && bounds.Height() < kEmptyExtent) {
        bounds = pixels;
        return;
    }
    bounds.left = std::min(bounds.left, pixels.left);
    bounds.top = std::min(bounds.top, pixels.top);
    bounds.right = std::max(bounds.right, pixels.right);
    bounds.bottom = std::max(bounds.bottom, pixels.bottom);
}

// Each entry is deleted through the helper before the list is cleared, because of the groups.
// Resetting the bounds lets the next ExtendClipboardBounds start afresh.
void CProject::ClearClipboard()
{
    for (auto& object : clipboardObjects)
        DeleteClipboardEntry(std::move(object));
    clipboardObjects.clear();
    clipboardBounds = CKD_RectW();
}

// The indices may come in any order and may repeat; those past the end are ignored.
void CProject::DeleteClipboardObjects(const std::vector<DWORD>& indices)
{
    std::vector<DWORD> sorted;
    for (DWORD index : indices) {
        if (index < clipboardObjects.size())
            sorted.push_back(index);
    }
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    // Entries are removed from the highest index down, because each removal shifts the later ones.
    // Taking 1 before 3 would remove what used to be entry 4.
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
        DeleteClipboardEntry(std::move(clipboardObjects[*it]));
        clipboardObjects.erase(clipboardObjects.begin() + std::ptrdiff_t(*it));
    }
}

bool CProject::CopyPage(int page)
{
    const QString path = PageCopyPath();
    QDir().mkpath(GetAppFolderPath(APPFOLDER_CACHE));
    QByteArray document;
    // An older copy must not stay behind a failed one: the paste would insert
    // a page the user did not just copy.
    if (!BuildPageDocument(page, PAGEXML_PAGECOPY, document) || !WriteFileReplacing(path, document)) {
        QFile::remove(path);
        return false;
    }
    return true;
}

// A page without a current state or white base counts as no spread.
BOOL CProject::IsSpreadPage(int page) const
{
    const CQVXLayerManager* state = dynamic_cast<const CQVXLayerManager*>(GetCurrentState(page));
    const CPageWhiteBase* whiteBase = state ? state->GetPageSpec() : nullptr;
    return whiteBase && whiteBase->name.compare(QLatin1String("Spread"), Qt::CaseInsensitive) == 0 ? 1 : 0;
}

// Only the presence of the file is tested here; its content is read in PastePage, which can still
// return 0.
BOOL CProject::CanPastePage(int page) const
{
    return QFileInfo::exists(PageCopyPath()) && IsSpreadPage(page) ? 1 : 0;
}

// Builds a fresh state from the copy file and pushes it. The objects now on the page are not
// carried over, unlike in RebuildPageFromSource.
BOOL CProject::PastePage(int page)
{
    CQVXLayerManagerList* history = GetPageHistory(page);
    const CPageWhiteBase* whiteBase = bookSpec.GetPageWhiteBase(page);
    if (!history || !whiteBase)
        return 0;
    const QString path = PageCopyPath();
    CQVXXmlPageData reader(ModelRoles().GetLoading());
    if (reader.LoadPageFile(path) != 0) {
        // Removing an unreadable file makes CanPastePage stop offering it.
        QFile::remove(path);
        return 0;
    }
    const TQVXPageContent& content = reader.content;

    CQVXLayerManager state;
    state.SetPageSpec(whiteBase);
    state.internalSize.width = RoundToInt(whiteBase->pageWidth);
    state.internalSize.height = RoundToInt(whiteBase->pageHeight);
    state.ResizePage(RoundToInt(whiteBase->pageWidth), RoundToInt(whiteBase->pageHeight), false, whiteBase->dpi);

    // Only as many colours are taken as both sides have; further areas of this page keep their
    // own.
    const size_t fills = std::min(state.fillAreas.colors.size(), content.fillAreaColours.size());
    for (size_t i = 0; i < fills; ++i)
        state.fillAreas.colors[i] = content.fillAreaColours[i];

    if (!content.board.originalPath.isEmpty()) {
        state.board.originalPath = content.board.originalPath;
        // The stored picture stands unless PrepareBoardMount returns a path to show in its place.
        state.board.path = content.board.pictureFile;
        state.board.fromTemplate = content.board.templateFlag;
        state.board.KeepStoredName(content.board.storedName);
        const QString shown = PrepareBoardMount(content.board.originalPath, content.board.pictureFile, *whiteBase);
        if (!shown.isEmpty())
            state.board.path = shown;
    }

    // Groups name their members by the index the copy wrote them under.
    std::map<int, CKD_LayerObjBase*> written;
    for (const TQVXObjectData& record : content.objects) {
        CKD_LayerObjBase* added = AddObjectFromPageData(&state, whiteBase, record, PAGEXML_PAGECOPY);
        // An object that could not be added gets no entry, so the groups below pass it over.
        if (added)
            written[record.writtenIndex] = added;
    }

    // Guide lines are kept per page outside the page state, so they are replaced directly and not
    // through the push. A page without a set receives none.
    if (page < int(guideLineSets.size()) && guideLineSets[size_t(page)]) {
        TQVXGuideLineSet& guides = *guideLineSets[size_t(page)];
        guides.lines = content.guideLines;
    }

    for (const TQVXGroup& record : content.groups) {
        auto group = std::make_unique<CQVXGroupObject>();
        group->angle = record.rotation;
        group->rect = CKD_RectW(record.left, record.top, record.right, record.bottom);
        for (const QString& token : record.memberList.split(u',', Qt::SkipEmptyParts)) {
            bool number = false;
            // A text that is no number converts to 0, which can also be a real index. The flag
            // keeps such a token from picking object 0.
            const int index = token.trimmed().toInt(&number);
            const auto found = written.find(index);
            if (number && found != written.end())
                group->members.push_back(found->second);
        }
        // A group whose members are all missing is discarded instead of reaching the page.
        if (group->members.empty())
            CQVXGroupObject::DeleteGroupsOnly(std::move(group));
        else
            state.AddGroup(std::move(group));
    }

    // The work copy is saved by page number alone, so the new state has to be in the history
    // first.
    history->Push(state);
    SavePageWorkCopy(page);
    return 1;
}
