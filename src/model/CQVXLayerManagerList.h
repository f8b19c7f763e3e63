#pragma once
// CQVXLayerManagerList: the undo history of one book page and the cache of the
// pictures its image boxes show. States are complete CQVXLayerManager copies
// without pictures; nobody edits a stored state. Copies taken out with
// pictures get each image box's picture from the cache (longer side at most
// the preview limit) and are colour-managed for the display; render copies
// get no cached pictures at all, full-quality settings and the book's colour
// space. Changes made without a page editor (clearing a page, committing a
// state) post the view-changed notices themselves.
//
// Ownership: the list owns its states and cached pictures; every copy it
// hands out belongs to the caller and shares nothing with the history.
//
// Threads: the history has no lock and is used on the GUI thread. Render
// copies may also be made on worker threads while the GUI thread copies the
// same history: CreateRenderCopy reads the stored state only and takes its
// clone behaviour as an argument, so it shares no mutable state with GetAt.
// Nothing may push, undo or redo while a render copy is being made.

#include "model/TQVXLayerObjWithIndex.h"
#include "shared/CKD_LayerSelection.h"
#include "shared/CKD_LayerManagerList.h"
#include "shared/CKD_RectW.h"

#include <QString>

#include <memory>
#include <vector>

class CQVXLayerManager;
class CQVX_LayerObject_Box;
class IModelServices;

class CQVXLayerManagerList : public CKD_LayerManagerList {
public:
    // The history on the model's roles its maker (the book) hands in; not
    // owned, they outlive the history. Its notices, questions, colour
    // profiles and preview limit come from them.
    explicit CQVXLayerManagerList(IModelServices& model);
    // The history on the installed services.
    CQVXLayerManagerList();

    std::unique_ptr<CKD_LayerManagerList> CreateNew() const override;
    // The base copy, then colour management from the book's colour space to
    // the display (each profile replaced by sRGB when its file is missing).
    std::unique_ptr<CKD_LayerManager> GetAt(int index, bool withPictures) override;
    // Adds the object to a copy of the current state switched to the unit of
    // the object's page, and pushes that copy. The index the object received,
    // -1 when the page refused it (the object is deleted), 0 for an empty
    // history (the object stays with the caller).
    int AddObjectAsState(std::unique_ptr<CKD_LayerObjBase>&& object) override;
    // Image boxes are copied without pictures and, while a copy with pictures
    // is taken, get the cached picture of their image; others copy whole.
    std::unique_ptr<CKD_LayerObjBase> CloneObject(const CKD_LayerObjBase& object) override;

    // Copies of the listed objects (not taken over) added to one copy of the
    // current state, which is pushed once when anything was added. Stops at
    // the first refusal; returns the last AddObject result (0 when nothing was
    // tried).
    virtual int AddObjectsAsState(const std::vector<TQVXLayerObjWithIndex>& objects);
    // Adds copies of the selected objects of the current state on top as a new
    // state and posts "state replaced".
    virtual void PushSelectionState(int pageIndex, const CKD_LayerSelection& selection);
    // Pushes the state (taken over and freed) and posts "state replaced", then
    // "changed and committed".
    virtual void CommitState(int pageIndex, std::unique_ptr<CQVXLayerManager> state);
    // Pushes a copy of the current state unchanged, then posts "state replaced"
    // and "changed from outside" with the selected objects of the new state.
    virtual void PushCurrentState(int pageIndex, const CKD_LayerSelection& selection);

    // A copy of the current state for drawing elsewhere, owned by the caller;
    // null for an empty history. Objects are copied with `clone` (null:
    // CloneObjectForRender). For output the book's colour space is both source
    // and target; for the screen the target is the display.
    std::unique_ptr<CQVXLayerManager> CreateRenderCopy(const CloneFunction& clone, bool output);
    // Image boxes without pictures (the renderer loads them at full quality),
    // other objects as CloneObject copies them; high-quality interpolation.
    std::unique_ptr<CKD_LayerObjBase> CloneObjectForRender(const CKD_LayerObjBase& object);

    // Commits a copy of the current state cleared by ClearPageObjects
    // (explanation objects stay). Nothing for an empty history.
    void ClearPage(int pageIndex);
    // Puts the record in place of the cached record of the path (moved to the
    // end of the cache). False, with the record left to the caller, when no
    // record has the path.
    bool ReplacePictureInfo(std::unique_ptr<CKD_LayerPictInfo>& newInfo, const QString& path);

    // On the stored current state: the image boxes that show the file (a
    // template image by its image path, others by their original path). Adds
    // to *count and appends their rectangles when given.
    bool FindImageBoxesByPath(const QString& path, int* count, std::vector<CKD_RectW>* rects) const;
    // Image boxes other than description objects whose original is the file.
    int CountImageBoxesByPath(const QString& path) const;
    // Gives the image boxes of `page` whose original file named oldName is
    // missing the file newPath (only the box at exactly `rect` when given).
    // With copyCurrent the page first becomes a copy of the current state.
    // *count receives the number of boxes relinked.
    bool RelinkImage(CQVXLayerManager* page, const QString& newPath, const QString& oldName, bool copyCurrent,
                     int* count, const CKD_RectW* rect);

    // Decodes an image file for the cache: the longer side reduced to the
    // preview limit when it is larger; never enlarged.
    std::unique_ptr<CKD_DibBuffer> LoadPreviewPicture(const QString& path) const;

    // The roles the history was made with.
    IModelServices& ModelRoles() const { return m_model; }

    // The page's id as the page files store it; empty for a new page. The
    // history keeps it; nothing here reads it.
    QString pageId;

private:
    const CQVXLayerManager* GetStoredCurrent() const;
    // The book's colour space as source; target the same (output) or the display.
    void SetManagedProfiles(CQVXLayerManager& page, bool output) const;
    void PostNotice(int kind, int pageIndex) const;

    IModelServices& m_model;
};
