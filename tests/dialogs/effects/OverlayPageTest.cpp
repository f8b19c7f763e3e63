/*
 * Checks that the overlay page turns its control values into the gradient fill of image boxes. The
 * fixture gives the page a fake owner whose targets are a box and a rectangle; a test sets values
 * or drives a control, then reads the box's fill and the owner's tick at index 3. The rectangle is
 * the target that must stay unchanged. The last test builds the whole panel instead and checks
 * which page receives a picked colour.
 */
#include "dialogs/effects/CDialogKeyLineEffect.h"
#include "dialogs/effects/CDialogOverlayEffect.h"
#include "dialogs/effects/CDialogShapeImage.h"
#include "dialogs/effects/CQVXCheckListBox.h"
#include "dialogs/effects/CQVXEffectColorButton.h"
#include "dialogs/effects/CQVXEffectValue.h"

#include "support/FakeEffectPageOwner.h"
#include "support/FakeEffectPanelHost.h"
#include "support/FakeUiServices.h"

#include "foundation/AppFolders.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "platform/AppMessageNumbers.h"
#include "ui/CQVXEdit.h"
#include "ui/CQVXEffectListCtrl.h"
#include "ui/CRotateControl.h"
#include "ui/ControlIds.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace {

OverlayData Overlay(int gradation, COLORREF colour, int strength, int angle, int gradationStrength)
{
    OverlayData values;
    values.gradation = gradation;
    values.colour = colour;
    values.opacity = strength;
    values.angle = angle;
    values.gradationPosition = gradationStrength;
    return values;
}

// The owner's targets point at the fixture's own objects. The page is declared last, so it is
// destroyed before the owner, host and objects it works with.
class OverlayPage : public ::testing::Test {
protected:
    OverlayPage()
    {
        folder = GetAppFolderPath(APPFOLDER_OVERLAY) + "/";
        // The preset test picks row 0 and counts on its own file being the sole entry, so presets
        // of an earlier run have to go before the page exists.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        owner.targets = {&box, &rectangle};
        page = std::make_unique<CDialogOverlayEffect>(&owner, &host, nullptr);
        page->resize(450, 380);
        page->ArrangeControls();
    }

    QString folder;
    CFakeUiServices ui;
    CFakeEffectPanelHost host;
    CFakeEffectPageOwner owner;
    CQVX_LayerObject_Box box;
    CQVX_LayerObject_Rectangle rectangle;
    std::unique_ptr<CDialogOverlayEffect> page;
};

TEST_F(OverlayPage, ValuesBecomeTheFillOfTheImageBoxesOnly)
{
    const CKD_GradientFill before = rectangle.overlay;
    const struct {
        OverlayData values;
        COLORREF alpha;
        int kind;
    } cases[] = {
        {Overlay(0, 0x0000FF, 50, 30, 80), 127, CKD_GradientFill::Solid},
        {Overlay(1, 0x00FF00, 100, -45, 29), 255, CKD_GradientFill::Angle},
        {Overlay(1, 0xFF0000, 0, 180, 100), 0, CKD_GradientFill::Angle},
    };
    for (const auto& c : cases) {
        page->SetValues(c.values);
        page->UpdateControls();
        page->ApplyOverlay(1);
        EXPECT_EQ(box.overlay.enable, 1);
        EXPECT_EQ(box.overlay.startColor, c.values.colour);
        // Strength becomes the top byte, truncated: 50 * 255 / 100 = 127.5 gives 127, so the first
        // case ends at 0x7F0000FF. The start colour carries no alpha.
        EXPECT_EQ(box.overlay.endColor, c.alpha << 24 | c.values.colour);
        EXPECT_EQ(box.overlay.kind, c.kind);
        EXPECT_EQ(box.overlay.angle, double(c.values.angle)); // written with the gradation off too
        EXPECT_EQ(box.overlay.coverage, c.values.gradationPosition / 100.0);
        EXPECT_EQ(page->m_checkGradation->isChecked(), c.values.gradation != 0);
    }
    EXPECT_EQ(rectangle.overlay.enable, before.enable);
    EXPECT_EQ(rectangle.overlay.endColor, before.endColor);
    EXPECT_EQ(owner.checks[3], 1);

    // Every strength and gradation strength reads back as written.
    for (int percent = 0; percent <= 100; ++percent) {
        // Reading has to round: strength 50 is stored as alpha 127, which is 49.8 percent, and
        // 0.29 * 100 falls just under 29 in a double. Truncation would return 49 and 28.
        page->SetValues(Overlay(1, 0x123456, percent, -45, percent));
        page->ApplyOverlay(1);
        OverlayData read;
        CQVXObjectEffect{nullptr, &box}.GetOverlay(&read);
        EXPECT_EQ(read.opacity, percent);
        EXPECT_EQ(read.gradationPosition, percent);
    }
}

TEST_F(OverlayPage, ControlsAndPresets)
{
    page->m_strength->m_edit->setText("150");
    page->m_strength->CommitEditValue();
    EXPECT_EQ(page->Values().opacity, 100);
    page->m_angle->m_edit->setText("180");
    // The step starts from the text just typed and wraps past 180, so 181 becomes -179.
    page->m_angle->Step(1);
    EXPECT_EQ(page->Values().angle, -179);
    // The end of a dial drag gives the angle truncated toward zero.
    page->m_angle->m_dial->SetAngle(-37.8);
    SendNotifyToParent(page->m_angle->m_dial, QVXN_ANGLECHANGED);
    EXPECT_EQ(page->Values().angle, -37);
    EXPECT_EQ(box.overlay.angle, -37.0);
    page->m_checkGradation->click();
    EXPECT_EQ(page->Values().gradation, 1);
    EXPECT_EQ(box.overlay.kind, CKD_GradientFill::Angle);

    page->SetValues(Overlay(1, 0xFF0000, 30, 90, 60));
    ASSERT_TRUE(page->Presets().SavePreset("blue", page->Values()));
    QFile saved(folder + "blue.qvxdata");
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The colour is stored in decimal: 0xFF0000 = 255 * 65536 = 16711680. The comparison is byte
    // for byte, so key order and CRLF line ends count too.
    EXPECT_EQ(saved.readAll(),
              QByteArray("[OVERLAY]\r\nCOLOR=16711680\r\nAPPLY=30\r\nGRADCHECK=1\r\nANGLE=90\r\nGRADAPPLY=60\r\n"));

    // Choosing a preset switches the overlay on.
    box.overlay.enable = 0;
    owner.checks[3] = 0;
    // These differ from the saved values, so the match below has to come from the file.
    page->SetValues(Overlay(0, 0, 50, -45, 100));
    page->LoadPresets();
    page->m_list->setCurrentItem(page->m_list->topLevelItem(0));
    EXPECT_EQ(page->Values(), Overlay(1, 0xFF0000, 30, 90, 60));
    EXPECT_EQ(box.overlay.enable, 1);
    EXPECT_EQ(owner.checks[3], 1);
}

TEST_F(OverlayPage, CancelledPickerTurnsTheOverlayOnInThePagesColour)
{
    page->SetValues(Overlay(0, 0x336699, 40, -45, 100));
    page->UpdateControls();
    box.overlay.enable = 0;
    // A colour reported while the picker is open shows on the box at once, but the cancel must
    // bring back the page's 0x336699.
    ui.whilePicking = [this] {
        SendAppMessage(page.get(), WM_QVX_COLORPICKED, 0x00FF00, 1);
        EXPECT_EQ(box.overlay.endColor & 0xFFFFFF, 0x00FF00u);
    };
    page->m_btnColor->click();
    EXPECT_EQ(ui.pickerInitial, std::vector<COLORREF>{0x336699});
    EXPECT_EQ(box.overlay.enable, 1);
    EXPECT_EQ(box.overlay.endColor & 0xFFFFFF, 0x336699u);
    EXPECT_EQ(page->Values().colour, 0x336699u);
}

TEST_F(OverlayPage, ResetWithTheOverlayOffLeavesTheObjects)
{
    // The final 0 stores the values with the overlay off. The end colour, 0xCC0000FF with 80
    // percent as alpha 204, is then there to compare after the reset.
    CQVXObjectEffect{nullptr, &box}.SetOverlay(Overlay(1, 0x0000FF, 80, 10, 40), 0);
    const CKD_GradientFill before = box.overlay;
    owner.boundOn[3] = 0;
    page->OnReset();
    EXPECT_EQ(page->Values(), Overlay(0, 0, 50, -45, 100));
    EXPECT_EQ(page->m_strength->m_edit->text(), "50");
    EXPECT_EQ(box.overlay.enable, 0);
    EXPECT_EQ(box.overlay.endColor, before.endColor);

    // With the bound object's overlay on, the same reset does reach the box: strength 50 in colour
    // 0 gives alpha 127 and no colour bits.
    owner.boundOn[3] = 1;
    page->OnReset();
    EXPECT_EQ(box.overlay.enable, 1);
    EXPECT_EQ(box.overlay.endColor, 127u << 24);
}

TEST(EffectPanelPages, PickedColoursGoToThePageOnShowOnly)
{
    CFakeUiServices ui;
    CFakeEffectPanelHost host;
    CQVX_LayerObject_Box box;
    CQVX_LayerObject_Rectangle rectangle;
    SEffectPanelOpen open;
    open.page = 1;
    open.object = &box;
    open.targets = {&box, &rectangle};
    CDialogShapeImage panel(open, &host, nullptr);
    ASSERT_TRUE(panel.OnInitDialog());
    ASSERT_EQ(panel.m_list->count(), 5); // all five kinds with an image box among the targets
    EXPECT_EQ(panel.RowOfKind(3), 3);

    SendAppMessage(&panel, WM_QVX_COLORPICKED, 0x00FF00, 1);
    EXPECT_EQ(box.keyLineColor, 0xFF00FF00u);
    EXPECT_EQ(rectangle.lineColor, 0xFF00FF00u);
    EXPECT_EQ(box.overlay.enable, 0);

    // The flag tells a press on the row, which brings up its page, from a press on the tick, which
    // toggles the effect.
    panel.OnRowPressed(3, false);
    SendAppMessage(&panel, WM_QVX_COLORPICKED, 0x0000FF, 1);
    EXPECT_EQ(box.overlay.enable, 1);
    EXPECT_EQ(box.overlay.endColor & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(rectangle.overlay.enable, 0);
    EXPECT_EQ(box.keyLineColor, 0xFF00FF00u);
    EXPECT_EQ(panel.GetEffectCheck(3), 1);

    // The key-line row's tick applies the page's values; the overlay's untick clears the boxes.
    panel.OnRowPressed(3, true);
    EXPECT_EQ(box.overlay.enable, 0);
    EXPECT_EQ(panel.GetEffectCheck(3), 0);
}

} // namespace
