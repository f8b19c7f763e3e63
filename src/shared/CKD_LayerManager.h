#pragma once
// CKD_LayerManager: one page image as a stack of layer objects. It owns the
// objects and keeps them in drawing order (index 0 at the bottom), holds at
// most 255 objects of which at most 100 pictures, draws them at its zoom with
// clip culling, renders a page or part of it into a DIB, rescales them when the
// page size changes, and converts colours between two ICC profiles when colour
// management is on. Lengths are page units (1/1000 mm); the zoom turns them
// into device pixels. The page model derives from it; the page history keeps
// copies of it.

#include "shared/CKD_LayerObjBase.h"
#include "shared/CKD_PointW.h"
#include "shared/CKD_RectW.h"

#include "platform/WinTypes.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

struct CKD_DibBuffer;
class QPainter;

class CKD_LayerManager {
public:
    // Makes the copy of one object when a manager is copied.
    using CloneFunction = std::function<std::unique_ptr<CKD_LayerObjBase>(const CKD_LayerObjBase& source)>;

    CKD_LayerManager() = default;
    virtual ~CKD_LayerManager() = default;
    CKD_LayerManager(const CKD_LayerManager&) = delete;
    CKD_LayerManager& operator=(const CKD_LayerManager&) = delete;

    // A new empty manager of the same class.
    virtual std::unique_ptr<CKD_LayerManager> CreateNew() const;
    virtual std::unique_ptr<CKD_LayerManager> CloneWith(const CloneFunction& cloneObject) const;
    // Objects copied with their Clone(flag); pictures keep their image when set.
    virtual std::unique_ptr<CKD_LayerManager> Clone(int flag) const;
    // RemoveAll, then the page settings and colour management of src and a copy
    // of each of its objects, added bottom first through AddObject (so a
    // subclass's ordering rules apply).
    virtual void CopyFromWith(const CKD_LayerManager& src, const CloneFunction& cloneObject);
    virtual void CopyFrom(const CKD_LayerManager& src, int flag);

    virtual int GetMaxObjectCount() const { return 255; }
    virtual int GetMaxPictureCount() const { return 100; }
    virtual int GetObjectCount() const { return int(objects.size()); }
    virtual int GetPictureCount() const;

    // Puts the object on top and returns its index. Refused with -1 beyond the
    // limits or for a null object; a refused object is deleted.
    virtual int AddObject(std::unique_ptr<CKD_LayerObjBase> object);
    // Inserts at the index, moving the objects from there up one place; an index
    // at or past the end appends. Refused with -1 (object deleted) when the list
    // is full or the index is negative. The picture limit is not checked here.
    virtual int InsertObject(int index, std::unique_ptr<CKD_LayerObjBase> object);
    // Hands the object over to the caller; the objects above move down. Null for
    // an index out of range.
    virtual std::unique_ptr<CKD_LayerObjBase> RemoveObject(int index);
    // Replaces the entry and hands the old object to the caller. Null for an
    // index out of range (the new object is then deleted). The new object's
    // owner is left as it is.
    virtual std::unique_ptr<CKD_LayerObjBase> SetObjectAt(int index, std::unique_ptr<CKD_LayerObjBase> object);
    virtual void ReleaseImages();
    // Stores the size and scales every object rectangle by new width / old
    // width on both axes (nothing is scaled while the old width is 0).
    virtual void SetPageSize(double width, double height);
    // The area (device pixels at zoom 1; the whole page when empty or null) on
    // the page background, as a new 32-bit DIB the caller owns; null when it
    // cannot be made. With `releaseImages` objects drop their pictures once
    // drawn, so a long render does not keep every picture in memory.
    virtual std::unique_ptr<CKD_DibBuffer> RenderToDib(bool releaseImages, const RECT* area);
    // Draws all objects from the bottom up at the manager's zoom. With a clip of
    // no size every object is drawn; otherwise objects whose bounds (widened by
    // a shape's outline) and whose shadow both miss the clip are skipped.
    virtual bool Draw(QPainter& painter, CKD_PointW origin, CKD_RectW clip);
    virtual void RemoveAll();

    // The object at the index (not handed over); null out of range.
    CKD_LayerObjBase* GetObjectAt(int index) const;

    double GetZoom() const { return zoom; }
    void SetZoom(double value) { zoom = value; }
    double GetPageWidth() const { return pageWidth; }
    double GetPageHeight() const { return pageHeight; }
    // COLORREF of the page; only the low 24 bits are drawn (-1 draws white).
    int GetBackgroundColor() const { return backgroundColor; }
    void SetBackgroundColor(int colour) { backgroundColor = colour; }

    // Colour management: objects reach it through their owner pointer.
    void SetColorProfiles(bool enable, const QString& source, const QString& target);
    // Requested, both profile files exist and they are not the same file name
    // (compared without case).
    bool IsColorManaged() const;
    // The colour from the source to the target profile (opacity kept) when
    // managed, else unchanged.
    COLORREF ConvertColor(COLORREF colour) const;
    bool IsColorManagementRequested() const { return colorManaged; }
    const QString& GetSourceProfile() const { return sourceProfile; }
    const QString& GetTargetProfile() const { return targetProfile; }

protected:
    // Set only while a page is rendered into a DIB: objects then drop their
    // images once drawn.
    bool releasingImages = false;

private:
    static void DrawPageCallback(QPainter* painter, RECT* area, void* manager);
    void DrawPage(QPainter& painter, const RECT& area);
    bool IsCulled(const CKD_LayerObjBase& object, CKD_PointW origin, const CKD_RectW& clip) const;

    double zoom = 1.0;
    double pageWidth = 0.0;
    double pageHeight = 0.0;
    int backgroundColor = -1;
    // Owned; entries may be null after SetObjectAt with a null object.
    std::vector<std::unique_ptr<CKD_LayerObjBase>> objects;
    bool colorManaged = false;
    QString sourceProfile;
    QString targetProfile;
};
