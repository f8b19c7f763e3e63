// Page documents through the page-data reader, under every loading state that
// changes what it reads. The first two bytes choose the format version and
// the save style; the rest is the document. The reader's cache files go to a
// temporary per-user root, emptied after each input.

#include "FuzzUserRoot.h"

#include "pagedata/CQVXXmlPageData.h"

#include "shared/XmlLoaders.h"

#include "support/FakeModelServices.h"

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
    if (size < 2)
        return 0;
    CFakeModelServices model;
    model.loadingFormatVersion = data[0] % 30;
    model.loadingSaveStyle = 1 + data[1] % 5;
    model.loadingTemplate = (data[1] & 0x80) != 0;

    const QString path = g_root->filePath(QStringLiteral("page.xml"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char*>(data + 2), qint64(size - 2));
    file.close();

    CQVXXmlPageData reader(model);
    reader.baseFolder = g_root->filePath(QStringLiteral("base/"));
    LoadXmlDomFile(path, [&reader](CXmlDocument& document) { return CQVXXmlPageData::ReadPageDom(document, &reader); });
    QDir(g_root->filePath(QStringLiteral("user"))).removeRecursively();
    return 0;
}
