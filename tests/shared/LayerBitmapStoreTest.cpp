// Large off-screen bitmaps reuse freed pixel stores: a reused store must come
// back transparent, and a store must not be handed out while any image still
// shares it.

#include "shared/LayerPixelEffects.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

bool AllTransparent(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (row[x] != 0)
                return false;
    }
    return true;
}

} // namespace

TEST(LayerBitmapStore, ReusedStoresComeBackTransparentAndSharedOnesStayPut)
{
    // Large enough to go through the kept stores, and small ones that do not.
    for (const QSize size : {QSize(1400, 900), QSize(1300, 1000), QSize(40, 30)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        QImage kept;
        for (int round = 0; round < 4; ++round) {
            QImage bitmap = NewLayerBitmap(size.width(), size.height());
            ASSERT_EQ(bitmap.size(), size);
            EXPECT_EQ(bitmap.format(), QImage::Format_ARGB32);
            EXPECT_TRUE(AllTransparent(bitmap));
            bitmap.fill(0xFF112200u + QRgb(round));
            if (round == 1)
                kept = bitmap; // shares the store past the bitmap's end
        }
        // Later bitmaps were painted while `kept` lived: its pixels are its own.
        ASSERT_EQ(kept.size(), size);
        EXPECT_EQ(kept.pixel(0, 0), 0xFF112201u);
        EXPECT_EQ(kept.pixel(size.width() - 1, size.height() - 1), 0xFF112201u);
    }
    EXPECT_TRUE(NewLayerBitmap(0, 10).isNull());
}
