// Selvaro photo lists through the import and every lookup of the list it
// fills. Whether a photo's file exists is decided from its path, so both the
// kept and the skipped photos are reached without touching the disk.

#include "app/SelvaroPhotoListImport.h"
#include "definitions/TQVXSelvaroPhotoList.h"

#include <QStringList>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    TQVXSelvaroPhotoList list;
    ReadSelvaroPhotoList(bytes, list, [](const QString& path) { return path.size() % 2 == 0; });

    QStringList paths;
    list.GetAllImagePaths(paths);
    for (int n = -1; n <= list.GetImageCount(); ++n) {
        list.GetFolderOfImage(n);
        if (const CSelvaroImageFile* image = list.GetImageAt(n)) {
            list.FindImage(image->path.toUpper());
            list.GetImageAngle(image->path);
        }
    }
    list.GetProduct();
    list.GetAppVersion();
    list.Clear();
    return 0;
}
