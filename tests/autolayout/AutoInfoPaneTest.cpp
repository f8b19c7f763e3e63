/*
 * Exercises the information pane at two levels. The first two tests call the plain layout and
 * frame functions with hand-worked numbers and need no window. The rest build a real pane over
 * fake services and a temporary folder of image files, hand it a loaded photo by message or direct
 * call, and read the outcome back from its preview, information tab and keyword tab. The photo's
 * facts come from an item registered with the fake host, while the picture comes from the loaded
 * image, so a test normally needs both. The services are registered before the pane is built and
 * withdrawn after it is destroyed.
 */
#include "autolayout/AutoPoolMessages.h"
#include "autolayout/CQVXAutoInfoWnd.h"
#include "autolayout/CQVXAutoInfoWndTabInfo.h"
#include "autolayout/CQVXAutoInfoWndTabKeyword.h"
#include "autolayout/CQVXAutoKeywordList.h"
#include "autolayout/CQVXAutoPreviewWnd.h"
#include "autolayout/CQVXAutoThumbnailData.h"
#include "autolayout/CQVXAutoWindowBase.h"
#include "autolayout/InfoPaneRules.h"
#include "foundation/CIslInterface.h"
#include "foundation/ProgramMessages.h"
#include "shared/DibImage.h"
#include "foundation/ImageFileChecks.h"
#include "ui/CScrollBarBase.h"
#include "support/FakeAutoInfoPaneHost.h"
#include "support/FakeFoundationServices.h"
#include "support/FakeModelServices.h"
#include "support/FakeUiServices.h"
#include "support/IccProfileFixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QWheelEvent>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// One pane size with its expected rectangles. In the cases below the preview runs from x 14 to cx
// - 8, the buttons start 15 pixels under its bottom and are 19 high, and the tabs fill the rest
// down to cy - 3.
struct PaneLayoutCase {
    int cx, cy, tabWidth;
    RECT preview, infoButton, keywordButton, tabs;
};

// Worked for cx 400 and w 84: (400 - 168 - 1) / 2 is 115, held to 12. For cx 185 it is 8, inside
// the range, so the left button starts at 8 and the right one at 8 + 84 + 1 = 93.
TEST(AutoInfoPaneRules, LaysThePaneOutByWidth)
{
    // a = (h - 51) / 9 * 5: 600 gives 305, 100 gives 25.
    const PaneLayoutCase cases[] = {
        // Wide: the margin (cx - 2w - 1) / 2 is held to 7..12.
        {400, 600, 84, {14, 21, 392, 305}, {12, 320, 96, 339}, {97, 320, 181, 339}, {7, 339, 400, 597}},
        {185, 600, 84, {14, 21, 177, 305}, {8, 320, 92, 339}, {93, 320, 177, 339}, {7, 339, 185, 597}},
        // From 171 up the buttons share the width.
        {171, 100, 90, {14, 21, 163, 25}, {7, 40, 91, 59}, {92, 40, 176, 59}, {7, 59, 171, 97}},
        // Below 171: 84-pixel buttons with a 6-pixel margin.
        {150, 100, 90, {14, 21, 142, 25}, {6, 40, 90, 59}, {91, 40, 175, 59}, {7, 59, 150, 97}},
    };
    for (const PaneLayoutCase& c : cases) {
        // All cases share one loop, so the trace puts the pane width into a failure message.
        SCOPED_TRACE(c.cx);
        const TInfoPaneLayout layout = ComputeInfoPaneLayout(c.cx, c.cy, c.tabWidth);
        EXPECT_EQ(layout.preview, c.preview);
        EXPECT_EQ(layout.infoButton, c.infoButton);
        EXPECT_EQ(layout.keywordButton, c.keywordButton);
        EXPECT_EQ(layout.tabs, c.tabs);
    }
    // A tab is never narrower than 84 here: captions of 30 and 79 give 84, while 95 and 80 give
    // 99, four more than the wider caption.
    EXPECT_EQ(InfoTabWidthFromCaptions(30, 79), 84);
    EXPECT_EQ(InfoTabWidthFromCaptions(95, 80), 99);
}

TEST(AutoInfoPaneRules, FramesTheEnlargedPartInsideThePhoto)
{
    // A 200 x 100 photo in a 100 x 100 client is fitted to (0, 25)-(100, 75);
    // the fractions apply to that rectangle grown by one pixel.
    const RECT client{0, 0, 100, 100};
    const double image[4] = {0, 0, 200, 100};
    // Area holds left, top, right and bottom as fractions of the photo, and frame is the expected
    // outline in client pixels.
    struct Case {
        double area[4];
        RECT frame;
    } cases[] = {
        {{0.25, 0.25, 0.75, 0.75}, {-1 + 25, 24 + 13, -1 + 76, 24 + 39}},
        // Corners beyond the photo are held to its rectangle.
        {{0.0, 0.0, 1.0, 1.0}, {0, 25, 100, 75}},
    };
    // The grown rectangle is (-1, 24)-(101, 76), 102 wide and 52 high. A quarter of that is 25.5,
    // cut to 25, and 13; three quarters are 76.5, cut to 76, and 39. The full area would give the
    // grown rectangle itself, so it is held to (0, 25)-(100, 75).
    for (const Case& c : cases) {
        RECT frame{};
        ASSERT_TRUE(ComputeViewAreaFrame(client, c.area, image, &frame));
        EXPECT_EQ(frame, c.frame);
    }
    // Three inputs give no frame: an area whose left and right are equal, a photo without width,
    // and a null area. The caller has to look at the result before using the rectangle.
    RECT frame{};
    const double flat[4] = {0.2, 0.2, 0.2, 0.5};
    const double area[4] = {0.2, 0.2, 0.5, 0.5};
    const double noImage[4] = {0, 0, 0, 100};
    EXPECT_FALSE(ComputeViewAreaFrame(client, flat, image, &frame));
    EXPECT_FALSE(ComputeViewAreaFrame(client, area, noImage, &frame));
    EXPECT_FALSE(ComputeViewAreaFrame(client, nullptr, image, &frame));
}

// Writes an image with Qt in the format of the extension.
QString WriteImage(const QString& folder, const QString& name, const QImage& image)
{
    const QString path = folder + u'/' + name;
    // EXPECT and not ASSERT, because ASSERT can only be used in a function returning void. After a
    // failed save the path is still returned.
    EXPECT_TRUE(image.save(path));
    return path;
}

// 40 x 20, blue with a red 10 x 10 block at the top-left.
QImage MarkedPicture()
{
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(QColor(0, 0, 255));
    // The painter is a temporary that ends with this statement, so painting is finished before the
    // image is returned.
    QPainter(&image).fillRect(0, 0, 10, 10, QColor(255, 0, 0));
    return image;
}

// Holds a shown pane of 300 x 600 together with the fakes it works on. The fakes are declared
// before m_top and so outlive the window even without TearDown.
class AutoInfoPaneTest : public ::testing::Test {
protected:
    // The profiles are written and the services and message texts filled in first, so they are
    // already in place when the pane is built.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_srgb = m_dir.filePath(QStringLiteral("srgb.icc"));
        m_wide = m_dir.filePath(QStringLiteral("wide.icc"));
        ASSERT_TRUE(WriteSrgbProfile(m_srgb, QStringLiteral("Test sRGB")));
        ASSERT_TRUE(WriteWideRgbProfile(m_wide, QStringLiteral("Test wide RGB")));
        m_services.srgbProfile = m_srgb;
        SetModelServices(&m_services);
        m_messages.m_messages[kMsgAutoLayoutXPixels] = QStringLiteral("%d x %d");
        m_messages.m_messages[kMsgAutoLayoutKb] = QStringLiteral("%d KB");
        // Plain %d without padding, which is why the tests expect 5:6:7 and not 05:06:07.
        m_messages.m_messages[kMsgAutoLayoutDateFormat] = QStringLiteral("%d/%d/%d %d:%d:%d");
        // A child window, so that resizing it lays it out at once.
        m_top = std::make_unique<QWidget>();
        m_top->resize(400, 700);
        m_pane = new CQVXAutoInfoWnd(m_top.get(), &m_host, m_services, &m_ui);
        // With 600 high the preview spans (14, 21)-(292, 305), the 278 x 284 that the photo sizes
        // below are worked from.
        m_pane->resize(300, 600);
        // A child of a hidden window never counts as visible, so the isVisible() checks on the
        // scroll bar depend on this.
        m_top->show();
    }
    void TearDown() override
    {
        // Destroys the pane while the model services are still registered; the reverse order would
        // let it be torn down without them.
        m_top.reset();
        SetModelServices(nullptr);
    }

    // Registers the facts for a path with the host. The values differ from the real file on
    // purpose: 4000 x 3000 in the tab can only have come from this item. The returned pointer is
    // shared with the host, so a test may still change the item afterwards.
    std::shared_ptr<CQVXAutoThumbnailData> AddItem(const QString& path)
    {
        auto item = std::make_shared<CQVXAutoThumbnailData>();
        item->m_path = path;
        item->m_sourcePath = path;
        item->SetPixelSize(4000, 3000);
        item->m_fileSize = 2047;
        item->m_shotDate = QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7));
        item->m_keywords = {QStringLiteral("sea"), QStringLiteral("海")};
        m_host.items.push_back(item);
        return item;
    }

    // Decodes the file at once, so the file may be removed later without losing the picture. The
    // shared pointer takes over the buffer the loader returns.
    SAutoLoadedImage Loaded(const QString& path, double angle = 0.0)
    {
        SAutoLoadedImage loaded;
        loaded.image = std::shared_ptr<CKD_DibBuffer>(LoadImageFileToDib(path, 0, 0, 0));
        loaded.path = path;
        loaded.angle = angle;
        return loaded;
    }

    // Facts are numbered 0 file name, 1 pixel size, 2 file size, 3 shooting date, 4 colour
    // profile.
    QString Value(int fact) const { return m_pane->GetInfoTab()->GetValueText(fact); }

    QTemporaryDir m_dir;
    QString m_srgb;
    QString m_wide;
    CFakeModelServices m_services;
    CFakeUiServices m_ui;
    CFakeFoundationServices m_messages;
    CFakeAutoInfoPaneHost m_host;
    std::unique_ptr<QWidget> m_top;
    CQVXAutoInfoWnd* m_pane = nullptr; // child of m_top
};

TEST_F(AutoInfoPaneTest, ShowsATurnedPhotoWithItsStoredFacts)
{
    // The preview is 278 x 284: the small photo is shown at its size, the wide
    // one fitted to it after the turn.
    const struct {
        QSize size;
        // The turn swaps the sides: 40 x 20 becomes 20 x 40 and fits as it is. 1200 x 400 becomes
        // 400 x 1200, and the height limits it to 284, so the width is 400 * 284 / 1200 = 94.67,
        // cut to 94.
        QSize shown;
    } cases[] = {{QSize(40, 20), QSize(20, 40)}, {QSize(1200, 400), QSize(94, 284)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size.width());
        const QString name = QStringLiteral("turned%1.jpg").arg(c.size.width());
        const QString path = WriteImage(m_dir.path(), name, MarkedPicture().scaled(c.size));
        AddItem(path);
        const SAutoLoadedImage loaded = Loaded(path, 90.0);
        // The message carries only the address, so loaded has to stay alive until the call
        // returns.
        SendAppMessage(m_pane, WM_QVX_SHOWIMAGEINFO, WPARAM(&loaded), 0);

        const QImage shown = DibToQImage(&m_pane->GetPreview()->GetImage());
        // Stops the test on a wrong size, since the sample points below only make sense in a
        // picture of this size.
        ASSERT_EQ(shown.size(), c.shown);
        // The red corner went from the top-left to the top-right.
        EXPECT_GT(qRed(shown.pixel(shown.width() - 3, 2)), 200);
        // The limits 200 and 60 leave room for JPEG loss and the colour conversion, which keep
        // pure red and blue from being exact.
        EXPECT_LT(qRed(shown.pixel(2, 2)), 60);
        EXPECT_EQ(m_pane->GetShownPath(), path);
        EXPECT_EQ(Value(0), name);
        EXPECT_EQ(Value(1), QStringLiteral("4000 x 3000"));
    }
    // 2047 bytes are cut down to whole kilobytes: 2047 / 1024 gives 1.
    EXPECT_EQ(Value(2), QStringLiteral("1 KB"));
    EXPECT_EQ(Value(3), QStringLiteral("2021/3/4 5:6:7"));
    // No embedded profile: the record keeps none, the tab names sRGB.
    EXPECT_TRUE(m_pane->GetInfoTab()->GetFileInfo().colourProfile.isEmpty());
    EXPECT_EQ(Value(4), QStringLiteral("Test sRGB"));
    EXPECT_EQ(m_pane->GetKeywordTab()->GetKeywordList()->GetKeywords(),
              (QStringList{QStringLiteral("sea"), QStringLiteral("海")}));
}

TEST_F(AutoInfoPaneTest, NamesAnEmbeddedProfileAndMarksAMissingDate)
{
    const QString path = WriteImage(m_dir.path(), QStringLiteral("wide.jpg"), MarkedPicture());
    auto item = AddItem(path);
    // The item still holds a valid shooting date; the status alone turns each number of the text
    // into -1.
    item->m_shotDateStatus = AUTODATE_NONE;
    m_services.imageProfiles[path] = m_wide;
    const SAutoLoadedImage loaded = Loaded(path);
    m_pane->ShowImageInfo(&loaded);
    EXPECT_EQ(Value(4), QStringLiteral("Test wide RGB"));
    EXPECT_EQ(Value(3), QStringLiteral("-1/-1/-1 -1:-1:-1"));
}

TEST_F(AutoInfoPaneTest, OffersKeywordInputForExistingJpegAndTiffOnly)
{
    const QImage picture = MarkedPicture();
    const QString gone = WriteImage(m_dir.path(), QStringLiteral("gone.jpg"), picture);
    const struct {
        QString path;
        // Expected state of the keyword input. The two files that allow input come first, so the
        // PNG after them shows that it is switched off again.
        bool input;
    } cases[] = {
        {WriteImage(m_dir.path(), QStringLiteral("a.jpg"), picture), true},
        {WriteImage(m_dir.path(), QStringLiteral("a.tif"), picture), true},
        {WriteImage(m_dir.path(), QStringLiteral("a.png"), picture), false},
        {WriteImage(m_dir.path(), QStringLiteral("a.bmp"), picture), false},
        {gone, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        AddItem(c.path);
        const SAutoLoadedImage loaded = Loaded(c.path);
        // Removed only after decoding: the pane still takes the photo and its path, but without a
        // file there is nothing to write keywords to.
        if (c.path == gone) {
            ASSERT_TRUE(QFile::remove(gone));
        }
        m_pane->ShowImageInfo(&loaded);
        EXPECT_EQ(m_pane->GetShownPath(), c.path);
        EXPECT_EQ(m_pane->GetKeywordTab()->IsInputEnabled(), c.input);
    }
}

TEST_F(AutoInfoPaneTest, KeepsWhatItShowsWhenAPhotoCannotBeShown)
{
    const QString shownPath = WriteImage(m_dir.path(), QStringLiteral("shown.jpg"), MarkedPicture());
    AddItem(shownPath);
    const SAutoLoadedImage shown = Loaded(shownPath);
    // Shown first, so that there is a path and a set of facts to be kept.
    m_pane->ShowImageInfo(&shown);

    const QString other = WriteImage(m_dir.path(), QStringLiteral("other.jpg"), MarkedPicture());
    const SAutoLoadedImage otherLoaded = Loaded(other);
    // The pool answers with an item of another path.
    m_host.forcedItem = std::make_shared<CQVXAutoThumbnailData>();
    m_host.forcedItem->m_path = m_dir.filePath(QStringLiteral("elsewhere.jpg"));
    m_pane->ShowImageInfo(&otherLoaded);
    EXPECT_EQ(m_pane->GetShownPath(), shownPath);

    // A display profile that cannot be read fails the conversion.
    AddItem(other);
    m_services.monitorProfile = m_dir.filePath(QStringLiteral("missing.icc"));
    m_pane->ShowImageInfo(&otherLoaded);
    EXPECT_EQ(m_pane->GetShownPath(), shownPath);
    EXPECT_EQ(Value(0), QStringLiteral("shown.jpg"));
}

TEST_F(AutoInfoPaneTest, ClearingEmptiesEveryFact)
{
    const QString path = WriteImage(m_dir.path(), QStringLiteral("a.jpg"), MarkedPicture());
    AddItem(path);
    const SAutoLoadedImage loaded = Loaded(path);
    m_pane->ShowImageInfo(&loaded);
    // Input has to be on beforehand, or finding it off at the end would prove nothing.
    ASSERT_TRUE(m_pane->GetKeywordTab()->IsInputEnabled());

    SendAppMessage(m_pane, WM_QVX_NOSELECTION, 0, 0);
    for (int fact = 0; fact < 5; ++fact)
        EXPECT_EQ(Value(fact), QStringLiteral("*****"));
    EXPECT_TRUE(m_pane->GetShownPath().isEmpty());
    EXPECT_FALSE(m_pane->GetPreview()->HasImage());
    EXPECT_TRUE(m_pane->GetKeywordTab()->GetKeywordList()->GetKeywords().isEmpty());
    EXPECT_FALSE(m_pane->GetKeywordTab()->IsInputEnabled());
}

TEST_F(AutoInfoPaneTest, OutlinesTheEnlargedPartUntilAnEmptyArea)
{
    const QString path = WriteImage(m_dir.path(), QStringLiteral("a.jpg"), MarkedPicture());
    AddItem(path);
    const SAutoLoadedImage loaded = Loaded(path);
    m_pane->ShowImageInfo(&loaded);
    CQVXAutoPreviewWnd* preview = m_pane->GetPreview();
    const double area[4] = {0.25, 0.25, 0.75, 0.75};
    const double image[4] = {0, 0, 40, 20};
    // Both arrays travel as addresses: the visible part in fractions of the photo, and the photo's
    // rectangle in pixels.
    SendAppMessage(m_pane, WM_QVX_VIEWAREACHANGED, WPARAM(area), LPARAM(image));
    ASSERT_TRUE(preview->HasViewArea());
    const RECT frame = preview->GetViewAreaFrame();
    QImage drawn(preview->viewport()->size(), QImage::Format_RGB32);
    {
        // The inner block ends the painter before pixels are read from the image it draws on.
        QPainter painter(&drawn);
        preview->DrawImage(&painter);
    }
    // Samples the middle of the left edge, where the outline is expected in pure red.
    EXPECT_EQ(drawn.pixel(frame.left, (frame.top + frame.bottom) / 2), qRgb(255, 0, 0));

    // An area without width or height has no frame, and the preview takes it as the order to drop
    // the outline.
    const double none[4] = {0, 0, 0, 0};
    SendAppMessage(m_pane, WM_QVX_VIEWAREACHANGED, WPARAM(none), LPARAM(none));
    EXPECT_FALSE(preview->HasViewArea());
}

TEST_F(AutoInfoPaneTest, InformationTabScrollsOnlyWhileLowerThanItsContent)
{
    CQVXAutoInfoWndTabInfo* tab = m_pane->GetInfoTab();
    // 600 high: the tabs get 600 - 3 - 339 = 258 > 251, no bar.
    EXPECT_FALSE(tab->IsScrollBarShown());
    // From the left edge at 7 to the pane's 300, with no room given to a bar.
    EXPECT_EQ(tab->width(), 293);

    m_pane->resize(300, 400); // a = 190: the tabs are 173 high
    ASSERT_TRUE(tab->IsScrollBarShown());
    // The bar takes 13 of the 293 pixels.
    EXPECT_EQ(tab->width(), 280);
    EXPECT_TRUE(tab->GetTabScrollBar()->isVisible());
    // One line down moves by 20, and the content window shifts up by the same amount. The range
    // here is 251 - 173 = 78, so two steps stay clear of its end.
    tab->OnVScroll(1, 0);
    EXPECT_EQ(tab->GetScrollPosition(), 20);
    EXPECT_EQ(tab->GetContent()->y(), -20);
    // An angle of -120 is one wheel notch towards the user, which scrolls like one line, from 20
    // to 40.
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(tab->viewport(), &wheel);
    EXPECT_EQ(tab->GetScrollPosition(), 40);

    // The bar shows only while its tab is chosen.
    m_pane->OnKeywordTab();
    EXPECT_FALSE(tab->GetTabScrollBar()->isVisible());
    m_pane->OnInfoTab();
    EXPECT_TRUE(tab->GetTabScrollBar()->isVisible());

    m_pane->resize(300, 600);
    EXPECT_FALSE(tab->IsScrollBarShown());
    EXPECT_FALSE(tab->GetTabScrollBar()->isVisible());
    EXPECT_EQ(tab->width(), 293);
    // The position returns to 0 with the bar; a leftover 40 would keep the top of the content out
    // of view. The same notch then moves nothing.
    EXPECT_EQ(tab->GetScrollPosition(), 0);
    QCoreApplication::sendEvent(tab->viewport(), &wheel);
    EXPECT_EQ(tab->GetScrollPosition(), 0);
}

TEST_F(AutoInfoPaneTest, InputListOffersTheGridKeywordsOnlyWithAPhoto)
{
    CQVXAutoInfoWndTabKeyword* tab = m_pane->GetKeywordTab();
    m_host.keywords = {QStringLiteral("photo2"), QStringLiteral("photo10"), QStringLiteral("Sea")};
    tab->GetKeywordInput()->setEditText(QStringLiteral("typed"));
    tab->OnKeywordDropDown();
    // The host has three keywords to offer, yet the list stays empty because no photo is shown.
    EXPECT_EQ(tab->GetKeywordInput()->count(), 0);

    const QString path = WriteImage(m_dir.path(), QStringLiteral("a.jpg"), MarkedPicture());
    AddItem(path);
    const SAutoLoadedImage loaded = Loaded(path);
    m_pane->ShowImageInfo(&loaded);
    tab->GetKeywordInput()->setEditText(QStringLiteral("typed"));
    tab->OnKeywordDropDown();
    QStringList offered;
    for (int i = 0; i < tab->GetKeywordInput()->count(); ++i)
        offered.append(tab->GetKeywordInput()->itemText(i));
    // The host's order is kept, with photo2 before photo10; a plain text sort would swap them.
    EXPECT_EQ(offered, m_host.keywords);
    // Qt selects the first item added to an empty combo box, which would overwrite the edit text,
    // so the typed text has to survive the filling.
    EXPECT_EQ(tab->GetKeywordInput()->currentText(), QStringLiteral("typed"));
}

} // namespace
