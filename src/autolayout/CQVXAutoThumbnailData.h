#pragma once
// One photo of the automatic layout's photo pool: the file facts of the
// program's thumbnail record plus what the pool keeps per photo (shot date,
// turn, the path the user added, keywords, search and layout marks, Selvaro
// rating and label).

#include "foundation/CQVXThumbnailData.h"

#include <QDateTime>
#include <QStringList>

#include <memory>

enum EAutoDateStatus {
    AUTODATE_VALID = 0,
    AUTODATE_INVALID = 1, // the file names an impossible date
    AUTODATE_NONE = 2,
};

// What the pool keeps of a photo beyond the file facts; a copy of the record
// takes all of it.
struct TAutoPhotoFacts {
    QDateTime m_shotDate;      // Exif date of shooting, else the file date
    int m_shotDateStatus = AUTODATE_VALID;
    double m_angle = 0.0;      // degrees, kept in [0, 360) by the pool
    QString m_folder;          // folder of the path as added
    QStringList m_keywords;
    int m_searchMatch = 1;     // 1: passes the current search
    int m_usedMark = 0;
    QString m_sourcePath;      // the path as added; identifies the photo in pages
    int m_notPlaced = 0;
    int m_rate = 0;            // Selvaro rating 1 to 5, 0 none
    int m_label = 5;           // Selvaro colour label, 5 none
};

class CQVXAutoThumbnailData : public CQVXThumbnailData, public TAutoPhotoFacts {
public:
    ~CQVXAutoThumbnailData() override;
    // Both let go of the item's picture as ReplacePicture does.
    void Clear() override;
    void CopyFrom(const CKD_ThumbnailData* other) override;
    std::unique_ptr<CKD_ThumbnailData> Clone() const override;

    // The item's picture as fill passes and the boxes they fill share it:
    // the item's own, not copied. What was handed out stays alive as long as
    // anyone holds it, also once the item has replaced its picture or gone.
    // Null without a picture. Pool-lock data.
    std::shared_ptr<const CKD_DibBuffer> SharePicture();
    // Puts `picture` (null: none) in place of the item's own; the one handed
    // out stays with those holding it. Every change of the picture of an
    // item that may have shared it goes through here.
    void ReplacePicture(std::unique_ptr<CKD_DibBuffer> picture);

    // The file's pixel size as the pool itself last read it (when making the
    // item or loading its picture), so fill passes need not open the file;
    // 0 while unread. Pool-lock data, never copied.
    int m_readPixelWidth = 0;
    int m_readPixelHeight = 0;

private:
    // Owns the item's picture once the item let go of it, for as long as
    // what SharePicture handed out is held.
    struct SPictureKeeper {
        std::unique_ptr<CKD_DibBuffer> picture;
    };
    void RetirePicture();
    std::shared_ptr<SPictureKeeper> m_keeper; // never copied
};
