// A page picture drawn into a pane: fitted into the target keeping its
// proportions, with its white base's outline and a black frame.

#include "model/CPageWhiteBase.h"
#include "model/CQVXThumbPictInfo.h"

#include "definitions/CQVXXmlLineObj.h"
#include "foundation/ImageFileChecks.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/DibImage.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(PagePictureDrawTest, ThePictureIsFittedOutlinedAndFramed)
{
    CPageWhiteBase base;
    base.pageWidth = 200;
    base.pageHeight = 100;
    auto line = std::make_unique<CQVXXmlLineObj>();
    line->color = 0x0000FF;
    line->opacity = 100;
    line->start = POINT{100, 0};
    line->end = POINT{100, 100};
    base.outlineShapes.push_back(std::move(line));

    QImage red(40, 20, QImage::Format_ARGB32);
    red.fill(Qt::red);
    CQVXThumbPictInfo info;
    info.picture = QImageToDibBuffer(red, 32, 0);
    info.whiteBase = &base;

    QImage canvas(100, 100, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    info.Draw(painter, RECT{0, 0, 100, 100});
    painter.end();

    // 2:1 into a square: the band from y = 25 to 75.
    EXPECT_EQ(canvas.pixelColor(50, 10), QColor(Qt::white));
    EXPECT_EQ(canvas.pixelColor(20, 50), QColor(Qt::red));
    EXPECT_EQ(canvas.pixelColor(20, 25), QColor(Qt::black));
    // The outline's centre line, shifted by one pixel.
    EXPECT_GT(canvas.pixelColor(51, 50).blue(), 100);
    EXPECT_LT(canvas.pixelColor(51, 50).red(), 200);

    CQVXThumbPictInfo empty;
    QImage untouched(10, 10, QImage::Format_ARGB32);
    untouched.fill(Qt::white);
    QPainter other(&untouched);
    empty.Draw(other, RECT{0, 0, 10, 10});
    other.end();
    EXPECT_EQ(untouched.pixelColor(5, 5), QColor(Qt::white));
}

QImage DrawnPagePicture(const CQVXThumbPictInfo& info)
{
    QImage canvas(120, 120, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    info.Draw(painter, RECT{0, 0, 120, 120});
    return canvas;
}

TEST(PagePictureDrawTest, APictureKeptCompressedShowsAsItsFileWouldDecode)
{
    QImage source(300, 200, QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            source.setPixel(x, y, qRgb(x % 256, y, (x * y) % 256));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && source.save(&buffer, "JPG", 85));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("page.jpg"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(jpeg) == jpeg.size());
    out.close();
    // As the book's open fits it.
    const std::unique_ptr<CKD_DibBuffer> fromFile = LoadImageFileToDib(file, 2, 150, 100);
    ASSERT_NE(fromFile, nullptr);

    CQVXThumbPictInfo kept;
    kept.KeepCompressed(jpeg, 150, 100);
    EXPECT_EQ(kept.picture, nullptr);
    EXPECT_TRUE(kept.HasPicture());
    std::shared_ptr<const CKD_DibBuffer> shown = kept.Shown();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(DibToQImage(shown.get()), DibToQImage(fromFile.get()));
    EXPECT_EQ(kept.Shown().get(), shown.get()) << "shown again from the decoded ones";
    EXPECT_EQ(DibToQImage(kept.ShownCopy().get()), DibToQImage(fromFile.get()));

    CQVXThumbPictInfo decoded;
    decoded.picture = CloneDibBuffer(fromFile.get());
    EXPECT_EQ(DrawnPagePicture(kept), DrawnPagePicture(decoded));

    // A decoding is shared while someone holds it, and goes once nobody does.
    const std::weak_ptr<const CKD_DibBuffer> held = shown;
    shown.reset();
    EXPECT_TRUE(held.expired()) << "kept decoded though nobody shows it";
    std::shared_ptr<const CKD_DibBuffer> again = kept.Shown();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(DibToQImage(again.get()), DibToQImage(fromFile.get()));

    // Shown small, it is decoded at the decoder's smallest scale that covers
    // the size, unless a larger decoding is held; drawn, at the target's size.
    EXPECT_EQ(kept.Shown(60, 40).get(), again.get()) << "the larger one held is shown";
    const std::weak_ptr<const CKD_DibBuffer> large = again;
    again.reset();
    ASSERT_TRUE(large.expired());
    const std::shared_ptr<const CKD_DibBuffer> small = kept.Shown(60, 40);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(GetDibWidth(small.get()), 75);
    EXPECT_EQ(GetDibHeight(small.get()), 50);
    EXPECT_EQ(kept.Shown(70, 45).get(), small.get());
    EXPECT_NE(kept.Shown().get(), small.get()) << "a larger size is decoded anew";

    // Prepared side by side, the pictures show from what the caller holds,
    // as their file decodes; a decoded picture and bad bytes are passed over.
    std::vector<CQVXThumbPictInfo> prepared(6);
    std::vector<CQVXThumbPictInfo::SShownAt> pointers{{&decoded}, {nullptr}};
    for (CQVXThumbPictInfo& page : prepared) {
        page.KeepCompressed(jpeg, 150, 100);
        pointers.push_back({&page});
    }
    CQVXThumbPictInfo unreadable;
    unreadable.KeepCompressed(QByteArray("not a picture"), 150, 100);
    pointers.push_back({&unreadable});
    const std::vector<std::shared_ptr<const CKD_DibBuffer>> shownSideBySide = CQVXThumbPictInfo::PrepareShown(pointers);
    ASSERT_EQ(shownSideBySide.size(), pointers.size());
    EXPECT_EQ(shownSideBySide[0].get(), decoded.picture.get());
    EXPECT_EQ(shownSideBySide[1], nullptr);
    for (size_t i = 0; i < prepared.size(); ++i) {
        const std::shared_ptr<const CKD_DibBuffer>& first = shownSideBySide[i + 2];
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(prepared[i].Shown().get(), first.get());
        EXPECT_EQ(DibToQImage(first.get()), DibToQImage(fromFile.get()));
    }
    EXPECT_EQ(shownSideBySide.back(), nullptr);
    EXPECT_EQ(unreadable.Shown(), nullptr);

    // Bytes that do not decode show nothing, as a page without picture.
    for (const QByteArray& bad : {QByteArray("not a picture"), jpeg.left(jpeg.size() / 2)}) {
        CQVXThumbPictInfo broken;
        broken.KeepCompressed(bad, 150, 100);
        EXPECT_EQ(broken.Shown(), nullptr);
        EXPECT_EQ(broken.ShownCopy(), nullptr);
        EXPECT_EQ(DrawnPagePicture(broken), DrawnPagePicture(CQVXThumbPictInfo{}));
    }
}

} // namespace
