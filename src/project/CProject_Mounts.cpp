// Page backgrounds (mounts): one record per background file and page size,
// with a cached display picture so the page drawing does not decode the file
// for every repaint.

#include "project/CProject.h"

#include "foundation/AppFolders.h"
#include "foundation/ImageFileChecks.h"
#include "foundation/ImageResources.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"
#include "model/IModelColourProfiles.h"
#include "model/LengthUnits.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/IccColorTransforms.h"
#include "shared/ImageFileSave.h"
#include "shared/NumericUtils.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace {

// Windows intent 4: perceptual.
constexpr int kDisplayIntent = 4;
// The loader's mode that fits a picture into a bound.
constexpr int kLoadFitted = 2;
// Used with zero bounds, for the full picture.
constexpr int kLoadFull = 0;
// The board files written for pages keep nearly all detail.
constexpr int kBoardJpegQuality = 98;

// The identity of a mount is its path and page size. The file and picture are left out, so
// SetMount can exchange them in place. Sizes are compared exactly, so callers must round them
// alike.
bool SameMount(const CQVMount& mount, const QString& path, int width, int height)
{
    return mount.path == path && mount.width == width && mount.height == height;
}

// The picture converted from the image's profile to the display's; the
// picture as loaded when the conversion cannot be made.
std::unique_ptr<CKD_DibBuffer> ToDisplayColours(const IModelColourProfiles& profiles,
                                                std::unique_ptr<CKD_DibBuffer> picture, const QString& path)
{
    if (!picture)
        return nullptr;
    std::unique_ptr<CKD_DibBuffer> converted = TransformDibByProfiles(
        picture.get(), profiles.GetImageProfilePath(path), profiles.GetMonitorProfilePath(), kDisplayIntent);
    // The fallback keeps a page background visible without a usable profile, at the price of
    // unconverted colours.
    return converted ? std::move(converted) : std::move(picture);
}

// A page's size in whole pixels at its white base's dpi.
void PagePixelSize(const CPageWhiteBase& whiteBase, int* width, int* height)
{
    *width = RoundToInt(ConvertFromInternalLength(QVXUNIT_PIXEL, whiteBase.pageWidth, whiteBase.dpi) * 0.001);
    *height = RoundToInt(ConvertFromInternalLength(QVXUNIT_PIXEL, whiteBase.pageHeight, whiteBase.dpi) * 0.001);
}

} // namespace

// On success `mount` is moved into the list and left null. When a record of the same path and size
// exists, the result is false and the caller still owns `mount`.
bool CProject::AddMount(std::unique_ptr<CQVMount>& mount)
{
    if (!mount)
        return false;
    std::lock_guard lock(MaterialMutex());
    for (const auto& existing : mounts) {
        if (existing && SameMount(*existing, mount->path, mount->width, mount->height))
            return false;
    }
    mounts.push_back(std::move(mount));
    return true;
}

// Gives an existing record of the same path and size a new picture and file, or else adds the
// mount. Either success leaves the caller's pointer null.
bool CProject::SetMount(std::unique_ptr<CQVMount>& mount)
{
    if (!mount)
        return false;
    {
        std::lock_guard lock(MaterialMutex());
        for (auto& existing : mounts) {
            if (existing && SameMount(*existing, mount->path, mount->width, mount->height)) {
                existing->picture = mount->picture;
                existing->file = mount->file;
                mount.reset();
                return true;
            }
        }
    }
    // The inner scope has released the lock by now, because AddMount takes it itself. AddMount
    // searches again, so a record added in between is not doubled.
    return AddMount(mount);
}

// Finds the record by path and rounded size; it never creates one, so an unknown pair gives null.
// Asked for 2480.4 by 3508.2, it matches the record of 2480 by 3508.
std::shared_ptr<CKD_DibBuffer> CProject::GetMountPicture(const QString& path, double width, double height,
                                                         bool fullSize)
{
    const int w = RoundToInt(width);
    const int h = RoundToInt(height);
    QString file;
    {
        std::lock_guard lock(MaterialMutex());
        CQVMount* mount = nullptr;
        for (auto& entry : mounts) {
            if (entry && SameMount(*entry, path, w, h)) {
                mount = entry.get();
                break;
            }
        }
        if (!mount)
            return nullptr;
        if (!fullSize) {
            // The first request loads the picture at a quarter of the page size, 600 by 900 for a
            // page of 2400 by 3600, and later ones share it. A failed load stays null and is tried
            // again next time.
            if (!mount->picture) {
                std::unique_ptr<CKD_DibBuffer> loaded =
                    LoadImageFileToDib(mount->file, kLoadFitted, mount->width / 4, mount->height / 4);
                mount->picture = ToDisplayColours(ModelRoles().GetColourProfiles(), std::move(loaded), mount->path);
            }
            return mount->picture;
        }
        // Copied under the lock, as SetMount may give the record another file once it is released.
        // The full-size picture is not cached, so each such request decodes again.
        file = mount->file;
    }
    // The full-size picture belongs to the caller; decoding it needs no lock.
    if (!QFileInfo::exists(file))
        return nullptr;
    return ToDisplayColours(ModelRoles().GetColourProfiles(), LoadImageFileToDib(file, kLoadFull, 0, 0), path);
}

// Marks the records the current pages need, then frees the pictures of the rest. The records stay,
// so GetMountPicture can load a freed picture again from its file.
void CProject::ReleaseUnusedMounts()
{
    std::lock_guard lock(MaterialMutex());
    for (auto& mount : mounts) {
        if (mount)
            mount->used = 0;
    }
    for (int page = 0; page < GetPageCount(); ++page) {
        const CQVXLayerManager* state = GetCurrentState(page);
        const CPageWhiteBase* whiteBase = state ? state->GetPageSpec() : nullptr;
        if (!whiteBase || state->board.originalPath.isEmpty())
            continue;
        // Rounded as the page drawing rounds when it asks for the picture.
        int width = 0;
        int height = 0;
        PagePixelSize(*whiteBase, &width, &height);
        for (auto& mount : mounts) {
            // Pages with the same background and size share one record: the first marks it, and
            // for the second there is nothing left to mark.
            if (mount && !mount->used && SameMount(*mount, state->board.originalPath, width, height)) {
                mount->used = 1;
                break;
            }
        }
    }
    for (auto& mount : mounts) {
        // Drops only the record's reference; a drawing that still holds the picture keeps it
        // alive.
        if (mount && !mount->used)
            mount->picture.reset();
    }
}

// Returns the path of the picture to show, or an empty string when the book already has a record
// for this path and page size.
QString CProject::PrepareBoardMount(const QString& originalPath, const QString& pictureFile,
                                    const CPageWhiteBase& whiteBase)
{
    auto mount = std::make_unique<CQVMount>();
    mount->path = originalPath;
    PagePixelSize(whiteBase, &mount->width, &mount->height);
    mount->file = pictureFile;
    if (!AddMount(mount))
        return QString();
    const QString shown = pictureFile.isEmpty() ? originalPath : pictureFile;
    // Runs after the plain record was added: success exchanges its file for the tiled one, and a
    // failure leaves the plain record in place.
    SetTiledBoardMount(originalPath, pictureFile, whiteBase);
    return shown;
}

// Tiles the picture to the page's pixel size, saves it as a JPEG and points the mount record at
// it. Each failure returns before SetMount, so an existing record stays as it was.
void CProject::SetTiledBoardMount(const QString& originalPath, const QString& pictureFile,
                                  const CPageWhiteBase& whiteBase)
{
    int width = 0;
    int height = 0;
    PagePixelSize(whiteBase, &width, &height);
    const QString shown = pictureFile.isEmpty() ? originalPath : pictureFile;
    std::unique_ptr<CKD_DibBuffer> source = LoadImageFileToDib(shown, kLoadFull, 0, 0);
    // The size test also keeps a negative width or height from turning into a huge UINT.
    std::unique_ptr<CKD_DibBuffer> tiled =
        source && width > 0 && height > 0 ? CreateTiledImage(source.get(), UINT(width), UINT(height)) : nullptr;
    if (!tiled || !tiled->header)
        return;
    const QString folder = GetAppFolderPath(APPFOLDER_BOARD_CACHE);
    QDir().mkpath(folder);
    // A name no earlier board holds: the file is made exclusively, then written whole.
    QTemporaryFile reserved(folder + QStringLiteral("/XXXXXXXXXX.jpg"));
    // The record refers to this file long after `reserved` is gone. From here on, a failed save
    // has to remove it by hand.
    reserved.setAutoRemove(false);
    if (!reserved.open())
        return;
    const QString tiledPath = reserved.fileName();
    reserved.close();
    if (!SaveDibToImageFile(tiledPath, &tiled->header->bmi, tiled->bits.get(), IMAGE_SAVE_JPEG, nullptr,
                            kBoardJpegQuality, QString(), nullptr, QString())) {
        QFile::remove(tiledPath);
        return;
    }
    auto prepared = std::make_unique<CQVMount>();
    prepared->path = originalPath;
    prepared->width = width;
    prepared->height = height;
    prepared->file = tiledPath;
    // Loaded back from the saved file at the quarter size GetMountPicture uses, so the first
    // repaint finds it ready.
    prepared->picture = ToDisplayColours(ModelRoles().GetColourProfiles(),
                                         LoadImageFileToDib(tiledPath, kLoadFitted, width / 4, height / 4), shown);
    SetMount(prepared);
}
