#pragma once
// CQVX_LayerObject_Text: the text object of a page (type code 2). A frame (the
// object rectangle) holding a plain text in one font and colour, written in
// lines from top to bottom or, for Japanese, in columns from right to left,
// aligned to one edge or centred, with a letter spacing (kerning) and an
// optional equal spacing that stretches or squeezes every line to the text's
// width. Unless fitting is switched off the font size is found by the layout:
// the largest size at which the whole text fits the frame, written back as the
// text's size.
//
// Units: the frame is in page coordinates. The layout works in layout units,
// page coordinates times the text scale (one pixel at 800 dpi by default). A
// text of size s has the font height RoundToInt(s x 9) and the layout height
// ten times that; the size is the layout height / 90. The size is in points:
// the font is measured and drawn with an em of s / 72 inch in layout units
// (GetLayoutFont), so a text of 12 prints 12 points high. Kerning adds RoundToInt(kerning x em x 0.002) after every character.
//
// The page owns its texts. A text whose stored text scale is 1.0 reads the
// unit and the render-copy flag of its page, so it is laid out as an object
// of a page. Measuring goes through the object's ITextMetrics.

#include "model/TextLineTiles.h"

#include "shared/CKD_LayerObject_TextKerning.h"

#include <QImage>

#include <array>
#include <vector>

class CQVX_LayerObject_Text : public CKD_LayerObject_TextKerning {
public:
    CQVX_LayerObject_Text();
    ~CQVX_LayerObject_Text() override = default;

    std::unique_ptr<CKD_LayerObjBase> CreateNew() const override;
    // The kerned text's settings, then the values below except the
    // being-edited flag.
    void CopyFrom(const CKD_LayerObjBase* src, int flag) override;
    // The kerned text's defaults, then the defaults below; the per-line
    // kerning cache stays.
    void Reset() override;

    // The text image placed in the frame (no shadow, overlay or transparency).
    // TRUE without drawing while the text is being edited; FALSE for an empty
    // text.
    bool Draw(QPainter& painter, double zoom, CKD_PointW origin, CKD_RectW clip) override;
    // The text image placed by alignment, mirror and angle; FALSE when there
    // is nothing to draw.
    bool DrawContent(QPainter& painter, double zoom, CKD_PointW origin, CKD_RectW clip, bool forShadow) override;

    // The laid-out text (0, 0, width, height) in layout units from the cache,
    // laid out anew (with no minimum size) when it is stale. `layoutHeight`
    // gets the layout height. A font size of -1 is filled in from it.
    CKD_RectW GetTextLayoutRect(int* layoutHeight) override;
    // Layout units per page coordinate.
    double GetTextScale() const override;
    // The font that measures and draws the text at a layout height: the
    // text's face with the em of the size that height stands for (height /
    // 90 points), at least one pixel; underline and strike-out off.
    LOGFONTW GetLayoutFont(int layoutHeight) const;
    // Writes text as columns into the area, the first line rightmost; the
    // marks of the vertical sets are turned or moved.
    bool DrawVerticalLines(QPainter& painter, double zoom, const RECT& area, const LOGFONTW& font, COLORREF colour,
                           const QString& text) override;
    // One vertical column; turned and moved marks count their height as width.
    SIZE MeasureTextLine(const LOGFONTW& font, const QString& column, int extra, UINT* charHeight) const override;

    // Lays the text out now, fitting it to the frame when fitting is on (at
    // no smaller layout height than 540, or 0 with `noMinimum`). Empty text:
    // an empty rectangle and nothing else changes.
    virtual CKD_RectW LayoutText(int* layoutHeight, bool noMinimum);
    // The coloured text image (ARGB, alpha from the text's coverage) at the
    // zoom, with room of 20 % of the text's width left and right and 25 % of
    // its height above and below; `margins` (may be null) gets {margin x,
    // margin y, text width, text height} in device pixels. Null for an empty
    // text. The fill is not used: the colour alone colours the text.
    virtual QImage RenderTextImage(double zoom, const CKD_GradientFill* fill, COLORREF colour, int margins[4]);
    // The colour the text image is drawn in (through the page's colour
    // management).
    COLORREF GetTextImageColour() const;
    // Whether drawing at the zoom in the colour would make a text image that
    // it then keeps: a page's texts can make theirs side by side beforehand
    // (RenderTextImage touches nothing but its own text).
    bool NeedsTextImage(double zoom, COLORREF colour);
    // Runs the equal-spacing kerning search on its own and fills the per-line
    // kerning cache; `margins` as for RenderTextImage.
    virtual bool CalcLineKerning(double zoom, int margins[4]);
    virtual bool CanFitToFrame() const { return true; }

    // Resizes the frame to the text at its current font height, keeping the
    // corner (or centre) named by the alignment in place on the page, also
    // when the text is turned. Fitting is on afterwards.
    void FitFrameToText();
    // The page area the rendered text covers with its margins (page
    // coordinates of a render copy laid out at 800 dpi, where the text scale
    // is 1).
    CKD_RectW GetRenderRect();
    // The mark of a description text, at its frame's top-left corner.
    void DrawTemplateFixedMark(QPainter& painter, double zoom, CKD_PointW origin);

    // Line flags of RenderLineImages.
    enum ELineFlags : int { LINE_FIRST = 1, LINE_LAST = 2 };
    // Measures one line at the layout and, with `render`, writes it into
    // 1-bit tiles at `renderScale` (text 1). `size` gets the line image's
    // size in pixels; `glyph` the text's rectangle in the line's cell in
    // layout units ({0, 0, width, height} without rendering). The outer edges
    // (LINE_FIRST, LINE_LAST) carry margins, the edges between lines none.
    // 0 for an empty line or one that measures empty.
    int RenderLineImages(const QString& line, std::vector<SLineTile>* tiles, SIZE* size, double renderScale,
                         RECT* glyph, int flags, bool render);

    // Page-data size (layout height / 90); -1 until the next layout fills it in.
    double fontSize = -1.0;
    // The kerning as a length in 0.001 mm at the page's dpi, for the render service.
    double kerningLength = 0.0;
    // Set by the editor while its text-entry dialog is open: nothing is drawn.
    int editing = 0;
    int locked = 0;
    // Explanatory text placed by a page template.
    int description = 0;
    // The user's text that took the place of such an explanatory text: the
    // page template's text is not placed again where this one is.
    int replacedDescription = 0;
    // Placed by the automatic layout, which removes such texts before it lays a page out again.
    int autoLayout = 0;
    // Every line is spread to the text's width (columns to its height).
    int equalSpacing = 0;
    // The equal-spacing kerning of each line, in line order; valid only with
    // one entry per line.
    std::vector<int> lineKernings;
    // The font of the page data was not installed: the default GUI font stands in.
    int fontSubstituted = 0;
    // The page data's size was below 6.
    int sizeBelowMinimum = 0;

    // The user's own text from now on, wherever it came from: what the user
    // typed into a page template's explanatory text or an automatic layout's
    // text is kept, drawn in every output and laid out again by no one.
    void TakeAsUsersText();

private:
    void SetOwnDefaults();
    // The owner page's render-copy flag (false without a page).
    bool IsOnRenderCopy() const;
    // The laid-out text's size and placement scales of RenderTextImage.
    struct SImageGeometry {
        int width = 0;
        int height = 0;
        int marginX = 0;
        int marginY = 0;
        double renderScale = 1.0;
        double drawScale = 1.0;
        bool operator==(const SImageGeometry&) const = default;
    };
    SImageGeometry GetImageGeometry(double zoom);
    // Everything a text image is made from. The editor draws a page again and
    // again at one zoom while the user works on it; the last image is drawn
    // again as long as none of this changes.
    struct SImageKey {
        double zoom = 0.0;
        COLORREF colour = 0;
        SImageGeometry geometry;
        int layoutHeight = 0;
        QString text;
        std::array<unsigned char, sizeof(LOGFONTW)> font{};
        int kerning = 0;
        int equalSpacing = 0;
        std::vector<int> lineKernings;
        int vertical = 0;
        int alignment = 0;
        int interpolationMode = 0;
        const ITextMetrics* metrics = nullptr;
        int fontGeneration = 0;
        bool operator==(const SImageKey&) const = default;
    };
    SImageKey MakeImageKey(double zoom, COLORREF colour, const SImageGeometry& geometry);
    SImageKey keptImageKey;
    QImage keptImage;
    // The kerning at which the line's image is as wide (columns: as high) as
    // the text image, searched from 0 in steps of 1 and never below -30.
    int SearchLineKerning(const QString& line, int flags, const SImageGeometry& geometry);
};
