// The image-file list: items from image files and links, photos of each
// colour model, the tooltip's lines, folders dragged from the file manager
// and the drag of images.

#include "ui/CQVXFileThumbnailWnd.h"
#include "ui/CQVXMenu.h"

#include "foundation/ImageFileChecks.h"
#include "foundation/ThumbDragPayload.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/ImageFileLoad.h"

#include "support/FakeThumbnailListHost.h"
#include "support/FakeUiServices.h"
#include "support/TestFiles.h"
#include "support/TestImages.h"
#include "support/TestWait.h"
#include "support/TiffFixture.h"

#include <QBuffer>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Fills a thumbnail list with image files written to a temporary folder and checks what it lists,
// shows, accepts as a drop and gives to a drag. Jpeg makes the small photo that most tests use,
// with an Exif date on request. CRecordingFileList replaces the drag itself, so a test can read
// the payload afterwards. The fixture puts the list into a parent widget beside a fake host, which
// supplies the book's pages and records the folders shown. Thumbnails are loaded in the
// background, so the test that looks at them waits for the loader first.
QByteArray Jpeg(const QByteArray& exifDate = {})
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    if (exifDate.isEmpty())
        return bytes;
    return InsertExifIntoJpeg(bytes, BuildTiffFixture(false, {}, {TiffAscii(36867, exifDate)}));
}

// Records the drag's data instead of running it.
class CRecordingFileList : public CQVXFileThumbnailWnd {
public:
    using CQVXFileThumbnailWnd::CQVXFileThumbnailWnd;
    QStringList m_dragged;
    DROPEFFECT m_allowed = 0;

protected:
    DROPEFFECT DoDragDrop(QMimeData* data, DROPEFFECT allowed) override
    {
        // Takes ownership, so the data is freed on return; the payload is copied into m_dragged
        // before that.
        std::unique_ptr<QMimeData> owned(data);
        ReadThumbDragData(data, m_dragged);
        m_allowed = allowed;
        // Stands for a completed copy; the drag test expects this value back through its effect
        // pointer.
        return DROPEFFECT_COPY;
    }
};

class CQVXFileThumbnailWndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The parent widget owns the list and deletes it, so the fixture has no clean-up of its
        // own.
        m_list = new CRecordingFileList(&m_parent);
        m_list->Initialize(0);
        m_list->SetCellScale(1.0);
    }

    QString Write(const QString& name, const QByteArray& bytes) { return WriteFixtureFile(m_dir.path(), name, bytes); }

    // The tooltip's lines of the item with the path.
    QStringList Lines(const QString& path)
    {
        const int index = m_list->FindItem(path);
        // A fatal assertion is possible only in a function returning void, so a missing item is
        // reported here and the test goes on.
        EXPECT_GE(index, 0) << path.toStdString();
        // The split keeps empty parts. A text that ends in a separator therefore gives an empty
        // last line, which is the fifth line of an item without book pages.
        return m_list->GetItemText(index).split(QStringLiteral("\r\n"));
    }

    // Members are destroyed in reverse order: the parent goes first and takes the list with it,
    // while the host and the folder still exist.
    QTemporaryDir m_dir;
    CFakeThumbnailListHost m_host;
    QWidget m_parent;
    CRecordingFileList* m_list = nullptr;
};

TEST_F(CQVXFileThumbnailWndTest, TooltipLines)
{
    QByteArray small = Jpeg();
    // The padding below is 1023 minus this size, so the photo must be shorter than that.
    ASSERT_LT(small.size(), 1023);
    // Zero bytes after the end of the JPEG data change the file size but not the picture. 1023
    // bytes round down to 0 KB, and the next file's 1024 bytes make exactly 1 KB.
    const QString kb0 = Write(QStringLiteral("a&b.jpg"), small + QByteArray(1023 - small.size(), '\0'));
    const QString kb1 = Write(QStringLiteral("kb1.jpg"), small + QByteArray(1024 - small.size(), '\0'));
    // An Exif date that is present but impossible does not fall back to the file time. Each of its
    // parts shows as -1, which reads -001 when padded to four places and -1 when padded to two.
    const QString badDate = Write(QStringLiteral("month13.jpg"), Jpeg("2020:13:01 10:00:00"));
    const QString goodDate = Write(QStringLiteral("dated.jpg"), Jpeg("2019:07:04 08:09:10"));
    ASSERT_EQ(m_list->SetFileList({kb0, kb1, badDate, goodDate}), 4);

    const QStringList first = Lines(kb0);
    ASSERT_EQ(first.size(), 5);
    EXPECT_EQ(first[0], QStringLiteral("a&b.jpg")); // no mnemonics in tooltips
    EXPECT_EQ(first[1], QStringLiteral("(W,H) 40, 30"));
    EXPECT_EQ(first[3], QStringLiteral("0 KB"));
    EXPECT_EQ(first[4], QString()); // no book
    EXPECT_EQ(Lines(kb1)[3], QStringLiteral("1 KB"));
    EXPECT_EQ(Lines(badDate)[2], QStringLiteral("date:-001/-1/-1 -1:-1:-1"));
    EXPECT_EQ(Lines(goodDate)[2], QStringLiteral("date:2019/07/04 08:09:10"));
    // Without an Exif date the file's last-write time stands.
    const QDateTime written = QFileInfo(kb1).lastModified();
    EXPECT_EQ(Lines(kb1)[2], CQVXFileThumbnailWnd::FormatDateLine(written, true));

    // The host changes after the list was filled, and the text still follows: the pages are looked
    // up when the text is asked for.
    m_host.m_book = true;
    m_host.m_pages = {{kb1, {QStringLiteral("Page 2"), QStringLiteral("Page 5")}}};
    // Takes everything from the fifth line on, which is the heading and one line for each page.
    EXPECT_EQ(m_list->GetItemText(m_list->FindItem(kb1)).section(QStringLiteral("\r\n"), 4),
              QStringLiteral("text 212\r\nPage 2\r\nPage 5"));
    EXPECT_EQ(Lines(kb0)[4], QString()); // a book that does not use it
    EXPECT_EQ(m_list->GetItemText(99), QString());
}

TEST_F(CQVXFileThumbnailWndTest, LinksSideFilesAndOtherKinds)
{
    const QString target = Write(QStringLiteral("target.jpg"), Jpeg());
    const QString link = m_dir.filePath(QStringLiteral("photo.jpg.lnk"));
    // On Windows this makes a shortcut, for which the name must end in .lnk; elsewhere it makes a
    // symbolic link.
    ASSERT_TRUE(QFile::link(target, link));
    const QString broken = m_dir.filePath(QStringLiteral("broken.lnk"));
    // A link can be made to a file that does not exist, so this succeeds and the list has to
    // notice the missing target.
    ASSERT_TRUE(QFile::link(m_dir.filePath(QStringLiteral("missing.jpg")), broken));
    const QString plain = Write(QStringLiteral("plain.lnk"), "not a link");
    const QString side = Write(QStringLiteral("._side.jpg"), Jpeg());
    const QString text = Write(QStringLiteral("notes.txt"), "x");

    // Only the working link counts. The link without a target, the ordinary file named .lnk, the
    // photo whose name starts with a dot and underscore and the text file are left out.
    EXPECT_EQ(m_list->SetFileList({link, broken, plain, side, text}), 1);
    ASSERT_EQ(m_list->GetItemCount(), 1);
    // The name shown is the link's own, while the path and size checked below are those of its
    // target.
    EXPECT_EQ(m_list->GetItemDisplayName(0), QStringLiteral("photo.jpg.lnk"));
    // The item stays in the list's data, so its fields are read between lock and unlock.
    m_list->LockData();
    const auto* item = dynamic_cast<const CQVXFileThumbnailData*>(m_list->GetDataManager()->GetAt(0));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->m_path, target);
    EXPECT_EQ(item->m_fileSize, QFileInfo(target).size());
    m_list->UnlockData();
}

// Grey and deep photos are photos like any other: listed with their size,
// given a thumbnail and loaded whole with their own colours, top row first.
// CMYK photos are not taken at all.
TEST_F(CQVXFileThumbnailWndTest, PhotosOfEachColourModel)
{
    // Dark above, light below, in the model's own sample depth.
    auto twoTone = [](QImage::Format format, QColor top, QColor bottom) {
        QImage image(30, 20, format);
        // The whole picture gets the lower colour first; the loop then overwrites rows 0 to 9 of
        // 20.
        image.fill(bottom);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 30; ++x)
                image.setPixelColor(x, y, top);
        return image;
    };
    auto encode = [](const QImage& image, const char* format) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(image.save(&buffer, format)) << format;
        return bytes;
    };
    const QColor dark(60, 60, 60);
    const QColor light(200, 200, 200);
    // Both bytes of each 16-bit value are equal, so it reduces exactly to 8 bits: 0x8080 becomes
    // 128 and 0x2020 becomes 32, as the deep16 case expects.
    const QColor orange = QColor::fromRgba64(0xFFFF, 0x8080, 0x2020);
    const QColor blue = QColor::fromRgba64(0x1010, 0x4040, 0xF0F0);
    struct Case {
        const char* name;
        QByteArray bytes;
        QImage::Format stored; // what the file really holds, as the image reader sees it
        bool listed;
        QColor top;
        QColor bottom;
    };
    // The 16-bit grey picture has its light half on top, unlike the 8-bit ones, so a loader that
    // always gave the darker half first would fail. The CMYK file reads as RGB32, so the reader's
    // format does not tell it from a plain colour photo; its empty colours are not compared.
    const std::vector<Case> cases{
        {"grey.jpg", encode(twoTone(QImage::Format_Grayscale8, dark, light), "JPEG"), QImage::Format_Grayscale8,
         true, dark, light},
        {"grey.tif", encode(twoTone(QImage::Format_Grayscale8, dark, light), "TIFF"), QImage::Format_Grayscale8,
         true, dark, light},
        {"grey16.png", encode(twoTone(QImage::Format_Grayscale16, light, dark), "PNG"), QImage::Format_Grayscale16,
         true, light, dark},
        {"deep16.png", encode(twoTone(QImage::Format_RGBX64, orange, blue), "PNG"), QImage::Format_RGBX64, true,
         QColor(255, 128, 32), QColor(16, 64, 240)},
        {"cmyk.jpg", CmykJpegBytes(30, 20), QImage::Format_RGB32, false, {}, {}},
    };
    QStringList paths;
    for (const Case& c : cases) {
        paths << Write(QString::fromLatin1(c.name), c.bytes);
        // Checks the fixture itself: had the encoder changed the sample format, the case would
        // test another colour model than its name says.
        ASSERT_EQ(QImageReader(paths.back()).imageFormat(), c.stored) << c.name;
    }
    ASSERT_EQ(m_list->SetFileList(paths), 4);

    // Allows 4 steps in each channel for JPEG loss and for scaling.
    auto near = [](COLORREF pixel, QColor expected) {
        return std::abs(GetRValue(pixel) - expected.red()) <= 4 && std::abs(GetGValue(pixel) - expected.green()) <= 4
               && std::abs(GetBValue(pixel) - expected.blue()) <= 4;
    };
    auto colours = [](COLORREF pixel) {
        return QString::asprintf("(%d, %d, %d)", GetRValue(pixel), GetGValue(pixel), GetBValue(pixel)).toStdString();
    };
    // Before the loader has finished, an item may still be without its picture.
    ASSERT_TRUE(WaitUntil([&] { return !m_list->IsLoaderRunning(); }));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const int index = m_list->FindItem(paths[int(i)]);
        ASSERT_EQ(index >= 0, c.listed) << c.name;
        if (!c.listed) {
            // A photo kept out of the list must be refused by the full loader too.
            EXPECT_EQ(LoadImageFileToDib(paths[int(i)], IMAGE_LOAD_FULL, 0, 0), nullptr) << c.name;
            continue;
        }
        EXPECT_EQ(Lines(paths[int(i)])[1], QStringLiteral("(W,H) 30, 20")) << c.name;

        m_list->LockData();
        const CKD_ThumbnailData* item = m_list->GetDataManager()->GetAt(index);
        // The copy is made under the lock, so the checks below do not touch the item's own
        // picture. An item without pixels gives null, which the assertion in the loop reports.
        const std::unique_ptr<CKD_DibBuffer> thumbnail =
            item && item->m_picture && item->m_picture->bits ? CloneDibBuffer(item->m_picture.get()) : nullptr;
        m_list->UnlockData();
        const std::unique_ptr<CKD_DibBuffer> whole = LoadImageFileToDib(paths[int(i)], IMAGE_LOAD_FULL, 0, 0);
        for (const CKD_DibBuffer* picture : {thumbnail.get(), whole.get()}) {
            ASSERT_NE(picture, nullptr) << c.name;
            const int width = GetDibWidth(picture);
            const int height = GetDibHeight(picture);
            // The photo is 30 by 20, a ratio of 3 to 2. The margin allows for rounding in the
            // thumbnail: 40 by 27 would give 80 - 81 = -1.
            EXPECT_LE(std::abs(width * 2 - height * 3), 3) << c.name << " " << width << " x " << height;
            // Samples well inside each half, away from the blurred border in the middle. For a
            // height of 20 these are rows 2 and 17, and an upside-down picture would swap them.
            const COLORREF top = GetDibPixel(picture, width / 2, height / 8);
            const COLORREF bottom = GetDibPixel(picture, width / 2, height * 7 / 8);
            EXPECT_TRUE(near(top, c.top)) << c.name << " top " << colours(top);
            EXPECT_TRUE(near(bottom, c.bottom)) << c.name << " bottom " << colours(bottom);
        }
        // Only the full load has a fixed width; the thumbnail is checked by its proportions alone.
        EXPECT_EQ(GetDibWidth(whole.get()), 30) << c.name;
    }
}

TEST_F(CQVXFileThumbnailWndTest, OnlyASingleFolderMayBeDropped)
{
    const QString one = m_dir.filePath(QStringLiteral("one"));
    const QString two = m_dir.filePath(QStringLiteral("two"));
    ASSERT_TRUE(QDir().mkpath(one));
    ASSERT_TRUE(QDir().mkpath(two));
    const QString file = Write(QStringLiteral("f.jpg"), Jpeg());

    struct Case {
        QStringList paths;
        DROPEFFECT over;
    };
    for (const Case& c : {Case{{one}, DROPEFFECT_LINK}, Case{{one, two}, DROPEFFECT_NONE},
                          Case{{file}, DROPEFFECT_NONE}, Case{{}, DROPEFFECT_NONE}}) {
        QStringList paths = c.paths;
        EXPECT_EQ(m_list->OnDragOverFiles(m_list, &paths, 0, POINT{5, 5}), c.over) << c.paths.join(',').toStdString();
    }
    QStringList files = {file};
    // A dropped file is refused and must not reach the host, so the folder recorded further down
    // can come only from the second drop.
    EXPECT_EQ(m_list->OnDropExFiles(m_list, &files, DROPEFFECT_COPY, DROPEFFECT_COPY, POINT{5, 5}), DROPEFFECT_NONE);
    EXPECT_TRUE(m_host.m_shownFolders.empty());
    QStringList folders = {two};
    // The result is the link effect that dragging over the list offered, not the copy effect
    // passed before it.
    EXPECT_EQ(m_list->OnDropExFiles(m_list, &folders, DROPEFFECT_COPY, DROPEFFECT_LINK, POINT{5, 5}),
              DROPEFFECT_LINK);
    ASSERT_EQ(m_host.m_shownFolders.size(), 1u);
    EXPECT_EQ(m_host.m_shownFolders[0].first, &m_parent);
    EXPECT_EQ(m_host.m_shownFolders[0].second, two);
}

TEST_F(CQVXFileThumbnailWndTest, DraggingImagesGivesTheImageFilePayload)
{
    const QString a = Write(QStringLiteral("a.jpg"), Jpeg());
    const QString b = Write(QStringLiteral("b.jpg"), Jpeg());
    // Set before SelectAll, since the payload has to contain both files.
    m_list->m_multipleSelectionAllowed = true;
    m_list->SetFileList({a, b});
    DROPEFFECT effect = DROPEFFECT_NONE;
    m_list->SelectAll(false);
    // Ends in the recording DoDragDrop above, whose return value comes back in effect.
    EXPECT_TRUE(m_list->DragSelectedFiles(true, &effect));
    EXPECT_EQ(effect, DROPEFFECT_COPY);
    EXPECT_EQ(m_list->m_allowed, DROPEFFECT_COPY);
    int kind = -1;
    QStringList items;
    ASSERT_TRUE(DecodeThumbDragPayload(&m_list->m_dragged, &kind, items));
    EXPECT_EQ(kind, THUMBDND_IMAGEFILE);
    EXPECT_EQ(items, QStringList({a, b}));
}

TEST_F(CQVXFileThumbnailWndTest, ItemMenuOnlyOverACell)
{
    CFakeUiServices services;
    // Two programs fix the menu's size and the item data checked at the end.
    services.m_programs = {QStringLiteral("/usr/bin/viewer"), QStringLiteral("/usr/bin/editor")};
    m_parent.resize(400, 400);
    m_list->setGeometry(0, 0, 400, 400);
    // The list was made as a child before this, so it becomes visible together with the parent.
    m_parent.show();
    m_list->SetFileList({Write(QStringLiteral("a.jpg"), Jpeg())});

    RECT cell;
    m_list->GetItemRect(&cell, 0);
    // With a single item in the list, a point 40 pixels right of and below its cell lies over no
    // cell.
    const QPoint beside(cell.right + 40, cell.bottom + 40);
    QContextMenuEvent outside(QContextMenuEvent::Mouse, beside, m_list->viewport()->mapToGlobal(beside));
    // Accepted beforehand, so the check after sending shows that a handler ignored the event.
    outside.accept();
    QCoreApplication::sendEvent(m_list->viewport(), &outside);
    EXPECT_FALSE(outside.isAccepted()); // left to the pane's own menu
    EXPECT_EQ(m_list->GetItemMenu(), nullptr);

    const QPoint on((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    QContextMenuEvent inside(QContextMenuEvent::Mouse, on, m_list->viewport()->mapToGlobal(on));
    QCoreApplication::sendEvent(m_list->viewport(), &inside);
    ASSERT_NE(m_list->GetItemMenu(), nullptr);
    const QList<QAction*> top = m_list->GetItemMenu()->actions();
    ASSERT_EQ(top.size(), 1); // the open-with popup; no properties item
    QMenu* openWith = top[0]->menu();
    ASSERT_NE(openWith, nullptr);
    EXPECT_EQ(openWith->title(), QStringLiteral("text 1258"));
    const QList<QAction*> items = openWith->actions();
    ASSERT_EQ(items.size(), 4); // two programs, a separator, choose
    // A program's item carries its index in the list of programs.
    EXPECT_EQ(items[1]->data().toInt(), 1);
    EXPECT_TRUE(items[2]->isSeparator());
    // The choose item carries the number of programs plus one, here 2 + 1.
    EXPECT_EQ(items[3]->data().toInt(), 3);
    // The menu does not block while it is open, so the test has to close it.
    m_list->GetItemMenu()->close();
}

} // namespace
