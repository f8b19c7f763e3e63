// Project containers and page files: the header, reference folders and page
// table reader, the section layout checked against the file's size, the whole
// file check (run on a file of the input's bytes), and the checked reading of
// the first page's picture that the thumbnail lists run over every book and
// page file they list.

#include "project/EmbeddedPreview.h"
#include "project/ProjectContainer.h"

#include <QBuffer>
#include <QByteArray>
#include <QTemporaryFile>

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
    if (ReadContainerFront(buffer, &front, 0)) {
        TQVXContainerSections sections;
        LocateContainerSections(front, bytes.size(), &sections);
    }
    QTemporaryFile file;
    if (file.open() && file.write(bytes) == bytes.size() && file.flush()) {
        VerifyContainerFile(file.fileName());
    }
    QByteArray preview;
    ReadBookPreview(buffer, &preview);
    ReadPageFilePreview(buffer, &preview);
    TQVXContainerHeader header;
    ParseContainerHeader(bytes, &header);
    return 0;
}
