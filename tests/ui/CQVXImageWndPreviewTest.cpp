// The preview windows: the image preview's zoom limits and keys, drawing of
// 24-bit and 32-bit alpha pictures, the book preview's keys and view modes.

#include "ui/CQVXImageWndPreview.h"

#include "platform/AppMessageNumbers.h"
#include "shared/CKD_DibBuffer.h"

#include "support/TestWait.h"

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Sends keys to the preview windows and draws them off-screen, then checks zoom, pixels and the
// messages that reach the parent. CMessageParent takes application messages out of its event
// function and records them in the order of arrival. SendKey reports whether a key was accepted,
// Picture makes a bitmap and Render draws a window into an image. Messages come in through the
// event loop, so the tests wait for the expected number before they compare.
class CMessageParent : public QWidget, public CAppMessageHandler {
public:
    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM) override
    {
        m_messages.emplace_back(message, wParam);
        return 0;
    }
    std::vector<std::pair<UINT, WPARAM>> m_messages;

protected:
    // Events that are not application messages go on to QWidget, which still needs them for
    // showing and layout.
    bool event(QEvent* e) override { return HandleAppMessageEvent(e, this) || QWidget::event(e); }
};

// Draws nothing and counts the calls, so a test can tell which drawing the preview left to its
// owner in the mode given by m_mode.
class CFakePreviewOwner : public IPreviewWindowOwner {
public:
    int GetPreviewViewMode() const override { return m_mode; }
    void DrawPageList(QPainter&) override { ++m_pageLists; }
    void DrawOverlapView(QPainter&) override { ++m_overlaps; }
    void DrawTrimMask(QPainter&, POINT, double) override { ++m_masks; }
    int m_mode = 0;
    int m_pageLists = 0;
    int m_overlaps = 0;
    int m_masks = 0;
};

bool SendKey(QWidget* widget, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    // A key event is created accepted; without this the result would be true even for a key that
    // nobody handles.
    press.ignore();
    QCoreApplication::sendEvent(widget, &press);
    return press.isAccepted();
}

// The caller has to release the result with FreeDibBuffer. For 32 bits the alpha value goes into
// the top byte of the colour.
CKD_DibBuffer Picture(int bitCount, COLORREF color, int alpha)
{
    CKD_DibBuffer dib;
    InitDibBuffer(&dib);
    CreateDibBuffer(&dib, 80, 60, bitCount, color, alpha);
    return dib;
}

QImage Render(CKD_ImageWndOrg& window)
{
    QImage image(window.viewport()->size(), QImage::Format_RGB32);
    // Black differs from the white background the tests set, so a spot the window leaves unpainted
    // shows up.
    image.fill(Qt::black);
    QPainter painter(&image);
    window.DrawImage(&painter);
    return image;
}

class PreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_parent.resize(320, 260);
        m_parent.show();
    }
    CMessageParent m_parent;
};

TEST_F(PreviewTest, ImageZoomStaysBetweenFitAndTenTimesFit)
{
    auto* view = new CQVXImageWndPreviewImage(&m_parent);
    view->setGeometry(0, 0, 300, 240);
    view->show();
    CKD_DibBuffer dib = Picture(24, RGB(10, 200, 30), 0);
    view->SetImage(&dib, true, 1.0);
    Render(*view);
    const double fit = view->GetZoom();
    ASSERT_GT(fit, 0.0);
    // Thirty presses are meant to run past the limit, where the zoom has to stop at exactly ten
    // times the fitted value; the way back must end at the fitted value itself.
    for (int i = 0; i < 30; ++i)
        SendKey(view, Qt::Key_Plus);
    EXPECT_DOUBLE_EQ(view->GetZoom(), 10 * fit);
    for (int i = 0; i < 30; ++i)
        SendKey(view, Qt::Key_Minus);
    EXPECT_DOUBLE_EQ(view->GetZoom(), fit);
    FreeDibBuffer(&dib);
}

TEST_F(PreviewTest, ImageKeysCloseOrMoveButEnterIsSwallowed)
{
    auto* view = new CQVXImageWndPreviewImage(&m_parent);
    view->setGeometry(0, 0, 300, 240);
    view->show();
    // Enter goes first on purpose: if it sent a message, that would arrive before the others and
    // shift the comparison with the cases.
    EXPECT_TRUE(SendKey(view, Qt::Key_Return));
    struct Case {
        int key;
        UINT message;
    };
    const std::vector<Case> cases = {{Qt::Key_Escape, WM_QVX_PREVIEWCLOSE}, {Qt::Key_Space, WM_QVX_PREVIEWCLOSE},
                                     {Qt::Key_Left, WM_QVX_PREVIEWPREVIOUS}, {Qt::Key_Down, WM_QVX_PREVIEWPREVIOUS},
                                     {Qt::Key_Up, WM_QVX_PREVIEWNEXT}, {Qt::Key_Right, WM_QVX_PREVIEWNEXT}};
    for (const Case& c : cases)
        EXPECT_TRUE(SendKey(view, c.key));
    ASSERT_TRUE(WaitUntil([&] { return m_parent.m_messages.size() == cases.size(); }));
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(m_parent.m_messages[i].first, cases[i].message) << i;
}

TEST_F(PreviewTest, TwentyFourBitAndAlphaPicturesDraw)
{
    auto* view = new CQVXImageWndPreviewImage(&m_parent);
    view->setGeometry(0, 0, 300, 240);
    view->show();
    view->SetBackgroundKind(2); // white

    CKD_DibBuffer opaque = Picture(24, RGB(10, 200, 30), 0);
    view->SetImage(&opaque, true, 1.0);
    QImage drawn = Render(*view);
    const QColor centre = drawn.pixelColor(150, 120);
    EXPECT_NEAR(centre.red(), 10, 3);
    EXPECT_NEAR(centre.green(), 200, 3);
    EXPECT_NEAR(centre.blue(), 30, 3);
    // An 80 by 60 picture fits a 300 by 240 view at no more than 300 by 225, which leaves a strip
    // above it.
    EXPECT_EQ(drawn.pixelColor(2, 2), QColor(Qt::white)); // beside the fitted picture

    // Half-transparent blue over the white background.
    CKD_DibBuffer translucent = Picture(32, RGB(0, 0, 255) | (COLORREF(128) << 24), 1);
    view->SetImage(&translucent, true, 1.0);
    drawn = Render(*view);
    const QColor blended = drawn.pixelColor(150, 120);
    EXPECT_NEAR(blended.blue(), 255, 3);
    // Alpha 128 of 255 lets 127 parts of the white through, so red and green come to 127 while
    // blue stays 255 from both layers.
    EXPECT_NEAR(blended.red(), 127, 10);
    EXPECT_NEAR(blended.green(), 127, 10);
    FreeDibBuffer(&opaque);
    FreeDibBuffer(&translucent);
}

TEST_F(PreviewTest, BookPreviewLeavesItsImageToTheDialogInModesOneAndThree)
{
    auto* view = new CQVXImageWndPreview(&m_parent);
    view->setGeometry(0, 0, 300, 240);
    view->show();
    view->SetBackgroundKind(2);
    CFakePreviewOwner owner;
    view->SetPreviewOwner(&owner);
    CKD_DibBuffer dib = Picture(24, RGB(200, 0, 0), 0);
    view->SetImage(&dib, true, 1.0);

    owner.m_mode = 1;
    EXPECT_EQ(Render(*view).pixelColor(150, 120), QColor(Qt::white));
    owner.m_mode = 3;
    EXPECT_EQ(Render(*view).pixelColor(150, 120), QColor(Qt::white));
    // The two drawings, one in each mode, produced one page list and one overlap view between
    // them, and no trim mask.
    EXPECT_EQ(owner.m_pageLists, 1);
    EXPECT_EQ(owner.m_overlaps, 1);
    EXPECT_EQ(owner.m_masks, 0);
    owner.m_mode = 0;
    EXPECT_NEAR(Render(*view).pixelColor(150, 120).red(), 200, 3);
    // In mode 0 the preview draws its image itself and then has the owner add the mask once.
    EXPECT_EQ(owner.m_masks, 1);

    // Keys press the page bar's buttons.
    for (int key : {Qt::Key_PageUp, Qt::Key_Right, Qt::Key_Home, Qt::Key_End})
        SendKey(view, key);
    ASSERT_TRUE(WaitUntil([&] { return m_parent.m_messages.size() == 4; }));
    // In the order of the keys above: Page Up gives 1036, Right 1051, Home 1038 and End 1082.
    const std::vector<int> commands = {1036, 1051, 1038, 1082};
    for (std::size_t i = 0; i < commands.size(); ++i) {
        EXPECT_EQ(m_parent.m_messages[i].first, WM_COMMAND);
        // The low word of a WM_COMMAND parameter is the command number; the high word is masked
        // off.
        EXPECT_EQ(int(m_parent.m_messages[i].second & 0xFFFF), commands[i]);
    }
    FreeDibBuffer(&dib);
}

} // namespace
