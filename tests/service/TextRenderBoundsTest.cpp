/*
 * Probes the limits of the text render service from both sides: requests that must be refused with
 * an empty rectangle and no mask file, and demanding ones that must still leave a mask. The tests
 * start from the same small request and hand it, encoded, to RenderTextRequest together with the
 * work folder. They share one mask path, so the test that renders removes its file after each
 * case; a leftover would fail the checks that no file exists.
 */
#include "service/TextRenderJob.h"

#include "platform/Geometry.h"
#include "platform/TextMetrics.h"
#include "shared/TQVXTextRenderRequest.h"
#include "shared/WorkFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

// A plain request on the real fonts, small enough to render in a moment.
TQVXTextRenderRequest SmallRequest(const QString& path, int width, int height)
{
    TQVXTextRenderRequest r;
    r.renderWidth = width;
    r.renderHeight = height;
    // The object fills the page exactly. A case that changes only renderWidth and renderHeight
    // keeps the old object: the 16700 x 8300 spread still carries one of 800 x 400.
    r.left = 0;
    r.top = 0;
    r.right = width;
    r.bottom = height;
    SetFaceName(r.font, QStringLiteral("DejaVu Sans"));
    r.font.lfWeight = FW_NORMAL;
    r.text = QStringLiteral("ABC");
    r.outputPath = path;
    return r;
}

QString MaskPath()
{
    const QString work = GetWorkFolderPath();
    // EXPECT rather than ASSERT: a fatal assertion returns without a value, which does not compile
    // in a function returning a QString.
    EXPECT_TRUE(QDir().mkpath(work));
    return work + QStringLiteral("/Bounds_Text0000.textdata");
}

} // namespace

// Each of these once made the service allocate gigabytes, work for minutes or
// overflow its arithmetic; all are refused with the empty rectangle now.
TEST(TextRenderBounds, RequestsBeyondAnyPageAreRefusedAtOnce)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        std::function<void(TQVXTextRenderRequest&)> change;
    };
    // A spacing of 1 << 30 added twice gives 2147483648, one more than a 32-bit int holds. The
    // 60000 x 80 page has only 4.8 million pixels, far fewer than the 138.6 million of the spread
    // accepted below, so its side alone must get it refused.
    const Case cases[] = {
        {"vertical text with a huge spacing", [](auto& r) { r.vertical = 1, r.kerning = 1 << 30; }},
        {"wider page, vertical, huge spacing",
         [](auto& r) { r.renderWidth = r.right = 512, r.renderHeight = r.bottom = 128, r.vertical = 1, r.kerning = 1 << 30; }},
        {"horizontal text with a huge spacing", [](auto& r) { r.kerning = 1 << 30; }},
        {"a huge negative spacing", [](auto& r) { r.kerning = -(1 << 30); }},
        {"a page side beyond any product", [](auto& r) { r.renderWidth = 60000; }},
        {"a page area beyond any product", [](auto& r) { r.renderWidth = r.renderHeight = 30000; }},
        {"a text longer than any page holds", [](auto& r) { r.text = QString(kMaxRequestTextLength + 1, u'A'); }},
        {"an object edge far off the page", [](auto& r) { r.right = 1e12; }},
        {"an object edge that is not a number", [nan](auto& r) { r.bottom = nan; }},
        {"an angle that is not a number", [nan](auto& r) { r.rotation = nan; }},
    };
    const QString path = MaskPath();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TQVXTextRenderRequest request = SmallRequest(path, 200, 80);
        c.change(request);
        EXPECT_FALSE(IsRenderableRequest(request));
        const RECT crop = RenderTextRequest(EncodeTextRenderRequest(request), GetWorkFolderPath());
        EXPECT_TRUE(IsRectEmpty(crop));
        EXPECT_FALSE(QFile::exists(path));
    }
}

// The bounds leave room for what a book asks: a spread of the largest
// product at 800 dpi, spacings well beyond the editor's range, equal spacing
// that stretches a short line.
TEST(TextRenderBounds, RequestsOfRealBooksStillRender)
{
    struct Case {
        const char* what;
        std::function<void(TQVXTextRenderRequest&)> change;
    };
    const Case cases[] = {
        {"plain", [](auto&) {}},
        {"wide spacing", [](auto& r) { r.kerning = 200; }},
        {"tight vertical spacing", [](auto& r) { r.vertical = 1, r.kerning = -20; }},
        {"equal spacing stretches the short line", [](auto& r) { r.equalSpacing = 1, r.text = QStringLiteral("ABCDEFGH\nAB"); }},
        {"on a large spread", [](auto& r) { r.renderWidth = 16700, r.renderHeight = 8300; }},
    };
    const QString path = MaskPath();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TQVXTextRenderRequest request = SmallRequest(path, 800, 400);
        c.change(request);
        EXPECT_TRUE(IsRenderableRequest(request));
        const RECT crop = RenderTextRequest(EncodeTextRenderRequest(request), GetWorkFolderPath());
        EXPECT_FALSE(IsRectEmpty(crop));
        // The file must match the returned crop in size, not the page.
        EXPECT_EQ(QFile(path).size(), GetMaskFileSize(crop));
        QFile::remove(path);
    }
}

TEST(TextRenderBounds, AnAbandonedRenderEndsEmptyAndLeavesNoFile)
{
    const QString path = MaskPath();
    // Set before the call, so the result does not depend on timing. The same 800 x 400 request
    // renders in the plain case above, so the empty rectangle comes from this flag.
    const std::atomic<bool> abandon{true};
    const RECT crop =
        RenderTextRequest(EncodeTextRenderRequest(SmallRequest(path, 800, 400)), GetWorkFolderPath(), nullptr, &abandon);
    EXPECT_TRUE(IsRectEmpty(crop));
    EXPECT_FALSE(QFile::exists(path));
}
