#pragma once
// CQVXLayerManager: one page of a book. The stacking-ordered list of layer
// objects (image boxes, texts, rectangles, ellipses, lines; index 0 at the
// bottom), the groups that tie objects together, the page's white base (not
// owned), fill-area colours, background board, guide lines, the length unit of
// its coordinates and a few state flags. Every page state is a complete
// CQVXLayerManager: the history keeps copies, the editor edits a working copy
// and output works on render copies.
//
// Ownership: the page owns its objects (through the base), its top-level groups
// and its guide-line set. Groups refer to objects of this page; nested groups
// belong to their parent group.
//
// Units: coordinates are doubles in thousandths of the page's unit
// (EQVXLengthUnit, model/LengthUnits.h); the internal page size and the white
// base are in thousandths of a millimetre.
//
// Texts always stay above every other object: AddObject puts a non-text just
// above the topmost non-text, and the z-order changes keep that rule.

#include "model/TQVXGuideLineSet.h"
#include "model/TQVXLayerObjWithIndex.h"
#include "model/TQVXPageBoardState.h"
#include "model/TQVXPageDrawContext.h"
#include "model/TQVXPageDrawOptions.h"
#include "model/TQVXPageFillAreas.h"
#include "model/TQVXPageInternalSize.h"
#include "model/TQVXPageLayoutMarks.h"
#include "model/TQVXPageRendering.h"
#include "model/TQVXPageStatus.h"
#include "model/TQVXSelectionDrop.h"
#include "shared/CKD_LayerSelection.h"
#include "shared/CKD_LayerManager.h"

#include "platform/WinTypes.h"

#include <QRectF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class CQVXGroupObject;
class QPainter;
class CPixelWorkAhead;
class CQVX_LayerObject_Box;
struct CKD_DibBuffer;
class CKD_GradientFill;
struct CPageWhiteBase;
struct CQVXThumbPictInfo;
struct TQVXTextMaskSet;

// Kinds of ChangeZOrder.
enum EQVXZOrder : int {
    QVXZORDER_FORWARD = 0,
    QVXZORDER_BACKWARD = 1,
    QVXZORDER_FRONT = 2,
    QVXZORDER_BACK = 3,
};

class CQVXLayerManager : public CKD_LayerManager {
public:
    // An object taken out of the page, with the index it had.
    struct TQVXRemovedObject {
        int index = -1;
        std::unique_ptr<CKD_LayerObjBase> object;
    };

    // Colour management on, from the sRGB profile to the display's profile.
    CQVXLayerManager();
    ~CQVXLayerManager() override;

    // ----- Object list, copies and page data -----------------------------

    std::unique_ptr<CKD_LayerManager> CreateNew() const override;
    // This page becomes an independent copy of src (a CQVXLayerManager; other
    // managers copy the base part only): objects cloned and added bottom first
    // (so the stacking rule applies again), the page data, guide lines, and the
    // groups rebuilt on the copy's objects.
    void CopyFromWith(const CKD_LayerManager& src, const CloneFunction& cloneObject) override;
    void CopyFrom(const CKD_LayerManager& src, int flag) override;

    // The index the object received, or -1 (object deleted) at 255 objects, or
    // at 100 pictures for a picture.
    int AddObject(std::unique_ptr<CKD_LayerObjBase> object) override;
    // Image boxes first get their picture copied into the work folder unless
    // the book keeps images where they are (save style 3). -1 (object deleted)
    // at 255 objects.
    int InsertObject(int index, std::unique_ptr<CKD_LayerObjBase> object) override;
    // Back to an unbound page: objects, groups and guide lines deleted.
    void RemoveAll() override;

    // With `all` false, image boxes and texts flagged as description are left out.
    virtual int GetObjectCountEx(bool all) const;
    virtual int GetPictureCountEx(bool all) const;

    // New page size in the current unit with every object scaled by the ratio
    // of the widths; with convertStrokes the stroke widths and fill areas are
    // derived again at dpi (-1: the white base's dpi). Nothing happens when the
    // width does not change.
    virtual void ResizePage(double width, double height, bool convertStrokes, int dpi);

    // Puts the object in place of the one at the index, which is deleted; the
    // group that held the old object holds the new one.
    void ReplaceObjectAt(int index, std::unique_ptr<CKD_LayerObjBase> object);
    // Appends (index, object) for every selected index that holds an object, in
    // ascending order; returns the selection restricted to those indices.
    CKD_LayerSelection GetSelectedObjects(const CKD_LayerSelection& selection, std::vector<TQVXLayerObjWithIndex>& list) const;
    // Takes the selected objects out (handed to the caller), ascending index order.
    void RemoveSelectedObjects(const CKD_LayerSelection& selection, std::vector<TQVXRemovedObject>& list);
    // Moves the selection in the stack (EQVXZOrder). Groups move whole, texts
    // stay above other objects, moved objects keep their relative order; the
    // selection and the current index follow. An unknown kind changes nothing.
    void ChangeZOrder(int* currentIndex, CKD_LayerSelection* selection, int kind);

    // Groups (top level, owned).
    int GetGroupCount() const { return int(groups.size()); }
    CQVXGroupObject* GetGroupAt(int index) const;
    // Appends the group; returns its index (-1 for null).
    int AddGroup(std::unique_ptr<CQVXGroupObject> group);
    // The group of at least two (flattened) members that holds the object; -1
    // for none or a null object.
    int FindGroupOfObject(const CKD_LayerObjBase* object) const;
    // Hands the group to the caller; null for an index outside the array.
    std::unique_ptr<CQVXGroupObject> RemoveGroupAt(int index);

    // Binds the white base (not owned): unit 0 and white fill areas.
    void SetPageSpec(const CPageWhiteBase* whiteBase);
    const CPageWhiteBase* GetPageSpec() const { return whiteBase; }
    // Always true, also without fill areas.
    bool SetAllFillAreaColors(COLORREF colour);
    void ResetFillAreaColors();
    // The page's set becomes a copy of the given one (null: nothing).
    void SetGuideLines(const TQVXGuideLineSet* guides);
    const TQVXGuideLineSet* GetGuideLines() const { return guideLines.get(); }

    // An image box covering the whole page with the image; its index or -1.
    int AddFullPageImageBox(const QString& imagePath);
    // Moves and scales every object from one page rectangle into another,
    // centred in the direction that has room.
    void FitObjectsToRect(const CKD_RectW& from, const CKD_RectW& to, int dpi);
    // Every colour of the page from one ICC profile to another; nothing when
    // the two paths name one file (compared without case).
    void ConvertColors(const QString& fromProfile, const QString& toProfile);
    static void ConvertGradientColors(CKD_GradientFill* gradient, const QString& fromProfile,
                                      const QString& toProfile);

    // ----- Length units ----------------------------------------------------

    int GetUnit() const { return unit; }
    // Switches the whole page to a unit at a dpi (-1: the white base's): page
    // size, fill areas and stroke widths follow.
    void SetUnit(int newUnit, int dpi);
    // The page's resolution: the white base's dpi, 0 when unbound.
    int GetPageDpi() const;

    // ----- Drawing (CQVXLayerManager_Draw.cpp) ------------------------------
    // Device pixels are page coordinates x zoom + origin; a clip of no size
    // (IsRectDEmpty) draws every object without culling.

    // The board or the fill areas, then the objects bottom to top, as the
    // drawing's context asks. Always true.
    bool DrawPage(QPainter& painter, CKD_PointW origin, CKD_RectW clip, const TQVXPageDrawContext& drawing);
    // DrawPage with that mode and editor and nothing left out. `editor` comes
    // from the page editor drawing its own working copy.
    bool DrawPage(QPainter& painter, CKD_PointW origin, CKD_RectW clip, EQVXPageDrawMode mode,
                  TQVXPageDrawOptions* editor = nullptr);
    // DrawPage as a page.
    bool Draw(QPainter& painter, CKD_PointW origin, CKD_RectW clip) override;
    // The page resized by the factor and drawn at zoom 1; size, zoom, stroke
    // widths and fill areas restored. False, nothing drawn, for a factor that
    // is not a positive number.
    bool DrawScaled(QPainter& painter, double factor, CKD_PointW origin, CKD_RectW clip);
    // The image box's trimming controls or placeholder mark at the page's
    // zoom; true without drawing for any other object and for illustrations.
    bool DrawTrimControlsOf(QPainter& painter, int index, CKD_PointW point, CKD_PointW origin);
    bool DrawPlaceholderOf(QPainter& painter, int index, CKD_PointW point, CKD_PointW origin, bool shiftKeyDown);
    // The 30 x 30 lock icon centred on the object. False for null and while
    // Shift is held (the caller reads the keyboard); true without drawing for a
    // group.
    bool DrawLockMark(QPainter& painter, const CKD_LayerObjBase* object, CKD_PointW origin, bool shiftKeyDown);
    using CKD_LayerManager::SetZoom;
    // Mode 0: percentages; other modes: a target size in pixels (switches the
    // page to unit 3); mode -1 nothing.
    void SetZoom(double width, double height, int mode);

    // ----- Export to image files (CQVXLayerManager_Export.cpp) ------------
    // All but the page pictures switch the page to whole pixels and leave it
    // so: they run on a copy made for the job, which the caller deletes. Files
    // carry the book's colour-space profile (sRGB when it is missing).

    // The whole page at the white base's dpi (callers pass unit 3): a ".png"
    // path is written as PNG with pure white transparent, any other as JPEG.
    // `drawing` says what is left out (its mode and editor are not used).
    bool SaveAsImageFile(const QString& path, int unit, const TQVXPageDrawContext& drawing);
    bool SaveAsImageFile(const QString& path, int unit);
    // The JPEG file SaveAsImageFile writes for a ".jpg" path, as its bytes.
    bool EncodeAsJpeg(int unit, const TQVXPageDrawContext& drawing, QByteArray* jpeg);
    // EncodeAsJpeg in steps, for an output that loads a render copy's photos
    // on several threads: PrepareOutputPictures switches the page to the unit
    // as EncodeAsJpeg does and answers how many image-box pictures drawing it
    // loads; LoadOutputPicture loads one of them (any thread, each index at
    // most once, none during the encode); EncodeLoadedAsJpeg then draws and
    // encodes the page as EncodeAsJpeg, each box with its picture loaded
    // ahead (a box whose picture was not loaded loads it as it is drawn).
    int PrepareOutputPictures(int unit, const TQVXPageDrawContext& drawing);
    // What drawing the prepared page holds at most: its page-sized block and
    // the pictures it loads, in bytes; its block alone.
    long long OutputBytes() const;
    long long OutputBlockBytes() const;
    // The device pixels the prepared page is drawn into: its block.
    QRectF OutputArea() const;
    void LoadOutputPicture(int index);
    // `drawn`, when given, is called once the page is drawn and its pictures
    // are freed, before the encode.
    bool EncodeLoadedAsJpeg(const TQVXPageDrawContext& drawing, QByteArray* jpeg, const std::function<void()>& drawn);
    // The part of the page inside rect (whole pixels at the white base's dpi)
    // fitted into maxWidth x maxHeight pixels, at a zoom of 0.01 to 10.
    bool SaveImageFileFitted(const QString& path, double maxWidth, double maxHeight, const CKD_RectW& rect);
    // The object alone, unrotated, as a transparent PNG at the dpi (-1: the
    // white base's) with margins of a fifth of its width and a quarter of its
    // height; one retry at half the dpi when the bitmap cannot be made.
    bool RenderObjectToImageFile(const QString& path, int dpi, CKD_LayerObjBase* object);
    // The area (the whole page when empty or null) in whole pixels at the dpi
    // on white, as a new 32-bit DIB with the dpi in its resolution fields; null
    // when it cannot be made.
    std::unique_ptr<CKD_DibBuffer> RenderToDibAtDpi(bool releaseImages, const RECT* area, int dpi);
    // The page picture of the page panes, fitted into maxWidth x maxHeight
    // (960 x 960 when either is below 1) in proportion to the book's largest
    // page. The page is not changed.
    std::unique_ptr<CQVXThumbPictInfo> CreatePagePicture(int maxWidth, int maxHeight);
    std::unique_ptr<CQVXThumbPictInfo> CreateEmptyPagePicture();
    // Writes the image of every unlocked image box that holds an image (no
    // illustrations or description boxes) to the cache folder's
    // "TemplateImage/Templ<page>_<object index>.png", links the box to it, and
    // draws the page onto the painter. False without a book or folder, and
    // when a box's image was not written (that box keeps its own image; the
    // others are still written).
    bool WriteTemplateImages(int pageIndex, QPainter& painter);

    // ----- Text data for the render service -------------------------------

    // Brings the page to the set's pixel size (0 x 0: whole pixels at 800 dpi)
    // and has every text on the page that is not a description rendered by the
    // service to "<title of basePath>_Text<object index>.textdata" beside
    // basePath. 1 when every such text was rendered and its file written; 0
    // when one was not (its entry then has an empty rectangle) or set is null.
    int WriteTextData(const QString& basePath, TQVXTextMaskSet* set);

    // ----- Selection transforms (CQVXLayerManager_Transforms.cpp) ---------

    // A selected group is turned once, members included, by `turnGroup` (the
    // editor's, which turns its tracker too); without one groups stay.
    void RotateSelection(const CKD_LayerSelection& selection, double degrees,
                         const std::function<void(int groupIndex, double degrees)>& turnGroup = {});
    // Without a drop no photo changes boxes and a fixed frame keeps its photo.
    // A photo that may not leave its frame because the page is full leaves
    // the number of the message that tells so in `refusedMessage` (else 0);
    // asking the user is the caller's.
    bool MoveSelection(const CKD_LayerSelection& selection, CKD_PointW offset, std::optional<TQVXSelectionDrop> drop,
                       int* changeCount, int* refusedMessage = nullptr);
    // A text keeping its aspect takes the height's factor for both sides when
    // `verticalDominates` (the editor's drag), else the width's.
    bool ResizeSelectionByHandle(const CKD_LayerSelection& selection, double scaleY, double scaleX, bool keepBottom,
                                 bool keepRight, int handle, double lineHeight, double lineWidth,
                                 bool verticalDominates = true);
    bool ResizeSelection(const CKD_LayerSelection& selection, double scaleY, double scaleX, const CKD_RectW& oldGroupRect,
                         const CKD_RectW& newGroupRect, bool verticalDominates = true);

    // ----- Page data (read and written by the model's users) --------------

    TQVXPageRendering rendering;
    TQVXPageBoardState board;
    TQVXPageFillAreas fillAreas;
    TQVXPageInternalSize internalSize;
    TQVXPageLayoutMarks layout;
    TQVXPageStatus status;

private:
    using ObjectMap = std::unordered_map<const CKD_LayerObjBase*, CKD_LayerObjBase*>;

    // Copies src's page data (not the objects) and rebuilds its groups on this
    // page's objects through `copies` (source object -> its copy).
    void CopyPageData(const CQVXLayerManager& src, const ObjectMap& copies);
    // Fills newGroup with the copies of srcGroup's members; nested groups are
    // cloned and filled the same way; a member without a copy is left out.
    static void RemapGroupMembers(const ObjectMap& copies, CQVXGroupObject* newGroup,
                                  const CQVXGroupObject* srcGroup);
    // Stroke widths from the stored reference widths, in `toUnit` at the dpi.
    void DeriveStrokeWidths(int toUnit, int dpi);
    // The white base's fill areas in `toUnit` at the dpi, times factor.
    void DeriveFillAreaRects(int toUnit, int dpi, double factor);
    // The save style that decides whether an inserted picture is copied.
    static int InsertSaveStyle();

    // Page drawing steps (CQVXLayerManager_Draw.cpp).
    void DrawBackground(QPainter& painter, CKD_PointW origin);
    // The fill areas in their solid colours (no board).
    void DrawFillAreas(QPainter& painter, CKD_PointW origin);
    // What the page's objects that drawing will show need made first (a
    // text's image, a box's shadow composite) is begun on the shared pool,
    // unless pixel work keeps to this thread, while the objects below them
    // draw; drawing takes object i's item (itemOfObject[i], -1 for none)
    // before it draws the object, and then finds it made. Null when nothing
    // is begun.
    std::unique_ptr<CPixelWorkAhead> PrepareObjectImages(const QPainter& painter, CKD_PointW origin,
                                                         const CKD_RectW& clip, const TQVXPageDrawContext& drawing,
                                                         bool trimming, std::vector<int>* itemOfObject);
    // The box's picture loaded ahead of this drawing, handed over once; null
    // when none was.
    std::unique_ptr<CKD_DibBuffer> TakeLoadedPicture(const CQVX_LayerObject_Box* box);
    // The object and its shadow both miss the clip.
    bool IsObjectCulled(const CKD_LayerObjBase& object, CKD_PointW origin, const CKD_RectW& clip) const;
    // DrawImageOutsideBox is wanted for the editor's selected box (grouped
    // boxes only while the selection stays inside their group).
    bool ShowsImageOutsideBox(const TQVXPageDrawOptions& editor, const CKD_LayerObjBase& box) const;

    // The part width x height of the page from the origin, drawn on white at
    // the page's zoom and written by the path's extension: PNG with pure white
    // transparent, anything else JPEG; the white base's dpi is stored.
    bool WritePageImage(const QString& path, double width, double height, CKD_PointW origin,
                        const TQVXPageDrawContext& drawing);
    // The JPEG that WritePageImage writes for a path that is not ".png";
    // `onDrawn`, when given, is called between the drawing and the encode.
    bool EncodePageJpeg(double width, double height, CKD_PointW origin, const TQVXPageDrawContext& drawing,
                        QByteArray* jpeg, const std::function<void()>& onDrawn);

    // What depends on the kind of object (CQVXLayerManager_ObjectKinds.cpp).
    // An image box or text flagged as description.
    static bool IsDescriptionObject(const CKD_LayerObjBase& object);
    // An image box's picture copied into the work folder unless the book keeps
    // images where they are.
    static void CopyPictureToWorkFolder(CKD_LayerObjBase& object);
    static void ConvertObjectColors(CKD_LayerObjBase& object, const QString& fromProfile, const QString& toProfile);
    // What ResizePage changes beyond the rectangle.
    void ResizeObjectDetails(CKD_LayerObjBase& object, double factor, bool convertStrokes, int dpi);
    // What FitObjectsToRect changes beyond the rectangle; `place` maps a point
    // of the old page into the new one.
    void FitObjectDetails(CKD_LayerObjBase& object, double scale, const std::function<CKD_PointW(CKD_PointW)>& place,
                          int dpi);

    // The pictures loaded ahead of an encode (PrepareOutputPictures), each
    // taken by DrawPage as it draws its box.
    struct SLoadedPicture {
        CQVX_LayerObject_Box* box = nullptr;
        std::unique_ptr<CKD_DibBuffer> picture;
    };
    std::vector<SLoadedPicture> loadedPictures;

    // EQVXLengthUnit of the coordinates; -1 while unbound.
    int unit = -1;
    // Not owned.
    const CPageWhiteBase* whiteBase = nullptr;
    std::vector<std::unique_ptr<CQVXGroupObject>> groups;
    std::unique_ptr<TQVXGuideLineSet> guideLines;
};
