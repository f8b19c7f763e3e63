// The organizer's enlarged view: stepping through the strip, holding the
// photo at 100 % with the viewport told to the photo area, the loaded photo
// turned and converted for the display, and the strip's flow.

#include "OrgTestGrid.h"

#include "organizer/COrgPreviewLoader.h"
#include "organizer/CQVXOrgImageWnd.h"
#include "organizer/CQVXOrgLargeThumbnail.h"
#include "organizer/CQVXOrgThumbLargeDlg.h"
#include "organizer/CQVXOrgWindowBase.h"
#include "ui/CQVXThumbnailWnd.h"
#include "ui/CScrollBarBase.h"

#include "shared/CKD_DibBuffer.h"
#include "shared/DibImage.h"

#include "support/FakeModelServices.h"
#include "support/IccProfileFixture.h"
#include "support/organizer/FakeOrgPhotoArea.h"
#include "support/organizer/FakeOrgServices.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <array>
#include <lcms2.h>

#include <gtest/gtest.h>

namespace {

using TViewport = std::array<double, 8>;

// The photo area around the view: keeps every viewport it was sent.
class CLargeViewArea : public CFakeOrgPhotoArea, public IOrgViewReturn {
public:
    void ReturnToPreviousView() override { ++m_returns; }
    // Both parameters carry addresses of four doubles: the shown part, then the whole photo. The
    // values are copied into one array of eight, so the record does not depend on the sender's
    // arrays after the call.
    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_QVX_ORGPREVIEWVIEWPORT) {
            const auto* area = reinterpret_cast<const double*>(wParam);
            const auto* whole = reinterpret_cast<const double*>(lParam);
            TViewport v{};
            std::copy(area, area + 4, v.begin());
            std::copy(whole, whole + 4, v.begin() + 4);
            m_viewports.push_back(v);
        }
        return CFakeOrgPhotoArea::OnAppMessage(message, wParam, lParam);
    }
    int m_returns = 0;
    std::vector<TViewport> m_viewports;
};

// Lets a test decide whether the view believes the primary button is held, independent of the real
// mouse.
class CTestLargeDlg : public CQVXOrgThumbLargeDlg {
public:
    using CQVXOrgThumbLargeDlg::CQVXOrgThumbLargeDlg;
    bool m_buttonDown = false;

protected:
    bool IsPrimaryButtonDown() const override { return m_buttonDown; }
};

std::unique_ptr<CKD_DibBuffer> Picture(int width, int height, QRgb colour = qRgb(40, 120, 200))
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return QImageToDibBuffer(image, 24, 0);
}

// Puts the view into a recording photo area and feeds it by messages. Steps and other commands are
// posted and need a flush before their effect can be checked; a loaded picture is sent and takes
// effect at once. No preview loader runs: a request only lands in the area's list of shown paths,
// and a test delivers the picture itself through Show.
class OrgLargeView : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_model.srgbProfile = m_dir.filePath(QStringLiteral("srgb.icc"));
        ASSERT_TRUE(WriteSrgbProfile(m_model.srgbProfile));
        m_view = new CTestLargeDlg(&m_services, &m_area);
        m_view->SetColourProfiles(&m_model);
        // The size is set before InitDialog. The tests rely on these 400 by 300 pixels, for
        // instance when they expect the photo to take the full height of 300 during a hold.
        m_view->resize(400, 300);
        m_view->InitDialog();
        m_area.resize(400, 300);
        m_area.show();
    }

    // Photo files of the size, named p0.jpg, p1.jpg, ... in the list.
    void AddPhotos(int count, int width = 1000, int height = 500)
    {
        for (int i = 0; i < count; ++i) {
            const QString path = m_dir.filePath(QStringLiteral("p%1.jpg").arg(i));
            QImage image(width, height, QImage::Format_RGB32);
            image.fill(Qt::darkGreen);
            // A failed assertion leaves only this helper, before the items reach the view; the
            // calling test goes on.
            ASSERT_TRUE(image.save(path, "JPEG"));
            m_area.AddPhoto(path);
            m_paths.append(path);
        }
        m_view->SetItems(m_area.m_master);
    }

    bool Flush() { return FlushPostedTo(m_area); }

    // Posts the step, 1 for next and 0 for previous, and returns after the queue is worked off, so
    // callers can check the outcome directly.
    void Step(bool next)
    {
        PostAppMessage(m_view, WM_QVX_ORGSTEPIMAGE, next ? 1 : 0);
        ASSERT_TRUE(Flush());
    }

    void Show(const QString& path, std::unique_ptr<CKD_DibBuffer> picture, double rotation = 0.0)
    {
        TQVXOrgPreviewImage record;
        record.path = path;
        record.rotation = rotation;
        record.picture = std::move(picture);
        // The record lives on this stack frame and owns the picture, so it must be sent, not
        // posted: a posted address would be stale when the message arrived.
        SendAppMessage(m_view, WM_QVX_ORGPREVIEWREADY, WPARAM(&record));
    }

    // Returns the selected indices in ascending order. Comparing the result with a single index
    // therefore also proves that no other photo is selected.
    std::vector<int> Selected() const
    {
        std::vector<int> on;
        for (int i = 0; i < Strip()->GetItemCount(); ++i) {
            if (Strip()->IsItemSelected(i))
                on.push_back(i);
        }
        return on;
    }

    CQVXOrgLargeThumbnail* Strip() const { return m_view->GetStrip(); }
    CQVXOrgImageWnd* Image() const { return m_view->GetImageWnd(); }
    // The left button is named as the cause of each event, while the buttons argument is the state
    // after it: left for a press or a drag, none for a release.
    void Mouse(QEvent::Type type, Qt::MouseButtons buttons, QPoint at)
    {
        SendMouse(Image(), type, Qt::LeftButton, buttons, at);
    }

    QTemporaryDir m_dir;
    CFakeModelServices m_model;
    CFakeOrgServices m_services;
    // Members are destroyed in reverse order, so the area deletes its child view while the
    // services and the profile source declared above still exist.
    CLargeViewArea m_area;
    CTestLargeDlg* m_view = nullptr; // a child of the area
    QStringList m_paths;
};

TEST_F(OrgLargeView, StepsSelectOnePhotoAndAskForItsPreview)
{
    AddPhotos(3);
    // Previous with nothing selected: the first photo.
    Step(false);
    EXPECT_EQ(Selected(), std::vector<int>{0});
    EXPECT_EQ(Strip()->GetFocusIndex(), 0);
    EXPECT_EQ(m_area.m_shown, QStringList{m_paths[0]});

    // Right and the wheel towards the user step on; next from the last stays.
    EXPECT_TRUE(SendKey(Image(), Qt::Key_Right));
    // Key and wheel only post the step, as Step does, so the selection is still the old one until
    // the flush.
    ASSERT_TRUE(Flush());
    EXPECT_EQ(Selected(), std::vector<int>{1});
    QWheelEvent towards(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(Image()->viewport(), &towards);
    ASSERT_TRUE(Flush());
    EXPECT_EQ(Selected(), std::vector<int>{2});
    Step(true);
    EXPECT_EQ(Selected(), std::vector<int>{2});
    EXPECT_EQ(m_area.m_shown.last(), m_paths[2]);

    // A step while the button is held is ignored.
    m_view->m_buttonDown = true;
    // The count is taken before the step, so that the check covers the preview request as well as
    // the selection.
    const qsizetype asked = m_area.m_shown.size();
    Step(false);
    EXPECT_EQ(Selected(), std::vector<int>{2});
    EXPECT_EQ(m_area.m_shown.size(), asked);

    // A photo whose file went is not asked for.
    m_view->m_buttonDown = false;
    QFile::remove(m_paths[1]);
    Step(false);
    // The selection still moves to the photo without a file; only the request for its preview is
    // left out.
    EXPECT_EQ(Selected(), std::vector<int>{1});
    EXPECT_EQ(m_area.m_shown.size(), asked);
}

// If 7 columns fit, the selection starts at 6 and a step to 7 makes 1 the first visible cell. Two
// steps back reach 5, which is still in view, so nothing scrolls.
TEST_F(OrgLargeView, TheStripScrollsByAtMostOneCellPerStep)
{
    AddPhotos(10);
    ASSERT_FALSE(Strip()->m_scrollDirection == CKD_ThumbnailWnd::SCROLL_VERTICAL);
    const int columns = Strip()->GetColumns();
    ASSERT_LT(columns, 10);
    Strip()->SelectOnly(columns - 1);
    ASSERT_EQ(Strip()->GetFirstVisibleIndex(), 0);
    Step(true);
    EXPECT_EQ(Selected(), std::vector<int>{columns});
    EXPECT_EQ(Strip()->GetFirstVisibleIndex(), 1);
    Step(false);
    Step(false);
    EXPECT_EQ(Strip()->GetFirstVisibleIndex(), 1);

    // A far jump back still scrolls by one cell only.
    Strip()->SelectOnly(0);
    Strip()->ScrollToFirst(10 - columns);
    ASSERT_EQ(Strip()->GetFirstVisibleIndex(), 10 - columns);
    // Without this distance the next check would prove nothing. With 3 as first visible cell, a
    // step to photo 1 scrolls to 2; starting from 2, one cell would already land on 1, the same as
    // jumping all the way.
    ASSERT_GT(10 - columns, 2);
    Step(true);
    EXPECT_EQ(Selected(), std::vector<int>{1});
    EXPECT_EQ(Strip()->GetFirstVisibleIndex(), 10 - columns - 1);
}

// A press on a reduced photo hides the strip and shows the photo at 100 %, moves report the
// visible part, and the release sends zeros and restores the fitted view. Both rounds run on the
// same view, so the second also proves that the first left no state behind.
TEST_F(OrgLargeView, AHoldHidesTheStripAndTellsTheShownPartUntilTheRelease)
{
    const struct {
        double rotation;
        int pictureWidth;
        int pictureHeight;
        TViewport whole;
    } cases[] = {
        {0.0, 1000, 500, {0, 0, 0, 0, 0, 0, 1000, 500}},
        {90.0, 1000, 500, {0, 0, 0, 0, 0, 0, 500, 1000}}, // width and height exchanged
    };
    AddPhotos(1);
    for (const auto& c : cases) {
        m_area.m_viewports.clear();
        Show(m_paths[0], Picture(c.pictureWidth, c.pictureHeight), c.rotation);
        ASSERT_TRUE(Image()->HasImage());
        // A hold needs a photo that is shown reduced; at full size a press does nothing.
        ASSERT_LT(Image()->GetZoom(), 1.0);
        EXPECT_EQ(Image()->height(), 300 - CQVXOrgThumbLargeDlg::kPhotoGap);

        Mouse(QEvent::MouseButtonPress, Qt::LeftButton, QPoint(200, 100));
        EXPECT_TRUE(m_view->IsStripHidden());
        EXPECT_FALSE(Strip()->isVisible());
        EXPECT_EQ(Image()->height(), 300);
        EXPECT_DOUBLE_EQ(Image()->GetZoom(), 1.0);
        Mouse(QEvent::MouseMove, Qt::LeftButton, QPoint(150, 80));
        ASSERT_FALSE(m_area.m_viewports.empty());
        const TViewport shown = m_area.m_viewports.back();
        EXPECT_EQ((std::array<double, 4>{shown[4], shown[5], shown[6], shown[7]}),
                  (std::array<double, 4>{c.whole[4], c.whole[5], c.whole[6], c.whole[7]}))
            << c.rotation;
        const QRect client = Image()->viewport()->rect();
        // At 100 % the visible fraction is the client size divided by the turned photo's size. A
        // client 400 pixels wide shows 0.4 of a photo 1000 wide, but 0.8 of the same photo turned
        // to a width of 500.
        EXPECT_NEAR(shown[2] - shown[0], client.width() / c.whole[6], 1e-9) << c.rotation;
        EXPECT_NEAR(shown[3] - shown[1], client.height() / c.whole[7], 1e-9) << c.rotation;
        EXPECT_GE(shown[0], 0.0);
        EXPECT_LE(shown[2], 1.0 + 1e-9);

        Mouse(QEvent::MouseButtonRelease, Qt::NoButton, QPoint(150, 80));
        // Eight zeros mean that nothing is to be marked any more, so the whole size is cleared
        // along with the fractions.
        EXPECT_EQ(m_area.m_viewports.back(), TViewport{});
        EXPECT_FALSE(m_view->IsStripHidden());
        EXPECT_TRUE(Strip()->isVisible());
        EXPECT_TRUE(Image()->IsFitMode());
        EXPECT_LT(Image()->GetZoom(), 1.0);
        EXPECT_EQ(Image()->height(), 300 - CQVXOrgThumbLargeDlg::kPhotoGap);
    }

    // Leaving the window ends a hold as a release would, with one zero viewport.
    Mouse(QEvent::MouseButtonPress, Qt::LeftButton, QPoint(200, 100));
    ASSERT_TRUE(m_view->IsStripHidden());
    // Counted after the press, which may itself report a viewport. The leave adds one entry, and
    // the release that follows must add none because the hold is already over.
    const size_t before = m_area.m_viewports.size();
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(Image(), &leave);
    Mouse(QEvent::MouseButtonRelease, Qt::NoButton, QPoint(200, 100));
    ASSERT_EQ(m_area.m_viewports.size(), before + 1);
    EXPECT_EQ(m_area.m_viewports.back(), TViewport{});
    EXPECT_FALSE(m_view->IsStripHidden());
    EXPECT_TRUE(Image()->IsFitMode());
}

// A photo of 100 by 50 fits without being reduced, so there is nothing to enlarge. The press
// starts no hold, hence the release sends no zero viewport either.
TEST_F(OrgLargeView, AClickOnAPhotoAtFullSizeNeitherHidesTheStripNorPans)
{
    AddPhotos(1, 100, 50);
    Show(m_paths[0], Picture(100, 50));
    ASSERT_GE(Image()->GetZoom(), 1.0);
    const double x = Image()->GetOffsetX();
    Mouse(QEvent::MouseButtonPress, Qt::LeftButton, QPoint(200, 100));
    Mouse(QEvent::MouseMove, Qt::LeftButton, QPoint(100, 50));
    Mouse(QEvent::MouseButtonRelease, Qt::NoButton, QPoint(100, 50));
    EXPECT_FALSE(m_view->IsStripHidden());
    EXPECT_TRUE(Strip()->isVisible());
    EXPECT_TRUE(m_area.m_viewports.empty());
    EXPECT_DOUBLE_EQ(Image()->GetOffsetX(), x);
}

TEST_F(OrgLargeView, ALoadedPhotoIsTurnedAndAVanishedOneClears)
{
    AddPhotos(2);
    // A null record does nothing.
    SendAppMessage(m_view, WM_QVX_ORGPREVIEWREADY, 0);
    EXPECT_FALSE(Image()->HasImage());

    const struct {
        double rotation;
        int width;
        // A rotation of 0.000001 counts as upright, so the size stays 1000 by 500. Quarter turns
        // exchange width and height, a half turn does not. The view still reports the rotation
        // exactly as it was given.
        int height;
    } cases[] = {{0.000001, 1000, 500}, {90.0, 500, 1000}, {270.0, 500, 1000}, {180.0, 1000, 500}};
    for (const auto& c : cases) {
        Show(m_paths[0], Picture(1000, 500), c.rotation);
        ASSERT_TRUE(Image()->HasImage()) << c.rotation;
        EXPECT_EQ(GetDibWidth(&Image()->GetImage()), c.width) << c.rotation;
        EXPECT_EQ(GetDibHeight(&Image()->GetImage()), c.height) << c.rotation;
        EXPECT_EQ(Image()->GetPath(), m_paths[0]);
        EXPECT_DOUBLE_EQ(Image()->GetRotation(), c.rotation);
    }

    // A record without a picture changes nothing.
    Show(m_paths[1], nullptr);
    // The record named the second photo, but without a picture not even the path is taken over.
    EXPECT_EQ(Image()->GetPath(), m_paths[0]);

    // The file went before its photo arrived: the view is cleared.
    QFile::remove(m_paths[1]);
    // The picture itself is valid; the view looks for the file when the record arrives and clears
    // path, rotation and image if it is gone.
    Show(m_paths[1], Picture(10, 10));
    EXPECT_FALSE(Image()->HasImage());
    EXPECT_TRUE(Image()->GetPath().isEmpty());
    EXPECT_DOUBLE_EQ(Image()->GetRotation(), 0.0);

    // Removing photos or emptying the selection clears as well.
    Show(m_paths[0], Picture(1000, 500));
    ASSERT_TRUE(Image()->HasImage());
    PostAppMessage(m_view, WM_QVX_ORGCLEARPREVIEW);
    ASSERT_TRUE(Flush());
    EXPECT_FALSE(Image()->HasImage());
}

// Compares the picture held by the view with a direct Little CMS transform from the photo's
// profile to the monitor's. Both profile paths must be set before Show, since the picture is
// converted on arrival.
TEST_F(OrgLargeView, ThePhotoIsShownInTheDisplayProfilesColours)
{
    AddPhotos(1);
    const QString wide = m_dir.filePath(QStringLiteral("wide.icc"));
    ASSERT_TRUE(WriteWideRgbProfile(wide));
    m_model.imageProfiles[m_paths[0]] = wide;
    m_model.monitorProfile = m_model.srgbProfile;
    const QRgb colours[] = {qRgb(200, 30, 40), qRgb(20, 180, 60), qRgb(128, 128, 128)};
    QImage source(3, 1, QImage::Format_RGB32);
    for (int i = 0; i < 3; ++i)
        source.setPixel(i, 0, colours[i]);
    Show(m_paths[0], QImageToDibBuffer(source, 24, 0));
    ASSERT_TRUE(Image()->HasImage());
    const QImage shown = DibToQImage(&Image()->GetImage());

    cmsHPROFILE from = cmsOpenProfileFromFile(wide.toLocal8Bit().constData(), "r");
    cmsHPROFILE to = cmsOpenProfileFromFile(m_model.srgbProfile.toLocal8Bit().constData(), "r");
    ASSERT_TRUE(from && to);
    // The reference uses the perceptual intent and 8-bit RGB. A change of intent in the view has
    // to be made here too if it alters the results.
    cmsHTRANSFORM direct = cmsCreateTransform(from, TYPE_RGB_8, to, TYPE_RGB_8, INTENT_PERCEPTUAL, 0);
    ASSERT_TRUE(direct);
    for (int i = 0; i < 3; ++i) {
        const unsigned char in[3] = {uchar(qRed(colours[i])), uchar(qGreen(colours[i])), uchar(qBlue(colours[i]))};
        unsigned char out[3] = {};
        cmsDoTransform(direct, in, out, 1);
        const QRgb got = shown.pixel(i, 0);
        // One level of difference per channel is allowed for rounding.
        EXPECT_NEAR(qRed(got), out[0], 1) << i;
        EXPECT_NEAR(qGreen(got), out[1], 1) << i;
        EXPECT_NEAR(qBlue(got), out[2], 1) << i;
    }
    // The wide profile's red is not sRGB's: the conversion did something.
    EXPECT_NE(shown.pixel(0, 0), colours[0]);
    cmsDeleteTransform(direct);
    cmsCloseProfile(from);
    cmsCloseProfile(to);
}

TEST_F(OrgLargeView, DoubleClicksReturnToThePreviousView)
{
    AddPhotos(3);
    Show(m_paths[0], Picture(1000, 500));
    SendMouse(Image(), QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, QPoint(200, 100));
    // The return is carried out from the queue, so the counter moves only after the flush.
    ASSERT_TRUE(Flush());
    EXPECT_EQ(m_area.m_returns, 1);

    // A double click in the strip loads that photo first.
    PostAppMessage(m_view, WM_QVX_THUMBACTIVATE, THUMBACTIVATE_DOUBLECLICK, 2);
    ASSERT_TRUE(Flush());
    EXPECT_EQ(m_area.m_shown.last(), m_paths[2]);
    EXPECT_EQ(m_area.m_returns, 2);

    // Space previews the photo shown over the strip's photos.
    Strip()->SelectOnly(1);
    EXPECT_TRUE(SendKey(Image(), Qt::Key_Space));
    ASSERT_TRUE(Flush());
    // Space uses the strip's selection, not the picture on display: the first photo's picture was
    // shown last, yet the second is requested and previewed.
    EXPECT_EQ(m_area.m_shown.last(), m_paths[1]);
    ASSERT_EQ(m_services.m_previews.size(), 1u);
    EXPECT_EQ(m_services.m_previews[0].first, Strip());
    EXPECT_EQ(m_services.m_previews[0].second, 1);
}

TEST_F(OrgLargeView, TheStripFlowsDownWhereTwoRowsFitElseSideways)
{
    AddPhotos(12, 20, 10);
    // The view's 66-pixel band: one row under a horizontal bar.
    EXPECT_EQ(Strip()->m_scrollDirection, int(CKD_ThumbnailWnd::SCROLL_HORIZONTAL));
    EXPECT_EQ(Strip()->GetRows(), 1);
    EXPECT_TRUE(Strip()->IsOwnHorizontalBarShown());
    EXPECT_FALSE(Strip()->IsOwnScrollBarShown());
    ASSERT_TRUE(Strip()->GetOwnHorizontalBar());
    // QRect::bottom() is the last row inside the rectangle, so 1 is added to get the edge. Strip
    // and bar together end exactly at the view's height of 300, with the bar directly below the
    // strip.
    EXPECT_EQ(Strip()->geometry().bottom() + 1 + CScrollBarBase::THICKNESS, 300);
    EXPECT_EQ(Strip()->GetOwnHorizontalBar()->geometry().top(), Strip()->geometry().bottom() + 1);

    // Tall enough for two rows of 50-pixel cells: rows that scroll down.
    Strip()->setGeometry(0, 0, 400, 120);
    // The flow is worked out again from the new height, and the horizontal bar must go when the
    // direction changes.
    Strip()->RecalcLayout();
    EXPECT_EQ(Strip()->m_scrollDirection, int(CKD_ThumbnailWnd::SCROLL_VERTICAL));
    EXPECT_FALSE(Strip()->IsOwnHorizontalBarShown());
    EXPECT_GE(Strip()->GetRows(), 2);
}

TEST_F(OrgLargeView, AGridSizeGivenToTheViewReachesItsStrip)
{
    AddPhotos(4, 20, 10);
    EXPECT_EQ(Strip()->GetCellSize().cx, 50);
    m_view->SetGridSize(100);
    EXPECT_EQ(m_view->GetGridSize(), 100);
    // Only growth is checked: the cell may differ from the 100 given to the view, but it must no
    // longer have the initial width of 50.
    EXPECT_GT(Strip()->GetCellSize().cx, 50);
}

} // namespace
