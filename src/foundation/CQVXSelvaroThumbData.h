#pragma once
// One photo of the Selvaro photo list, grouped in its list window by the
// Selvaro folder it belongs to.

#include "foundation/CQVXThumbnailData.h"

class CQVXSelvaroThumbData : public CQVXThumbnailData {
public:
    void CopyFrom(const CKD_ThumbnailData* other) override;
    std::unique_ptr<CKD_ThumbnailData> Clone() const override;

    QDateTime m_shootingDate; // Exif date of taking, else the file time
    QString m_folder;         // the photo's Selvaro folder: the group key
    int m_rate = 0;           // rating 1 to 5; other values show none
    int m_label = 5;          // colour label 1 to 5 (5: no colour)
    double m_angle = 0.0;     // degrees; the pane's loader turns the picture by it
};
