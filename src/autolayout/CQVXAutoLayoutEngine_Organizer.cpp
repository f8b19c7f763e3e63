// The organizer's hand-over: every page gets as many fillable boxes as the
// organizer planned photos for it, from layouts of the template folders and
// free boxes for the rest.

#include "autolayout/CQVXAutoLayoutEngine.h"

#include "autolayout/AutoLayoutHost.h"
#include "foundation/AppFolders.h"
#include "foundation/FolderOperations.h"
#include "foundation/FoundationServices.h"
#include "foundation/ImageFileChecks.h"
#include "foundation/ProgramMessages.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayoutBoxArray.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/LengthUnits.h"
#include "platform/TextFormat.h"
#include "project/CProject.h"
#include "shared/ImageFileLoad.h"
#include "ui/UiServices.h"

#include <QDateTime>
#include <QFileInfo>

namespace {

// How far each further free box moves right and down, in the page's unit.
constexpr LONG kFreeBoxStep = 20000;

} // namespace

// Path and count work in both directions: they bring in the best layout found in an earlier folder
// and return the exact match or, failing that, the fullest layout that still fits.
bool CQVXAutoLayoutEngine::FindLayoutForBoxCount(int folderId, int page, QString& path, int& count)
{
    if (page < 0 || page >= int(m_plannedCounts.size()) || m_plannedCounts[size_t(page)] <= 0)
        return false;
    // Only the gap is looked for: a page planned for 5 photos with 2 fillable boxes needs a layout
    // with 3.
    const int missing = m_plannedCounts[size_t(page)] - CountFillableBoxes(page);
    const CPageWhiteBase* spec = PageSpec(page);
    if (missing <= 0 || !spec)
        return false;

    CQVXLayoutBoxArray layouts;
    layouts.LoadFolder(GetAppFolderPath(folderId), nullptr);
    struct Candidate {
        QString path;
        int count;
    };
    std::vector<Candidate> candidates;
    int best = 0;
    // The earlier folder's layout goes in first and sets the mark to reach, so it also wins
    // against an equally full layout of this folder.
    if (!path.isEmpty()) {
        candidates.push_back({path, count});
        best = count;
    }
    // The page's box sets form the outer loop, so an exact match for an earlier set ends the
    // search before later sets are tried.
    for (int group = 0; group < int(spec->boxAreas.size()); ++group) {
        for (const std::unique_ptr<CQVXLayoutBox>& layout : layouts.Layouts()) {
            if (!layout || !spec->AcceptsId(layout->boxId) || !spec->IdAtEquals(layout->boxId, group))
                continue;
            const int boxes = int(layout->locations.size());
            if (boxes == missing) {
                count = boxes;
                path = layout->path;
                return QFileInfo(path).isFile();
            }
            // The mark only rises. With 5 boxes missing, layouts of 2, 4, 3 and 4 boxes leave 2, 4
            // and 4 as candidates, and the loop below picks the first one with 4.
            if (boxes < missing && boxes >= best) {
                candidates.push_back({layout->path, boxes});
                best = boxes;
            }
        }
    }
    for (const Candidate& candidate : candidates) {
        if (candidate.count == best) {
            path = candidate.path;
            count = candidate.count;
            return true;
        }
    }
    return false;
}

// Each page goes through four stages: an exact layout from the first folder, an exact one from the
// second, the fullest smaller one from either, and free boxes for what is still open.
void CQVXAutoLayoutEngine::AddLayoutsForMissingBoxes()
{
    if (!m_project)
        return;
    int photosBefore = 0;
    for (int page = 0; page < m_project->GetPageCount() && page < int(m_plannedCounts.size()); ++page) {
        const int planned = m_plannedCounts[size_t(page)];
        // This is the index of the page's first photo in the handed list. The running sum advances
        // before any page is skipped, so plans of 3, 2 and 4 photos start at 0, 3 and 5 even if
        // the second page needs nothing. A negative plan counts as 0.
        const int first = photosBefore;
        photosBefore += std::max(planned, 0);
        if (planned <= CountFillableBoxes(page))
            continue;

        QString path;
        int count = 0;
        const int missing = planned - CountFillableBoxes(page);
        // The search also succeeds with a smaller layout, so the count has to be compared. A
        // smaller find is not applied yet but carried into the next folder's search.
        if (FindLayoutForBoxCount(APPFOLDER_TEMPLATEAL, page, path, count) && count == missing) {
            ApplyLayoutFile(page, path);
            continue;
        }
        const bool found = FindLayoutForBoxCount(APPFOLDER_TEMPLATE, page, path, count);
        if (found && count == missing) {
            ApplyLayoutFile(page, path);
            continue;
        }
        if (!path.isEmpty())
            ApplyLayoutFile(page, path);
        // Free boxes make up what the layouts left, sized from the page's own
        // last photos.
        const int remaining = planned - CountFillableBoxes(page);
        if (remaining <= 0)
            continue;
        // The layouts' boxes stand for the page's first photos, so the free boxes take the last
        // ones. With first 10, planned 6 and remaining 2, they are photos 14 and 15. A handed list
        // that ends early gives fewer boxes.
        const int start = first + planned - remaining;
        QStringList photos;
        for (int i = start; i < first + planned && i < m_handedPhotos.size(); ++i)
            photos << m_handedPhotos[i];
        POINT position{0, 0};
        AddBoxesForPhotos(page, position, photos);
    }
}

// Adds empty boxes that take only their size from the photos; no image is placed. The work is done
// on a copy of the page's state, which is pushed only if a box was added.
void CQVXAutoLayoutEngine::AddBoxesForPhotos(int page, POINT& position, const QStringList& photos)
{
    if (photos.isEmpty())
        return;
    std::unique_ptr<CQVXLayerManager> state = CopyCurrentState(page);
    if (!state)
        return;
    const int added = int(photos.size());
    // The limits are tested for the whole batch, so a page without room for all the photos gets no
    // box at all.
    if (state->GetMaxObjectCount() < state->GetObjectCountEx(true) + added
        || state->GetMaxPictureCount() < state->GetPictureCountEx(true) + added)
        return;

    const int unit = state->GetUnit();
    const int dpi = state->GetPageDpi();
    const double pageWidth = ConvertFromInternalLength(unit, state->internalSize.width, dpi);
    const double pageHeight = ConvertFromInternalLength(unit, state->internalSize.height, dpi);
    const int pictures = state->GetPictureCountEx(true);
    const bool adjust = m_host.IsAutoAdjustOn();
    bool changed = false;
    for (int i = 0; i < int(photos.size()); ++i) {
        const QString& photo = photos[i];
        int pixelWidth = 0;
        int pixelHeight = 0;
        if (!GetImagePixelSize(photo, &pixelWidth, &pixelHeight, true))
            continue;
        // The caller's position moves along with the boxes: if all sizes can be read, the third
        // box starts at 40000, 40000. A photo whose size cannot be read takes no step, while one
        // refused below has already taken its step and leaves a gap.
        if (i > 0) {
            position.x += kFreeBoxStep;
            position.y += kFreeBoxStep;
        }
        if (QFileInfo(photo).fileName().startsWith(QLatin1String("._")) || !IsSupportedImageFile(photo)) {
            if (m_ui)
                m_ui->ShowMessageTextOver(
                    m_asker, FormatText(GetFoundationMessageText(kMsgDefinitionUnusablePhoto), {photo}), MB_OK);
            continue;
        }
        // Pixel counts are held in thousandths of a pixel.
        CKD_RectW natural(0, 0, pixelWidth * 1000.0, pixelHeight * 1000.0);
        ConvertRectUnits(QVXUNIT_PIXEL, unit, &natural, dpi);
        double width = natural.Width();
        double height = natural.Height();
        // Height is limited first and keeps the proportions; width is then limited alone. On a
        // page of 200 by 100, a photo of 500 by 200 becomes 250 by 100 and then 200 by 100. The
        // natural rectangle keeps the full size.
        if (adjust) {
            if (height > pageHeight && height > 0.0) {
                width = width * pageHeight / height;
                height = pageHeight;
            }
            if (width > pageWidth)
                width = pageWidth;
        }

        auto box = std::make_unique<CQVX_LayerObject_Box>();
        box->owner = state.get();
        box->rect = CKD_RectW(position.x, position.y, position.x + width, position.y + height);
        box->magnificationX = box->magnificationY = 1.0;
        box->imageOffsetX = box->imageOffsetY = 0.0;
        box->hasImage = 0;
        box->path.clear();
        box->originalPath.clear();
        box->naturalImageRect = natural;
        box->imageFileTime = QFileInfo(photo).lastModified();
        box->templateBox = std::make_unique<CQVXBox>();
        box->templateBox->movable = 1;
        box->templateBox->areaNumber = 0;
        // Numbering continues after the pictures already on the page: with 3 present, the new
        // boxes get 3, 4 and so on. A skipped photo leaves its number unused.
        box->templateBox->sequenceNumber = pictures + i;
        if (state->AddObject(std::move(box)) >= 0)
            changed = true;
    }
    if (changed)
        PushState(page, *state);
}
