// Page-data files as the import reads them: the header with its checksum,
// the thumbnail and template fields skipped by the lengths the file states,
// then the page XML through the replace reader with the loading state the
// header gives. The first byte chooses the page-template flag and the open
// book's save style; the rest is the file. Cache files go to a temporary
// per-user root, emptied after each input.

#include "FuzzUserRoot.h"

#include "pagedata/CQVXXmlPageDataForReplace.h"
#include "pagedata/PageDataHeader.h"

#include "support/FakeModelServices.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

QTemporaryDir* g_root = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    g_root = StartFuzzUserRoot(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const bool asTemplate = (data[0] & 1) != 0;
    QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    TPageDataHeader header;
    if (!ReadPageDataHeader(file, &header) || header.formatVersion >= kPageDataFirstUnknownVersion)
        return 0;

    CFakeModelServices model;
    model.loadingFormatVersion = header.formatVersion;
    model.loadingSaveStyle = header.saveStyle;
    model.loadingTemplate = asTemplate;
    model.activeSaveStyle = (data[0] >> 1) % 6;
    model.workFolder = g_root->filePath(QStringLiteral("user/work"));

    const QString path = g_root->filePath(QStringLiteral("PageData.xml"));
    QFile xml(path);
    if (!xml.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    // The page XML runs from after the header fields to the end of the file.
    const bool copied = SeekPageDataXml(file, header, asTemplate) && xml.write(file.readAll()) >= 0;
    xml.close();
    if (copied) {
        CQVXXmlPageDataForReplace reader(model);
        reader.handler.sourceFolder = g_root->filePath(QStringLiteral("source"));
        reader.handler.sourceTitle = QStringLiteral("page");
        reader.Load(path);
    }
    QDir(g_root->filePath(QStringLiteral("user"))).removeRecursively();
    QDir(g_root->filePath(QStringLiteral("source"))).removeRecursively();
    return 0;
}
