// The save-as-box preview: which image boxes of the page become
// placeholders, and where.

#include "ui/CQVXBoxPreviewWnd.h"

#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"

#include "support/FakeModelServices.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Draws the preview into an off-screen image and compares single pixels with the colour expected
// at a page position. Box builds the image boxes for both tests. The first test adds them to the
// preview's own layer manager, the second leaves that empty and points the preview at a separate
// page. Both set the area, the placeholder and the zoom before DrawView, then take page rectangle
// and zoom back from the preview to turn page positions into pixels.
std::unique_ptr<CQVX_LayerObject_Box> Box(double left, double top, double right, double bottom, bool illustration)
{
    auto box = std::make_unique<CQVX_LayerObject_Box>();
    box->rect = CKD_RectW(left, top, right, bottom);
    box->illustration = illustration ? 1 : 0;
    return box;
}

TEST(BoxPreview, DrawsFreeBoxesWhoseCentreLiesInTheArea)
{
    CFakeModelServices model;
    CQVXBoxPreviewWnd preview;
    preview.resize(320, 320);
    preview.CreateLayerManager(1000, 1000, 1.0, 0xFFFFFF);
    ASSERT_NE(preview.GetLayerManager(), nullptr);
    preview.AddLayerObject(Box(100, 100, 300, 300, false));     // placed
    preview.AddLayerObject(Box(400, 100, 600, 300, true));      // an illustration
    preview.AddLayerObject(Box(650, 650, 950, 950, false));     // centre outside the area
    auto fixed = Box(100, 400, 300, 600, false);
    fixed->description = 1;                                     // fixed by the page template
    preview.AddLayerObject(std::move(fixed));
    // The box from 650 to 950 overlaps this area by 50 units, but its centre at 800, 800 is
    // outside, so a mere overlap test would fail here.
    preview.SetAreaRect(RECT{0, 0, 700, 700});
    QPixmap red(8, 8);
    red.fill(Qt::red);
    preview.SetPlaceholder(red);
    preview.SetZoom(-1.0, POINT{-1, -1});

    QImage image(preview.viewport()->size(), QImage::Format_ARGB32);
    image.fill(Qt::gray);
    {
        // The inner scope ends the painter before the image's pixels are read.
        QPainter painter(&image);
        preview.DrawView(&painter);
    }
    const RECT page = preview.GetPageRect();
    const double zoom = preview.GetLayerManager()->GetZoom();
    ASSERT_GT(zoom, 0.0);
    auto at = [&](double x, double y) {
        return image.pixelColor(int(page.left + x * zoom), int(page.top + y * zoom));
    };
    EXPECT_EQ(at(200, 200), QColor(Qt::red));
    EXPECT_EQ(at(500, 200), QColor(Qt::white));
    EXPECT_EQ(at(800, 800), QColor(Qt::white));
    EXPECT_EQ(at(200, 500), QColor(Qt::white));
    // The page sits on a black frame.
    EXPECT_EQ(image.pixelColor(int(page.left) - 1, int(page.top) - 1), QColor(Qt::black));
}

TEST(BoxPreview, SavedPageBoxesLieOverAWhitePageOfTheArea)
{
    CFakeModelServices model;
    // Declared before the preview and so destroyed after it, as the preview is given only its
    // address.
    CQVXLayerManager saved;
    saved.SetPageSize(1000, 500);
    saved.AddObject(Box(600, 100, 800, 300, false)); // in the area
    saved.AddObject(Box(100, 100, 300, 300, false)); // left of it
    CQVXBoxPreviewWnd preview;
    preview.resize(320, 320);
    preview.SetBoxPage(&saved);
    preview.CreateLayerManager(500, 500, 1.0, 0xFFFFFF);
    // As wide as the 500 units given to CreateLayerManager; page position 500 falls on the preview
    // page's left edge.
    preview.SetAreaRect(RECT{500, 0, 1000, 500});
    QPixmap red(8, 8);
    red.fill(Qt::red);
    preview.SetPlaceholder(red);
    preview.SetZoom(-1.0, POINT{-1, -1});
    ASSERT_EQ(preview.GetLayerManager()->GetObjectCount(), 0);

    QImage image(preview.viewport()->size(), QImage::Format_ARGB32);
    image.fill(Qt::gray);
    {
        QPainter painter(&image);
        preview.DrawView(&painter);
    }
    const RECT page = preview.GetPageRect();
    const double zoom = preview.GetLayerManager()->GetZoom();
    ASSERT_GT(zoom, 0.0);
    auto at = [&](double x, double y) {
        // The area starts at 500, so a box centre at 700 is drawn 200 units from the left edge.
        return image.pixelColor(int(page.left + (x - 500) * zoom), int(page.top + y * zoom));
    };
    EXPECT_EQ(at(700, 200), QColor(Qt::red));
    EXPECT_EQ(at(900, 400), QColor(Qt::white));
}

} // namespace
