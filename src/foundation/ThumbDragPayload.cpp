/*
 * Turns a kind number and its strings into drag data and back. On the way out the kind's tag goes
 * in front, the list is packed into a block and the data is marked with its origin. On the way in
 * ReadThumbDragData unpacks the block and checks the origin, but leaves the tag in front;
 * DecodeThumbDragPayload then splits it from the items.
 */
#include "foundation/ThumbDragPayload.h"

#include "shared/PathUtilities.h"
#include "shared/ShellFileOperations.h"

#include "platform/DragDrop.h"

#include <QMimeData>

#include <array>

namespace {

// In the order of the kind numbers; the spelling is part of the format.
constexpr std::array<const char*, THUMBDND_KIND_COUNT> kTags = {
    "QVX_THUMB_IMAGEFILE_DND",
    "QVX_THUMB_BOX_DND",
    "QVX_THUMB_GUIDE_LINE_DND",
    "QVX_THUMB_SLOPY_DND",
    "QVX_THUMB_STENCIL_DND",
    "QVX_THUMB_MOUNT_DND",
    "QVX_THUMB_PAGE_DND",
    "QVX_THUMB_ILLUST_DND",
    "QVX_THUMB_PAGE_TEMPLATE_DND",
    "QVX_THUMB_ORG_DND",
    "QVX_THUMB_ORG_PACE_DND",
    "QVX_THUMB_ORG_PACE_CELL_DND",
    "QVX_THUMB_AUTO_DND",
    "QVX_THUMB_SELVARO_DND",
};

constexpr std::array<const char*, 7> kShellImageExtensions = {"JPEG", "JPG", "PNG", "BMP", "TIF", "TIFF", "PSD"};

int KindOfTag(const QString& tag)
{
    // The position in kTags is the kind number, so a tag moved in the table would be read as
    // another kind.
    for (int kind = 0; kind < THUMBDND_KIND_COUNT; ++kind) {
        if (tag == QLatin1String(kTags[size_t(kind)]))
            return kind;
    }
    return THUMBDND_NONE;
}

bool IsShellImageFile(const QString& path)
{
    const QString extension = GetFileExtension(path);
    for (const char* known : kShellImageExtensions) {
        if (extension.compare(QLatin1String(known), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

QString GetThumbDragTag(int kind)
{
    if (kind < 0 || kind >= THUMBDND_KIND_COUNT)
        return QString();
    return QString::fromLatin1(kTags[size_t(kind)]);
}

TQVXThumbDragPayload MakeThumbDragPayload(int kind, const QStringList& strings)
{
    const QString tag = GetThumbDragTag(kind);
    // An unknown kind gives an empty list rather than an untagged one, whose strings the decoder
    // would take for files from the shell.
    if (tag.isEmpty())
        return {};
    TQVXThumbDragPayload payload{tag};
    payload.append(strings);
    return payload;
}

bool ThumbDragKindCarriesObjects(int kind)
{
    return kind == THUMBDND_BOX || kind == THUMBDND_GUIDE_LINE;
}

QByteArray EncodeThumbDragPayload(const TQVXThumbDragPayload& payload)
{
    return CreateHDropFromFiles(payload);
}

QMimeData* CreateThumbDragData(const TQVXThumbDragPayload& payload)
{
    const QByteArray block = EncodeThumbDragPayload(payload);
    if (block.isEmpty())
        return nullptr;
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kThumbDragMimeType), block);
    CDragObjectRegistry::MarkOrigin(data);
    return data;
}

bool ReadThumbDragData(const QMimeData* data, QStringList& strings)
{
    const QString format = QString::fromLatin1(kThumbDragMimeType);
    if (!data || !data->hasFormat(format))
        return false;
    const QStringList read = ReadDropFiles(data->data(format));
    if (read.isEmpty())
        return false;
    // The check comes before the append, so a refused payload leaves strings untouched. A list
    // without a known tag has kind -1 and passes here.
    if (ThumbDragKindCarriesObjects(KindOfTag(read.front())) && !CDragObjectRegistry::IsFromThisProcess(data))
        return false;
    strings.append(read);
    return true;
}

bool DecodeThumbDragPayload(const QStringList* payload, int* kind, QStringList& items)
{
    if (!payload || payload->isEmpty())
        return false;
    const int tagged = KindOfTag(payload->front());
    if (tagged != THUMBDND_NONE) {
        if (kind)
            *kind = tagged;
        // A payload of the tag alone still succeeds, with nothing appended.
        items.append(payload->mid(1));
        return true;
    }
    if (kind)
        *kind = THUMBDND_NONE;
    // The list "a.txt", "b.jpg" appends "b.jpg" and gives kind 0; "a.txt" alone appends nothing
    // and keeps the -1 set above.
    bool any = false;
    for (const QString& path : *payload) {
        if (IsShellImageFile(path)) {
            items.append(path);
            any = true;
        }
    }
    if (any && kind)
        *kind = THUMBDND_IMAGEFILE;
    return any;
}
