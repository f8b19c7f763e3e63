#pragma once
// One photo of the organizer. The organizer's master list and every grid hold
// such records, each page of the book keeps the ordered list of the records
// placed on it, and the book stores of each only the path and the rotation:
// opening a book makes the records again from the photo files.

#include "foundation/CQVXThumbnailData.h"

#include <QStringList>

// What an organizer photo keeps beyond the file facts; a copy of the record
// takes all of it.
struct TOrgPhotoFacts {
    QDateTime m_shootingDate; // Exif date of taking, else the file time
    double m_rotation = 0.0;  // degrees in [0, 360), given by the user
    QString m_folder;         // folder of the photo
    QString m_groupKey;       // keyword under which this copy stands in the keyword view
    QStringList m_keywords;   // IPTC keywords
    int m_available = 1;      // 0 when neither the file nor its working copy exists
    int m_marked = 0;         // 1 draws the marked frame
    QString m_workingCopy;    // the copy in the book's working folder; empty when none
    QStringList m_selvaroFolders; // the Selvaro folders that list the photo
    QString m_groupName;      // folder under which this copy stands in the Selvaro folder view
    int m_rate = 0;           // rating 1 to 5, 0 none
    int m_label = 5;          // colour label 1 red, 2 yellow, 3 green, 4 blue, 5 grey
};

class CQVXOrgThumbnailData : public CQVXThumbnailData, public TOrgPhotoFacts {
public:
    // Everything but the not-placed mark, the shown flag included.
    void CopyFrom(const CKD_ThumbnailData* other) override;
    std::unique_ptr<CKD_ThumbnailData> Clone() const override;

    int m_notPlaced = 0; // the automatic placement of a page left the photo out
};
