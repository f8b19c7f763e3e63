// A text's size is in points: its line measures and draws as an outside
// renderer (pango-view) writes the same line in the same face, size and
// resolution.

#include "model/CQVX_LayerObject_Text.h"
#include "model/CQVXLayerManager.h"
#include "model/CPageWhiteBase.h"
#include "model/LengthUnits.h"

#include "shared/NumericUtils.h"

#include "support/ReferenceText.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

struct SizeCase {
    const char* face;
    int points;
    const char* line;
};

// Faces of the text layer's own mapping and an installed face of the font
// list, at sizes from small print to a title.
const SizeCase kCases[] = {
    {"DejaVu Sans", 12, "Holiday at the sea"},
    {"DejaVu Serif", 8, "a small caption line"},
    {"P052", 24, "Book"},
    {"P052", 36, "Summer 2026"},
};

// Within this share of the reference (or two pixels on a small line): whole-pixel
// advances and 1-bit glyphs part the two renderers by about one percent.
constexpr double kTolerance = 0.03;

double Allowed(int expected) { return std::max(expected * kTolerance, 2.0); }

// A millimetre page as the editor holds it (thousandths of a millimetre).
struct PageWithText {
    explicit PageWithText(const SizeCase& c)
    {
        base.dpi = 300;
        page.SetPageSpec(&base);
        page.SetUnit(QVXUNIT_MILLIMETER, 800);
        auto owned = std::make_unique<CQVX_LayerObject_Text>();
        text = owned.get();
        text->text = QString::fromLatin1(c.line);
        text->font = GetDefaultGuiFont();
        SetFaceName(text->font, QString::fromLatin1(c.face));
        text->font.lfHeight = RoundToInt(c.points * 9.0);
        text->fontSize = c.points;
        text->autoFit = 0;
        text->rect = CKD_RectW(10000, 10000, 200000, 100000);
        page.AddObject(std::move(owned));
    }
    CPageWhiteBase base;
    CQVXLayerManager page;
    CQVX_LayerObject_Text* text = nullptr; // owned by the page
};

TEST(TextSizeReference, ALineIsAsWideAsTheReferenceRendererWritesIt)
{
    constexpr int kLayoutDpi = 800;
    for (const SizeCase& c : kCases) {
        const QImage reference = RenderReferenceText(QString::fromLatin1(c.face), c.points, kLayoutDpi,
                                                     QString::fromLatin1(c.line));
        ASSERT_FALSE(reference.isNull()) << "pango-view (pango1.0-tools) is needed";
        PageWithText f(c);
        const CKD_RectW laidOut = f.text->LayoutText(nullptr, false);
        // The line's advances; the line spacing is each renderer's own reading
        // of the face's tables, so heights are compared by their ink below.
        EXPECT_NEAR(laidOut.Width(), reference.width(), Allowed(reference.width())) << c.face << " " << c.points;
    }
}

TEST(TextSizeReference, ALineDrawsAsLargeAsTheReferenceAtTheOutputResolution)
{
    constexpr int kDpi = 300;
    for (const SizeCase& c : kCases) {
        const QImage reference =
            RenderReferenceText(QString::fromLatin1(c.face), c.points, kDpi, QString::fromLatin1(c.line));
        ASSERT_FALSE(reference.isNull()) << "pango-view (pango1.0-tools) is needed";
        const QRect expected = ReferenceInkBounds(reference);
        PageWithText f(c);
        f.text->FitFrameToText();
        // Page coordinates are thousandths of a millimetre.
        const double zoom = kDpi / 25.4 / 1000.0;
        QImage canvas(2400, 1200, QImage::Format_ARGB32);
        canvas.fill(Qt::white);
        {
            QPainter painter(&canvas);
            f.text->Draw(painter, zoom, CKD_PointW(0, 0), CKD_RectW());
        }
        const QRect ink = ReferenceInkBounds(canvas);
        ASSERT_FALSE(ink.isEmpty()) << c.face;
        EXPECT_NEAR(ink.width(), expected.width(), Allowed(expected.width())) << c.face << " " << c.points;
        EXPECT_NEAR(ink.height(), expected.height(), Allowed(expected.height())) << c.face << " " << c.points;
    }
}

} // namespace
