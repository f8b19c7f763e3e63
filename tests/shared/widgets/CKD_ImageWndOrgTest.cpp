/*
 * Exercises the image window's zoom, offset, owner notices and drawing with one small picture.
 * Client and image coordinates are tied by client = image × zoom + offset, and most expected
 * numbers follow from it. The fixture creates the picture and a 200 × 100 window; a test sets
 * image and zoom first, then the offset, and then reads the state back. Notices go to a recorder,
 * either at once or through the event queue, which must be flushed before the records are checked.
 */
#include "shared/widgets/CKD_ImageWndOrg.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Collects what the window posts or sends, copying the record at delivery.
class CRecorder : public CAppMessageObject {
public:
    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        messages.push_back(message);
        codes.push_back(UINT(wParam));
        // lParam is taken as a pointer to the record without any check, so this object can only
        // serve as the owner for image window notices.
        records.push_back(*reinterpret_cast<const CKD_ImageWndMsgData*>(lParam));
        return 0;
    }
    std::vector<UINT> messages;
    std::vector<UINT> codes;
    std::vector<CKD_ImageWndMsgData> records;
};

class ImageWnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        // TearDown runs even if the assertion below fails, so the buffer has to be in a state that
        // can be freed before it is created.
        InitDibBuffer(&m_picture);
        // 40 × 20 pixels, white, with one red pixel at (10, 5).
        ASSERT_TRUE(CreateDibBuffer(&m_picture, 40, 20, 24, RGB(255, 255, 255), 0));
        BYTE* row = GetDibRow(&m_picture, 5);
        // A 24-bit pixel is stored as blue, green, red, so 255 in the third byte makes it red.
        row[10 * 3 + 0] = 0;
        row[10 * 3 + 1] = 0;
        row[10 * 3 + 2] = 255;
        m_window.resize(200, 100);
        m_window.show();
    }
    void TearDown() override { FreeDibBuffer(&m_picture); }

    CKD_DibBuffer m_picture;
    CKD_ImageWndOrg m_window;
};

TEST_F(ImageWnd, ZoomMinusOneFitsOtherNegativesAreFactors)
{
    m_window.SetImageAtZoom(&m_picture, 1.0, 1.0);
    EXPECT_FALSE(m_window.IsFitMode());
    m_window.SetZoom(-1.0, POINT{-1, -1});
    EXPECT_TRUE(m_window.IsFitMode());
    // The smaller ratio would decide, but here both agree: 200 / 40 = 5 and 100 / 20 = 5.
    EXPECT_DOUBLE_EQ(m_window.GetZoom(), 5.0);  // 40 × 20 into 200 × 100

    m_window.SetZoom(-2.0, POINT{-1, -1});
    EXPECT_FALSE(m_window.IsFitMode());
    EXPECT_DOUBLE_EQ(m_window.GetZoom(), -2.0);

    // fit false keeps an earlier fit mode.
    m_window.SetZoom(-1.0, POINT{-1, -1});
    m_window.SetImage(&m_picture, false, 1.0);
    EXPECT_TRUE(m_window.IsFitMode());
}

TEST_F(ImageWnd, ZoomInAndOutKeepsTheAnchor)
{
    m_window.SetImageAtZoom(&m_picture, 10.0, 1.0);
    m_window.SetOffset(-50, -30);
    // The anchor shows image point ((60 + 50) / 10, (40 + 30) / 10) = (11, 7). Keeping it in place
    // at zoom 12 takes the offset (60 - 132, 40 - 84) = (-72, -44), and zooming back restores
    // (-50, -30) up to rounding.
    const POINT anchor{60, 40};
    const double at[2] = {60, 40};
    double before[2];
    m_window.ClientToImage(before, at);
    m_window.SetZoom(m_window.GetZoom() * 1.2, anchor);
    m_window.SetZoom(m_window.GetZoom() / 1.2, anchor);
    double after[2];
    m_window.ClientToImage(after, at);
    EXPECT_NEAR(after[0], before[0], 1e-9);
    EXPECT_NEAR(after[1], before[1], 1e-9);
}

TEST_F(ImageWnd, ClampCoversOrCentres)
{
    struct Case {
        double zoom;
        double offsetX;
        bool centre;
        // The expected offset: clientShare × client width + constant (the
        // client narrows when a bar appears).
        double clientShare;
        double constant;
    };
    // The image is 40 units wide.
    const Case cases[] = {
        {10.0, 20.0, true, 0.0, 0.0},       // near edge inside: back to 0
        {10.0, -500.0, true, 1.0, -400.0},  // far edge inside: flush right
        {10.0, -100.0, false, 0.0, -100.0}, // covering already: left alone
        {2.0, 7.0, true, 0.5, -40.0},       // smaller: centred
        {2.0, 7.0, false, 0.0, 7.0},        // smaller, no centring: left alone
    };
    for (const Case& c : cases) {
        m_window.SetImageAtZoom(&m_picture, c.zoom, 1.0);
        m_window.SetOffset(c.offsetX, 0);
        m_window.ClampOffset(c.centre);
        // Read after the clamp, since a scroll bar that appears then changes the width.
        const double client = m_window.viewport()->width();
        EXPECT_DOUBLE_EQ(m_window.GetOffsetX(), c.clientShare * client + c.constant) << c.zoom << " " << c.offsetX;
    }
}

TEST_F(ImageWnd, NotificationCarriesImagePointAndColour)
{
    CRecorder owner;
    m_window.SetImageAtZoom(&m_picture, 2.0, 1.0);
    m_window.SetOffset(0, 0);
    m_window.SetOwner(&owner, WM_APP + 5);
    // At zoom 2 and offset 0 the client point (21, 11) is image point (10.5, 5.5), which lies in
    // the red pixel (10, 5).
    m_window.NotifyOwner(WM_LBUTTONDOWN, POINT{21, 11}, false);
    // true posts the notice, so it arrives only with sendPostedEvents; false delivers it during
    // the call.
    m_window.NotifyOwner(WM_MOUSEMOVE, POINT{1, 1}, true);
    QCoreApplication::sendPostedEvents(&owner);
    ASSERT_EQ(owner.records.size(), 2u);
    EXPECT_EQ(owner.codes[0], WM_LBUTTONDOWN);
    const CKD_ImageWndMsgData& sent = owner.records[0];
    EXPECT_EQ(sent.clientPoint, (POINT{21, 11}));
    EXPECT_DOUBLE_EQ(sent.imageX, 10.5);
    EXPECT_DOUBLE_EQ(sent.imageY, 5.5);
    EXPECT_EQ(sent.color, RGB(255, 0, 0));
    EXPECT_DOUBLE_EQ(sent.visibleLeft, 0.0);
    // The image covers 80 client pixels of the 200, so the visible range ends at the image's own
    // width of 40.
    EXPECT_DOUBLE_EQ(sent.visibleRight, 40.0);
    EXPECT_EQ(owner.records[1].color, RGB(255, 255, 255));

    // No owner message: nothing is sent; without a bitmap only the client point.
    m_window.SetOwner(&owner, -1);
    m_window.NotifyOwner(WM_LBUTTONDOWN, POINT{1, 1}, false);
    EXPECT_EQ(owner.records.size(), 2u);
    m_window.SetOwner(&owner, WM_APP + 5);
    m_window.ClearImage();
    m_window.NotifyOwner(WM_LBUTTONDOWN, POINT{3, 4}, false);
    ASSERT_EQ(owner.records.size(), 3u);
    EXPECT_EQ(owner.records[2].clientPoint, (POINT{3, 4}));
    // White and zero coordinates are what a notice carries when there is no bitmap to look up.
    EXPECT_EQ(owner.records[2].color, 0xFFFFFFu);
    EXPECT_DOUBLE_EQ(owner.records[2].imageX, 0.0);
}

TEST_F(ImageWnd, APostedRecordOutlivesTheNextNoticeAndTheWindow)
{
    CRecorder owner;
    auto window = std::make_unique<CKD_ImageWndOrg>();
    window->resize(200, 100);
    window->SetImageAtZoom(&m_picture, 2.0, 1.0);
    window->SetOffset(0, 0);
    window->SetOwner(&owner, WM_APP + 5);
    window->NotifyOwner(WM_MOUSEMOVE, POINT{21, 11}, true);
    window->NotifyOwner(WM_MOUSEMOVE, POINT{1, 1}, true);
    window->NotifyOwner(WM_LBUTTONDOWN, POINT{5, 5}, false);
    // Both moves are still queued here, so their records must not live in the window. Each also
    // needs a record of its own, or the second move would overwrite the first.
    window.reset();
    QCoreApplication::sendPostedEvents(&owner);
    ASSERT_EQ(owner.records.size(), 3u);
    // The button notice was made last but arrives first, because it is sent directly while the
    // moves wait in the queue.
    EXPECT_EQ(owner.codes, (std::vector<UINT>{WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_MOUSEMOVE}));
    EXPECT_EQ(owner.records[1].clientPoint, (POINT{21, 11}));
    EXPECT_DOUBLE_EQ(owner.records[1].imageX, 10.5);
    EXPECT_EQ(owner.records[1].color, RGB(255, 0, 0));
    EXPECT_EQ(owner.records[2].clientPoint, (POINT{1, 1}));
    EXPECT_EQ(owner.records[2].color, RGB(255, 255, 255));
}

TEST_F(ImageWnd, DrawsTheFittedImageOnTheBackground)
{
    m_window.SetBackgroundKind(0);
    m_window.SetImage(&m_picture, true, 1.0);
    std::unique_ptr<CKD_DibBuffer> shot = m_window.RenderClientToDib();
    ASSERT_TRUE(shot);
    // Fitted at 5×: the red pixel covers client (50..54, 25..29).
    EXPECT_EQ(GetDibPixel(shot.get(), 52, 27) & 0xFFFFFF, RGB(255, 0, 0));
    // Client (20, 20) is image point (4, 4), a white pixel.
    EXPECT_EQ(GetDibPixel(shot.get(), 20, 20) & 0xFFFFFF, RGB(255, 255, 255));
    // The pixels are released explicitly, while the unique_ptr still holds the buffer structure.
    FreeDibBuffer(shot.get());
}

}  // namespace
