// The information pane's image tab: the loaded photo turned and converted,
// and the red mark of the part the enlarged view shows.

#include "organizer/COrgPreviewLoader.h"
#include "organizer/CQVXOrgInfoWndTabImage.h"
#include "organizer/CQVXOrgPreviewWnd.h"
#include "organizer/CQVXOrgWindowBase.h"

#include "shared/CKD_DibBuffer.h"
#include "shared/DibImage.h"

#include "support/FakeModelServices.h"
#include "support/IccProfileFixture.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class OrgImageTab : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_model.srgbProfile = m_dir.filePath(QStringLiteral("srgb.icc"));
        ASSERT_TRUE(WriteSrgbProfile(m_model.srgbProfile));
        m_tab.resize(300, 250);
        m_tab.show();
    }

    bool Show(int width, int height, double rotation = 0.0)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(qRgb(0, 0, 255));
        TQVXOrgPreviewImage record;
        record.path = QStringLiteral("/p/a.jpg");
        record.rotation = rotation;
        record.picture = QImageToDibBuffer(image, 24, 0);
        return m_tab.ShowPreview(&record);
    }

    void SendViewport(const double* area, const double* photo)
    {
        SendAppMessage(&m_tab, WM_QVX_ORGPREVIEWVIEWPORT, WPARAM(area), LPARAM(photo));
    }

    QImage Drawn() const { return m_tab.GetPreviewWnd()->viewport()->grab().toImage(); }
    static bool IsRed(const QImage& image, int x, int y) { return image.pixel(x, y) == qRgb(255, 0, 0); }

    QTemporaryDir m_dir;
    CFakeModelServices m_model;
    CQVXOrgInfoWndTabImage m_tab{nullptr, nullptr, &m_model};
};

TEST_F(OrgImageTab, ThePreviewFillsTheTabWithinItsMargins)
{
    EXPECT_EQ(m_tab.GetPreviewWnd()->geometry(), QRect(8, 14, 300 - 16, 250 - 28));
    ASSERT_TRUE(Show(1000, 500, 90.0));
    EXPECT_EQ(GetDibWidth(&m_tab.GetPreviewWnd()->GetImage()), 500);
    EXPECT_EQ(GetDibHeight(&m_tab.GetPreviewWnd()->GetImage()), 1000);
    EXPECT_FALSE(m_tab.ShowPreview(nullptr));
    EXPECT_EQ(GetDibWidth(&m_tab.GetPreviewWnd()->GetImage()), 500);
    m_tab.ClearPreview();
    EXPECT_FALSE(m_tab.GetPreviewWnd()->HasImage());
}

TEST_F(OrgImageTab, TheShownPartIsMarkedInRedUntilTheViewportIsEmpty)
{
    ASSERT_TRUE(Show(1000, 500));
    // The preview is 284 x 222: the photo lies 284 x 142 from y 40.
    const double area[4] = {0.25, 0.25, 0.75, 0.75};
    const double photo[4] = {0, 0, 1000, 500};
    SendViewport(area, photo);
    RECT mark{};
    ASSERT_TRUE(m_tab.GetPreviewWnd()->GetViewportMark(&mark));
    EXPECT_EQ(mark.left, 71);
    EXPECT_EQ(mark.top, 75);
    EXPECT_EQ(mark.right, 213);
    EXPECT_EQ(mark.bottom, 146);
    QImage drawn = Drawn();
    EXPECT_TRUE(IsRed(drawn, 71, 100));  // left edge
    EXPECT_TRUE(IsRed(drawn, 212, 100)); // right edge
    EXPECT_TRUE(IsRed(drawn, 140, 75));  // top edge
    EXPECT_TRUE(IsRed(drawn, 140, 145)); // bottom edge
    EXPECT_FALSE(IsRed(drawn, 140, 100)); // the photo inside
    EXPECT_FALSE(IsRed(drawn, 70, 100));

    // A null record is ignored: the mark stays, also through a repaint.
    SendViewport(nullptr, photo);
    EXPECT_TRUE(IsRed(Drawn(), 71, 100));

    // Zero rectangles (the hold ended) remove it.
    const double zeros[4] = {0, 0, 0, 0};
    SendViewport(zeros, zeros);
    EXPECT_FALSE(m_tab.GetPreviewWnd()->GetViewportMark(&mark));
    drawn = Drawn();
    EXPECT_FALSE(IsRed(drawn, 71, 100));
    EXPECT_FALSE(IsRed(drawn, 140, 75));
}

} // namespace
