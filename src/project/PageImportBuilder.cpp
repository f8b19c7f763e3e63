// The import's page build: one read page file becomes a new state of its
// page's history, with the page's proof, organizer photos, layout path and
// guide lines. A page thread builds in its build turn, the only thread that
// touches the project while the pipeline runs.

#include "project/PageDataImport.h"

#include "project/CProject.h"
#include "project/CQVXXmlThreadWnd.h"
#include "project/IProjectFrame.h"
#include "project/PageXmlFormat.h"

#include "foundation/AppFolders.h"
#include "foundation/CQVXOrgThumbnailData.h"
#include "foundation/ImageFileChecks.h"
#include "foundation/SaveStyle.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/IModelLoading.h"
#include "model/ReplacedDescriptions.h"
#include "pagedata/CQVXXmlPageData.h"
#include "pagedata/CQVXXmlSlopyBorderData.h"
#include "pagedata/FrameSetLookup.h"
#include "shared/CKD_ThumbnailDataManager.h"
#include "shared/DibOperations.h"
#include "shared/ImageFileLoad.h"
#include "shared/NumericUtils.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <map>

namespace {

// Takes the reader a page thread has filled and assembles a local layer state, which joins the
// page's history only at the push near the end of BuildPage. BuildImportedPage wraps that work and
// ends the build turn. Page checks come first, then an optional preset page, the file's objects,
// groups and board; the proof, layout path, organizer and guide line lists of the project are
// filled around them. Files still to be decoded are only named in `toDecode`, so pictures may
// point at them before they are ready. The format version of the book decides which parts are
// taken over.
bool FileExists(const QString& path) { return !path.isEmpty() && QFileInfo(path).isFile(); }

// The frame of a picture record from the entry at its index of the sets the
// project file carried; every other record shows no frame.
void ResolveFrame(const CProject& project, TQVXObjectData* record)
{
    if (!TakeFrameFromSets(project.slopyBorderReader.get(), project.stencilReader.get(), record)) {
        record->frameKind = -1;
        record->frameIndex = 0;
        record->frameOriginalPath.clear();
    }
}

// Paths differing only in case count as one file, and empty ones are dropped, so a picture used by
// several objects is listed once.
void AddUnique(QStringList& list, const QString& path)
{
    if (!path.isEmpty() && !list.contains(path, Qt::CaseInsensitive))
        list.append(path);
}

// "YYYYMMDDhhmmss", missing digits counting as 0.
QDateTime ParseProofTime(const QString& text)
{
    // "202403071530" is padded to "20240307153000" and gives 15:30:00. A bare "2024" gets month 0,
    // which is no valid date, so the result is a null QDateTime, as it is for empty text.
    QString digits = text.left(14);
    while (digits.size() < 14)
        digits.append(u'0');
    const auto part = [&digits](int from, int length) { return digits.mid(from, length).toInt(); };
    const QDate date(part(0, 4), part(4, 2), part(6, 2));
    const QTime time(part(8, 2), part(10, 2), part(12, 2));
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    return QDateTime(date, time);
}

// The preset page named by the white base, below the definition data; the
// name comes from a definition file, so a path leaving that folder gives none.
QString PresetPagePath(const QString& name)
{
    const QString dataRoot = GetAppFolderPath(APPFOLDER_DATA_ROOT);
    if (name.isEmpty() || dataRoot.isEmpty())
        return {};
    // The comparison works on cleaned text: with root "D:/data", the name "a\..\..\x.xml" becomes
    // "D:/x.xml" and is refused. Backslashes are turned first so that ".." steps written with them
    // are resolved too. The slash added to the root in the test keeps a sibling such as "D:/data2"
    // from passing as a match.
    const QString root = QDir::cleanPath(dataRoot);
    const QString path = QDir::cleanPath(root + u'/' + QString(name).replace(u'\\', u'/'));
    return path.startsWith(root + u'/') ? path : QString();
}

// Grows the list as needed: index 3 on an empty list makes four entries, the first three
// value-initialised. A negative index is ignored.
template <class T>
void SetAt(std::vector<T>& list, int index, T value)
{
    if (index < 0)
        return;
    if (size_t(index) >= list.size())
        list.resize(size_t(index) + 1);
    list[size_t(index)] = value;
}

// The flag, number and time are kept by page, the option by group of pages, so the option's slot
// has to be worked out from the white bases first.
void StoreProof(CProject& project, int page, const TQVXPageProof& proof)
{
    SetAt(project.proofUpdateFlags, page, proof.update);
    SetAt(project.proofNumbers, page, proof.proofNumber);
    SetAt(project.proofTimes, page, ParseProofTime(proof.proofTime));

    // One option per group of pages: the white bases' display names, in
    // order of first appearance.
    QStringList groups;
    int groupOfPage = -1;
    bool firstOfGroup = false;
    // Runs over all pages instead of stopping at this one, because the final group count sizes the
    // option list below. Names "Cover", "Inner", "inner", "Back" give the groups 0, 1, 1, 2.
    for (int i = 0; i < project.bookSpec.GetPageCount(); ++i) {
        const CPageWhiteBase* whiteBase = project.bookSpec.GetPageWhiteBase(i);
        const QString name = whiteBase ? whiteBase->displayName : QString();
        int group = -1;
        for (int g = 0; g < groups.size(); ++g) {
            if (groups[g].compare(name, Qt::CaseInsensitive) == 0)
                group = g;
        }
        const bool isNew = group < 0;
        if (isNew) {
            groups.append(name);
            group = int(groups.size()) - 1;
        }
        if (i == page) {
            groupOfPage = group;
            firstOfGroup = isNew;
        }
    }
    // Only an empty list is filled with zeros; options stored by pages built earlier stay.
    if (project.proofOptions.empty())
        project.proofOptions.assign(size_t(groups.size()), 0);
    // The first page of a group decides its option. In the example above page 2 repeats group 1,
    // so its option is ignored, while page 3 writes slot 2.
    if (firstOfGroup && groupOfPage >= 0)
        SetAt(project.proofOptions, groupOfPage, proof.option);
}

std::unique_ptr<CKD_DibBuffer> LoadQuickPicture(const QString& path, double rotation)
{
    std::unique_ptr<CKD_DibBuffer> picture =
        LoadDibBufferFromFile(path, IMAGE_LOAD_QUICK, nullptr, nullptr, 0, 0, true, RGB(255, 255, 255));
    // The fraction is cut off: 90.7 turns by 90, and 0.5 does not turn at all. When the turn fails
    // the unturned picture is kept.
    const int angle = int(rotation);
    if (picture && angle != 0) {
        if (auto turned = RotateDibBuffer(angle, picture.get()))
            picture = std::move(turned);
    }
    return picture;
}

// Gives one organizer photo by one of three routes: still to be decoded, linked to its original
// file, or read from the book's own picture file. The last two give null when their file is
// missing or no item can be made from it.
std::shared_ptr<CKD_ThumbnailData> OrganizerItem(const TQVXOrganizerData& record, int loadingStyle)
{
    // No picture is loaded here, since the file is decoded only after the build; the item just
    // carries the paths and rotation. This test comes before the save style, so it applies to
    // linked books as well.
    if (record.formatType.compare(u"base64", Qt::CaseInsensitive) == 0) {
        auto item = std::make_shared<CQVXOrgThumbnailData>();
        item->m_rotation = record.rotation;
        item->m_workingCopy = record.pictureFile;
        item->m_path = record.originalPath;
        return item;
    }
    if (loadingStyle == QVXSAVESTYLE_LINKED) {
        if (!FileExists(record.originalPath))
            return nullptr;
        QString path = record.originalPath;
        std::shared_ptr<CQVXOrgThumbnailData> item = CreateOrgThumbnailData(path);
        if (!item)
            return nullptr;
        item->m_rotation = record.rotation;
        item->m_picture = LoadQuickPicture(path, record.rotation);
        return item;
    }
    if (!FileExists(record.pictureFile))
        return nullptr;
    QString path = record.pictureFile;
    std::shared_ptr<CQVXOrgThumbnailData> item = CreateOrgThumbnailData(path);
    if (!item)
        return nullptr;
    item->m_rotation = record.rotation;
    item->m_picture = LoadQuickPicture(record.pictureFile, record.rotation);
    // The item was created from the book's picture file, so its path and display name are set back
    // to the original the photo came from, with the picture file kept as the working copy.
    item->m_path = record.originalPath;
    item->m_workingCopy = record.pictureFile;
    item->m_displayName = QFileInfo(record.originalPath).fileName();
    return item;
}

// The page's new state from its read; 0, or why the page stays as it was.
// `toDecode`: the ".base64" files the page's records name.
int BuildPage(CQVXXmlThreadData* data, QStringList* toDecode)
{
    CProject& project = *data->project;
    const int page = data->fileIndex;
    CQVXLayerManagerList* history = project.GetPageHistory(page);
    const CPageWhiteBase* whiteBase = project.bookSpec.GetPageWhiteBase(page);
    const CQVXXmlPageData* reader = data->window->GetReader(data);
    // A history without any state is refused too: the name check below needs a current state to
    // compare with.
    if (!history || history->GetStateCount() == 0 || !whiteBase || !reader)
        return kXmlBuilderNoPage;
    // Read before a preset page is loaded; all version checks below go by this value.
    const int version = project.formatVersion;
    const QString fileName =
        MapLegacyCoverName(reader->fileId, project.bookType.value, project.size.value, version);
    const CQVXLayerManager* current = project.GetCurrentState(page);
    const QString pageName = current && current->GetPageSpec() ? current->GetPageSpec()->name : QString();
    // Checked before anything is changed, so a file belonging to another white base leaves the
    // page untouched. The name is compared after the cover renaming, otherwise older books would
    // fail here.
    if (pageName.compare(fileName, Qt::CaseInsensitive) != 0)
        return kXmlBuilderOtherWhiteBase;
    const TQVXPageContent& content = reader->content;

    const int width = RoundToInt(whiteBase->pageWidth);
    const int height = RoundToInt(whiteBase->pageHeight);
    CQVXLayerManager state;
    if (!whiteBase->filePath.isEmpty()) {
        // The preset page of the white base first; the file's objects go on top.
        const IModelLoading& loading = project.ModelRoles().GetLoading();
        // Kept aside because the preset is loaded through the same project and may set its own
        // version, template flag and save style.
        const int loadingVersion = loading.GetLoadingFormatVersion();
        const int loadingStyle = loading.GetLoadingSaveStyle();
        const bool loadingTemplate = loading.IsLoadingTemplate();
        const QString presetPath = PresetPagePath(whiteBase->filePath);
        if (!presetPath.isEmpty())
            project.LoadPageDataFile(presetPath, {page}, nullptr, 0, 0, false, false);
        // The preset's own loading state must not outlive it.
        project.ProjectRoles().GetFrame().SetLoadingState(loadingVersion, loadingTemplate);
        // The save style is read again further down to choose how organizer photos are loaded, so
        // it must be this book's by then.
        project.ProjectRoles().GetFrame().SetLoadingSaveStyle(loadingStyle);
        // The current state is fetched anew, as the load may have replaced the one seen above.
        // Without a usable preset path this copies the state the page already had.
        if (const CQVXLayerManager* preset = project.GetCurrentState(page))
            state.CopyFrom(*preset, 0);
    }
    // Follows the preset copy, so that the white base's spec, rounded size and dpi are the ones
    // the state ends up with.
    state.SetPageSpec(whiteBase);
    state.internalSize.width = width;
    state.internalSize.height = height;
    state.ResizePage(width, height, false, whiteBase->dpi);

    history->pageId = reader->pageId;

    // The shorter list sets the count: surplus colours in the file are ignored, and areas the file
    // does not cover keep the colour they have.
    const size_t fills = std::min(state.fillAreas.colors.size(), content.fillAreaColours.size());
    for (size_t i = 0; i < fills; ++i)
        state.fillAreas.colors[i] = content.fillAreaColours[i];

    if (version >= 5) {
        for (const TQVXOrganizerData& record : content.organizerRecords) {
            if (record.formatType.compare(u"base64", Qt::CaseInsensitive) == 0)
                toDecode->append(record.pictureFile);
        }
    }
    if (version >= 7)
        StoreProof(project, page, content.proof);

    // Must be collected before the file's objects are added, as this list is what tells the two
    // apart when replaced descriptions are removed.
    std::vector<const CKD_LayerObjBase*> presetObjects;
    for (int i = 0; i < state.GetObjectCount(); ++i)
        presetObjects.push_back(state.GetObjectAt(i));
    // Groups name their members by the index each object was written with,
    // so objects a page template placed first do not shift them.
    std::map<int, CKD_LayerObjBase*> written;
    for (const TQVXObjectData& source : content.objects) {
        // A copy, because the reader's content is const and the record is changed and then moved
        // into the project.
        TQVXObjectData record = source;
        ResolveFrame(project, &record);
        if (record.type == 1 && (record.pictureStorage == 1 || record.templateFlag))
            AddUnique(*toDecode, record.picturePath);
        // Saved now, since the record is moved away in the next statement.
        const int writtenIndex = record.writtenIndex;
        CKD_LayerObjBase* added = project.AddObjectFromPageData(&state, whiteBase, std::move(record), PAGEXML_CONTAINER);
        // An object the page refused gets no entry, so groups naming it simply lose that member.
        if (added && writtenIndex >= 0)
            written[writtenIndex] = added;
    }

    RemoveReplacedDescriptions(state, presetObjects);

    if (version >= 8) {
        for (const TQVXGroup& record : content.groups) {
            auto group = std::make_unique<CQVXGroupObject>();
            group->angle = record.rotation;
            group->rect = CKD_RectW(record.left, record.top, record.right, record.bottom);
            // "3,4;9" names the objects written as 3, 4 and 9; if 9 was refused, the group is made
            // with two members.
            for (const QString& token : record.memberList.split(QRegularExpression(QStringLiteral("[,; ]")),
                                                                Qt::SkipEmptyParts)) {
                bool number = false;
                const int index = token.toInt(&number);
                const auto found = written.find(index);
                // The number check matters: toInt gives 0 for text that is no number, which would
                // otherwise find the object written with index 0.
                if (number && found != written.end())
                    group->members.push_back(found->second);
            }
            if (group->members.empty())
                CQVXGroupObject::DeleteGroupsOnly(std::move(group));
            else
                state.AddGroup(std::move(group));
        }
    }

    // A file without a board path leaves the board as it came from the preset.
    if (version >= 13 && !content.board.originalPath.isEmpty()) {
        state.board.originalPath = content.board.originalPath;
        state.board.path = content.board.pictureFile;
        state.board.fromTemplate = content.board.templateFlag;
        state.board.KeepStoredName(content.board.storedName);
    }

    history->Push(state);

    // Appended rather than stored by page number, so the entries follow the order of the build
    // turns.
    if (version >= 21)
        project.pageLayoutPaths.append(content.layoutPath);
    if (version >= 5) {
        const int loadingStyle = project.ModelRoles().GetLoading().GetLoadingSaveStyle();
        auto list = std::make_unique<CKD_ThumbnailDataManager>();
        for (const TQVXOrganizerData& record : content.organizerRecords)
            list->Add(OrganizerItem(record, loadingStyle));
        // The page's slot may not exist yet, or may hold no list; both are made good before the
        // copy.
        if (page >= int(project.pageOrganizerLists.size()))
            project.pageOrganizerLists.resize(size_t(page) + 1);
        if (!project.pageOrganizerLists[size_t(page)])
            project.pageOrganizerLists[size_t(page)] = std::make_unique<CKD_ThumbnailDataManager>();
        project.pageOrganizerLists[size_t(page)]->CopyFrom(list.get());
    }

    // The file's lines are added after those the set already holds. A page without a guide line
    // set gets none.
    if (page < int(project.guideLineSets.size()) && project.guideLineSets[size_t(page)]) {
        TQVXGuideLineSet& guides = *project.guideLineSets[size_t(page)];
        guides.lines.insert(guides.lines.end(), content.guideLines.begin(), content.guideLines.end());
    }

    return 0;
}

} // namespace

QString MapLegacyCoverName(const QString& name, const QString& bookType, const QString& size, int formatVersion)
{
    if (formatVersion >= 9 || bookType.compare(u"bdp", Qt::CaseInsensitive) != 0)
        return name;
    struct SCover {
        const char16_t* size;
        const char16_t* from;
        const char16_t* to;
    };
    static const SCover kCovers[] = {
        {u"a3q", u"cover10", u"cover20"}, {u"a3q", u"cover20", u"cover30"}, {u"a3q", u"cover30", u"cover40"},
        {u"a4", u"cover40", u"cover20"},  {u"a4", u"cover50", u"cover30"},  {u"a4", u"cover60", u"cover40"},
    };
    // The first match returns, so a name moves one step only: for "a3q", "cover10" becomes
    // "cover20" and is not carried on to "cover30". The size matters too, as "cover40" becomes
    // "cover20" for "a4" but stays as it is for "a3q".
    for (const SCover& cover : kCovers) {
        if (size.compare(QStringView(cover.size), Qt::CaseInsensitive) == 0
            && name.compare(QStringView(cover.from), Qt::CaseInsensitive) == 0)
            return QString::fromUtf16(cover.to);
    }
    return name;
}

int BuildImportedPage(CQVXXmlThreadData* data, QStringList* toDecode)
{
    // BuildPage has several early returns; wrapping it here ends the turn after a failure as well,
    // without which the pages waiting behind this one would not get theirs.
    const int code = BuildPage(data, toDecode);
    // Its preset page imported, the next file's read may name its files.
    data->window->EndBuildTurn(data->fileIndex);
    return code;
}
