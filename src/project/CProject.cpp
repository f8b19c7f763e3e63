/*
 * Builds the open book's per-page data from its specification, empties it again and answers
 * lookups by page index. CreateProject appends to the page lists in step, so one index reaches a
 * page's history, picture, guide lines and organizer list. State lookups go through
 * GetCurrentStateIndex and GetPageHistory, which turn a bad index into -1 or null. Pictures and
 * materials have separate mutexes, and Close stops the picture workers before it frees the lists.
 */
#include "project/CProject.h"

#include "project/CPagePictureMaker.h"

#include "foundation/AppFolders.h"
#include "foundation/ProgramMessages.h"
#include "foundation/SaveStyle.h"
#include "model/CPageWhiteBase.h"
#include "pagedata/CQVXXmlSlopyBorderData.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVXThumbPictInfo.h"
#include "model/IModelSettings.h"
#include "project/IProjectPrompts.h"
#include "project/IProjectSettings.h"
#include "shared/CKD_DirectoryWatcher.h"
#include "shared/CKD_ThumbnailDataManager.h"
#include "shared/NumericUtils.h"
#include "shared/PathUtilities.h"

#include <algorithm>

#include <QDir>

#include <algorithm>
#include <cmath>

namespace {


// The white base's guide origin (pixels) in thousandths of a millimetre,
// truncated.
int GuideOrigin(int pixels, int dpi)
{
    // 150 pixels at 300 dpi give 150 * 25400 / 300 = 12700, that is 12.7 mm; 100 pixels give
    // 8466.67, cut to 8466. A resolution of 0 or less gives 0 and avoids the division.
    return dpi > 0 ? int(std::trunc(double(pixels) * 25400.0 / dpi)) : 0;
}

} // namespace

// saveStyle is declared before m_roles and so initialised first; it has to read the parameter, as
// ProjectRoles() would use m_roles before it is set.
CProject::CProject(const TQVXBookRoles& roles)
    : saveStyle(roles.project.GetSettings().GetCurrentSaveStyle()), m_roles(roles)
{
}

CProject::CProject() : CProject(TQVXBookRoles{GetProjectServices(), GetModelServices()}) {}

CProject::~CProject()
{
    // Close leaves the folder watchers alone, so they are stopped and freed here.
    for (auto& watcher : folderWatchers) {
        if (watcher)
            watcher->StopWatch();
    }
    folderWatchers.clear();
    Close();
}

bool CProject::CreateProject(const QString& folder, const QString& specFile, const QString& orderFormFile,
                             const QString& optionFormFile, const QString& streamFormatFile,
                             const TQVXXMLValue& chosenBookType, const TQVXXMLValue& chosenSize,
                             const TQVXXMLValue& chosenPageCount, const TQVXXMLValue& chosenFinish,
                             const TQVXColorSpace& chosenColorSpace)
{
    Close();
    if (!SetBookSpec(folder, specFile, orderFormFile, optionFormFile, streamFormatFile, chosenBookType, chosenSize,
                     chosenPageCount, chosenFinish, chosenColorSpace))
        return false;
    // The image cache folder is required: a failure here returns with the definition loaded but no
    // pages made.
    const QString imageCache = GetAppFolderPath(APPFOLDER_CACHE_IMAGE);
    if (imageCache.isEmpty() || !CreateFolderTree(imageCache))
        return false;
    const QString cache = GetAppFolderPath(APPFOLDER_CACHE);
    if (!cache.isEmpty() && !QDir(cache).exists())
        QDir().mkpath(cache);

    const int count = bookSpec.GetPageCount();
    const int undoLimit = ModelRoles().GetSettings().GetUndoLimit();
    pages.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const CPageWhiteBase* whiteBase = bookSpec.GetPageWhiteBase(i);
        CQVXLayerManager state;
        state.SetPageSpec(whiteBase);
        state.internalSize.width = RoundToInt(whiteBase->pageWidth);
        state.internalSize.height = RoundToInt(whiteBase->pageHeight);
        state.ResizePage(RoundToInt(whiteBase->pageWidth), RoundToInt(whiteBase->pageHeight), false,
                         whiteBase->dpi);

        auto history = std::make_unique<CQVXLayerManagerList>(ModelRoles());
        history->SetMaxHistory(undoLimit);
        history->Push(state);
        pages.push_back(std::move(history));
        {
            std::lock_guard lock(m_pagePictureMutex);
            pagePictures.push_back(state.CreateEmptyPagePicture());
        }

        auto guides = std::make_unique<TQVXGuideLineSet>();
        guides->originX = GuideOrigin(whiteBase->originX, whiteBase->dpi);
        guides->originY = GuideOrigin(whiteBase->originY, whiteBase->dpi);
        guideLineSets.push_back(std::move(guides));

        pageOrganizerLists.push_back(std::make_unique<CKD_ThumbnailDataManager>());
        proofUpdateFlags.push_back(1);
        proofNumbers.push_back(i);
        proofTimes.push_back(QDateTime::currentDateTime());
    }
    if (saveStyle == QVXSAVESTYLE_PAGE_SET)
        allPagesLoaded = 1;
    return true;
}

void CProject::Close()
{
    // The workers store into pagePictures, so they end first. Stop must run without the
    // page-picture mutex held, because it joins workers that may be waiting for that mutex.
    if (m_pictureMaker)
        m_pictureMaker->Stop();
    for (auto& history : pages) {
        if (history)
            history->RemoveAll();
    }
    pages.clear();
    {
        std::lock_guard lock(m_pagePictureMutex);
        pagePictures.clear();
        while (!templatePagePictures.empty())
            templatePagePictures.pop_back();
    }
    guideLineSets.clear();
    {
        std::lock_guard lock(m_materialMutex);
        sloppyBorders.clear();
        masks.clear();
        while (!mounts.empty())
            mounts.pop_back();
    }
    ClearClipboard();
    conversionRules.clear();
    organizerThumbnails.reset();
    while (!pageOrganizerLists.empty())
        pageOrganizerLists.pop_back();
    keptPages.clear();
}

bool CProject::HoldsKeptPages() const
{
    return std::any_of(keptPages.begin(), keptPages.end(), [](const TQVXKeptPage& page) { return page.IsKept(); });
}

bool CProject::IsPageEmpty(int page) const
{
    // A page outside the book or without a state gives false, and a background path alone makes a
    // page count as filled.
    const CQVXLayerManager* state = GetCurrentState(page);
    return state && state->GetObjectCount() == 0 && state->board.originalPath.isEmpty();
}

CQVXLayerManagerList* CProject::GetPageHistory(int page) const
{
    return page >= 0 && page < int(pages.size()) ? pages[size_t(page)].get() : nullptr;
}

int CProject::GetCurrentStateIndex(int page) const
{
    const CQVXLayerManagerList* history = GetPageHistory(page);
    if (!history || history->GetStateCount() == 0)
        return -1;
    const int index = history->GetCurrentIndex();
    // With 3 states, an index of 5 or -1 gives 2, the last state.
    return index >= 0 && index < history->GetStateCount() ? index : history->GetStateCount() - 1;
}

const CQVXLayerManager* CProject::GetCurrentState(int page) const
{
    const int index = GetCurrentStateIndex(page);
    // An index of 0 or more implies that the history exists, so it needs no null test. The cast
    // gives null for a state of another class.
    return index < 0 ? nullptr : dynamic_cast<const CQVXLayerManager*>(GetPageHistory(page)->GetState(index));
}

CQVXLayerManager* CProject::GetCurrentStateForChange(int page) const
{
    const int index = GetCurrentStateIndex(page);
    return index < 0 ? nullptr : dynamic_cast<CQVXLayerManager*>(GetPageHistory(page)->GetStateForChange(index));
}

void CProject::ShowFontReplacedMessage()
{
    if (!fontsReplaced)
        return;
    ProjectRoles().GetPrompts().ShowMessage(kMsgFontReplaced, 0);
    fontsReplaced = 0;
}

CQVXThumbPictInfo* CProject::StorePagePicture(int page, std::unique_ptr<CQVXThumbPictInfo> picture)
{
    if (page < 0 || page >= int(pagePictures.size()))
        return nullptr;
    // Frees the old entry, so pointers returned for it earlier become invalid. A null picture is
    // stored as given, and the result is then null just as for a bad index.
    pagePictures[size_t(page)] = std::move(picture);
    return pagePictures[size_t(page)].get();
}

bool IsGuideLineAbsent(const std::vector<TQVXGuideLine>& lines, int count, CKD_PointW point)
{
    // A count above the list's size is cut to it; with 0 or a negative count nothing is compared
    // and the answer is true.
    const int n = std::min(count, int(lines.size()));
    for (int i = 0; i < n; ++i) {
        const TQVXGuideLine& line = lines[size_t(i)];
        // A vertical line at 12.5 matches the point (12.5, 0) but not (12.5, 3). The point (0, 0)
        // matches a line of either orientation at position 0.
        if (line.orientation == 0 && IsAlmostEqual(point.x, line.position, 5) && IsAlmostEqual(point.y, 0, 5))
            return false;
        if (line.orientation == 1 && IsAlmostEqual(point.x, 0, 5) && IsAlmostEqual(point.y, line.position, 5))
            return false;
    }
    return true;
}
