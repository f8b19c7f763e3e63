/*
 * Checks the conversion between RGB and HLS, the notices a colour page sends to its parent, and
 * the drawing of coloured status text. A recording parent collects each notice as message and
 * colour; the tests press on the hue and saturation field and on the luminance bar, then compare
 * the notices with what both controls report. The list of notices grows through a test, so each
 * count builds on the one before unless the list is cleared.
 */
#include "dialogs/CColorStatic.h"
#include "dialogs/CDialogFullColorTab.h"
#include "dialogs/CQVXHueSaturationField.h"
#include "dialogs/CQVXLuminanceBar.h"
#include "dialogs/ColorHls.h"

#include "platform/AppMessageNumbers.h"

#include <QImage>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A parent window that records the colour notices of its page.
class CNoticeRecorder : public QWidget, public CAppMessageHandler {
public:
    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        EXPECT_EQ(lParam, 0);
        notices.push_back({message, COLORREF(wParam)});
        return 0;
    }

    struct SNotice {
        UINT message;
        COLORREF colour;
    };
    std::vector<SNotice> notices;

protected:
    // Application messages arrive as Qt events. Those that HandleAppMessageEvent takes end here;
    // the rest get QWidget's normal treatment.
    bool event(QEvent* event) override
    {
        if (HandleAppMessageEvent(event, this))
            return true;
        return QWidget::event(event);
    }
};

TEST(ColorHls, KnownColoursAndTheWayBack)
{
    // A COLORREF holds red in its lowest byte, so 0x0000FF is red and 0xFF0000 blue. Luminance is
    // the mean of the largest and smallest channel: dark red gives (128 + 0) / 510, about 0.251.
    // Greys have no hue of their own and must report 0.
    const struct {
        COLORREF colour;
        double hue, luminance, saturation;
    } cases[] = {
        {0x0000FF, 0.0, 0.5, 1.0},         // red
        {0x00FF00, 1.0 / 3, 0.5, 1.0},     // green
        {0xFF0000, 2.0 / 3, 0.5, 1.0},     // blue
        {0x00FFFF, 1.0 / 6, 0.5, 1.0},     // yellow
        {0xFF00FF, 5.0 / 6, 0.5, 1.0},     // magenta
        {0x000080, 0.0, 128.0 / 510, 1.0}, // dark red
        {0xFFFFFF, 0.0, 1.0, 0.0},
        {0x000000, 0.0, 0.0, 0.0},
        {0x808080, 0.0, 128.0 / 255, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.colour);
        const SColorHls hls = RgbToHls(c.colour);
        EXPECT_NEAR(hls.hue, c.hue, 1e-3);
        EXPECT_NEAR(hls.luminance, c.luminance, 1e-3);
        EXPECT_NEAR(hls.saturation, c.saturation, 1e-3);
        EXPECT_EQ(HlsToRgb(c.hue, c.luminance, c.saturation), c.colour);
    }
    // Mixed colours must come back bit for bit, so the HLS values may not be rounded coarsely on
    // the way.
    for (COLORREF colour : {0x336699u, 0x0A141Eu, 0xF0E0D0u, 0x7F007Fu})
        EXPECT_EQ(HlsToRgb(RgbToHls(colour).hue, RgbToHls(colour).luminance, RgbToHls(colour).saturation), colour)
            << std::hex << colour;
    // A hue of 1 is red again.
    EXPECT_EQ(HlsToRgb(1.0, 0.5, 1.0), 0x0000FFu);
}

TEST(CDialogFullColorTab, ReportsGreenFirstThenEveryChangeReleaseAndSave)
{
    CNoticeRecorder parent;
    auto* tab = new CDialogFullColorTab(&parent);
    ASSERT_TRUE(tab->Create());
    parent.resize(tab->size());
    parent.show();
    // Create already reports the starting colour, before any input.
    ASSERT_EQ(parent.notices.size(), 1u);
    EXPECT_EQ(parent.notices[0].message, WM_QVX_FULLCOLORCHANGED);
    EXPECT_EQ(parent.notices[0].colour, 0x00FF00u);

    // A press in the field at two thirds across and at the top: blue at
    // full saturation with the bar's luminance.
    parent.notices.clear();
    CQVXHueSaturationField* field = tab->m_wndField;
    // The field's x runs over the hue and its top edge is full saturation. The luminance stays at
    // the 0.5 of the starting green, so a hue of 2/3 gives blue.
    QTest::mousePress(field, Qt::LeftButton, {}, QPoint(field->width() * 2 / 3, 0));
    ASSERT_EQ(parent.notices.size(), 1u);
    EXPECT_EQ(parent.notices[0].message, WM_QVX_FULLCOLORCHANGED);
    EXPECT_EQ(parent.notices[0].colour, tab->GetColor());
    EXPECT_NEAR(field->GetHue(), 2.0 / 3, 0.01);
    EXPECT_DOUBLE_EQ(tab->m_wndBar->GetHue(), field->GetHue());
    EXPECT_DOUBLE_EQ(tab->m_wndBar->GetSaturation(), field->GetSaturation());
    const SColorHls picked = RgbToHls(parent.notices[0].colour);
    EXPECT_NEAR(picked.hue, 2.0 / 3, 0.01);
    EXPECT_NEAR(picked.luminance, 0.5, 0.01);

    // The release reports the colour as picked.
    QTest::mouseRelease(field, Qt::LeftButton, {}, QPoint(field->width() * 2 / 3, 0));
    ASSERT_EQ(parent.notices.size(), 2u);
    EXPECT_EQ(parent.notices[1].message, WM_QVX_FULLCOLORPICKED);
    EXPECT_EQ(parent.notices[1].colour, parent.notices[0].colour);

    // The bar at its top gives white; the field takes the luminance.
    QTest::mousePress(tab->m_wndBar, Qt::LeftButton, {}, QPoint(2, 0));
    ASSERT_EQ(parent.notices.size(), 3u);
    EXPECT_EQ(parent.notices[2].message, WM_QVX_FULLCOLORCHANGED);
    // At luminance 1 the hue and saturation no longer matter: the result is white.
    EXPECT_EQ(parent.notices[2].colour, 0xFFFFFFu);
    EXPECT_DOUBLE_EQ(field->GetLuminance(), 1.0);

    tab->m_btnSave->click();
    ASSERT_EQ(parent.notices.size(), 4u);
    EXPECT_EQ(parent.notices[3].message, WM_QVX_FULLCOLORSAVE);
    EXPECT_EQ(parent.notices[3].colour, 0xFFFFFFu);
}

TEST(CDialogFullColorTab, SetColorWithAGreyShowsNoSaturation)
{
    CNoticeRecorder parent;
    auto* tab = new CDialogFullColorTab(&parent);
    tab->Create();
    // Drops the notice that Create sent, so that the list shows whether SetColor sends one of its
    // own; it must stay silent.
    parent.notices.clear();
    tab->SetColor(0x808080);
    EXPECT_TRUE(parent.notices.empty());
    EXPECT_EQ(tab->m_wndField->GetSaturation(), 0.0);
    EXPECT_EQ(tab->m_wndBar->GetSaturation(), 0.0);
    EXPECT_NEAR(tab->m_wndField->GetLuminance(), 128.0 / 255, 1e-3);
    EXPECT_NEAR(tab->m_wndBar->GetLuminance(), 128.0 / 255, 1e-3);
    EXPECT_EQ(tab->GetColor(), 0x808080u);
}

// Renders without the window background flag onto a transparent image, so alpha tells the pixels
// the widget painted from those it left alone.
QImage RenderAlone(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

TEST(CColorStatic, PaintsItsTextInItsColourAndNothingWithoutText)
{
    CColorStatic status;
    status.resize(220, 20);
    status.m_crTextColor = 0x0000FF; // red
    status.setText(QStringLiteral("Synchronised: 12 pages"));
    const QImage image = RenderAlone(status);
    int red = 0, other = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Untouched pixels and faint smoothed edges are skipped; what remains should be
            // plainly red. The second counter catches pixels low in red, as text drawn in black
            // would give.
            if (qAlpha(p) < 200)
                continue;
            if (qRed(p) > 200 && qGreen(p) < 40 && qBlue(p) < 40)
                ++red;
            else if (qRed(p) < 100)
                ++other;
        }
    }
    EXPECT_GT(red, 10);
    EXPECT_EQ(other, 0);

    status.setText(QString());
    const QImage empty = RenderAlone(status);
    for (int y = 0; y < empty.height(); ++y) {
        for (int x = 0; x < empty.width(); ++x)
            ASSERT_EQ(qAlpha(empty.pixel(x, y)), 0) << x << "," << y;
    }
}

} // namespace
