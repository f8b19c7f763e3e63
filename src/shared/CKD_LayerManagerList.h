#pragma once
// CKD_LayerManagerList: the undo history of one page. It keeps snapshots of
// the page's layer manager ("states", oldest first) with a current index and
// an optional limit on their number, and a cache of decoded pictures shared by
// all states. Snapshots hold picture objects without their images; a copy
// taken out of the history gets each picture from the cache, which loads a
// file on first use and drops pictures that the current state no longer
// shows. The page editor edits a copy of the current state, pushes a snapshot
// after each committed change, and takes a fresh copy after undo and redo.
//
// The history owns its states and cached pictures; states never share objects
// with each other or with the copies it hands out. Cached pictures are found
// by their exact path.

#include "shared/CKD_LayerManager.h"
#include "shared/CKD_LayerObjBase.h"
#include "shared/CKD_LayerPictInfo.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

struct CKD_DibBuffer;

class CKD_LayerManagerList {
public:
    using CloneFunction = CKD_LayerManager::CloneFunction;
    // Decodes an image file for the cache; null when it cannot.
    using PictureLoader = std::function<std::unique_ptr<CKD_DibBuffer>(const QString& path)>;

    CKD_LayerManagerList();
    virtual ~CKD_LayerManagerList();
    CKD_LayerManagerList(const CKD_LayerManagerList&) = delete;
    CKD_LayerManagerList& operator=(const CKD_LayerManagerList&) = delete;

    virtual std::unique_ptr<CKD_LayerManagerList> CreateNew() const;
    virtual std::unique_ptr<CKD_LayerManagerList> Clone(bool withPictures) const;
    // The source's states (without images) and current index, and with
    // `withPictures` copies of its cached pictures. The limit, the clone
    // function and the picture loader stay this list's own.
    virtual void CopyFrom(const CKD_LayerManagerList& source, bool withPictures);
    // Back to an empty history with an empty cache.
    virtual void RemoveAll();
    // Back to an empty history; the cached pictures stay.
    void RemoveAllStates();
    virtual void RemoveAllPictures();
    // The cached picture of the file, loaded on first use (the cache keeps it;
    // callers copy it). Null when the file cannot be loaded.
    virtual const CKD_DibBuffer* GetPicture(const QString& path);
    // A copy of the current state (the last one when the index is outside the
    // list); null for an empty history. With `withPictures` its picture objects
    // get their pictures from the cache; without, the cache is not touched.
    virtual std::unique_ptr<CKD_LayerManager> GetCurrent(bool withPictures);
    // A copy of the state at the index; null outside the list.
    virtual std::unique_ptr<CKD_LayerManager> GetAt(int index, bool withPictures);
    // Stores a snapshot of the state (the caller keeps the state), dropping the
    // states after the current one and, beyond the limit, the oldest one.
    // Returns the new current index.
    virtual int Push(const CKD_LayerManager& state);
    // Adds the object to a copy of the current state and pushes that copy.
    // Returns the object's index, or -1 when the state refused it (the object
    // is then deleted). On an empty history it returns 0 and leaves the object
    // with the caller.
    virtual int AddObjectAsState(std::unique_ptr<CKD_LayerObjBase>&& object);
    virtual int GetMaxHistory() const { return maxHistory; }
    // 0 or less keeps every state; takes effect at the next Push.
    virtual void SetMaxHistory(int limit) { maxHistory = limit; }
    // The copy of one object for a copy taken out of the history.
    virtual std::unique_ptr<CKD_LayerObjBase> CloneObject(const CKD_LayerObjBase& object);
    // Drops cached pictures that no picture object of the state shows.
    virtual void ReleaseUnusedPictures(const CKD_LayerManager& state);

    void Undo();
    void Redo();
    bool CanUndo() const { return currentIndex > 0; }
    bool CanRedo() const { return currentIndex < int(states.size()) - 1; }

    int GetCurrentIndex() const { return currentIndex; }
    int GetStateCount() const { return int(states.size()); }
    // The stored snapshot (not a copy); null outside the list.
    const CKD_LayerManager* GetState(int index) const;
    // The stored snapshot to change in place (a flag, not its objects); null
    // outside the list.
    CKD_LayerManager* GetStateForChange(int index);
    // Deletes the `count` oldest states (at most those before the current
    // one); the current state and the redo states after it remain.
    void DropOldestStates(int count);
    int GetCachedPictureCount() const { return int(pictureCache.size()); }
    // The cached record of the path, if any (not handed over).
    const CKD_LayerPictInfo* FindCachedPicture(const QString& path) const;

    // Null restores the default: how copies taken out of the history copy
    // each object (this list's CloneObject), and how the cache decodes files
    // (full size, orientation applied, on white).
    void SetCloneFunction(CloneFunction function);
    void SetPictureLoader(PictureLoader loader);
    // Decodes the pictures of those paths that the cache lacks side by side,
    // on the shared pool's threads and the calling one, so that a copy with
    // pictures taken next finds them cached instead of decoding them one
    // after another. The loader must allow calls from several threads.
    void PreloadPictures(const std::vector<QString>& paths);

protected:
    // For subclasses that search or replace cache records themselves.
    std::vector<std::unique_ptr<CKD_LayerPictInfo>>& PictureCache() { return pictureCache; }
    // Set while a copy is taken out of the history with pictures: CloneObject
    // gives picture objects their cached image only then.
    bool IsCopyingPictures() const { return copyPictures; }

private:
    int currentIndex = -1;
    int maxHistory = -1;
    std::vector<std::unique_ptr<CKD_LayerPictInfo>> pictureCache;
    std::vector<std::unique_ptr<CKD_LayerManager>> states;
    CloneFunction cloneFunction;
    PictureLoader pictureLoader;
    // While set, CloneObject gives picture copies their cached image.
    bool copyPictures = true;
};
