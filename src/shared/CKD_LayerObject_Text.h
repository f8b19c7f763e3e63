#pragma once
// CKD_LayerObject_Text: a text in one font inside the object rectangle, painted
// as a glyph outline in a solid colour or a gradient, its size optionally
// chosen so that the text fills the rectangle. It is the base of the kerned
// text object, and holds the text fields with their copy and reset. The object
// rectangle stays its bounds when it is turned: the turn acts on the glyphs
// inside the rectangle's device area.
//
// Font heights are page units; the zoom turns them into device pixels. Text is
// measured and outlined through an ITextMetrics that the object does not own
// (the shared real one unless a caller sets another).

#include "shared/CKD_GradientFill.h"
#include "shared/CKD_LayerObjBase.h"

#include "platform/TextMetrics.h"
#include "platform/WinTypes.h"

#include <QString>

class CKD_LayerObject_Text : public CKD_LayerObjBase {
public:
    CKD_LayerObject_Text();

    std::unique_ptr<CKD_LayerObjBase> CreateNew() const override;
    // The base settings, then the font, text, colours, fill, alignment,
    // direction and fitting.
    void CopyFrom(const CKD_LayerObjBase* src, int flag) override;
    void Reset() override;
    // The outline text at the object's own size or fitted to the rectangle,
    // with its shadow and turn. False for an empty text or nothing to paint.
    bool Draw(QPainter& painter, double zoom, CKD_PointW origin, CKD_RectW clip) override;
    CKD_RectW GetBoundingRect() const override { return rect; }
    bool SetBoundingRect(const CKD_RectW& bounds) override;

    // The outline's bounds of the text at the font's height times the zoom,
    // placed at (0, 0); empty for an empty text. `height` gets lfHeight.
    virtual CKD_RectW MeasureTextBounds(double zoom, int* height) const;

    const ITextMetrics& GetTextMetrics() const { return *textMetrics; }
    // Not owned; it must outlive the object. Null restores the shared one.
    void SetTextMetrics(const ITextMetrics* metrics);

    LOGFONTW font;
    // Lines break at LF or CR LF.
    QString text;
    // When enabled, fills the glyphs instead of textColor.
    CKD_GradientFill textFill;
    // 0 left (top), 1 centre, 2 right (bottom).
    int alignment = 0;
    int vertical = 0;
    int autoFit = 1;
    COLORREF textColor = 0xFF000000;

protected:
    // The text as measured for fitting: a final line break gets a "." after
    // it, so that the empty last line counts.
    QString GetMeasuredText() const;
    // Bold only at weight 700, as the books' texts were drawn.
    LOGFONTW GetOutlineFont() const;

private:
    // The em size (device pixels) at which the text fills the device
    // rectangle, trying 2, 4, 6, ... units; 0 when not even 2 fits. `bounds`
    // gets the outline's bounds at that size.
    double FitEmSize(const CKD_RectW& device, double zoom, QRectF* bounds) const;

    const ITextMetrics* textMetrics;
};
