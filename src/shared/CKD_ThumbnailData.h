#pragma once
// One file of a thumbnail list: its path (the item's identity, compared
// exactly), the name shown under the picture, the loaded picture and the flags
// the list and its loader keep. Items are shared between a thumbnail window's
// list and its loader thread; their fields are read and written under the
// window's data lock. Every item gets a process-wide id at construction (never
// copied, never reused), by which the loader names a finished item in the
// events it posts, so a stale event can never reach an item that took the old
// one's place in memory.
//
// Derived item kinds add fields and replace Clear, CopyFrom and Clone.

#include "platform/WinTypes.h"

#include <QString>

#include <cstdint>
#include <memory>

struct CKD_DibBuffer;

using ThumbnailItemId = std::uint64_t;

enum EThumbnailLoadState {
    THUMBLOAD_DONE = 0,
    THUMBLOAD_PENDING = 1,
    THUMBLOAD_FAILED = 2, // missing file or no picture
};

class CKD_ThumbnailData {
public:
    CKD_ThumbnailData();
    virtual ~CKD_ThumbnailData();
    CKD_ThumbnailData(const CKD_ThumbnailData&) = delete;
    CKD_ThumbnailData& operator=(const CKD_ThumbnailData&) = delete;

    // Frees the picture and empties the file fields; kind, selection and load
    // state stay.
    virtual void Clear();
    // A deep copy of everything but the id.
    virtual void CopyFrom(const CKD_ThumbnailData* other);
    virtual std::unique_ptr<CKD_ThumbnailData> Clone() const;

    ThumbnailItemId GetId() const { return m_id; }

    DWORD m_attributes = DWORD(-1); // -1: none
    QString m_path;
    QString m_displayName;
    std::unique_ptr<CKD_DibBuffer> m_picture;
    int m_userValue = 0;
    int m_fileKind = -1;
    bool m_selected = false;
    int m_userValue2 = 0;
    int m_userValue3 = 0;
    int m_loadState = THUMBLOAD_PENDING;

private:
    const ThumbnailItemId m_id;
};
