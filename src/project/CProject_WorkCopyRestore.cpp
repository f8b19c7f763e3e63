// A page rebuilt from its working-copy file after a crash.

#include "project/CProject.h"
#include "project/IProjectFrame.h"
#include "project/IRestoreProgress.h"
#include "project/PageXmlFormat.h"
#include "project/ProjectContainer.h"

#include "definitions/CQVXXmlBookData.h"
#include "definitions/TQVXBookSpecKey.h"
#include "foundation/AppFolders.h"
#include "platform/CWorkCopyWriter.h"

#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Box.h"
#include "pagedata/CQVXXmlPageData.h"
#include "pagedata/CQVXXmlSlopyBorderData.h"
#include "pagedata/FrameSetLookup.h"
#include "pagedata/TQVXObjectData.h"
#include "shared/NumericUtils.h"

#include <algorithm>

namespace {

// The frame of a picture record taken from the entry at its index of the
// set just loaded; without one the record shows no frame.
void ResolveFrame(const CQVXXmlSlopyBorderData* borders, const CQVXXmlStencilData* masks, TQVXObjectData* record)
{
    // A record whose frame is not found loses kind, index and path together, so no leftover index
    // or path from the page file stays in it.
    if (!TakeFrameFromSets(borders, masks, record)) {
        record->frameKind = -1;
        record->frameIndex = 0;
        record->framePath.clear();
    }
}

} // namespace

// Every check comes before history->RemoveAll(), so a file that cannot be read or belongs to
// another page leaves the page's history as it was. After that the page is assembled in a local
// state and pushed once, when its colours, board and objects are in place.
bool CProject::RebuildPageFromWorkCopy(const QString& path, int page, int mode)
{
    CQVXLayerManagerList* history = GetPageHistory(page);
    const CPageWhiteBase* whiteBase = bookSpec.GetPageWhiteBase(page);
    if (!history || !whiteBase)
        return false;
    CQVXXmlPageData reader(ModelRoles().GetLoading());
    if (reader.LoadPageFile(path) != 0)
        return false;
    const CQVXLayerManager* current = GetCurrentState(page);
    // The name is taken while the history still holds a state, because RemoveAll() comes later.
    // Case is ignored; without a state or page spec the name is empty and matches only an empty
    // fileId.
    const QString currentName =
        current && current->GetPageSpec() ? current->GetPageSpec()->name : QString();
    if (currentName.compare(reader.fileId, Qt::CaseInsensitive) != 0)
        return false;
    const TQVXPageContent& content = reader.content;

    CQVXLayerManager state;
    state.SetPageSpec(whiteBase);
    state.internalSize.width = RoundToInt(whiteBase->pageWidth);
    state.internalSize.height = RoundToInt(whiteBase->pageHeight);
    state.ResizePage(RoundToInt(whiteBase->pageWidth), RoundToInt(whiteBase->pageHeight), false, whiteBase->dpi);

    history->pageId = reader.pageId;
    history->RemoveAll();

    // Only indexes that both lists have are copied: with 3 areas in the state and 5 colours in the
    // file, the last 2 colours are ignored. An equal colour does not count as a restored change.
    const size_t fills = std::min(state.fillAreas.colors.size(), content.fillAreaColours.size());
    for (size_t i = 0; i < fills; ++i) {
        if (state.fillAreas.colors[i] != content.fillAreaColours[i]) {
            state.fillAreas.colors[i] = content.fillAreaColours[i];
            if (mode == PAGEXML_WORKCOPY)
                restoredWithChanges = 1;
        }
    }

    if (!content.board.originalPath.isEmpty()) {
        state.board.originalPath = content.board.originalPath;
        // The stored picture file is the fallback; the path from PrepareBoardMount replaces it
        // below unless that path is empty.
        state.board.path = content.board.pictureFile;
        state.board.fromTemplate = content.board.templateFlag;
        state.board.KeepStoredName(content.board.storedName);
        const QString shown = PrepareBoardMount(content.board.originalPath, content.board.pictureFile, *whiteBase);
        if (!shown.isEmpty())
            state.board.path = shown;
    }

    for (const TQVXObjectData& source : content.objects) {
        TQVXObjectData record = source;
        ResolveFrame(slopyBorderReader.get(), stencilReader.get(), &record);
        AddObjectFromPageData(&state, whiteBase, std::move(record), mode);
        if (mode == PAGEXML_WORKCOPY)
            restoredWithChanges = 1;
    }

    history->Push(state);

    if (page < int(guideLineSets.size()) && guideLineSets[size_t(page)]) {
        TQVXGuideLineSet& guides = *guideLineSets[size_t(page)];
        // Lines are added to those the set already holds, while the origin is replaced.
        guides.lines.insert(guides.lines.end(), content.guideLines.begin(), content.guideLines.end());
        guides.originX = content.guideOriginX;
        guides.originY = content.guideOriginY;
    }
    return true;
}

// Returns 0, with the book closed, when the identity or either material set cannot be loaded. A
// page that fails to rebuild does not stop the restore: it keeps what CreateFromBookSpecKey gave
// it and the result is still 1.
BOOL CProject::RestoreWorkCopy(IRestoreProgress* progress)
{
    const auto report = [progress](int position) {
        if (progress)
            progress->SetRestoreProgress(position);
    };
    Close();
    // The files are read as the current format and as a book, whatever an
    // earlier open left in the loading state.
    ProjectRoles().GetFrame().SetLoadingState(kContainerCurrentVersion, false);

    // What this process handed to the folder is read back as written.
    WorkCopyWriter().Finish();
    const QString folder = GetAppFolderPath(APPFOLDER_PAGEDATA);
    CQVXXmlBookData bookData;
    if (bookData.Load(folder + QStringLiteral("/Project.tmp")) != 0)
        return 0;
    const TQVXBookSpecKey key = bookData.GetKey();
    if (!CreateFromBookSpecKey(key)) {
        Close();
        return 0;
    }
    SetFileId(key.fileId);

    report(160);
    // Both material sets have to be in place before the page loop, since ResolveFrame looks up
    // each object's frame in them.
    if (!LoadStencilSet(folder + QStringLiteral("/Mask.tmp"))) {
        Close();
        return 0;
    }
    report(320);
    if (!LoadSlopyBorderSet(folder + QStringLiteral("/Slopy.tmp"))) {
        Close();
        return 0;
    }
    report(480);
    const int count = GetPageCount();
    int position = 480;
    for (int i = 0; i < count; ++i) {
        // The name must match the one the working copy was saved under: page 7 is "007.tmp".
        RebuildPageFromWorkCopy(folder + QStringLiteral("/%1.tmp").arg(i, 3, 10, QLatin1Char('0')), i,
                                PAGEXML_WORKCOPY);
        // Integer division, so the steps may fall short of 640: 7 pages advance by 22 each and end
        // at 634, and more than 160 pages do not advance at all. The report of 800 follows either
        // way. With no pages the loop, and so the division, is never reached.
        position += 160 / count;
        report(position);
    }
    report(800);
    if (fontsReplaced)
        ShowFontReplacedMessage();
    return 1;
}
