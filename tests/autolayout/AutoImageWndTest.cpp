/*
 * Drives the automatic layout's image window with synthetic mouse, wheel and key events and checks
 * what its parent is told. The fixture puts a window with a faked file size inside a fake host;
 * events go in through the window, and its notices come back as application messages that the host
 * records. The drag tests follow one cycle: a press on a reduced photo shows it at full size,
 * moves pan it, and a release or a move outside the window returns it to fit. Each test calls Show
 * first, since the zoom it starts from depends on the bitmap's size.
 */
#include "AutoPoolGridKit.h"

#include "autolayout/AutoPoolMessages.h"
#include "autolayout/CQVXAutoImageWnd.h"

#include "ui/CQVXThumbnailWnd.h"

#include "shared/DibImage.h"

#include <QWheelEvent>

#include <array>
#include <gtest/gtest.h>

namespace {

// The one-screen dialog's stand-in: keeps the shown part reported last.
class CImageHost : public CFakeAutoPoolGridHost {
public:
    using CFakeAutoPoolGridHost::CFakeAutoPoolGridHost;
    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_QVX_VIEWAREACHANGED) {
            // Both parameters carry addresses of four doubles; copying them keeps the values
            // readable after the sender's call has returned. The first array holds left, top,
            // right and bottom as fractions, the second the whole photo in file pixels.
            const auto* area = reinterpret_cast<const double*>(wParam);
            const auto* whole = reinterpret_cast<const double*>(lParam);
            std::copy(area, area + 4, lastArea.begin());
            std::copy(whole, whole + 4, lastWhole.begin());
        }
        return CFakeAutoPoolGridHost::OnAppMessage(message, wParam, lParam);
    }
    std::array<double, 4> lastArea{};
    std::array<double, 4> lastWhole{};
};

// Answers the file size from two fields, so no file has to exist behind the path set in SetUp, and
// a test can give the file other dimensions than the bitmap on screen.
class CTestImageWnd : public CQVXAutoImageWnd {
public:
    using CQVXAutoImageWnd::CQVXAutoImageWnd;
    int fileWidth = 1000;
    int fileHeight = 500;

protected:
    bool GetFilePixelSize(int* width, int* height) const override
    {
        *width = fileWidth;
        *height = fileHeight;
        return true;
    }
};

class AutoImageWnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.resize(400, 300);
        wnd = new CTestImageWnd(&host);
        wnd->setGeometry(0, 0, 400, 235);
        host.show();
        wnd->SetPath(QStringLiteral("/p/a.jpg"));
    }
    void Show(int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::blue);
        // The smart pointer is a temporary that ends with this statement, so the raw pointer is
        // meant for the duration of the call only.
        wnd->SetShownImage(QImageToDibBuffer(image, 24, 0).get());
    }
    QWidget* Viewport() const { return wnd->viewport(); }
    void Mouse(QEvent::Type type, Qt::MouseButtons buttons, QPoint at)
    {
        SendMouse(wnd, type, Qt::LeftButton, buttons, at);
    }
    // Counts by state: 1 for a drag begun, 0 for one ended. The counts are totals since the start
    // of the test.
    size_t DragNotices(WPARAM state) const
    {
        size_t n = 0;
        for (const auto& notice : host.Of(WM_QVX_IMAGEZOOMDRAG))
            n += notice.wParam == state ? 1 : 0;
        return n;
    }

    CImageHost host;
    CTestImageWnd* wnd = nullptr; // a child of the host
};

TEST_F(AutoImageWnd, PressOnAPhotoAtFullSizeOnlyTakesTheFocus)
{
    Show(100, 50);
    ASSERT_GE(wnd->GetZoom(), 1.0);
    Mouse(QEvent::MouseButtonPress, Qt::LeftButton, QPoint(200, 100));
    EXPECT_EQ(host.focusWidget(), wnd);
    EXPECT_FALSE(wnd->IsDragging());
    Mouse(QEvent::MouseButtonRelease, Qt::NoButton, QPoint(200, 100));
    EXPECT_TRUE(host.Of(WM_QVX_IMAGEZOOMDRAG).empty());
    EXPECT_TRUE(host.Of(WM_QVX_VIEWAREACHANGED).empty());
}

TEST_F(AutoImageWnd, DragAtFullSizePansInBoundsAndEndsAsARelease)
{
    Show(1000, 500);
    // 1000 pixels do not fit across a window 400 wide, so the photo starts reduced; otherwise the
    // press would only take the focus.
    ASSERT_LT(wnd->GetZoom(), 1.0);
    Mouse(QEvent::MouseButtonPress, Qt::LeftButton, QPoint(200, 100));
    EXPECT_EQ(DragNotices(1), 1u);
    EXPECT_DOUBLE_EQ(wnd->GetZoom(), 1.0);
    EXPECT_TRUE(wnd->IsDragging());
    const QRect client = Viewport()->rect();
    // Far beyond the photo's edges: the photo still covers the window.
    Mouse(QEvent::MouseMove, Qt::LeftButton, QPoint(399, 100));
    for (int i = 0; i < 5; ++i) {
        Mouse(QEvent::MouseMove, Qt::LeftButton, QPoint(1, 230));
        Mouse(QEvent::MouseMove, Qt::LeftButton, QPoint(399, 1));
    }
    // The offset is the photo's top-left corner in window coordinates. For a client 400 wide it
    // may run from 400 - 1000 = -600 to 0; beyond that a strip beside the photo would show.
    EXPECT_LE(wnd->GetOffsetX(), 0.0);
    EXPECT_GE(wnd->GetOffsetX() + 1000.0, client.width());
    EXPECT_LE(wnd->GetOffsetY(), 0.0);
    EXPECT_GE(wnd->GetOffsetY() + 500.0, client.height());
    // An offset of -300 would put the left edge at fraction 0.3.
    EXPECT_NEAR(host.lastArea[0], -wnd->GetOffsetX() / 1000.0, 1e-9);
    EXPECT_NEAR(host.lastArea[2] - host.lastArea[0], client.width() / 1000.0, 1e-9);
    EXPECT_EQ(host.lastWhole, (std::array<double, 4>{0, 0, 1000, 500}));

    // Qt keeps sending moves to the pressed window; one outside it ends the drag.
    Mouse(QEvent::MouseMove, Qt::LeftButton, QPoint(500, 100));
    EXPECT_FALSE(wnd->IsDragging());
    EXPECT_EQ(DragNotices(0), 1u);
    EXPECT_TRUE(wnd->IsFitMode());
    EXPECT_EQ(host.lastArea, (std::array<double, 4>{}));
    Mouse(QEvent::MouseButtonRelease, Qt::NoButton, QPoint(500, 100));
    EXPECT_EQ(DragNotices(0), 1u) << "the release after it ends nothing more";

    // After a drag that was broken off, a new press has to start one of its own, and this time the
    // release ends it.
    Mouse(QEvent::MouseButtonPress, Qt::LeftButton, QPoint(200, 100));
    Mouse(QEvent::MouseButtonRelease, Qt::NoButton, QPoint(200, 100));
    EXPECT_EQ(DragNotices(0), 2u);
    EXPECT_LT(wnd->GetZoom(), 1.0);
}

TEST_F(AutoImageWnd, ATurnedPhotoReportsItsPartWithWidthAndHeightSwapped)
{
    // The file is upright 500 x 1000; turned by 90 degrees it shows 1000 x 500.
    wnd->fileWidth = 500;
    wnd->fileHeight = 1000;
    Show(1000, 500);
    const double width = Viewport()->width();
    struct {
        double angle;
        double across; // file pixels across the fraction
    } const cases[] = {{90.0, 1000.0}, {270.0, 1000.0}, {0.0, 500.0}};
    for (const auto& c : cases) {
        wnd->SetAngle(c.angle);
        Mouse(QEvent::MouseButtonPress, Qt::LeftButton, QPoint(200, 100));
        // For a client 400 wide the share is 400 / 1000 = 0.4 at 90 and 270 degrees, where the
        // file's height lies across, and 400 / 500 = 0.8 at 0. The bitmap stays the same for all
        // three.
        EXPECT_NEAR(host.lastArea[2] - host.lastArea[0], width / c.across, 1e-9) << c.angle;
        EXPECT_DOUBLE_EQ(host.lastWhole[2], c.across) << c.angle;
        Mouse(QEvent::MouseButtonRelease, Qt::NoButton, QPoint(200, 100));
    }
}

TEST_F(AutoImageWnd, WheelAndKeysStepAndSpaceOpensThePreview)
{
    Show(1000, 500);
    const auto wheel = [this](int delta) {
        QWheelEvent event(QPointF(100, 100), QPointF(Viewport()->mapToGlobal(QPoint(100, 100))), QPoint(),
                          QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(Viewport(), &event);
    };
    // A notch down steps forward (1) and a notch up steps back (0), like the right and left arrow
    // keys; hence 1, 0, 0, 1 below. The up arrow is taken but adds no step.
    wheel(-120);
    wheel(120);
    EXPECT_TRUE(SendKey(wnd, Qt::Key_Left));
    EXPECT_TRUE(SendKey(wnd, Qt::Key_Right));
    EXPECT_TRUE(SendKey(wnd, Qt::Key_Space));
    EXPECT_TRUE(SendKey(wnd, Qt::Key_Up)) << "every key is taken";
    ASSERT_TRUE(host.Flush());
    std::vector<WPARAM> steps;
    for (const auto& notice : host.Of(WM_QVX_STEPIMAGE))
        steps.push_back(notice.wParam);
    EXPECT_EQ(steps, (std::vector<WPARAM>{1, 0, 0, 1}));
    const auto preview = host.Of(WM_QVX_THUMBACTIVATE);
    ASSERT_EQ(preview.size(), 1u);
    EXPECT_EQ(preview.front().wParam, WPARAM(THUMBACTIVATE_PREVIEW));
    EXPECT_EQ(preview.front().lParam, LPARAM(-1));

    SendMouse(wnd, QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, QPoint(100, 100));
    ASSERT_TRUE(host.Flush());
    EXPECT_EQ(host.Of(WM_QVX_RETURNTOPREVIOUSVIEW).size(), 1u);
}

} // namespace
