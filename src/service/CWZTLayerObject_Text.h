#pragma once
// CWZTLayerObject_Text: the text-render service's text object. On top of the
// kerned text it fits the size by the service's own search (sizes in tenths
// of a point, 54 to 3600 point), measures and draws vertical columns with the
// turned and raised marks, fits each line's spacing under equal spacing, and
// draws lines as 1-bit strips onto a 1-bit page.
//
// It works at a fixed 96 pixels per inch: a size of s tenths of a point is a
// font whose cell is s x 96 / 720 pixels high. Lengths are page pixels (the
// text scale stays 1). Measuring goes through the object's ITextMetrics, so
// the layout is tested with a fake. One object serves one request; it is not
// shared between threads.

#include "shared/CKD_LayerObject_TextKerning.h"

#include <QImage>

#include <vector>

#include <atomic>

class QPainter;

// The widest spacing (thousandths of half the font height) the object works
// with, its own line fitting included: ten font heights after every character.
constexpr int kMaxTextSpacing = 5000;
// The largest line bitmap drawn, in pixels (64 MB at one bit per pixel).
constexpr qint64 kMaxLinePixels = qint64(1) << 29;

// One line's 1-bit bitmap cut into pieces no wider than 32000 pixels and no
// larger than about 96 megapixels; in every piece bit 0 is background and
// bit 1 ink.
struct SLineStrips {
    std::vector<QImage> strips;
    int stripsPerBand = 1;
    // The bands' heights, top to bottom.
    std::vector<int> bandHeights;
};

// Cuts a normalised line bitmap (Format_Mono) into strips and bands.
SLineStrips CutLineStrips(const QImage& line);

class CWZTLayerObject_Text : public CKD_LayerObject_TextKerning {
public:
    CWZTLayerObject_Text();

    void Reset() override;
    // Fits the size; (0, 0, block width, block height) and the size in tenths
    // of a point (at least 10).
    CKD_RectW CalcTextLayout(int* size) override;
    CKD_RectW GetTextLayoutRect(int* size) override;
    SIZE MeasureTextLine(const LOGFONTW& font, const QString& line, int extra, UINT* charHeight) const override;
    bool DrawVerticalLines(QPainter& painter, double zoom, const RECT& area, const LOGFONTW& font, COLORREF colour,
                           const QString& text) override;

    // Line flags of RenderTextStrips.
    enum { LINE_FIRST = 1, LINE_LAST = 2 };
    // One line into 1-bit strips with margins (20 % of the width left and
    // right, 25 % of the height on the outer edges); `lineSize` gets the
    // bitmap's size at `scale`, `inkBox` where the text lies in it (before
    // scaling), `background` the bitmap's background bit before it was
    // normalised. False for an empty line, one that measures empty and one
    // whose bitmap would pass kMaxLinePixels.
    // With no `strips` the line is only measured.
    bool RenderTextStrips(const QString& line, double zoom, SLineStrips* strips, SIZE* lineSize, bool normalise,
                          int* background, double scale, RECT* inkBox, int lineFlags);
    // Draws the whole text onto a 1-bit page (background bit 0, ink bit 1)
    // and gives the block's bounds, turned and widened by the margins. False
    // when the render was abandoned.
    bool RenderTextToGraphics(QPainter& page, double zoom, double offsetX, double offsetY, double bounds[4],
                              double scale);
    // Fits each line's spacing so that the line fills the block; `margins`
    // gets {margin x, margin y, block width, block height}.
    bool FitLineSpacing(double zoom, int margins[4]);

    // The cell height in pixels of a size in tenths of a point.
    static LONG PointSizeToPixels(int tenths);
    // Characters a column turns by a quarter and characters it raises; both
    // are measured by their height.
    static bool IsRotatedCharacter(char32_t c);
    static bool IsRaisedCharacter(char32_t c);

    // -1 = not yet computed; else tenths of a point x 0.01 x 10 / 9.
    double size = -1.0;
    double secondSize = 0.0;
    int equalSpacing = 0;
    std::vector<int> lineSpacings;
    QString rotatedCharacters;
    QString raisedCharacters;
    // Set by another thread to end a render early; polled between lines and
    // between spacing trials. Not owned; null when nobody abandons.
    const std::atomic<bool>* abandon = nullptr;

private:
    LOGFONTW GetPointFont(int tenths) const;
    // The size of the last layout in tenths of a point, as it was found (the
    // whole points kept in fittedSize would lose the fine steps).
    int layoutTenths = 10;
    SIZE MeasureBlock(int tenths) const;
    bool IsAbandoned() const { return abandon && abandon->load(); }
};
