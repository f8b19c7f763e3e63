/*
 * Checks that the transparency page writes its values as an alpha-only gradient fill to its
 * unlocked targets, and reads such a fill back into its controls. The fixture hands the page four
 * unlocked objects of different kinds and a locked one, through a fake owner that records ticks at
 * index 4 and the transparencies applied. Tests go from values to objects, from object to values,
 * and through the preset files, whose folder is emptied for each test.
 */
#include "dialogs/effects/CDialogTransparentEffect.h"
#include "dialogs/effects/CQVXEffectValue.h"

#include "support/FakeEffectPageOwner.h"
#include "support/FakeEffectPanelHost.h"
#include "support/FakeUiServices.h"

#include "foundation/AppFolders.h"
#include "model/CQVXGroupObject.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Ellipse.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "ui/CQVXEdit.h"
#include "ui/CQVXEffectListCtrl.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The start opacity is fixed at 100, so a fill applied from these values starts at alpha 255.
TransparentData Transparency(int gradation, int opacity, int angle, int gradationStrength)
{
    TransparentData values;
    values.gradation = gradation;
    values.opacity = opacity;
    values.angle = angle;
    values.gradationPosition = gradationStrength;
    values.startOpacity = 100;
    return values;
}

class TransparencyPage : public ::testing::Test {
protected:
    TransparencyPage()
    {
        folder = GetAppFolderPath(APPFOLDER_TRANSPARENT) + "/";
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        // Locked but still in the target list, so it is the page's apply step that has to pass
        // over it.
        locked.locked = 1;
        owner.targets = {&box, &rectangle, &ellipse, &group, &locked};
        page = std::make_unique<CDialogTransparentEffect>(&owner, &host, nullptr);
        page->resize(450, 380);
        page->ArrangeControls();
    }

    QString folder;
    CFakeUiServices ui;
    CFakeEffectPanelHost host;
    CFakeEffectPageOwner owner;
    CQVX_LayerObject_Box box;
    CQVX_LayerObject_Rectangle rectangle;
    CQVX_LayerObject_Ellipse ellipse;
    CQVXGroupObject group;
    CQVX_LayerObject_Rectangle locked;
    std::unique_ptr<CDialogTransparentEffect> page;
};

TEST_F(TransparencyPage, ValuesBecomeTheFillOfEveryUnlockedTarget)
{
    // An object whose fill started at another opacity.
    box.transparency.startColor = 0x40000000;
    const CKD_GradientFill lockedBefore = locked.transparency;
    const struct {
        TransparentData values;
        COLORREF alpha;
        int kind;
    } cases[] = {
        {Transparency(0, 50, 30, 80), 127, CKD_GradientFill::Solid},
        {Transparency(1, 100, -45, 29), 255, CKD_GradientFill::Angle},
        {Transparency(1, 0, 180, 100), 0, CKD_GradientFill::Angle},
    };
    for (const auto& c : cases) {
        page->SetValues(c.values);
        page->UpdateControls();
        page->ApplyTransparency(1);
        // The objects have different types, so each address is cast to the common base to let the
        // braced list have one element type.
        for (CKD_LayerObjBase* target : {static_cast<CKD_LayerObjBase*>(&box), static_cast<CKD_LayerObjBase*>(&rectangle),
                                         static_cast<CKD_LayerObjBase*>(&ellipse), static_cast<CKD_LayerObjBase*>(&group)}) {
            const CKD_GradientFill& fill = target->transparency;
            EXPECT_EQ(fill.enable, 1);
            // This holds for the box as well, whose start alpha of 0x40 has to be overwritten
            // rather than kept.
            EXPECT_EQ(fill.startColor, 255u << 24);
            EXPECT_EQ(fill.endColor, c.alpha << 24);
            EXPECT_EQ(fill.kind, c.kind);
            EXPECT_EQ(fill.angle, double(c.values.angle)); // written with the gradation off too
            EXPECT_EQ(fill.coverage, c.values.gradationPosition / 100.0);
        }
        EXPECT_EQ(page->m_checkGradation->isChecked(), c.values.gradation != 0);
    }
    EXPECT_EQ(locked.transparency.enable, lockedBefore.enable);
    EXPECT_EQ(locked.transparency.endColor, lockedBefore.endColor);
    EXPECT_EQ(owner.checks[4], 1);

    // Every opacity and gradation strength reads back as written.
    for (int percent = 0; percent <= 100; ++percent) {
        page->SetValues(Transparency(1, percent, -45, percent));
        page->ApplyTransparency(1);
        // A fresh page reads the rectangle, so the numbers can come from the stored fill alone and
        // not from what the writing page remembers. For 29 percent the alpha is 73, or 28.6
        // percent, which must round back to 29.
        CDialogTransparentEffect reader(&owner, &host, nullptr);
        reader.ReadFromObject(&rectangle);
        EXPECT_EQ(reader.Values().opacity, percent);
        EXPECT_EQ(reader.Values().gradationPosition, percent);
        EXPECT_EQ(reader.m_opacity->m_edit->text(), QString::number(percent));
    }
}

TEST_F(TransparencyPage, ReadingTheBoundObject)
{
    box.transparency.kind = CKD_GradientFill::Angle;
    // Alpha 102 is exactly 40 percent of 255.
    box.transparency.endColor = 102u << 24;
    // A start alpha of 0 must not make the result differ from the expected values, which carry a
    // start opacity of 100.
    box.transparency.startColor = 0;
    // The angle is truncated toward zero, giving -37 where rounding would give -38, while the
    // coverage of 0.29 has to come back as 29.
    box.transparency.angle = -37.8;
    box.transparency.coverage = 0.29;
    page->ReadFromObject(&box);
    EXPECT_EQ(page->Values(), Transparency(1, 40, -37, 29));
    EXPECT_TRUE(page->m_checkGradation->isChecked());
    EXPECT_TRUE(owner.transparencies.empty()); // nothing applied

    // No object means all zeros, not the reset defaults of 50, -45 and 100, and this too must
    // apply nothing.
    page->ReadFromObject(nullptr);
    EXPECT_EQ(page->Values(), Transparency(0, 0, 0, 0));
    EXPECT_EQ(page->m_opacity->m_edit->text(), "0");
    EXPECT_TRUE(owner.transparencies.empty());
}

TEST_F(TransparencyPage, ControlsAndPresets)
{
    page->m_opacity->m_edit->setText("150");
    page->m_opacity->CommitEditValue();
    EXPECT_EQ(page->Values().opacity, 100);
    // The commit does more than clamp the text: the clamped 100 goes straight to the targets as
    // alpha 255.
    EXPECT_EQ(rectangle.transparency.endColor, 255u << 24);
    page->m_checkGradation->click();
    EXPECT_EQ(page->Values().gradation, 1);
    EXPECT_EQ(ellipse.transparency.kind, CKD_GradientFill::Angle);

    page->SetValues(Transparency(1, 40, -90, 75));
    ASSERT_TRUE(page->Presets().SavePreset("soft", page->Values()));
    QFile saved(folder + "soft.qvxdata");
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The start opacity has no key in the file; the four keys are the values a preset carries.
    EXPECT_EQ(saved.readAll(), QByteArray("[TRANSPARENT]\r\nOPACITY=40\r\nGRADCHECK=1\r\nANGLE=-90\r\nGRAD=75\r\n"));

    // Choosing a preset switches the transparency on.
    box.transparency.enable = 0;
    owner.checks[4] = 0;
    page->SetValues(Transparency(0, 50, -45, 100));
    page->LoadPresets();
    page->m_list->setCurrentItem(page->m_list->topLevelItem(0));
    EXPECT_EQ(page->Values(), Transparency(1, 40, -90, 75));
    EXPECT_EQ(box.transparency.enable, 1);
    EXPECT_EQ(owner.checks[4], 1);
}

TEST_F(TransparencyPage, ResetWithTheTransparencyOffAppliesNothing)
{
    // Stored but switched off, so a reset that wrongly applied the defaults would show as a
    // changed end colour or a set enable flag.
    CQVXObjectEffect{nullptr, &box}.SetTransparency(Transparency(1, 80, 10, 40), 0);
    const CKD_GradientFill before = box.transparency;
    owner.boundOn[4] = 0;
    page->OnReset();
    EXPECT_EQ(page->Values(), Transparency(0, 50, -45, 100));
    EXPECT_EQ(page->m_opacity->m_edit->text(), "50");
    EXPECT_EQ(box.transparency.enable, 0);
    EXPECT_EQ(box.transparency.endColor, before.endColor);
    EXPECT_EQ(owner.checks[4], 0);

    // Once the bound object has the effect on, the reset writes the default 50 percent, truncated
    // to alpha 127.
    owner.boundOn[4] = 1;
    page->OnReset();
    EXPECT_EQ(box.transparency.enable, 1);
    EXPECT_EQ(box.transparency.endColor, 127u << 24);
}

} // namespace
