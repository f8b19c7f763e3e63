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

#include "shared/CKD_LayerObject_Pict.h"
#include "shared/CKD_RectW.h"
#include "shared/CQVXFilterData.h"

#include <QDateTime>
#include <QImage>
#include <QString>

#include <memory>
#include <vector>

class QPainter;
class QPainterPath;
struct CKD_DibBuffer;
struct TQVXFadedImage;
struct TQVXShadowComposite;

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
    // The displayed picture made again from the colour-space picture through
    // the colour tone (unfiltered while the tone is off) and the display
    // step; a failed display conversion shows the unconverted picture. False,
    // the picture unchanged, without a colour-space picture.
    bool RebuildDisplayPicture();
    // The picture for rendering at `zoom`: full size, or a JPEG decoded at a
    // smaller scale that still covers its image rectangle at that zoom; in
    // the display's colour space unless `output`. Null when the file cannot
    // be loaded. With `area`, the device pixels a page drawn from the origin
    // (0, 0) fills, an upright box of a colour JPEG drawn plainly (no turn,
    // mirror, shadow, transparency or frame) that shows only a part of its
    // photo there gets that part alone (CKD_DibBuffer::partOfWhole), with a
    // margin for the resample: it draws the same pixels as the whole. For
    // `output` a photo decoded in parts is decoded, part or whole, at the
    // least of the decoder's scales in eighths that covers the box, not
    // only at its halvings.
    std::unique_ptr<CKD_DibBuffer> LoadRenderImage(bool output, double zoom, const QRectF* area = nullptr) const;
    // The bytes of the picture LoadRenderImage(output, zoom, area) makes; 0
    // when the file's size cannot be read.
    long long RenderImageBytes(bool output, double zoom, const QRectF* area = nullptr) const;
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

    // Drawing (CQVX_LayerObject_Box_Draw.cpp, _Shadow.cpp), in device pixels:
    // a page point p is drawn at p x zoom + origin.
    // DrawBox for a single box, with no trimming under way.
    bool Draw(QPainter& painter, double zoom, CKD_PointW origin, CKD_RectW clip) override;
    // The box with its effects and drop shadow; the placeholder of an empty
    // template slot, the mark of a missing image file. False when the image
    // was not drawn. Resets the quality modes to anti-alias and high-quality
    // bicubic. While `trimming` (the editor drags a trimming control) a
    // picture larger than the previews is drawn from one of half that size.
    bool DrawBox(QPainter& painter, double zoom, CKD_PointW origin, CKD_RectW clip, bool trimming);
    // The key of the drop shadow's composite that DrawBox into `painter`
    // would make and keep, while the box keeps none that fits; empty when
    // there is nothing to make ahead.
    QByteArray ShadowCompositeToMake(const QPainter& painter, double zoom, CKD_PointW origin, bool trimming) const;
    // Makes and keeps that composite apart from any painter, on any thread,
    // for the part `shown` (PaintedArea of the painter) of the device.
    void MakeKeptShadowComposite(double zoom, CKD_PointW origin, CKD_RectW clip, const QRectF& shown,
                                 const QByteArray& key, bool trimming);
    // The image with overlay, key line, transparency, mask and sloppy border;
    // true without drawing when there is no image or no display picture.
    bool DrawContent(QPainter& painter, double zoom, CKD_PointW origin, CKD_RectW clip, bool forShadow) override;
    // Fills the drawn picture rectangle with the overlay (brush laid over the
    // box rectangle); true when the overlay is off. `centre` is the point the
    // painter is turned about by the image angle.
    bool DrawImageOverlay(QPainter& painter, const CKD_RectW& boxRect, const CKD_RectW& pictureRect,
                          CKD_PointW centre);
    bool ApplyImageTransparency(QImage& bitmap, const CKD_DibBuffer* mask, CKD_RectW area);
    // The rendered box turned into its drop-shadow image.
    bool BuildShadowImage(QImage& bitmap, double zoom) override;
    // The parts of the image outside the box at half opacity, for the box
    // being trimmed (CQVX_LayerObject_Box_Trim.cpp). True.
    bool DrawImageOutsideBox(QPainter& painter, double zoom, CKD_PointW origin, CKD_RectW clip, bool trimming);
    // The whole image, turned, faded by the fill's alpha; false for a null fill.
    // With bandRows the faded image of an unturned box is drawn that many
    // device rows at a time onto an untransformed painter, as the same pixels.
    bool DrawImageWithFill(QPainter& painter, const CKD_GradientFill* fill, double zoom, CKD_PointW origin,
                           CKD_RectW clip, bool trimming, int bandRows = 0);
    // Multiplies the bitmap's alpha by the fill's alpha drawn over the area
    // (the whole bitmap when empty); false when the fill is off.
    bool ApplyGradientAlpha(QImage& bitmap, const CKD_GradientFill& fill, CKD_RectW area);
    // The rectangle turned about its centre and, when turned, mirrored by the
    // flags, as a closed polygon.
    static QPainterPath CreateRotatedRectRegion(const CKD_RectW& rect, double degrees, int mirror);

    // On-box controls and marks (CQVX_LayerObject_Box_Controls.cpp), in device
    // pixels: the box maps to the screen by the zoom and the origin, the point
    // is the mouse position. Trimming controls: 0 move, 1 right turn, 2 left
    // turn, 3 magnification slider.
    // Only for a box with an image, at least 75 x 75 pixels on screen, with the
    // point inside it (edges included).
    bool CanShowTrimControls(double zoom, CKD_PointW point, CKD_PointW origin) const;
    // The control under the point, or -1.
    int HitTestTrimControls(double zoom, CKD_PointW point, CKD_PointW origin) const;
    // The controls, the one under the point highlighted (both turn handles
    // together). True.
    bool DrawTrimControls(QPainter& painter, double zoom, CKD_PointW point, CKD_PointW origin);
    // The mark of an empty box with its caption: over the whole box in a
    // template slot, else a square of 75 pixels at the page's own zoom.
    // Nothing, false, while Shift is held (the caller reads the keyboard).
    bool DrawPlaceholderMark(QPainter& painter, double zoom, CKD_PointW point, CKD_PointW origin,
                             bool shiftKeyDown);
    // The description mark at the top-left, turned with the box.
    void DrawTemplateFixedMark(QPainter& painter, double zoom, CKD_PointW origin);
    // Corner 0 the resolution caution at the top-left, else the uncovered-area
    // caution at the top-right; turned with the box.
    void DrawCautionMark(QPainter& painter, double zoom, int corner, CKD_PointW origin);

    // The image in the book's colour space before the colour tone; may be null.
    std::unique_ptr<CKD_DibBuffer> colorSpacePicture;
    // Null means no colour tone; applied only while it is enabled.
    std::unique_ptr<CQVXFilterData> colorTone;
    // What the last drawing of the image beyond the frame made; null until then.
    std::shared_ptr<TQVXFadedImage> fadedImage;
    // What the last drawing of the drop shadow with the picture on screen
    // made; null until then, and for boxes whose composite is not kept.
    std::shared_ptr<TQVXShadowComposite> shadowComposite;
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

private:
    // The size in pixels a render picture at `zoom` must cover.
    QSize RenderImageCover(double zoom) const;
    // The part of a whole render picture of `picture` pixels that shows in
    // `area` (LoadRenderImage) with its margin; empty when the whole is
    // decoded.
    QRect RenderImagePart(double zoom, const QRectF& area, const QSize& picture) const;
    // Image rotation plus top angle, 0 when both are (almost) 0.
    double GetImageAngle() const;
    bool IsOnRenderCopy() const;
    // The image's place on the device, before any turn.
    CKD_RectW DeviceImageRect(double zoom, CKD_PointW origin) const;
    // The longest side of a screen picture's bitmap: the previews' limit, half
    // of it while trimming.
    static double PreviewSideLimit(bool trimming);
    // The faded image's bitmap against the device: below 1 for a screen image
    // larger than the previews.
    double FadedImageScale(const CKD_RectW& image, bool trimming) const;
    // The device pixels the faded image can change.
    QRect FadedImageBounds(double zoom, CKD_PointW origin, bool trimming) const;
    // The key line's width on screen, at least one pixel; 0 without key line.
    double KeyLinePixels(double zoom) const;
    void DrawMissingImageMark(QPainter& painter, const CKD_RectW& box, double boxAngle) const;
    bool DrawMirrored(QPainter& painter, double zoom, CKD_PointW origin, const CKD_RectW& clipRect);
    bool DrawShadowComposite(QPainter& painter, double zoom, CKD_PointW origin, CKD_RectW clip, bool trimming);
    // DrawContent as the box draws itself, trimming or not.
    bool DrawContentAt(QPainter& painter, double zoom, CKD_PointW origin, CKD_RectW clip, bool forShadow,
                       bool trimming);
    // The shadow and picture composite made apart from any painter, of the
    // part of them that lies in `shown` (device pixels) only; null when no
    // bitmap could be made or nothing of the box is shown. `drawn` says
    // whether the box's content drew.
    std::shared_ptr<TQVXShadowComposite> MakeShadowComposite(double zoom, CKD_PointW origin, CKD_RectW clip,
                                                             const QRectF& shown, const QByteArray& key,
                                                             bool trimming, bool* drawn);
    // All the composite of the shadow and picture is made from besides the
    // picture's pixels; empty for a box whose composite is not kept (output,
    // knock-out of the shadow, frames).
    QByteArray ShadowCompositeKey(double zoom, CKD_PointW origin, const QRectF& shown, bool trimming) const;
    // Cuts the rendered box (bitmap coordinates) to the sloppy border's
    // opening and lays the tinted frame over it.
    void ApplySloppyBorderFrame(QImage& bitmap, const CKD_DibBuffer* frame, const CKD_RectW& area);
};
