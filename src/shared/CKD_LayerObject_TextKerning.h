#pragma once
// CKD_LayerObject_TextKerning: the text object the program's text boxes and
// the text-render service build on. It lays text out in layout pixels (the
// object rectangle times the text scale) with a character spacing, as lines
// from top to bottom or as columns from right to left, chooses the size that
// fills the rectangle when asked, and keeps the result until the rectangle's
// size, the text or the font change. Characters the font cannot show are
// replaced before drawing.
//
// Drawing writes the lines at the layout scale into an off-screen image that is
// then stretched onto the target; a solid, unturned, unmirrored text is written
// directly, anything else through a coloured ARGB image that is placed, turned
// and mirrored. Sizes are tenths of a unit: 200 means 20.

#include "shared/CKD_LayerObject_Text.h"

#include <QColor>
#include <QImage>
#include <QStringList>

#include <cstdint>

class CKD_LayerObject_TextKerning : public CKD_LayerObject_Text {
public:
    CKD_LayerObject_TextKerning();

    std::unique_ptr<CKD_LayerObjBase> CreateNew() const override;
    // The text part, then the spacing and the layout cache; not the scale.
    void CopyFrom(const CKD_LayerObjBase* src, int flag) override;
    void Reset() override;
    bool Draw(QPainter& painter, double zoom, CKD_PointW origin, CKD_RectW clip) override;
    // The coloured text image placed in the device rectangle, turned and
    // mirrored; neither overlay nor transparency.
    bool DrawContent(QPainter& painter, double zoom, CKD_PointW origin, CKD_RectW clip, bool forShadow) override;

    // Writes the text at the zoom: directly when it is plain, else through
    // DrawContent.
    virtual bool DrawTextToDC(QPainter& painter, double zoom, CKD_PointW origin, CKD_RectW clip);
    // Lays the text out again: (0, 0, width, height) in layout pixels; `size`
    // gets the size used. All zero for an empty text, which changes nothing.
    virtual CKD_RectW CalcTextLayout(int* size);
    // The cached layout, computed again only when it is stale.
    virtual CKD_RectW GetTextLayoutRect(int* size);
    virtual void SetAutoFit(int value);
    // The rectangle's size, the text or the font (height, weight, style bytes,
    // character set, face) differ from the last layout. Moving the object, the
    // spacing, alignment, direction, fitting and scale are not looked at.
    virtual bool IsLayoutStale() const;
    virtual void SetTextScale(double scale) { textScale = scale; }
    // Layout pixels per page unit.
    virtual double GetTextScale() const { return textScale; }
    virtual void InvalidateLayout();
    virtual void StoreLayoutCache();
    // The laid-out text in a colour (or a fill) on a transparent ARGB image of
    // the layout's size; null for an empty text.
    virtual QImage RenderTextToBitmap(double zoom, const CKD_GradientFill* fill, COLORREF colour);
    // Writes the lines top to bottom inside textRect with the font (at least
    // 10 pixels high); underline and strike-out are drawn as bars. An empty
    // `text` writes the object's own.
    virtual bool DrawHorizontalLines(QPainter& painter, double zoom, const RECT& textRect, const LOGFONTW& font,
                                     COLORREF colour, const QString& text);
    // The same as columns, the first line rightmost.
    virtual bool DrawVerticalLines(QPainter& painter, double zoom, const RECT& textRect, const LOGFONTW& font,
                                   COLORREF colour, const QString& text);
    // A line as a vertical column in the font with the extra between characters.
    virtual SIZE MeasureTextLine(const LOGFONTW& font, const QString& line, int extra, UINT* charHeight) const;

    // The lines of a text as they are drawn in the font, each character the
    // font cannot show replaced by U+000C; returns their number.
    int SplitLines(const QString& text, QStringList& lines, const LOGFONTW& font) const;

    // What both line-drawing passes start from: the font they draw with (at
    // least 10 pixels high, underline and strike-out drawn separately), its
    // kerning extra, the opaque ink and the lines.
    struct LinePass {
        LOGFONTW font;
        int extra = 0;
        QColor ink;
        QStringList lines;
    };
    LinePass PrepareLinePass(const LOGFONTW& lineFont, COLORREF colour, const QString& source) const;

    // Thousandths of half the font height added after every character.
    int kerning = 0;
    CKD_RectW cacheRect;
    QString cacheText;
    int cachedKerning = 0;
    // The size in whole units chosen by the last fitting layout.
    int fittedSize = 20;
    std::int64_t auxValue = 0;
    LOGFONTW cacheFont{};
    CKD_RectW layoutRect;
    double textScale = 1.0;

protected:
    // Draws a text image with its top-left at (x, y), flipped and turned as
    // the mirror flags and the angle ask (MapMirrorAndAngle): a flip moves the
    // image to its mirror position in the device frame, a turn goes about the
    // frame's centre.
    void DrawTurnedTextImage(QPainter& painter, QImage image, double x, double y, const CKD_RectW& device) const;
    // The font the lines are written with at a size value: its height in
    // layout pixels, underline and strike-out off.
    LOGFONTW GetLayoutFont(int size, int minimumHeight) const;
};
