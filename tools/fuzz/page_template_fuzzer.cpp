// Page-template files through the template reader: the input is the file.
// The first byte chooses whether the header checksum is made valid, so that
// the reader gets past it and the preview length and record are exercised.

#include "FuzzUserRoot.h"

#include "foundation/FileKinds.h"
#include "foundation/SaveStyle.h"
#include "pagedata/PageDataHeader.h"
#include "project/PageTemplateFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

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
    QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    if ((data[0] & 1) && bytes.size() >= kPageDataHeaderSize) {
        const quint64 length = qFromLittleEndian<quint64>(bytes.constData() + 144);
        bytes.replace(0, kPageDataHeaderSize,
                      BuildPageDataHeader(QVXSAVESTYLE_PAGE_TEMPLATE, length, bytes.mid(160, 64)));
    }
    const QString path = g_root->filePath(QStringLiteral("input.qvpagetpl"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return 0;
    file.close();
    QByteArray preview;
    TPageTemplateFields record;
    ReadPageTemplateFile(path, &preview, FILEKIND_PAGE_TEMPLATE, &record);
    CPageTemplateList list;
    AddTemplateFile(list, path);
    return 0;
}
