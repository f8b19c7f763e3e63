// The import's post-processing of one page, on the scheduler's thread once
// every thread has ended: pictures and organizer photos point at the decoded
// files, texts in a substitute font get a frame that fits them.

#include "project/PageDataImport.h"

#include "project/CProject.h"
#include "project/IProjectOpenFrame.h"

#include "foundation/CQVXOrgThumbnailData.h"
#include "foundation/ImageFileChecks.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Text.h"
#include "shared/CKD_ThumbnailDataManager.h"
#include "shared/DibOperations.h"
#include "shared/ImageFileLoad.h"

#include <QFileInfo>

namespace {

constexpr int kSuffixLength = 7; // ".base64"

QString Slashed(QString path) { return path.replace(u'\\', u'/'); }

// Both sides get forward slashes and case is ignored, so "Pics\A.base64" in a page matches
// "pics/a.base64" in the list.
bool IsListed(const QStringList& files, const QString& path)
{
    const QString wanted = Slashed(path);
    for (const QString& file : files) {
        if (Slashed(file).compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Cuts the last seven characters, so "p1.png.base64" becomes "p1.png". The suffix itself is not
// looked for; callers pass only paths found in the decoded list.
QString DecodedName(const QString& path) { return path.left(path.size() - kSuffixLength); }

void FixState(CKD_LayerManager& state, const QStringList& decodedFiles)
{
    for (int i = 0; i < state.GetObjectCount(); ++i) {
        CKD_LayerObjBase* object = state.GetObjectAt(i);
        if (auto* box = dynamic_cast<CQVX_LayerObject_Box*>(object)) {
            if (!box->path.isEmpty() && IsListed(decodedFiles, box->path))
                box->path = DecodedName(box->path);
        } else if (auto* text = dynamic_cast<CQVX_LayerObject_Text*>(object)) {
            if (!text->fontSubstituted)
                continue;
            int layoutHeight = 0;
            const CKD_RectW measured = text->GetTextLayoutRect(&layoutHeight);
            const double scale = text->GetTextScale();
            if (scale <= 0.0)
                continue;
            // The top left corner stays and the measured size is divided by the text scale: 300
            // wide at scale 0.5 gives a frame 600 wide. A scale of zero or less was skipped above,
            // since it cannot serve as a divisor.
            text->rect.right = text->rect.left + measured.Width() / scale;
            text->rect.bottom = text->rect.top + measured.Height() / scale;
        }
    }
}

// Replaces the items OrganizerItem made without a picture for base64 records by photos loaded from
// the decoded files. An item that already has a picture, or whose decoded file is missing, is left
// as it is.
void FixOrganizerList(IProjectOpenFrame& frame, CKD_ThumbnailDataManager& list, const QStringList& decodedFiles)
{
    for (int i = 0; i < list.GetCount(); ++i) {
        const auto* item = dynamic_cast<const CQVXOrgThumbnailData*>(list.GetAt(i));
        if (!item || item->m_workingCopy.isEmpty() || !IsListed(decodedFiles, item->m_workingCopy))
            continue;
        QString decoded = DecodedName(item->m_workingCopy);
        if (!QFileInfo(decoded).isFile() || item->m_picture)
            continue;
        const QString originalPath = item->m_path;
        std::shared_ptr<CQVXOrgThumbnailData> photo = CreateOrgThumbnailData(decoded);
        if (!photo)
            continue;
        photo->m_rotation = item->m_rotation;
        photo->m_picture =
            LoadDibBufferFromFile(decoded, IMAGE_LOAD_QUICK, nullptr, nullptr, 0, 0, true, RGB(255, 255, 255));
        const int angle = int(item->m_rotation);
        if (photo->m_picture && angle != 0) {
            if (auto turned = RotateDibBuffer(angle, photo->m_picture.get()))
                photo->m_picture = std::move(turned);
        }
        // The decoded file stands in as the photo's path when the original cannot be found.
        photo->m_path = QFileInfo(originalPath).isFile() ? originalPath : decoded;
        photo->m_workingCopy = decoded;
        photo->m_notPlaced = 0;
        frame.RestoreImageCopy(originalPath, decoded);
        // Removing and inserting at the same index keeps the photo's place and the count, so the
        // loop neither skips nor repeats an item. Everything needed from the old item has been
        // read by now.
        list.RemoveAt(i);
        list.InsertAt(i, photo);
    }
}

} // namespace

void FinishImportedPage(CProject& project, int page, const QStringList& decodedFiles)
{
    CQVXLayerManagerList* history = project.GetPageHistory(page);
    if (history) {
        for (int i = 0; i < history->GetStateCount(); ++i) {
            if (CKD_LayerManager* state = history->GetStateForChange(i))
                FixState(*state, decodedFiles);
        }
    }
    // The same version limit as in BuildPageThreadProc, which fills these lists only from version
    // 5 on.
    if (project.formatVersion >= 5 && page >= 0 && page < int(project.pageOrganizerLists.size())
        && project.pageOrganizerLists[size_t(page)])
        FixOrganizerList(project.ProjectRoles().GetOpenFrame(), *project.pageOrganizerLists[size_t(page)],
                         decodedFiles);
}
