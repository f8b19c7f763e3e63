#pragma once
// CKD_LayerPictInfo: one decoded picture of the history's picture cache and
// the image file it came from. It owns the picture. A load that failed leaves
// the record without a picture and marked, so that the file is tried again in
// this record the next time it is asked for.

#include <QString>

#include <memory>

struct CKD_DibBuffer;

class CKD_LayerPictInfo {
public:
    CKD_LayerPictInfo();
    virtual ~CKD_LayerPictInfo();
    CKD_LayerPictInfo(const CKD_LayerPictInfo&) = delete;
    CKD_LayerPictInfo& operator=(const CKD_LayerPictInfo&) = delete;

    virtual std::unique_ptr<CKD_LayerPictInfo> CreateNew() const;
    virtual std::unique_ptr<CKD_LayerPictInfo> Clone() const;
    // Clear, then a copy of the source's picture, path and load state.
    virtual void CopyFrom(const CKD_LayerPictInfo& source);
    // Frees the picture and empties the path.
    virtual void Clear();

    // Null when not loaded.
    std::unique_ptr<CKD_DibBuffer> picture;
    QString path;
    // The last load of the file failed; it is tried again when next asked for.
    bool loadFailed = false;
};
