// IPTC records in JPEG and TIFF files: reading the record, and rewriting the
// file with a changed record (segment scan, resource block, TIFF offset fixing).

#include "foundation/CIslInterface.h"
#include "foundation/FileKinds.h"
#include "foundation/imagekit/KitIptcRecord.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray file(reinterpret_cast<const char*>(data), qsizetype(size));
    CKitIptcRecord changed;
    changed.InsertAt(0, SKitIptcDataset{2, 25, QByteArray("keyword")});
    for (UINT kind : {UINT(FILEKIND_JPEG), UINT(FILEKIND_TIFF)}) {
        CKitIptcRecord record;
        CIslInterface::ReadIptcRecord(file, kind, &record);
        record.Serialize();
        QByteArray target;
        const QString extension = kind == FILEKIND_JPEG ? QStringLiteral("jpg") : QStringLiteral("tif");
        CIslInterface::CopyImageWithIptc(extension, file, changed, &target);
        CIslInterface::CopyImageWithIptc(extension, file, CKitIptcRecord(), &target);
    }
    return 0;
}
