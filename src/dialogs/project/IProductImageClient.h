#pragma once
// The maker's service as the product picture jobs use it: find the picture
// entry of a product code and download it. Both calls run on the job's own
// thread and give up soon after `stopState` becomes 1, so a stop never waits
// out a network timeout.

#include <QString>

#include <atomic>

// The service's entry for a product picture: the code it answers for, the
// SHA-256 of the picture (64 lower-case hexadecimal digits) and where to get it.
struct TQVXProductImageEntry {
    QString code;
    QString checksum;
    QString url;
};

class IProductImageClient {
public:
    virtual ~IProductImageClient() = default;

    // True with the entry when the service lists a picture for the code;
    // false when it lists none, cannot be reached or the job was stopped.
    virtual bool GetImageList(const QString& code, TQVXProductImageEntry* entry, const std::atomic<int>& stopState) = 0;
    // Downloads the picture to a temporary file beside `path` and renames it
    // to `path` only when its checksum matches the entry's; a failed or
    // stopped download leaves `path` as it was.
    virtual bool DownloadProductImage(const TQVXProductImageEntry& entry, const QString& path,
                                      const std::atomic<int>& stopState) = 0;
};
