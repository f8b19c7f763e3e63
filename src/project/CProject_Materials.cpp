// Frame materials: one shared picture per sloppy border and colour, and per
// mask, for every image box that shows it.

#include "project/CProject.h"

#include "foundation/AppFolders.h"
#include "foundation/ImageFileChecks.h"
#include "model/ImageBoxPictures.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/LayerColor.h"

#include <QDir>

namespace {

// Border pictures are made at a quarter of the frame image's resolution.
constexpr int kBorderReduction = 4;

// Both the lookup and AddDecoration go through here, and both test for null before they store a
// record, so a picture that cannot be made leaves no new record behind.
std::shared_ptr<CKD_DibBuffer> MakeBorderPicture(const QString& framePath, COLORREF colour)
{
    const QString base = QDir(GetAppFolderPath(APPFOLDER_SLOPPYBORDERS)).filePath(QStringLiteral("BASE.png"));
    // The tint is passed with full alpha, while the records keep the plain colour, and it is the
    // plain one that the lookups compare.
    return CreateSloppyBorderImage(base, framePath, MakeOpaqueColor(colour), kBorderReduction);
}

std::shared_ptr<CKD_DibBuffer> MakeMaskPicture(const QString& framePath)
{
    return LoadMaskPicture(framePath);
}

std::unique_ptr<CQVXDecoration> MakeRecord(std::shared_ptr<CKD_DibBuffer> picture, int kind, const QString& name,
                                           const QString& filePath, COLORREF colour, int templateFlag)
{
    auto record = std::make_unique<CQVXDecoration>();
    record->picture = std::move(picture);
    record->kind = kind;
    record->name = name;
    record->filePath = filePath;
    record->colour = colour;
    record->templateFlag = templateFlag;
    return record;
}

} // namespace

// Owns `picture` whatever happens: it moves into a new record, or is destroyed on return when the
// list already has the same file, kind and colour.
void CProject::AddDecorationPicture(const QString& name, const QString& filePath, int kind, COLORREF colour,
                                    std::unique_ptr<CKD_DibBuffer> picture, int templateFlag)
{
    std::lock_guard lock(MaterialMutex());
    // Any kind other than a sloppy border lands in the mask list.
    auto& list = kind == DECORATION_SLOPPYBORDER ? sloppyBorders : masks;
    for (const auto& record : list) {
        // The list already holds it: the passed picture goes.
        if (record && record->filePath == filePath && record->kind == kind && record->colour == colour)
            return;
    }
    list.push_back(MakeRecord(std::move(picture), kind, name, filePath, colour, templateFlag));
}

// Returns the shared picture, making and recording it when no record fits; null for an unknown
// kind or a picture that cannot be made. The lock is held while the picture is made, so two
// requests at once cannot both add it.
std::shared_ptr<CKD_DibBuffer> CProject::GetDecorationPicture(const QString& filePath, int kind, COLORREF colour,
                                                              COLORREF previousColour)
{
    std::lock_guard lock(MaterialMutex());
    if (kind == DECORATION_SLOPPYBORDER) {
        for (auto& record : sloppyBorders) {
            if (!record || record->filePath != filePath || record->kind != DECORATION_SLOPPYBORDER)
                continue;
            if (record->current && record->colour == colour) {
                if (record->picture)
                    return record->picture;
                break;
            }
            // For example, a record read with colour 0x0000FF has `current` 0. A call with colour
            // 0x00FF00 and previous colour 0x0000FF tints it and sets `current` to 1, so the next
            // call for 0x00FF00 returns at the test above.
            if (!record->current && record->colour == previousColour) {
                // Read from the book in an older colour: tinted anew in place.
                std::shared_ptr<CKD_DibBuffer> picture = MakeBorderPicture(filePath, colour);
                if (!picture)
                    continue;
                // Only the record's pointer changes; a holder of the old picture keeps it through
                // its own shared reference.
                record->picture = picture;
                record->colour = colour;
                record->current = 1;
                return picture;
            }
        }
        std::shared_ptr<CKD_DibBuffer> picture = MakeBorderPicture(filePath, colour);
        if (!picture)
            return nullptr;
        auto record = MakeRecord(picture, DECORATION_SLOPPYBORDER, QString(), filePath, colour, 0);
        // The first record of the same file, whatever its colour, lends its name and template flag
        // to the new colour.
        for (const auto& other : sloppyBorders) {
            if (other && other->filePath == filePath) {
                record->name = other->name;
                record->templateFlag = other->templateFlag;
                record->current = other->current;
                break;
            }
        }
        sloppyBorders.push_back(std::move(record));
        return picture;
    }
    if (kind == DECORATION_MASK) {
        std::shared_ptr<CKD_DibBuffer> found;
        for (const auto& record : masks) {
            // The loop does not stop at a match, so the last matching record decides; if that one
            // has no picture, the mask is loaded again below.
            if (record && record->filePath == filePath && record->kind == DECORATION_MASK && record->colour == colour)
                found = record->picture;
        }
        if (found)
            return found;
        std::shared_ptr<CKD_DibBuffer> picture = MakeMaskPicture(filePath);
        if (!picture)
            return nullptr;
        masks.push_back(MakeRecord(picture, DECORATION_MASK, QString(), filePath, colour, 0));
        return picture;
    }
    return nullptr;
}

// Appends without looking for an existing record and sets the template flag to 1. The picture is
// made before the lock is taken, so file work does not hold up other users of the lists.
void CProject::AddDecoration(const QString& filePath, int kind, COLORREF colour)
{
    if (kind == DECORATION_SLOPPYBORDER) {
        std::shared_ptr<CKD_DibBuffer> picture = MakeBorderPicture(filePath, colour);
        if (!picture)
            return;
        std::lock_guard lock(MaterialMutex());
        sloppyBorders.push_back(
            MakeRecord(std::move(picture), DECORATION_SLOPPYBORDER, QString(), filePath, colour, 1));
    } else if (kind == DECORATION_MASK) {
        std::shared_ptr<CKD_DibBuffer> picture = MakeMaskPicture(filePath);
        if (!picture)
            return;
        std::lock_guard lock(MaterialMutex());
        // Masks are stored under colour 0 whatever `colour` was passed, so GetDecorationPicture
        // finds this record only when asked with colour 0.
        masks.push_back(MakeRecord(std::move(picture), DECORATION_MASK, QString(), filePath, 0, 1));
    }
}
