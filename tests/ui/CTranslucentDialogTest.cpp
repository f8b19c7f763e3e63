/*
 * Exercises windows shaped by a picture with transparent pixels, on which a control dialog lies
 * that paints nothing of its own. The tests render window and dialog into transparent images and
 * read the pixels back, and they log closing events in a vector to check their order. A key press
 * in the control dialog closes the window first and then ends the dialog; a timer tick closes the
 * splash and posts a message to its receiver. The last test compares prepared pictures with
 * converted ones.
 */
#include "ui/CQVXSplash.h"
#include "ui/CQVXSplashTranslucent.h"
#include "ui/CStandardDialog.h"
#include "ui/CTranslucentDialog.h"
#include "ui/UiResources.h"

#include "platform/AppMessage.h"

#include "support/TestWait.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A picture with a transparent left half and an opaque red right half.
std::unique_ptr<QImage> HalfTransparentPicture()
{
    // Columns 0 to 29 end up transparent and 30 to 59 red. The fill has to come first, since a new
    // QImage holds uninitialized pixels.
    auto image = std::make_unique<QImage>(60, 40, QImage::Format_ARGB32);
    image->fill(Qt::transparent);
    QPainter painter(image.get());
    painter.fillRect(30, 0, 30, 40, QColor(200, 0, 0));
    return image;
}

// Logs the window's closing and the end of its control dialog into the caller's vector. The vector
// is not owned and must outlive the window, so the tests declare it first.
class CRecordingTranslucent : public CTranslucentDialog {
public:
    CRecordingTranslucent(std::unique_ptr<QImage> image, bool centre, std::vector<std::string>* events)
        : CTranslucentDialog(917, std::move(image), nullptr), m_events(events)
    {
        // Set in the constructor because Create places the window.
        m_centerOnWorkArea = centre;
    }

    int m_initCalls = 0;

protected:
    std::unique_ptr<CStandardDialog> CreateControlDialog() override
    {
        auto control = std::make_unique<CStandardDialog>(916, this, RGB(0, 255, 0));
        // The connection goes away with the control dialog, so the captured window pointer is used
        // only while that dialog exists.
        QObject::connect(control.get(), &QDialog::finished, [this] { m_events->push_back("control ended"); });
        return control;
    }
    void OnTranslucentInit() override { ++m_initCalls; }
    void closeEvent(QCloseEvent* event) override
    {
        // Logged before the base class handles the event; otherwise a dialog ended by the base
        // handler would appear first in the log.
        m_events->push_back("window closed");
        CTranslucentDialog::closeEvent(event);
    }

private:
    std::vector<std::string>* m_events;
};

TEST(CTranslucentDialog, TransparentPixelsStayTransparentAndTheControlDialogPaintsNothing)
{
    std::vector<std::string> events;
    CRecordingTranslucent window(HalfTransparentPicture(), true, &events);
    ASSERT_TRUE(window.Create());
    EXPECT_EQ(window.m_initCalls, 1);
    EXPECT_EQ(window.size(), QSize(60, 40));
    ASSERT_NE(window.GetControlDialog(), nullptr);
    // A child's geometry is in its parent's coordinates, so equality with rect() means the dialog
    // covers the whole window.
    EXPECT_EQ(window.GetControlDialog()->geometry(), window.rect());
    EXPECT_EQ(window.GetControlDialog()->GetKeyColour(), RGB(0, 255, 0));
    window.show();

    // The window with its control dialog, rendered as the compositor gets it.
    QImage rendered(window.size(), QImage::Format_ARGB32);
    // Rendering draws over what is there, so an untouched pixel keeps alpha 0.
    rendered.fill(Qt::transparent);
    window.render(&rendered);
    EXPECT_EQ(qAlpha(rendered.pixel(5, 20)), 0);
    EXPECT_EQ(rendered.pixel(45, 20), qRgb(200, 0, 0));

    QImage control(window.size(), QImage::Format_ARGB32);
    control.fill(Qt::transparent);
    // Rendered without its parent, the dialog must leave even the red half transparent; a painted
    // key colour would show as opaque green.
    window.GetControlDialog()->render(&control);
    for (const QPoint& point : {QPoint(5, 20), QPoint(45, 20), QPoint(59, 39)})
        EXPECT_EQ(qAlpha(control.pixel(point)), 0);
}

// A picture of many rows (drawn a band at a time) comes out whole, each row
// where it belongs.
TEST(CTranslucentDialog, ATallPictureIsDrawnRowForRow)
{
    // With an odd number of rows, bands of any even height leave a shorter last band to get right.
    auto picture = std::make_unique<QImage>(20, 203, QImage::Format_ARGB32);
    // Red carries the row number, so a misplaced row shows. Pixel (1, 3) is (3, 254, 10), while
    // (0, 3) is transparent because 3 divides the sum.
    for (int y = 0; y < picture->height(); ++y)
        for (int x = 0; x < picture->width(); ++x)
            picture->setPixel(x, y, (x + y) % 3 == 0 ? qRgba(0, 0, 0, 0) : qRgb(y, 255 - y / 2, x * 10));
    // Copied before the picture is moved into the window.
    const QImage expected = *picture;
    std::vector<std::string> events;
    CRecordingTranslucent window(std::move(picture), true, &events);
    ASSERT_TRUE(window.Create());
    QImage rendered(window.size(), QImage::Format_ARGB32);
    rendered.fill(Qt::transparent);
    window.render(&rendered);
    // Alpha is only 0 or 255 here, so blending rounds nothing and the images can be compared
    // exactly.
    EXPECT_EQ(rendered, expected);
}

TEST(CTranslucentDialog, EnterOrEscapeInTheControlDialogClosesTheWindowFirst)
{
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
        std::vector<std::string> events;
        CRecordingTranslucent window(HalfTransparentPicture(), true, &events);
        window.Create();
        window.show();
        QTest::keyClick(window.GetControlDialog(), key);
        // Comparing the whole log checks the order and also that neither event comes twice.
        EXPECT_EQ(events, (std::vector<std::string>{"window closed", "control ended"})) << key;
        EXPECT_FALSE(window.isVisible());
    }
}

TEST(CTranslucentDialog, PositionIsKeptWithoutCentring)
{
    std::vector<std::string> events;
    CRecordingTranslucent window(HalfTransparentPicture(), false, &events);
    window.Create(QPoint(37, 45));
    EXPECT_EQ(window.geometry(), QRect(37, 45, 60, 40));

    // Centred, the window lies in the middle of the work area.
    CRecordingTranslucent centred(HalfTransparentPicture(), true, &events);
    // Same point as above, now without effect. On a work area 1920 wide starting at 0, x would be
    // (1920 - 60) / 2 = 930.
    centred.Create(QPoint(37, 45));
    const QRect work = centred.screen()->availableGeometry();
    EXPECT_EQ(centred.pos(), QPoint(work.left() + (work.width() - 60) / 2, work.top() + (work.height() - 40) / 2));
}

TEST(CQVXSplashTranslucent, TimerTickClosesTheSplashAndNotifiesOnce)
{
    struct CReceiver : CAppMessageObject {
        std::vector<UINT> m_messages;
        LRESULT OnAppMessage(UINT message, WPARAM, LPARAM) override
        {
            m_messages.push_back(message);
            return 0;
        }
    } frame;

    CQVXSplashTranslucent splash(CQVXSplashTranslucent::IDD, LoadUiPng(495), nullptr, &frame);
    ASSERT_TRUE(splash.Create());
    EXPECT_EQ(splash.size(), QSize(510, 490));
    EXPECT_NE(dynamic_cast<CQVXSplash*>(splash.GetControlDialog()), nullptr);
    EXPECT_TRUE(splash.windowFlags() & Qt::WindowStaysOnTopHint);
    splash.show();

    const int timer = splash.startTimer(4000);
    ASSERT_NE(timer, 0);
    // Delivers the tick directly, without waiting out the four seconds.
    splash.OnTimer(timer);
    ASSERT_TRUE(WaitUntil([&] { return !frame.m_messages.empty() && !splash.isVisible(); }));
    // A message posted after the tick arrives after anything the tick posted.
    PostAppMessage(&frame, WM_APP + 1);
    ASSERT_TRUE(WaitUntil([&] { return frame.m_messages.size() >= 2; }));
    // A second notification would stand before the marker message and break this comparison.
    EXPECT_EQ(frame.m_messages, (std::vector<UINT>{WM_QVX_CLOSESPLASH, WM_APP + 1}));
    EXPECT_EQ(WM_QVX_CLOSESPLASH, 32790u);
}

} // namespace

TEST(UiResources, APicturePreparedInTheDrawingFormHasTheSamePixelsAsQtsConversion)
{
    // The splash picture, with its soft transparent edge.
    const std::unique_ptr<QImage> read = LoadUiPng(495);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->format(), QImage::Format_ARGB32);
    int partlyTransparent = 0;
    // Counts soft pixels: alpha % 255 is zero only for 0 and 255, so 128 counts. Without any, the
    // premultiplied comparison would test no rounding.
    for (int y = 0; y < read->height(); ++y)
        for (int x = 0; x < read->width(); ++x)
            partlyTransparent += qAlpha(read->pixel(x, y)) % 255 != 0 ? 1 : 0;
    ASSERT_GT(partlyTransparent, 0);
    for (const QImage::Format format : {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32}) {
        SCOPED_TRACE(int(format));
        // Preparing changes the format in which the picture is loaded afterwards, so the reference
        // was read before this loop. The second round must replace what the first prepared.
        PrepareUiPng(495, format);
        const std::unique_ptr<QImage> prepared = LoadUiPng(495);
        ASSERT_TRUE(prepared);
        // QImage equality covers the format as well as the pixels.
        EXPECT_EQ(*prepared, read->convertToFormat(format));
    }
}
