// Conversion of pages from another book: the spec of a book given by its
// values, the convertibility test, the white-base rule table and the
// rebuilding of a page from a source page state.

#include "project/BookConversion.h"
#include "project/BookSpecLookup.h"
#include "project/CProject.h"
#include "project/IPageTemplateListing.h"
#include "project/IProjectSettings.h"
#include "project/PageDataSource.h"

#include "definitions/CQVXXmlBookIndex.h"
#include "definitions/TQVXBookSpecKey.h"
#include "foundation/AppFolders.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Text.h"
#include "model/IModelLoading.h"
#include "platform/Numbers.h"
#include "shared/NumericUtils.h"

#include <QDir>

#include <algorithm>

namespace {

// Empty parts are dropped, so "a,,b" gives two names and an empty list gives none. Blanks around a
// name are kept and count in comparisons.
QStringList Tokens(const QString& list) { return list.split(u',', Qt::SkipEmptyParts); }

// Pictures and texts stay only when the page template fixed them; shapes
// and lines always stay.
bool IsKeptOnRebuild(const CKD_LayerObjBase& object)
{
    if (const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(&object))
        return box->description != 0;
    if (const auto* text = dynamic_cast<const CQVX_LayerObject_Text*>(&object))
        return text->description != 0;
    return true;
}

// Picks the source objects that are copied one by one. Groups fall to the default because they are
// rebuilt afterwards from the page's group records, with members that point at the new copies.
bool IsRebuiltKind(const CKD_LayerObjBase& object)
{
    switch (object.typeCode) {
    case LAYEROBJ_PICTURE:
    case LAYEROBJ_TEXT:
    case LAYEROBJ_RECTANGLE:
    case LAYEROBJ_ELLIPSE:
    case LAYEROBJ_LINE:
        return true;
    default:
        return false;
    }
}

} // namespace

// ALL is a wildcard only as the sole token: "ALL" accepts every value, while "ALL,A4" accepts just
// the values ALL and A4. An empty list accepts nothing.
bool MatchConvertList(const QString& list, const QString& value)
{
    const QStringList tokens = Tokens(list);
    if (tokens.size() == 1 && tokens.first().compare(u"ALL", Qt::CaseInsensitive) == 0)
        return true;
    return std::any_of(tokens.begin(), tokens.end(),
                       [&value](const QString& token) { return token.compare(value, Qt::CaseInsensitive) == 0; });
}

// Flattens the rules for one book type into one entry per white-base name. The key "A,B" with the
// value "C,D" becomes two entries, A and B, each with the targets C and D. The table is emptied
// first, so it stays empty when no rule names the book type.
void BuildConvertRuleTable(const QString& bookTypeValue, const TQVXBookSpecData& source,
                           std::vector<CQVXConvertRule>& table)
{
    table.clear();
    for (const auto& rule : source.convertRules) {
        if (!rule || rule->booktype != bookTypeValue || rule->rules.isEmpty())
            continue;
        QStringList keys = rule->rules.keys();
        // Sorting makes the order of the table depend on the key texts alone, whatever order the
        // container returns them in.
        keys.sort();
        for (const QString& key : keys) {
            const QStringList targets = Tokens(rule->rules.value(key));
            for (const QString& name : Tokens(key))
                table.push_back(CQVXConvertRule{name, targets});
        }
    }
}

bool LoadOfficeBookIndex(CQVXXmlBookIndex& index)
{
    const QString dataRoot = QDir::cleanPath(GetAppFolderPath(APPFOLDER_DATA_ROOT));
    const QString relative = GetProjectSettings().GetBookIndexPath();
    // Cleaning resolves ".." parts before the prefix test, so a setting like "../x" no longer
    // starts with the data root and is refused. The slash in the tested prefix also keeps out a
    // sibling folder whose name merely begins like the root's.
    const QString path = QDir::cleanPath(dataRoot + u'/' + relative);
    // The setting names a file below the data root and nowhere else.
    if (dataRoot.isEmpty() || relative.isEmpty() || !path.startsWith(dataRoot + u'/'))
        return false;
    // Verify answers with a truth value, but Load reports success as 0.
    return index.Verify(path) && index.Load(path) == 0;
}

// Walks down the catalogue from book type through size, page count and finish to colour space.
// Each load is narrowed by the values found so far, and each lookup searches the list filled by
// the load before it, so the steps cannot be reordered. The index must already be loaded by the
// caller. A lookup without a match is not reported here: the empty value goes on into the next
// load.
bool LoadBookSpecByValuesFromIndex(TQVXBookSpecData& spec, const QString& bookType, const QString& size,
                                   const QString& page, const QString& finish, const QString& colorSpace,
                                   QString* colorSpaceFile, CQVXXmlBookIndex& index)
{
    TQVXXMLValue type, sizeValue, pageValue, finishValue;
    TQVXColorSpace space;
    LookupBookTypeValue(bookType, &type, index);
    if (!index.LoadSizes(type.value))
        return false;
    LookupSizeValue(size, &sizeValue, index);
    if (!index.LoadPages(type.value, sizeValue.value))
        return false;
    LookupPageValue(page, &pageValue, index);
    if (!index.LoadFinishes(type.value, sizeValue.value, pageValue.value))
        return false;
    LookupFinishValue(finish, &finishValue, index);
    if (!index.LoadColorSpaces(type.value, sizeValue.value, pageValue.value, finishValue.value))
        return false;
    LookupColorSpaceValue(colorSpace, &space, index);
    // This is set before the last two loads, so the caller can receive a file name even when the
    // result is false.
    if (colorSpaceFile)
        *colorSpaceFile = space.filePath;
    if (!index.LoadSpecFiles(type.value, sizeValue.value, pageValue.value, finishValue.value, space.value))
        return false;
    const QString dataRoot = QDir::cleanPath(GetAppFolderPath(APPFOLDER_DATA_ROOT)) + u'/';
    return spec.Load(dataRoot, index.GetSpecFiles().spec, type.value, sizeValue.value, pageValue.value,
                     finishValue.value);
}

// Reads the index afresh on every call. A caller that already holds a loaded index can use
// LoadBookSpecByValuesFromIndex directly, as CheckPageTemplateFits does.
bool LoadBookSpecByValues(TQVXBookSpecData& spec, const QString& bookType, const QString& size, const QString& page,
                          const QString& finish, const QString& colorSpace, QString* colorSpaceFile)
{
    CQVXXmlBookIndex index;
    if (!LoadOfficeBookIndex(index))
        return false;
    return LoadBookSpecByValuesFromIndex(spec, bookType, size, page, finish, colorSpace, colorSpaceFile, index);
}

// Compares this book's type, size, page count and finish with the source's rules; the colour space
// plays no part. An empty size, page count or finish counts as fitting, but an empty book type
// matches no rule. A listing that was stopped also gives 0, so 0 does not always mean that the
// books differ.
BOOL CProject::CanConvertFrom(const TQVXBookSpecData& source, IPageTemplateListing* listing) const
{
    if (source.convertRules.empty())
        return 0;
    for (const auto& rule : source.convertRules) {
        if (listing && !listing->CanContinueListing())
            return 0;
        if (!rule || bookType.value.isEmpty())
            continue;
        if (rule->booktype.compare(bookType.value, Qt::CaseInsensitive) != 0)
            continue;
        // The first rule for the book type decides.
        const bool fits = (size.value.isEmpty() || MatchConvertList(rule->size, size.value))
                          && (pageCount.value.isEmpty() || MatchConvertList(rule->page, pageCount.value))
                          && (finish.value.isEmpty() || MatchConvertList(rule->finish, finish.value));
        return fits ? 1 : 0;
    }
    return 0;
}

void CProject::BuildConvertRules(const QString& bookTypeValue, const TQVXBookSpecData& source)
{
    BuildConvertRuleTable(bookTypeValue, source, conversionRules);
}

// Rebuilds only when the page's own white base carries the given name, and fits the objects at the
// target's resolution.
BOOL CProject::RebuildPageOnWhiteBase(const CQVXLayerManager* source, const QString& whiteBaseName, int page,
                                      const TQVXPageDataGroups& groups)
{
    const CPageWhiteBase* target = bookSpec.GetPageWhiteBase(page);
    if (!target || target->name != whiteBaseName || !source || pages.empty())
        return 0;
    return RebuildPageFromSource(*source, page, target->dpi, groups) ? 1 : 0;
}

// Unlike RebuildPageOnWhiteBase, this asks for no white-base name and fits at the source's
// resolution.
BOOL CProject::RebuildSpreadPage(const CQVXLayerManager* source, int page, const TQVXPageDataGroups& groups)
{
    if (!source || !bookSpec.GetPageWhiteBase(page) || !source->GetPageSpec())
        return 0;
    return RebuildPageFromSource(*source, page, source->GetPageSpec()->dpi, groups) ? 1 : 0;
}

// Assembles a new page state in a fixed order: kept content, fitted source objects, fills and
// board, colours, then groups. The history receives the state only at the final push, so every
// early return leaves it without a new entry.
bool CProject::RebuildPageFromSource(const CQVXLayerManager& source, int page, int fitDpi,
                                     const TQVXPageDataGroups& groups)
{
    const CPageWhiteBase* target = bookSpec.GetPageWhiteBase(page);
    CQVXLayerManagerList* history = GetPageHistory(page);
    const CPageWhiteBase* sourceBase = source.GetPageSpec();
    if (!target || !history || !sourceBase)
        return false;

    // Size and resolution come from the target white base; the source's page size matters only for
    // the fitting further down.
    CQVXLayerManager state;
    state.SetPageSpec(target);
    state.internalSize.width = RoundToInt(target->pageWidth);
    state.internalSize.height = RoundToInt(target->pageHeight);
    state.ResizePage(RoundToInt(target->pageWidth), RoundToInt(target->pageHeight), false, target->dpi);
    state.status.modified = 1;

    // The page's fixed content stays, below what the file brings.
    std::unique_ptr<CKD_LayerManager> currentHolder = history->GetCurrent(false);
    if (auto* current = dynamic_cast<CQVXLayerManager*>(currentHolder.get())) {
        // Objects carry plain numbers in the unit of their manager, so both managers must agree on
        // the unit before objects pass from one to the other.
        if (current->GetUnit() != state.GetUnit())
            current->SetUnit(state.GetUnit(), -1);
        for (int i = 0; i < current->GetObjectCount(); ++i) {
            const CKD_LayerObjBase* object = current->GetObjectAt(i);
            if (object && IsKeptOnRebuild(*object))
                state.AddObject(object->Clone(0));
        }
    }

    // The source is fitted on a copy of its own: the caller's state serves
    // every target page.
    std::unique_ptr<CKD_LayerManager> fittedHolder = source.Clone(0);
    auto* fitted = dynamic_cast<CQVXLayerManager*>(fittedHolder.get());
    if (!fitted)
        return false;
    if (fitted->GetUnit() != state.GetUnit())
        fitted->SetUnit(state.GetUnit(), -1);
    // The finish areas of the two white bases are matched to each other, not the full page sizes.
    fitted->FitObjectsToRect(sourceBase->finishArea, target->finishArea, fitDpi);
    // There is one slot per fitted object, skipped ones included, so that source positions stay
    // valid. If objects 0 and 2 are copied and 1 is not, the slots hold copy, null, copy. The
    // group step below depends on this.
    std::vector<CKD_LayerObjBase*> made(size_t(fitted->GetObjectCount()), nullptr);
    for (int i = 0; i < fitted->GetObjectCount(); ++i) {
        const CKD_LayerObjBase* object = fitted->GetObjectAt(i);
        if (!object || !IsRebuiltKind(*object))
            continue;
        std::unique_ptr<CKD_LayerObjBase> copy = object->Clone(0);
        // The pointer is taken before ownership moves into the state. A negative result from
        // AddObject leaves the slot null.
        CKD_LayerObjBase* raw = copy.get();
        if (copy && state.AddObject(std::move(copy)) >= 0)
            made[size_t(i)] = raw;
    }

    // The two pages may have different numbers of fill areas. With 3 here and 5 in the source, the
    // first 3 colours are taken; with 5 here and 3 in the source, the last 2 stay as they were.
    const size_t fills = std::min(state.fillAreas.colors.size(), fitted->fillAreas.colors.size());
    for (size_t i = 0; i < fills; ++i)
        state.fillAreas.colors[i] = fitted->fillAreas.colors[i];
    state.board = fitted->board;

    // The empty path stands for this book's own profile, so colours go from the source's colour
    // space to this one. This has to follow the copying of objects and fills, or the source's
    // colours would arrive unconverted.
    state.ConvertColors(GetColorSpaceProfilePath(sourceColorSpaceFile), GetColorSpaceProfilePath(QString()));

    // A version of 0 counts as 28, so groups are rebuilt for 0 and from 8 upwards, and are left
    // out for 1 to 7.
    const int rawVersion = ModelRoles().GetLoading().GetLoadingFormatVersion();
    if ((rawVersion == 0 ? 28 : rawVersion) > 7) {
        for (const TQVXGroup& record : groups.groups) {
            auto group = std::make_unique<CQVXGroupObject>();
            group->angle = record.rotation;
            group->rect = CKD_RectW(record.left, record.top, record.right, record.bottom);
            for (const QString& token : Tokens(record.memberList)) {
                // The member list holds numbers that the positions map turns into slots: if 5 maps
                // to 2, the member "5" is the object in slot 2. Unknown numbers and positions
                // outside the slots are passed over.
                const auto position = groups.positions.find(Wtoi(token));
                if (position == groups.positions.end() || position->second < 0
                    || position->second >= int(made.size()))
                    continue;
                CKD_LayerObjBase* member = made[size_t(position->second)];
                // A null slot is a source object that was not copied. The search keeps a member
                // that is listed twice from joining twice.
                if (member && std::find(group->members.begin(), group->members.end(), member) == group->members.end())
                    group->members.push_back(member);
            }
            // A group of which no member was copied is dropped.
            if (!group->members.empty())
                state.AddGroup(std::move(group));
        }
    }
    history->Push(state);
    return true;
}

// Tests from the whole book down to the page: the template's book must load, be convertible to
// this one and contain the named white base, which must then lead to the shown page's white base.
// The listing is asked between the steps, so a long check can stop early, with 0 as the result.
BOOL CProject::CheckPageTemplateFits(const TQVXBookSpecKey& templateBook, const QString& templateWhiteBase,
                                     CQVXXmlBookIndex& index, IPageTemplateListing* listing) const
{
    if (!listing)
        return 0;
    TQVXBookSpecData spec;
    QString colorSpaceFile;
    if (!LoadBookSpecByValuesFromIndex(spec, templateBook.booktype, templateBook.size, templateBook.page,
                                       templateBook.finish, templateBook.colorspace, &colorSpaceFile, index))
        return 0;
    if (!listing->CanContinueListing())
        return 0;
    const int page = listing->GetShownPageIndex();
    // A negative index yields no white base and therefore the answer 0.
    const CPageWhiteBase* shown = page >= 0 ? bookSpec.GetPageWhiteBase(page) : nullptr;
    if (!CanConvertFrom(spec, listing) || !shown)
        return 0;
    const QString& pageName = shown->name;
    bool found = false;
    for (const CPageWhiteBase* whiteBase : spec.pageList) {
        if (!listing->CanContinueListing())
            return 0;
        if (whiteBase && whiteBase->name == templateWhiteBase) {
            found = true;
            break;
        }
    }
    if (!found || !listing->CanContinueListing())
        return 0;
    std::vector<CQVXConvertRule> rules;
    BuildConvertRuleTable(bookType.value, spec, rules);
    // The rules come from the template's book, so the rule name is the template's white base and
    // the values are the white bases it may become here. A rule "A" with the targets "B" and "C"
    // accepts template A on a page whose white base is B.
    for (const CQVXConvertRule& rule : rules) {
        if (!listing->CanContinueListing())
            return 0;
        if (rule.name == templateWhiteBase && rule.values.contains(pageName))
            return 1;
    }
    // With no fitting rule, a template still suits a page whose white base has the same name.
    return pageName == templateWhiteBase ? 1 : 0;
}
