/*
 * Checks the drop shadow page against two rectangles and a fake owner: ranges, units, keys, reset
 * and presets. A committed edit, slider, spin or dial changes the page's values, which the owner
 * applies to both objects, switching their shadow on. The page and the objects use different
 * units, so the tests read the objects both raw and through DropShadowValuesOf. The owner's slot 0
 * holds the row's check and the state of the bound object, and host list 0 names the preset files.
 */
#include "dialogs/effects/CDialogDropshadowEffect.h"
#include "dialogs/effects/CQVXEffectValue.h"

#include "support/FakeEffectPageOwner.h"
#include "support/FakeEffectPanelHost.h"
#include "support/FakeUiServices.h"

#include "model/CQVXObjectEffect.h"
#include "platform/AppMessageNumbers.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "model/EffectPresetFile.h"
#include "shared/NumericUtils.h"
#include "ui/CQVXEdit.h"
#include "ui/CQVXEffectListCtrl.h"
#include "ui/CRotateControl.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The array owns the rectangles and the owner holds plain pointers to them. The page is declared
// last so that it is destroyed before anything it refers to.
class DropShadowPage : public ::testing::Test {
protected:
    DropShadowPage()
    {
        for (auto& object : objects) {
            object = std::make_unique<CQVX_LayerObject_Rectangle>();
            owner.targets.push_back(object.get());
        }
        page = std::make_unique<CDialogDropshadowEffect>(&owner, &host, nullptr);
        page->resize(620, 380);
        page->ArrangeControls();
    }

    // Setting the text commits nothing, so one of two ways follows: the Return key sent to the
    // edit, or a direct commit. Both must clamp and apply alike.
    void Type(CQVXEffectValue* value, const QString& text, bool enter)
    {
        value->m_edit->setText(text);
        if (enter) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(value->m_edit, &press);
        } else {
            value->CommitEditValue();
        }
    }

    CFakeUiServices ui;
    CFakeEffectPanelHost host;
    CFakeEffectPageOwner owner;
    std::unique_ptr<CQVX_LayerObject_Rectangle> objects[2];
    std::unique_ptr<CDialogDropshadowEffect> page;
};

TEST_F(DropShadowPage, EditsAreHeldToTheirRangesInEveryControl)
{
    Type(page->m_size, "200", false);
    EXPECT_EQ(page->m_size->m_edit->text(), "150");
    EXPECT_EQ(page->m_size->m_slider->value(), 150);
    EXPECT_EQ(page->m_size->Value(), 150);
    for (auto& object : objects) {
        // The object stores the size as a difference from 100, so 150 on the page is 50 here.
        EXPECT_EQ(object->dropShadow.size, 50);
        EXPECT_EQ(object->dropShadow.enable, 1);
    }
    page->m_size->Step(1); // the spin stops at its maximum
    EXPECT_EQ(page->m_size->Value(), 150);
    page->m_size->Step(-1);
    EXPECT_EQ(page->m_size->m_edit->text(), "149");

    Type(page->m_angle, "-200", true);
    // The edit allows -179..180, which gives each direction a single number; -180 would be the
    // same as 180.
    EXPECT_EQ(page->m_angle->m_edit->text(), "-179");
    EXPECT_EQ(objects[0]->dropShadow.angle, -179.0);
    EXPECT_EQ(page->Values().angle, -179);

    // The angle's spin wraps both ways, starting from the edit's number.
    page->m_angle->Step(-1);
    EXPECT_EQ(page->m_angle->Value(), 180);
    page->m_angle->Step(1);
    EXPECT_EQ(page->m_angle->Value(), -179);
    // The number is typed but not committed, and the step must start from it: 12 becomes 13, not a
    // neighbour of the last committed -179.
    page->m_angle->m_edit->setText("12");
    page->m_angle->Step(1);
    EXPECT_EQ(page->m_angle->Value(), 13);

    // The dial may reach -180, which the edit and spin do not allow.
    page->m_angle->m_dial->SetAngle(-180);
    page->m_angle->OnDialTurned();
    EXPECT_EQ(page->Values().angle, -180);
    EXPECT_EQ(page->m_angle->m_edit->text(), "-180");
    EXPECT_EQ(objects[1]->dropShadow.angle, -180.0);

    // A slider commits when released.
    page->m_distance->m_slider->setSliderDown(true);
    page->m_distance->m_slider->setValue(300);
    // While the slider is held down the value stays at 10, so a drag does not reach the objects
    // before the release.
    EXPECT_EQ(page->Values().distance, 10);
    page->m_distance->m_slider->setSliderDown(false);
    page->m_distance->OnSliderReleased();
    EXPECT_EQ(page->Values().distance, 300);
    EXPECT_EQ(page->m_distance->m_edit->text(), "300");
    EXPECT_EQ(objects[0]->dropShadow.distance, 300);
}

TEST_F(DropShadowPage, EnterAndEscapeNeverEndThePanel)
{
    page->show();
    // Keys go to an edit and to the page itself, since each handles them in its own place. The
    // casts give the list one element type.
    for (QWidget* target : {static_cast<QWidget*>(page->m_size->m_edit), static_cast<QWidget*>(page.get())}) {
        for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(target, &press);
        }
    }
    EXPECT_TRUE(owner.ended.empty());
    EXPECT_TRUE(page->isVisible());
    page->m_btnOk->click();
    page->m_btnCancel->click();
    // Only the two buttons ask the owner to end, each once and in the order clicked.
    EXPECT_EQ(owner.ended, std::vector<int>({IDOK, IDCANCEL}));
}

TEST_F(DropShadowPage, EveryTransparencyBecomesItsAlphaAndReadsBack)
{
    for (int percent = 0; percent <= 100; ++percent) {
        page->m_transparency->m_edit->setText(QString::number(percent));
        page->m_transparency->CommitEditValue();
        const unsigned alpha = unsigned(RoundToInt(percent * 2.55));
        // The transparency fills the top byte and the three colour bytes must stay 0. Neighbouring
        // percentages lie 2.55 alpha steps apart, so after rounding they still differ and can be
        // read back exactly.
        ASSERT_EQ(objects[0]->dropShadow.color, alpha << 24) << percent;
        ASSERT_EQ(DropShadowValuesOf(*objects[0]).transparency, percent);
    }
    // 2.55 has no exact binary form and 50 * 2.55 falls just below 127.5, so the result is 127 and
    // not 128.
    EXPECT_EQ(unsigned(RoundToInt(50 * 2.55)), 127u);
    EXPECT_EQ(unsigned(RoundToInt(1 * 2.55)), 3u);

    // The two ends of the range: 50 is stored as -50 and 150 as 50, so a negative stored size is
    // valid.
    for (int size : {50, 150}) {
        Type(page->m_size, QString::number(size), false);
        EXPECT_EQ(objects[0]->dropShadow.size, size - 100);
        EXPECT_EQ(DropShadowValuesOf(*objects[0]).size, size);
    }
}

TEST_F(DropShadowPage, ResetFollowsTheRowAndTheBoundObject)
{
    Type(page->m_size, "120", false);
    // The shadow off: the objects keep their shadow and the row is cleared.
    CQVXObjectEffect{nullptr, objects[0].get()}.CancelDropShadow();
    CQVXObjectEffect{nullptr, objects[1].get()}.CancelDropShadow();
    const CKD_DropShadow before = objects[0]->dropShadow;
    owner.boundOn[0] = 0;
    // The row is checked although the bound object's shadow is off. Reset follows the object and
    // clears the check, and the stored size stays 20.
    owner.checks[0] = 1;
    page->OnReset();
    EXPECT_EQ(page->Values().size, 100);
    EXPECT_EQ(page->m_size->m_edit->text(), "100");
    EXPECT_EQ(objects[0]->dropShadow.size, before.size);
    EXPECT_EQ(objects[0]->dropShadow.enable, 0);
    EXPECT_EQ(owner.checks[0], 0);

    // An indeterminate row: only the controls.
    Type(page->m_angle, "30", false);
    owner.checks[0] = 2;
    const size_t applied = owner.shadows.size();
    page->OnReset();
    EXPECT_EQ(page->m_angle->m_edit->text(), "-45");
    // With an indeterminate row the owner is not called at all, since the targets differ and one
    // set of defaults would level them.
    EXPECT_EQ(owner.shadows.size(), applied);
    EXPECT_EQ(owner.checks[0], 2);
}

TEST_F(DropShadowPage, APresetSwitchesEveryTargetOn)
{
    DropShadowData stored;
    stored.size = 130;
    stored.distance = 40;
    stored.transparency = 70;
    stored.diffusion = 9;
    stored.angle = 60;
    ASSERT_TRUE(page->Presets().SavePreset("deep", stored));
    page->LoadPresets();
    ASSERT_EQ(page->m_list->topLevelItemCount(), 1);

    // Column 0 holds the name, and a click there applies the preset to both objects.
    const QRect name = page->m_list->CellBounds(0, 0);
    page->OnListClicked(name.center());
    for (auto& object : objects) {
        EXPECT_EQ(object->dropShadow.enable, 1);
        EXPECT_EQ(DropShadowValuesOf(*object).size, 130);
        EXPECT_EQ(DropShadowValuesOf(*object).angle, 60);
    }
    EXPECT_EQ(page->m_angle->m_edit->text(), "60");
    EXPECT_EQ(owner.checks[0], 1);

    // Beside the delete box the preset applies; in it, it asks and deletes.
    const QRect mark = page->m_list->CellBounds(0, 1);
    ui.m_answers = {IDYES};
    // Two pixels inside column 1 hits the delete box. The queued Yes removes the row and the entry
    // in the host's list.
    page->OnListClicked(QPoint(mark.left() + 2, mark.center().y()));
    EXPECT_EQ(page->m_list->topLevelItemCount(), 0);
    EXPECT_TRUE(host.lists[0].isEmpty());
}

TEST_F(DropShadowPage, EditedLabelsRenameAndDroppedRowsMove)
{
    for (const char* name : {"a", "b", "c"})
        ASSERT_TRUE(page->Presets().SavePreset(name, page->Values()));
    page->LoadPresets();

    // Setting the text acts like a finished label edit. The refused name costs one message, 40004,
    // and the old label returns at once.
    page->m_list->topLevelItem(1)->setText(0, "x?"); // refused: the row keeps its name
    EXPECT_EQ(ui.ShownNumbers(), std::vector<int>({40004}));
    EXPECT_EQ(page->m_list->topLevelItem(1)->text(0), "b");
    page->m_list->topLevelItem(1)->setText(0, "bee");
    EXPECT_EQ(page->m_list->topLevelItem(1)->text(0), "bee");
    EXPECT_EQ(host.lists[0], QStringList({"a.qvxdata", "bee.qvxdata", "c.qvxdata"}));

    // The message carries the dragged row in wParam and the row dropped on in lParam. The dragged
    // row goes before its target, so moving 0 onto 2 turns a, bee, c into bee, a, c.
    page->OnAppMessage(WM_QVX_LISTITEMDROPPED, 0, 2);
    EXPECT_EQ(page->m_list->topLevelItem(0)->text(0), "bee");
    EXPECT_EQ(page->m_list->topLevelItem(1)->text(0), "a");
    EXPECT_EQ(host.lists[0], QStringList({"bee.qvxdata", "a.qvxdata", "c.qvxdata"}));
}

} // namespace
