/*
 * Fills a picture record's frame path, and for a sloppy border its colour, from the set entry at
 * the record's frame index.
 */
#include "pagedata/FrameSetLookup.h"

#include "pagedata/CQVXXmlSlopyBorderData.h"
#include "pagedata/TQVXObjectData.h"

#include "model/CQVX_LayerObject_Box.h"

#include <QFileInfo>

namespace {

bool FileExists(const QString& path) { return !path.isEmpty() && QFileInfo(path).isFile(); }

} // namespace

bool TakeFrameFromSets(const CQVXXmlSlopyBorderData* borders, const CQVXXmlStencilData* masks,
                       TQVXObjectData* record)
{
    const int index = record->frameIndex;
    if (record->type != 1 || index < 0)
        return false;
    // The bounds test must precede the file test, which indexes the vector: with 3 borders, index
    // 3 stops here.
    if (record->frameKind == FRAMEKIND_SLOPPYBORDER && borders && index < int(borders->borders.size())
        && FileExists(borders->borders[size_t(index)].file)) {
        record->framePath = borders->borders[size_t(index)].file;
        record->frameColor = borders->borders[size_t(index)].colour;
        return true;
    }
    if (record->frameKind == FRAMEKIND_MASK && masks && index < int(masks->masks.size())
        && FileExists(masks->masks[size_t(index)].file)) {
        // Only the path is set; frameColor keeps its earlier value.
        record->framePath = masks->masks[size_t(index)].file;
        return true;
    }
    return false;
}
