#pragma once
// CQVX_LayerObject_Box: the image box, the page object that shows a photo.
// The box rectangle (page length units) is a window onto the image: the image
// rectangle lies in the box's frame area at an offset and magnification, keeps
// the image's aspect, and is turned inside the box by the image rotation plus
// the quarter-turn top angle. Effects (colour tone, drop shadow, key line,
// overlay, transparency, a sloppy-border frame or a mask) live on the box.
//
// Ownership: the box owns its display picture (base class), its colour-space
// picture, its colour tone and its template box; its page owns the box.
// Copying never touches the disk; the picture operations read image files and
// reach the application through the model services.

#include "model/CQVXBox.h"

#include "shared/CKD_DibBuffer.h"
#include "shared/CKD_LayerObject_Pict.h"
#include "shared/CQVXFilterData.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <vector>

// What the frame fields of a box hold.
enum EQVXFrameKind : int {
    FRAMEKIND_NONE = -1,
    FRAMEKIND_SLOPPYBORDER = 1,
    FRAMEKIND_MASK = 2,
};

class CQVX_LayerObject_Box : public CKD_LayerObject_Pict {
public:
    // What the caution checks report.
    enum ECautionKind : int {
        CAUTION_ENLARGED = 0,  // beyond the upper resolution limit
        CAUTION_REDUCED = 1,   // below the lower limit
        CAUTION_UNCOVERED = 2, // part of the frame area shows no image
    };

    CQVX_LayerObject_Box();
    ~CQVX_LayerObject_Box() override;

    std::unique_ptr<CKD_LayerObjBase> CreateNew() const override;
    // Pictures are copied only with `withPicture`; the stashed frame stays this box's own.
    void CopyFrom(const CKD_LayerObjBase* src, int withPicture) override;
    void Reset() override;
    // Frees the colour-space picture, colour tone and template box, then the
    // display picture and image path.
    void Clear() override;
    // Back to an empty placeholder: pictures, image path and original path go;
    // rectangle, effects and template box stay.
    void ReleaseImage() override;
    bool IsPicture() const override { return true; }
    // The drop shadow as rectangles and ellipses cast it.
    CKD_RectW GetShadowRect(CKD_RectW rect, double zoom) const override;
    double GetShadowDiffusion() const override;

    // Geometry, in page length units.
    // The box, or for a sloppy border its inner area.
    CKD_RectW GetFrameArea() const;
    // Where the whole image is drawn (before its turn); without the offset it
    // starts at the frame area's top-left.
    CKD_RectW GetImageRect(bool withOffset) const;
    // The corners of the image rectangle as drawn, turned about its centre:
    // top-left, top-right, bottom-left, bottom-right.
    std::vector<CKD_PointW> GetRotatedImageCorners() const;
    // Places the image at the target's top-left with the target's width.
    void SetImageRect(const CKD_RectW& target);
    // Scales the image so that, turned, it just covers the frame area, and centres it.
    void FillBoxWithImage();
    // Scales the image (from magnification 1) so that it fits the frame area.
    void FitImageInBox();
    // Centres the image in the frame area; returns the new offset.
    CKD_PointW CenterImageInBox();
    // Adds the angle to the top angle; a quarter turn enlarges an image that
    // would no longer cover the box.
    void RotateImage(double degrees);
    // Moves `rect` (an image rectangle) to the frame area's top-left and limits
    // the offset so that an image of its size keeps covering the frame area.
    void ClampImageOffset(CKD_RectW& rect);

    // Effects and copies.
    void CopyImageFrom(const CQVX_LayerObject_Box* src);
    void CopyEffectsFrom(const CQVX_LayerObject_Box* src);
    // Every effect off; the settings stay for when they are switched on again.
    void RemoveEffects();

    // Caution checks: false for a box without image.
    bool CheckResolution(int* cautionKind) const;
    bool CheckUncoveredArea(int* cautionKind) const;

    // Pictures with colour management.
    // Builds the colour-space and display pictures from a picture of the image
    // file; nothing for a null source.
    void SetPicture(const CKD_DibBuffer* source);
    // The full-size picture for rendering; in the display's colour space
    // unless `output`. Null when the file cannot be loaded.
    std::unique_ptr<CKD_DibBuffer> LoadRenderImage(bool output) const;
    // A preview-size picture in the book's colour space with the colour tone.
    std::unique_ptr<CKD_DibBuffer> LoadFilteredImage() const;
    // Writes the image as a page template's PNG of at most maxWidth x
    // maxHeight with the caption drawn upright over the box centre. True
    // without writing when the image file is missing; false when it fails.
    // A negative font size picks the smallest size whose caption spans
    // widthPercent of the box width.
    bool WriteTemplateImage(const QString& path, int maxWidth, int maxHeight, const QString& caption,
                            const QString& fontFace, double fontSize, double widthPercent, COLORREF fill,
                            COLORREF outline, int outlineWidth) const;

    // The image in the book's colour space before the colour tone; may be null.
    std::unique_ptr<CKD_DibBuffer> colorSpacePicture;
    // Null means no colour tone; applied only while it is enabled.
    std::unique_ptr<CQVXFilterData> colorTone;
    // The sloppy border's or mask's image file and material name.
    QString framePath;
    QString frameName;
    int frameKind = FRAMEKIND_NONE;
    // Tint of a sloppy border.
    COLORREF frameColor = 0;
    // The frame put aside while a drop shadow or key line replaces it.
    QString stashedFramePath;
    QString stashedFrameName;
    int stashedFrameKind = FRAMEKIND_NONE;
    COLORREF stashedFrameColor = 0;
    // Key line: width in page length units (0 = none), a value copied with it,
    // the width in thousandths of a pixel at the page resolution (from which
    // the first is derived when the key line is switched on), and its colour
    // with alpha.
    int keyLineWidth = 0;
    int keyLineExtra = 0;
    int keyLinePixelWidth = 6000;
    COLORREF keyLineColor = 0xFF000000;
    // The page-template slot the box was made from; may be null.
    std::unique_ptr<CQVXBox> templateBox;
    // The image rectangle's top-left relative to the frame area's.
    double imageOffsetX = 0.0;
    double imageOffsetY = 0.0;
    // Factors on the frame area's height and width; every operation keeps them equal.
    double magnificationY = 1.0;
    double magnificationX = 1.0;
    // The on-box magnification slider while it is dragged, -1 to 1; 0 at rest.
    double trimSliderValue = 0.0;
    // Free angle of the image inside the box, degrees.
    double imageRotation = 0.0;
    // 1 when the box holds an image; 0 for an empty placeholder.
    int hasImage = 0;
    // The image's pixel size in page length units; only width and height count.
    CKD_RectW naturalImageRect;
    // The user's original image file (`path` may be a copy of it).
    QString originalPath;
    // Quarter turns of the image inside the box, degrees, 0 to below 360.
    double imageTopAngle = 0.0;
    // Non-zero: locked.
    int lockValue = 0;
    // An explanation placed by a page template: locked while template editing
    // is off, no caution marks.
    int description = 0;
    int illustration = 0;
    // The image lies in the project's organizer picture folder.
    int organizerImage = 0;
    // Copied with the flags above; set by no operation.
    int spareInt = 0;
    // Last-write time of the image file when it was read; null when unknown.
    QDateTime imageFileTime;
    // The image file was generated for the project (template image, rasterized page).
    int templateImage = 0;
    int rasterization = 0;
};
