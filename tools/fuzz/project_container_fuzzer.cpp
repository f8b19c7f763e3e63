// Project containers and page files: the header, reference folders and page
// table reader, and the checked reading of the first page's picture that the
// thumbnail lists run over every book and page file they list.

#include "project/EmbeddedPreview.h"
#include "project/ProjectContainer.h"

#include <QBuffer>
#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly)) {
        return 0;
    }
    TQVXContainerFront front;
    ReadContainerFront(buffer, &front, 0);
    QByteArray preview;
    ReadBookPreview(buffer, &preview);
    ReadPageFilePreview(buffer, &preview);
    TQVXContainerHeader header;
    ParseContainerHeader(bytes, &header);
    return 0;
}
