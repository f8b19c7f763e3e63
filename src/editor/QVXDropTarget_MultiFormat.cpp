/*
 * Collects the strings of a drop from the first format in the registration list that the drag data
 * offers, so the order of AddFormat calls sets the priority.
 */
#include "editor/QVXDropTarget_MultiFormat.h"

#include "foundation/ThumbDragPayload.h"

#include "platform/DragDrop.h"

#include <QMimeData>
#include <QUrl>

int QVXDropTarget_MultiFormat::GetDroppedFiles(const QMimeData* data, QStringList& files) const
{
    if (!data)
        return int(files.size());
    for (const QString& format : m_formats) {
        if (!data->hasFormat(format))
            continue;
        if (format == QLatin1String(kThumbDragMimeType)) {
            ReadThumbDragData(data, files);
        } else if (format == QLatin1String(kFileDropMimeType)) {
            for (const QUrl& url : data->urls()) {
                if (url.isLocalFile())
                    files.append(url.toLocalFile());
            }
        } else {
            files.append(ReadDropFiles(data->data(format)));
        }
        // Ends the search even when this format gave no strings; later formats are not tried.
        break;
    }
    return int(files.size());
}
