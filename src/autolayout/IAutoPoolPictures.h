#pragma once
// What a photo pool grid draws from, asked of the view dialog that owns it
// (its parent window): the settings it is readied with and the pool's
// pictures under the pool lock, which the pool's loader thread also takes.
// The pool view's dialogs implement it beside IAutoPoolGridHost; tests use a
// fake. Positions are places among the shown (search-matching) photos.

#include <QString>

#include <mutex>

class CKD_DibBuffer;

// The program settings a grid reads when it is readied.
struct TAutoGridOptions {
    bool selvaroMode = false;   // a Selvaro photo list is loaded: cells get a taller caption
    bool showExtension = false; // captions keep the file-name extension
    int storedCellSize = 0;     // the stored thumbnail zoom, 0 when none
};

class IAutoPoolPictures {
public:
    virtual ~IAutoPoolPictures() = default;
    virtual TAutoGridOptions GetGridOptions() const = 0;
    // Guards the pool's pictures against the pool's loader thread.
    virtual std::mutex& GetPoolLock() = 0;
    // The picture of the photo shown at the position when its image path is
    // the path; null otherwise or while it is not loaded. Not owned; valid
    // while the caller holds the pool lock.
    virtual const CKD_DibBuffer* GetPoolPicture(int position, const QString& path) const = 0;
};
