// Moving the book's pictures and materials between the places they live around
// opening and saving: the organizer section at open, the page thumbnail files,
// the rebinding of paths after a save changed how pictures are kept, and the
// page-template pictures made before a template is saved.

#include "project/CProject.h"

#include "project/IProjectFrame.h"
#include "project/IProjectSaveFrame.h"

#include "foundation/AppFolders.h"
#include "foundation/CQVXOrgThumbnailData.h"
#include "foundation/ExifSaving.h"
#include "foundation/FolderOperations.h"
#include "foundation/ImageFileChecks.h"
#include "foundation/StringFunctions.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVXThumbPictInfo.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/IModelWorkFiles.h"
#include "model/ImageBoxPictures.h"
#include "pagedata/CQVXXmlOrganizerData.h"
#include "platform/Geometry.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/CKD_ThumbnailDataManager.h"
#include "shared/DrawingFunctions.h"
#include "shared/FileTree.h"
#include "shared/GeometryUtils.h"
#include "shared/NumericUtils.h"
#include "shared/PathUtilities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QIODevice>
#include <QPainter>

#include <algorithm>

namespace {

// Also the loop condition in ReadOrganizerDataSection: a read that returns exactly this many bytes
// means more may follow, and a shorter one ends the copy.
constexpr int kCopyBlock = 65535;
constexpr int kPageThumbnailSize = 640;
constexpr int kTemplatePictureSize = 960;

// The picture boxes of a state that hold an image, with their indices.
template <class Visit>
void ForEachImageBox(CQVXLayerManager& state, Visit visit)
{
    // The index passed to the visitor counts every object of the state, not just the picture
    // boxes, so it can be compared with the object number kept in storedObjectFiles.
    for (int i = 0; i < state.GetObjectCount(); ++i) {
        CKD_LayerObjBase* object = state.GetObjectAt(i);
        // The type code is tested before the cast, and null entries are passed over, so the
        // visitor always gets a real box.
        auto* box = object && object->typeCode == LAYEROBJ_PICTURE ? dynamic_cast<CQVX_LayerObject_Box*>(object)
                                                                   : nullptr;
        if (box && box->hasImage)
            visit(i, *box);
    }
}

QString SloppyBorderBase()
{
    return GetAppFolderPath(APPFOLDER_SLOPPYBORDERS) + QStringLiteral("/BASE.png");
}

// The box's frame becomes a material again: masks from the frame file, sloppy
// borders tinted over the border base. Boxes without a frame add nothing.
void AddBoxMaterial(CProject& project, const CQVX_LayerObject_Box& box)
{
    // A picture that can't be loaded or built adds no material. The box itself is left as it is,
    // and the caller isn't told.
    if (box.frameKind == FRAMEKIND_MASK) {
        std::unique_ptr<CKD_DibBuffer> picture = LoadMaskPicture(box.framePath);
        if (picture)
            project.AddDecorationPicture(box.frameName, box.framePath, DECORATION_MASK, 0, std::move(picture), 0);
    } else if (box.frameKind != FRAMEKIND_NONE) {
        // The tint is made opaque by setting the top byte, so 0x00336699 is drawn as 0xFF336699.
        // The material is still registered with the box's own colour value, without that change.
        std::unique_ptr<CKD_DibBuffer> picture =
            CreateSloppyBorderImage(SloppyBorderBase(), box.framePath, box.frameColor | 0xFF000000u, 4);
        if (picture)
            project.AddDecorationPicture(box.frameName, box.framePath, DECORATION_SLOPPYBORDER, box.frameColor,
                                         std::move(picture), 0);
    }
}

// The changed state becomes the page's only history state; a page window that
// shows the page reloads.
void ReplaceHistory(CProject& project, int page, CQVXLayerManagerList& history, const CKD_LayerManager& state,
                    bool updateAllPages)
{
    // Emptying the list first means that no undo step can bring back a state with the old paths.
    // The state passed in has to be a copy held by the caller, not one owned by this history,
    // because it is pushed after the list was cleared.
    history.RemoveAll();
    history.Push(state);
    const QString name = project.bookSpec.GetPageName(page);
    if (project.ProjectRoles().GetFrame().IsPageWindowOpen(name))
        project.ProjectRoles().GetSaveFrame().ReloadPageView(name, updateAllPages);
}

// Carries the page and zoom through the untyped user pointer of the render callback. It borrows
// the page, so the layer manager has to outlive the render call.
struct TemplateRender {
    CQVXLayerManager* page = nullptr;
    double zoom = 1.0;
};

// Render callback for RenderToDibBuffer; user must point to a TemplateRender. The area's size is
// painted from the origin in white first, so parts the page doesn't draw on don't keep undefined
// pixels.
void DrawTemplatePicture(QPainter* painter, RECT* area, void* user)
{
    auto* render = static_cast<TemplateRender*>(user);
    painter->fillRect(QRect(0, 0, RectWidth(*area), RectHeight(*area)), Qt::white);
    // The zoom belongs to the page state, so it is put back after drawing for whatever uses the
    // same state next.
    const double savedZoom = render->page->GetZoom();
    render->page->SetZoom(render->zoom);
    render->page->DrawPage(*painter, CKD_PointW(0, 0), CKD_RectW(), QVXPAGEDRAW_PAGE);
    render->page->SetZoom(savedZoom);
}

} // namespace

// Copies the section out of the container into a temporary file in the cache folder, because the
// organizer reader takes a path. An empty section counts as success and leaves the organizer
// thumbnails alone.
BOOL CProject::ReadOrganizerDataSection(QIODevice& container, quint64 length)
{
    if (length == 0)
        return 1;
    const QString path = GetAppFolderPath(APPFOLDER_CACHE) + QStringLiteral("/OrganizerData.xml");
    QFile file(path);
    if (!CreateFolderTree(GetFolderFromPath(path)) || !file.open(QIODevice::ReadWrite | QIODevice::Truncate))
        return 0;
    quint64 missing = length;
    qint64 last = kCopyBlock;
    // For a length of 100000 the reads give 65535 and 34465 bytes, and the second ends the loop. A
    // container that ends early also stops it, since an empty or short block is smaller than
    // kCopyBlock; the result then depends on whether the reader accepts the file.
    while (missing > 0 && last == kCopyBlock) {
        const QByteArray block = container.read(qint64(std::min<quint64>(missing, kCopyBlock)));
        last = block.size();
        int error = 0;
        if (!block.isEmpty() && !WriteFileData(&file, block.constData(), block.size(), &error)) {
            file.close();
            QFile::remove(path);
            return 0;
        }
        missing -= quint64(block.size());
    }
    // Closed before loading, so buffered bytes reach the disk before the reader opens the same
    // path. The file is then removed whether or not the load succeeded.
    file.close();
    const BOOL loaded = LoadOrganizerDataFile(path);
    QFile::remove(path);
    return loaded;
}

// Adds the file's records to the thumbnails already present instead of replacing them. Only a
// reader error fails the call; a record for which no thumbnail item can be made is skipped. The
// manager is created with the first usable item, so organizerThumbnails may still be null after a
// successful load.
BOOL CProject::LoadOrganizerDataFile(const QString& path)
{
    CQVXXmlOrganizerData reader;
    if (reader.LoadOrganizerFile(path) != 0)
        return 0;
    for (TQVXOrgData& record : reader.TakeRecords()) {
        QString recordPath = record.path;
        std::unique_ptr<CQVXOrgThumbnailData> item = CreateOrgThumbnailData(recordPath);
        if (!item)
            continue;
        item->m_rotation = record.rotation;
        item->m_picture = std::move(record.picture);
        item->m_notPlaced = 0;
        if (!organizerThumbnails)
            organizerThumbnails = std::make_unique<CKD_ThumbnailDataManager>();
        organizerThumbnails->Add(std::move(item));
    }
    return 1;
}

void CProject::SavePageThumbnails()
{
    // Held for the whole loop, so the page picture list can't change under the index for code that
    // takes the same lock.
    std::lock_guard lock(PagePictureMutex());
    for (int i = 0; i < int(pagePictures.size()); ++i) {
        const QString path = GetPageThumbnailPath(i);
        CQVXLayerManagerList* history = GetPageHistory(i);
        if (path.isEmpty() || !history)
            continue;
        std::unique_ptr<CKD_LayerManager> copy = history->GetCurrent(true);
        auto* state = dynamic_cast<CQVXLayerManager*>(copy.get());
        if (!state)
            continue;
        std::unique_ptr<CQVXThumbPictInfo> thumbnail = state->CreatePagePicture(kPageThumbnailSize, kPageThumbnailSize);
        if (!thumbnail || !thumbnail->picture)
            continue;
        // Released as soon as the page is drawn, so a long book never holds
        // every page's pictures at once.
        history->RemoveAllPictures();
        const CKD_DibBuffer& picture = *thumbnail->picture;
        SaveImageWithExif(path, &picture.header->bmi, picture.bits.get(), 0, QString());
    }
}

// Keeps one entry per page and object. A null pointer leaves that half of the entry unchanged, so
// picture and frame can be recorded in separate calls; a pointer to an empty string clears it.
void CProject::RecordStoredFile(int page, int object, const QString* picture, const QString* frame)
{
    auto entry = std::find_if(storedObjectFiles.begin(), storedObjectFiles.end(),
                              [&](const TQVXStoredObjectFile& e) { return e.page == page && e.object == object; });
    if (entry == storedObjectFiles.end()) {
        storedObjectFiles.push_back(TQVXStoredObjectFile{page, object, QString(), QString()});
        // Taken anew, because push_back may move the elements and invalidate earlier iterators.
        entry = storedObjectFiles.end() - 1;
    }
    if (picture)
        entry->picture = *picture;
    if (frame)
        entry->frame = *frame;
}

// Has three outcomes: 1 with the link's target name in found, 0 with the full entry name in found
// for a plain file, and 0 with found untouched when nothing matches. Callers must therefore pass
// an empty string and test it after a 0. The first entry that starts with name, in listing order,
// decides.
BOOL FindProjectPictureFile(const QString& folder, const QString& name, QString& found)
{
    QStringList names;
    if (name.isEmpty() || !ListFolderEntryNames(folder, names))
        return 0;
    const QString linkSuffix = QStringLiteral(".link");
    for (const QString& entry : names) {
        if (!entry.startsWith(name) || GetEntryType(JoinEntryName(folder, entry)) == EEntryType::Folder)
            continue;
        if (!entry.endsWith(linkSuffix, Qt::CaseInsensitive)) {
            found = entry;
            return 0;
        }
        // Skips the name and one separator, then cuts the suffix: for name "p1" and entry
        // "p1_sea.jpg.link", 15 - 3 - 5 leaves 7 characters, "sea.jpg". For "p1.link" the count
        // would be -1, which mid() takes as the whole rest, so it is held at 0.
        const qsizetype start = name.size() + 1;
        found = entry.mid(start, std::max<qsizetype>(0, entry.size() - start - linkSuffix.size()));
        return 1;
    }
    return 0;
}

// Points the boxes at the files recorded by RecordStoredFile and rebuilds both material lists from
// the frames the boxes use. Object indices must still be those of the recording, since entries are
// found by page and index. Each page's undo history shrinks to the one changed state, even if no
// path changed.
void CProject::RebindPicturesToProjectFolder()
{
    {
        std::lock_guard lock(MaterialMutex());
        masks.clear();
        sloppyBorders.clear();
    }
    const QString folder = RemoveFileExtension(projectFilePath);
    const QString pictureFolder = folder + QStringLiteral("/Picture");
    const auto storedFor = [this](int page, int object) -> const TQVXStoredObjectFile* {
        for (const TQVXStoredObjectFile& entry : storedObjectFiles)
            if (entry.page == page && entry.object == object)
                return &entry;
        return nullptr;
    };

    for (int i = 0; i < GetPageCount(); ++i) {
        CQVXLayerManagerList* history = GetPageHistory(i);
        std::unique_ptr<CKD_LayerManager> copy = history ? history->GetCurrent(false) : nullptr;
        auto* state = dynamic_cast<CQVXLayerManager*>(copy.get());
        if (!state)
            continue;
        ForEachImageBox(*state, [&](int index, CQVX_LayerObject_Box& box) {
            const TQVXStoredObjectFile* stored = storedFor(i, index);
            // Only pictures still in the cache folder are moved over; a box that already points
            // elsewhere keeps its path.
            if (stored && !stored->picture.isEmpty() && IsInCacheFolder(box.path)) {
                // A picture stored under the picture folder may stand there as
                // a link to the organizer's copy of it.
                QString target = stored->picture;
                if (GetFolderFromPath(target) == pictureFolder) {
                    QString found;
                    if (FindProjectPictureFile(pictureFolder, ExtractFileName(target), found))
                        target = pictureFolder + QStringLiteral("/Organizer/") + found;
                    else if (!found.isEmpty())
                        target = pictureFolder + QLatin1Char('/') + found;
                }
                // Without a file at the target the box keeps its cache path, which is better than
                // a path to nothing.
                if (QFileInfo(target).isFile())
                    box.path = target;
            }
            if (box.frameKind == FRAMEKIND_NONE)
                return;
            if (stored && !stored->frame.isEmpty() && QFileInfo(stored->frame).isFile()) {
                box.framePath = stored->frame;
                box.frameName = stored->frame;
            }
            AddBoxMaterial(*this, box);
        });
        ReplaceHistory(*this, i, *history, *state, true);
    }
}

// The counterpart of RebindPicturesToProjectFolder: pictures and frames outside the template go
// back to work copies, and the material lists are refilled from the boxes. Materials with
// templateFlag 1 stay in place.
void CProject::RebindPicturesToWorkFolder()
{
    // The frame files of the template materials that stay.
    QStringList templateFrames;
    {
        std::lock_guard lock(MaterialMutex());
        const auto notFromTemplate = [](const std::unique_ptr<CQVXDecoration>& d) {
            return !d || d->templateFlag != 1;
        };
        masks.erase(std::remove_if(masks.begin(), masks.end(), notFromTemplate), masks.end());
        sloppyBorders.erase(std::remove_if(sloppyBorders.begin(), sloppyBorders.end(), notFromTemplate),
                            sloppyBorders.end());
        // The erase above also dropped null entries, so each remaining material can be
        // dereferenced.
        for (const auto* list : {&masks, &sloppyBorders})
            for (const auto& material : *list)
                templateFrames << material->filePath;
    }
    IModelWorkFiles& workFiles = ModelRoles().GetWorkFiles();
    // Falls back to the original path when copying yields nothing, so a failed copy never leaves a
    // box without its file name.
    const auto workCopy = [&workFiles](const QString& path) {
        const QString copied = path.isEmpty() ? QString() : workFiles.CopyImageToWorkFolder(path);
        return copied.isEmpty() ? path : copied;
    };

    for (int i = 0; i < GetPageCount(); ++i) {
        CQVXLayerManagerList* history = GetPageHistory(i);
        std::unique_ptr<CKD_LayerManager> copy = history ? history->GetCurrent(false) : nullptr;
        auto* state = dynamic_cast<CQVXLayerManager*>(copy.get());
        if (!state)
            continue;
        ForEachImageBox(*state, [&](int, CQVX_LayerObject_Box& box) {
            if (!IsInCacheFolder(box.path))
                box.path = workCopy(box.path);
            if (box.frameKind == FRAMEKIND_NONE)
                return;
            // A box framed by a template material keeps it: given a copy, the
            // material would be used by no box and dropped at the next save.
            if (templateFrames.contains(box.framePath, Qt::CaseInsensitive))
                return;
            box.framePath = workCopy(box.framePath);
            // Set after framePath, so name and path both refer to the copy when AddBoxMaterial
            // registers the material.
            box.frameName = box.framePath;
            AddBoxMaterial(*this, box);
        });
        ReplaceHistory(*this, i, *history, *state, false);
    }
}

// Writes each page's template images and keeps one rendered picture per page. The first page whose
// images can't be written ends the call with 0, leaving the pictures of earlier pages in the list.
// Skipped pages add no entry, so a list position isn't a page number; the entry's whiteBase tells
// which page it shows.
BOOL CProject::MakeTemplatePagePictures()
{
    const QString folder = GetAppFolderPath(APPFOLDER_CACHE) + QStringLiteral("/TemplateImage");
    // Removed first, so images of an earlier run don't mix with the new ones.
    if (GetEntryType(folder) == EEntryType::Folder)
        DeleteFolderRecursive(folder);
    templatePagePictures.clear();

    const RECT bound{0, 0, kTemplatePictureSize, kTemplatePictureSize};
    const RECT book{0, 0, RoundToInt(bookSpec.largestPageWidth), RoundToInt(bookSpec.largestPageHeight)};
    RECT bookFrame{};
    // Pages are fitted into the largest page's frame, not straight into the square, which keeps
    // their relative sizes. With a largest page of 480 x 240 the frame is 960 x 480, and a 240 x
    // 240 page gets 480 x 480, a zoom of 2.
    FitRectKeepingAspect(&bookFrame, &bound, &book, nullptr);

    for (int i = 0; i < GetPageCount(); ++i) {
        CQVXLayerManagerList* history = GetPageHistory(i);
        std::unique_ptr<CKD_LayerManager> copy = history ? history->GetCurrent(true) : nullptr;
        auto* state = dynamic_cast<CQVXLayerManager*>(copy.get());
        const CPageWhiteBase* whiteBase = bookSpec.GetPageWhiteBase(i);
        // The page width is the divisor of the zoom below, so it must be above zero.
        if (!state || !whiteBase || state->GetPageWidth() <= 0)
            continue;
        const RECT pageSize{0, 0, RoundToInt(whiteBase->pageWidth), RoundToInt(whiteBase->pageHeight)};
        RECT frame{};
        FitRectKeepingAspect(&frame, &bookFrame, &pageSize, nullptr);
        RECT pictureRect{0, 0, RectWidth(frame), RectHeight(frame)};
        // A very narrow page can shrink to nothing, and a painter can't work on an empty image.
        if (RectWidth(pictureRect) < 1 || RectHeight(pictureRect) < 1)
            continue;

        const double zoom = RectWidth(pictureRect) / state->GetPageWidth();
        {
            QImage scratch(RectWidth(pictureRect), RectHeight(pictureRect), QImage::Format_ARGB32);
            scratch.fill(Qt::white);
            // Declared after the image, so the painter is destroyed first; a QPainter must not
            // outlive the device it paints on.
            QPainter painter(&scratch);
            const double savedZoom = state->GetZoom();
            state->SetZoom(zoom);
            const bool written = state->WriteTemplateImages(i, painter);
            // Restored before the result is tested, so the failing return leaves the zoom as it
            // was too.
            state->SetZoom(savedZoom);
            if (!written)
                return 0;
        }
        TemplateRender render{state, zoom};
        auto picture = std::make_unique<CQVXThumbPictInfo>();
        picture->picture = RenderToDibBuffer(nullptr, &pictureRect, &DrawTemplatePicture, &render);
        // Borrowed from bookSpec, so the entry is valid only while the book definition keeps its
        // page list.
        picture->whiteBase = whiteBase;
        templatePagePictures.push_back(std::move(picture));
    }
    return 1;
}
