#pragma once
// The program's thumbnail item: a file of one of its thumbnail lists, with the
// file facts every list shows beside the picture. The photo records of the
// organizer and of the Selvaro list derive from it.

#include "shared/CKD_ThumbnailData.h"

#include <QDateTime>
#include <QIcon>

class CQVXThumbnailData : public CKD_ThumbnailData {
public:
    // Also empties the file size and the icon.
    void Clear() override;
    // Copies the file facts too; the shown flag stays as it is (a copy is shown).
    void CopyFrom(const CKD_ThumbnailData* other) override;
    std::unique_ptr<CKD_ThumbnailData> Clone() const override;

    // Photo records keep the image's size in pixels (after the Exif
    // orientation) in the base's two spare values.
    int GetPixelWidth() const { return m_userValue2; }
    int GetPixelHeight() const { return m_userValue3; }
    void SetPixelSize(int width, int height)
    {
        m_userValue2 = width;
        m_userValue3 = height;
    }

    qint64 m_fileSize = 0; // 0 when the file could not be opened
    QIcon m_icon;          // the file's icon; null when none
    QDateTime m_lastWriteTime; // local time; invalid when unknown
    int m_shown = 1;           // 0 leaves the item's cell empty
};
