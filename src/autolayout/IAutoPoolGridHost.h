#pragma once
// What a photo pool grid asks of the view dialog that owns it (its parent
// window): the pool's pictures under the pool lock, the pool view's state and
// the pool operations of the grid's menus and drops. The pool view's dialogs
// implement it; tests use a fake. Positions are places among the shown
// (search-matching) photos; pool indexes are places in the whole pool.

#include "platform/WinTypes.h"

#include <QString>
#include <QStringList>

#include <mutex>
#include <vector>

class CKD_DibBuffer;

// The program settings a grid reads when it is readied.
struct TAutoGridOptions {
    bool selvaroMode = false;   // a Selvaro photo list is loaded: cells get a taller caption
    bool showExtension = false; // captions keep the file-name extension
    int storedCellSize = 0;     // the stored thumbnail zoom, 0 when none
};

class IAutoPoolGridHost {
public:
    virtual ~IAutoPoolGridHost() = default;
    virtual TAutoGridOptions GetGridOptions() const = 0;
    // Guards the pool's pictures against the pool's loader thread.
    virtual std::mutex& GetPoolLock() = 0;
    // The picture of the photo shown at the position when its image path is
    // the path; null otherwise or while it is not loaded. Not owned; valid
    // while the caller holds the pool lock.
    virtual const CKD_DibBuffer* GetPoolPicture(int position, const QString& path) const = 0;
    // The pool view's current view (0 list, 3 one screen).
    virtual int GetCurrentView() const = 0;
    // An addition is under way (its progress window is open): the pool is
    // not to be reordered.
    virtual bool IsPoolBusy() const = 0;
    // The shown view's chosen photos: image paths and their positions.
    virtual void GetViewSelection(QStringList& paths, std::vector<int>& positions) const = 0;
    // A menu command that acts on the pool view (turns, program choice, the
    // folder, refresh, view switches).
    virtual void RunPoolCommand(UINT command) = 0;
    // The pool index of each shown photo, in order.
    virtual std::vector<int> GetShownPoolIndexes() const = 0;
    // Moves the photos at the pool indexes (ascending) as one block before
    // insertAt of the pool without them, then has the pages filled again.
    virtual void MovePoolItems(int insertAt, const std::vector<int>& poolIndexes) = 0;
};
