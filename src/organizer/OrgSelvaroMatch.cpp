/*
 * Finds, for each page of the book, the photo folders the page-match file assigns to it and sends
 * their photos to a sink. MakeOrgSelvaroMatchInput first copies the book and list data, so the
 * match itself touches neither. MatchSelvaroPages then walks the pages, sending a folder's records
 * before the call that places them. RunSelvaroPageMatch ties this to the real loaders and to
 * COrgSelvaroMatchPoster, which turns the sink calls into posted messages.
 */
#include "organizer/OrgSelvaroMatch.h"

#include "definitions/CQVXXmlSelvaroPageMatch.h"
#include "definitions/DefinitionServices.h"
#include "definitions/TQVXSelvaroPhotoList.h"
#include "dialogs/CDialogProgressSelvaroMatch.h"
#include "foundation/CQVXOrgThumbnailData.h"
#include "foundation/ImageFileChecks.h"
#include "organizer/CQVXOrgWindowBase.h"
#include "project/CProject.h"
#include "shared/DibOperations.h"

#include <cmath>

TOrgSelvaroMatchInput MakeOrgSelvaroMatchInput(const CProject& project, const TQVXSelvaroPhotoList& list,
                                               const QString& definitionFolder, const QString& matchFile)
{
    TOrgSelvaroMatchInput input;
    input.definitionFolder = definitionFolder;
    input.matchFile = matchFile;
    input.bookType = project.bookType.value;
    for (int page = 0; page < project.GetPageCount(); ++page)
        input.pageNames << project.bookSpec.GetPageName(page);
    for (int i = 0; i < list.GetFolderCount(); ++i) {
        const CSelvaroFolderList* folder = list.GetFolder(i);
        if (!folder)
            continue;
        TOrgSelvaroFolder copy;
        copy.name = folder->name;
        for (const CSelvaroImageFile& image : folder->images)
            copy.photos.push_back({image.path, image.angle});
        input.folders.push_back(std::move(copy));
    }
    return input;
}

namespace {

// Entries are compared whole apart from case, so a space after a comma counts as part of the
// entry.
bool ListsBookType(const QString& list, const QString& bookType)
{
    for (const QString& entry : list.split(u',')) {
        if (entry.compare(QStringLiteral("ALL"), Qt::CaseInsensitive) == 0 ||
            entry.compare(bookType, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The order of the folders decides, not that of the names: for names B, A and folders A, B the
// result is A. The pointer leads into the given vector and holds only while that is unchanged.
const TOrgSelvaroFolder* FindFolder(const std::vector<TOrgSelvaroFolder>& folders, const QStringList& names)
{
    QStringList resolved;
    for (const QString& name : names)
        resolved << ResolveDefinitionText(name);
    for (const TOrgSelvaroFolder& folder : folders) {
        for (const QString& name : resolved) {
            if (folder.name.compare(name, Qt::CaseInsensitive) == 0)
                return &folder;
        }
    }
    return nullptr;
}

// The angle the list gives the path (the last entry with exactly that
// path); 0 when it lists none.
double AngleOf(const std::vector<TOrgSelvaroFolder>& folders, const QString& path)
{
    double angle = 0.0;
    for (const TOrgSelvaroFolder& folder : folders)
        for (const TOrgSelvaroPhoto& photo : folder.photos)
            if (photo.path == path)
                angle = photo.angle;
    return angle;
}

} // namespace

bool MatchSelvaroPages(const TOrgSelvaroMatchInput& input, IOrgSelvaroMatchSink& sink,
                       const TOrgMatchRecordMaker& makeRecord, const TOrgMatchPictureLoad& load)
{
    CQVXXmlSelvaroPageMatch reader;
    // Reading comes before any sink call, so a failure leaves nothing half delivered.
    if (reader.Load(input.definitionFolder, input.matchFile) != 0)
        return false;
    const int pages = int(input.pageNames.size());
    double total = 0.0;
    for (int page = 0; page < pages; ++page) {
        // Several entries may fit one page; each sends its own folder and its own placing call.
        for (const TQVXSelvaroPageMatch& match : reader.GetMatches()) {
            if (match.pageName.compare(input.pageNames[page], Qt::CaseInsensitive) != 0 ||
                !ListsBookType(match.bookType, input.bookType))
                continue;
            const TOrgSelvaroFolder* folder = FindFolder(input.folders, match.folderNames);
            if (!folder)
                continue;
            int sent = 0;
            for (const TOrgSelvaroPhoto& photo : folder->photos) {
                // A copy, because makeRecord may change the path; the picture is then loaded from
                // the changed one.
                QString path = photo.path;
                std::unique_ptr<CQVXOrgThumbnailData> record = makeRecord ? makeRecord(path) : nullptr;
                if (!record)
                    continue;
                // Looked up by the listed path, not the possibly changed one. A path listed with
                // 90 and later with 180 gets 180 both times.
                const double angle = AngleOf(input.folders, photo.path);
                record->m_rotation = angle;
                std::unique_ptr<CKD_DibBuffer> picture = load ? load(path) : nullptr;
                // Rounding comes first, so 359.6 becomes 360 and needs no turn, while the record
                // keeps 359.6. If turning fails, the unturned picture stays; without a picture the
                // record is still sent.
                if (picture && std::lround(angle) % 360 != 0) {
                    if (std::unique_ptr<CKD_DibBuffer> turned = RotateDibBuffer(int(std::lround(angle)), picture.get()))
                        picture = std::move(turned);
                }
                record->m_picture = std::move(picture);
                sink.AddPhoto(std::move(record));
                ++sent;
            }
            // Must follow the folder's AddPhoto calls, since it places what they collected. A
            // folder that yielded no record places nothing.
            if (sent > 0)
                sink.PlacePhotos(page);
        }
        // Kept as a double so fractions add up: with 7 pages the third report is 385, where whole
        // steps of 128 would give 384. Pages without a match advance it too.
        total += 900.0 / pages;
        sink.Progress(int(total));
    }
    return true;
}

COrgSelvaroMatchPoster::COrgSelvaroMatchPoster(QObject* windowBase, std::shared_ptr<TQVXSelvaroMatchJob> job)
    : m_windowBase(windowBase)
    , m_job(std::move(job))
{
}

void COrgSelvaroMatchPoster::AddPhoto(std::unique_ptr<CQVXOrgThumbnailData> record)
{
    // Ownership moves into the message, so the worker must not use the record afterwards.
    PostAppMessageRecord(m_windowBase, WM_QVX_ORGADDMATCHPHOTO, 0, std::move(record));
}

void COrgSelvaroMatchPoster::PlacePhotos(int page)
{
    PostAppMessage(m_windowBase, WM_QVX_ORGPLACECOLLECTED, WPARAM(page), 0);
}

void COrgSelvaroMatchPoster::Progress(int position)
{
    if (m_job)
        m_job->Post(CDialogProgressSelvaroMatch::kMatchProgress, position);
}

void RunSelvaroPageMatch(const TOrgSelvaroMatchInput& input, QObject* windowBase,
                         std::shared_ptr<TQVXSelvaroMatchJob> job)
{
    COrgSelvaroMatchPoster poster(windowBase, job);
    MatchSelvaroPages(
        input, poster, [](QString& path) { return CreateOrgThumbnailData(path); },
        [](const QString& path) { return LoadImageFileToDib(path, 1, 0, 0); });
    // Posted after the match whatever it returned, so the dialog also hears of the end when the
    // match file could not be read.
    if (job)
        job->Post(CDialogProgressSelvaroMatch::kMatchDone);
}
