/*
 * Drives the effect panel by direct calls and checks what it does to the layer objects it was
 * opened on. The fixture owns the objects, hands them to a panel as raw targets and runs
 * OnInitDialog itself; the tests then press rows through OnRowPressed and compare check states and
 * page values with the fields of the objects. Check state 0 is off, 1 is on and 2 means the
 * targets differ. The value comparison in HaveSameEffectValues and the breaking of check list
 * labels are tested without a panel.
 */
#include "dialogs/effects/CDialogShapeImage.h"
#include "dialogs/effects/CDialogDropshadowEffect.h"
#include "dialogs/effects/CQVXCheckListBox.h"
#include "dialogs/effects/CQVXEffectValue.h"
#include "dialogs/effects/EffectPanelRules.h"

#include "support/FakeEffectPanelHost.h"
#include "support/FakeUiServices.h"

#include "model/CQVXObjectEffect.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Ellipse.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "ui/CQVXEdit.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Distance 10 and diffusion 5 are fixed, so two results differ only in the arguments given.
DropShadowData Shadow(int size, int transparency = 50, int angle = -45)
{
    DropShadowData d;
    d.size = size;
    d.distance = 10;
    d.transparency = transparency;
    d.diffusion = 5;
    d.angle = angle;
    return d;
}

void SetShadow(CKD_LayerObjBase* object, const DropShadowData& values, int enable)
{
    CQVXObjectEffect{nullptr, object}.SetDropShadow(values, enable);
}

// Panels hold pointers to the host and the objects, so a test must let its panel go before it
// clears objects. A panel held in a local variable of the test body is gone before the fixture's
// members are.
class EffectPanel : public ::testing::Test {
protected:
    // The returned pointer stays valid when more objects are added, because the vector moves the
    // owning pointers and not the objects. It dangles after objects.clear().
    CKD_LayerObjBase* AddRectangle()
    {
        objects.push_back(std::make_unique<CQVX_LayerObject_Rectangle>());
        return objects.back().get();
    }

    // Takes every object added so far as a target, so AddRectangle has to come first. The result
    // of OnInitDialog goes to opened, since the panel itself is returned either way.
    std::unique_ptr<CDialogShapeImage> Open(int page, bool apply, CKD_LayerObjBase* bound = nullptr)
    {
        SEffectPanelOpen open;
        open.page = page;
        open.apply = apply;
        for (auto& object : objects)
            open.targets.push_back(object.get());
        // Without an explicit bound object the first target is bound and its values fill the
        // pages; with no objects the pointer stays null.
        open.object = bound ? bound : (objects.empty() ? nullptr : objects.front().get());
        auto panel = std::make_unique<CDialogShapeImage>(open, &host, nullptr);
        opened = panel->OnInitDialog();
        return panel;
    }

    CFakeUiServices ui;
    CFakeEffectPanelHost host;
    std::vector<std::unique_ptr<CKD_LayerObjBase>> objects;
    bool opened = false;
};

TEST_F(EffectPanel, SameValuesAreComparedAsThePagesShowThem)
{
    using Change = std::function<void(CKD_LayerObjBase*)>;
    struct Case {
        const char* what;
        int kind;
        bool secondIsBox;
        Change change;
        bool same;
    };
    // Values count as equal when the pages would show the same number. Alpha 0x80 is 128 of 255,
    // or 50.2 percent, and matches the 50 set before; 0x10 is about 6 percent and does not. An
    // angle of -45.7 matches -45, so the fraction is cut off and not rounded to -46, while a
    // coverage of 0.996 is rounded, from 99.6 to 100 percent.
    const Case cases[] = {
        {"untouched shadow", 0, false, [](CKD_LayerObjBase*) {}, true},
        {"alpha within one percent", 0, false, [](CKD_LayerObjBase* o) { o->dropShadow.color = 0x80000000; }, true},
        {"other opacity", 0, false, [](CKD_LayerObjBase* o) { o->dropShadow.color = 0x10000000; }, false},
        {"angle fraction", 0, false, [](CKD_LayerObjBase* o) { o->dropShadow.angle = -45.7; }, true},
        {"shadow off", 0, false, [](CKD_LayerObjBase* o) { o->dropShadow.enable = 0; }, false},
        {"line colour alpha only", 1, false,
         [](CKD_LayerObjBase* o) { static_cast<CQVX_LayerObject_Rectangle*>(o)->lineColor = 0x00000000; }, true},
        {"line colour", 1, false,
         [](CKD_LayerObjBase* o) { static_cast<CQVX_LayerObject_Rectangle*>(o)->lineColor = 0xFF0000FF; }, false},
        {"box key line against a rectangle's line", 1, true, [](CKD_LayerObjBase*) {}, true},
        {"box key line width", 1, true,
         [](CKD_LayerObjBase* o) { static_cast<CQVX_LayerObject_Box*>(o)->keyLinePixelWidth = 7000; }, false},
        {"tone across kinds", 2, true, [](CKD_LayerObjBase*) {}, false},
        {"tone of shapes", 2, false, [](CKD_LayerObjBase*) {}, true},
        {"overlay across kinds", 3, true, [](CKD_LayerObjBase*) {}, false},
        {"transparency across kinds", 4, true, [](CKD_LayerObjBase*) {}, true},
        {"transparency opacity", 4, true, [](CKD_LayerObjBase* o) { o->transparency.endColor = 0x40000000; }, false},
        {"transparency coverage rounds", 4, false, [](CKD_LayerObjBase* o) { o->transparency.coverage = 0.996; },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQVX_LayerObject_Rectangle bound;
        std::unique_ptr<CKD_LayerObjBase> other;
        if (c.secondIsBox)
            other = std::make_unique<CQVX_LayerObject_Box>();
        else
            other = std::make_unique<CQVX_LayerObject_Rectangle>();
        // The cast gives both list elements one type, without which the braced list has no common
        // element type to loop over.
        for (CKD_LayerObjBase* o : {static_cast<CKD_LayerObjBase*>(&bound), other.get()}) {
            SetShadow(o, Shadow(110), 1);
            KeyLineData line;
            line.colour = 0x000000;
            line.width = 6;
            CQVXObjectEffect{nullptr, o}.SetKeyLine(line);
        }
        // Both objects hold the same shadow and key line by now, so a difference can come only
        // from this change or from the kinds of the two objects.
        c.change(other.get());
        EXPECT_EQ(HaveSameEffectValues(c.kind, &bound, {&bound, other.get()}, EffectData()), c.same);
    }
    // An empty target list has nothing that could differ and counts as the same.
    CQVX_LayerObject_Rectangle alone;
    EXPECT_TRUE(HaveSameEffectValues(0, &alone, {}, EffectData()));
}

TEST_F(EffectPanel, NoTargetDoesNotOpen)
{
    auto panel = Open(0, true);
    EXPECT_FALSE(opened);
    EXPECT_EQ(panel->DoModal(), IDCANCEL);
}

TEST_F(EffectPanel, TheCheckZoneSwitchesAndBesideItOnlyThePageChanges)
{
    CKD_LayerObjBase* a = AddRectangle();
    CKD_LayerObjBase* b = AddRectangle();
    auto* locked = static_cast<CQVX_LayerObject_Rectangle*>(AddRectangle());
    SetShadow(a, Shadow(120, 40, 30), 1);
    SetShadow(b, Shadow(80), 1);
    SetShadow(locked, Shadow(90), 1);
    locked->locked = 1;
    // Page -1 opens the panel with no row selected and so with no page visible. The check state is
    // worked out all the same: the shadow sizes 120 and 80 differ, which gives 2.
    auto panel = Open(-1, false);
    ASSERT_TRUE(opened);
    ASSERT_EQ(panel->m_list->count(), 3); // no colour tone or overlay without an image box
    EXPECT_EQ(panel->m_list->currentRow(), -1);
    EXPECT_FALSE(panel->m_shadowPage->isVisibleTo(panel.get()));
    EXPECT_EQ(panel->GetEffectCheck(0), 2);
    EXPECT_EQ(panel->m_shadowPage->Values(), Shadow(120, 40, 30));

    // A press beside the check zone selects the row and shows its page, but leaves the mixed state
    // and the objects as they were.
    panel->OnRowPressed(0, false);
    EXPECT_TRUE(panel->m_shadowPage->isVisibleTo(panel.get()));
    EXPECT_EQ(panel->GetEffectCheck(0), 2);
    EXPECT_EQ(DropShadowValuesOf(*b), Shadow(80));

    // Checking a mixed row copies the page's values, taken from the first object, to the other
    // unlocked target. The locked one keeps size 90, yet the state becomes 1, so locked targets do
    // not count towards it.
    panel->OnRowPressed(0, true);
    EXPECT_EQ(panel->GetEffectCheck(0), 1);
    EXPECT_EQ(DropShadowValuesOf(*b), Shadow(120, 40, 30));
    EXPECT_EQ(DropShadowValuesOf(*locked), Shadow(90));

    panel->OnRowPressed(0, true);
    EXPECT_EQ(panel->GetEffectCheck(0), 0);
    EXPECT_EQ(a->dropShadow.enable, 0);
    EXPECT_EQ(b->dropShadow.enable, 0);
    EXPECT_EQ(locked->dropShadow.enable, 1);

    // Switching on again writes the page's values once more, so turning the effect off does not
    // lose them.
    panel->OnRowPressed(0, true);
    EXPECT_EQ(panel->GetEffectCheck(0), 1);
    EXPECT_EQ(b->dropShadow.enable, 1);
    EXPECT_EQ(DropShadowValuesOf(*b), Shadow(120, 40, 30));
    EXPECT_EQ(DropShadowValuesOf(*locked), Shadow(90));
}

TEST_F(EffectPanel, ApplyOnOpenChecksTheRowBeforeAnyInput)
{
    CKD_LayerObjBase* a = AddRectangle();
    CKD_LayerObjBase* b = AddRectangle();
    // The bound object's shadow is set but disabled. Opening with apply still takes its values,
    // enables the effect and gives both to the second object.
    SetShadow(a, Shadow(130), 0);
    auto panel = Open(0, true);
    ASSERT_TRUE(opened);
    EXPECT_EQ(panel->m_list->currentRow(), 0);
    EXPECT_TRUE(panel->m_shadowPage->isVisibleTo(panel.get()));
    EXPECT_EQ(panel->GetEffectCheck(0), 1);
    EXPECT_EQ(b->dropShadow.enable, 1);
    EXPECT_EQ(DropShadowValuesOf(*b), Shadow(130));
}

TEST_F(EffectPanel, LastUsedValuesFillOneTargetOnly)
{
    SEffectLastValues last;
    // A temporary rectangle turns the page values into the stored shadow form. The copy into last
    // has to be made before objects.clear() destroys it.
    SetShadow(AddRectangle(), Shadow(140, 70, 20), 1);
    last.dropShadow = objects.front()->dropShadow;
    objects.clear();
    host.last = last;

    CKD_LayerObjBase* only = AddRectangle();
    {
        // The inner scope ends this panel before its target is cleared below. The last used values
        // appear on the page only: the row stays unchecked and the object's shadow stays off.
        auto panel = Open(0, false);
        EXPECT_EQ(panel->m_shadowPage->Values(), Shadow(140, 70, 20));
        EXPECT_EQ(panel->m_shadowPage->m_size->m_edit->text(), "140");
        EXPECT_EQ(panel->GetEffectCheck(0), 0);
        EXPECT_EQ(only->dropShadow.enable, 0);
    }

    objects.clear();
    CKD_LayerObjBase* first = AddRectangle();
    AddRectangle();
    // With two targets the last used values must not reach the first object, so its shadow is
    // compared with a copy taken before the panel opens.
    const CKD_DropShadow before = first->dropShadow;
    auto panel = Open(0, false);
    EXPECT_EQ(first->dropShadow.size, before.size);
    EXPECT_EQ(first->dropShadow.color, before.color);
}

TEST(CheckListLabel, AWideLabelBreaksBeforeTheFirstCharacterThatDoesNotFit)
{
    const QFontMetrics metrics{QFont()};
    EXPECT_EQ(BreakCheckListLabel("Shadow", metrics, 1000), "Shadow");
    // The width is that of the first seven characters, so the first line must fit into the space
    // of "Drop sh". One line break is inserted and no character is dropped, not even a space,
    // which is why removing the break gives the label back.
    const QString label = "Drop shadow and more";
    const int width = metrics.horizontalAdvance(label.left(7));
    const QString broken = BreakCheckListLabel(label, metrics, width);
    ASSERT_EQ(broken.count(u'\n'), 1);
    EXPECT_LE(metrics.horizontalAdvance(broken.section(u'\n', 0, 0)), width);
    EXPECT_EQ(QString(broken).remove(u'\n'), label);
}

} // namespace
