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

class CQVXAutoThumbnailData : public CQVXThumbnailData {
public:
    void CopyFrom(const CKD_ThumbnailData* other) override;
    std::unique_ptr<CKD_ThumbnailData> Clone() const override;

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
    // An unchangeable copy of m_picture that fill passes share, made at the
    // first pass after the picture changed; pool-lock data, never copied.
    std::shared_ptr<const CKD_DibBuffer> m_sharedPicture;
    const CKD_DibBuffer* m_sharedPictureOf = nullptr;
    // The file's pixel size as the pool itself last read it (when making the
    // item or loading its picture), so fill passes need not open the file;
    // 0 while unread. Pool-lock data, never copied.
    int m_readPixelWidth = 0;
    int m_readPixelHeight = 0;
};
