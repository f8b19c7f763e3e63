// What the image-effect panel reads of the application (the preset list of
// each effect kind and the effect values last stored for an object's kind),
// as the fake of tests/support answers and as the application's host answers
// over the application's lists and stored values. The same cases run on both.

#include "app/CAppEffectPanelHost.h"
#include "app/CQVXEffectPresetLists.h"

#include "model/CQVX_LayerObject_Rectangle.h"
#include "model/CQVX_LayerObject_Text.h"

#include "support/FakeEffectPanelHost.h"

#include "RealBookWorld.h"

#include <gtest/gtest.h>

namespace {

class CRealEffectPanelHost {
public:
    IQVXEffectPanelHost& Host() { return m_host; }
    // As the page view stores the attributes of the rectangle it placed last.
    void StoreRectangle(const CQVX_LayerObject_Rectangle& rectangle)
    {
        world.app->StoreLastObjectAttributes(&rectangle);
    }

    CRealBookWorld world;

private:
    CAppEffectPanelHost m_host{world.app->EffectPresetLists(), world.app->LastEffectValues(), world.app.get()};
};

class CFakeEffectPanelHostSubject {
public:
    IQVXEffectPanelHost& Host() { return m_host; }
    void StoreRectangle(const CQVX_LayerObject_Rectangle& rectangle)
    {
        SEffectLastValues values;
        values.dropShadow = rectangle.dropShadow;
        values.lineColour = rectangle.lineColor;
        values.overlay = rectangle.overlay;
        values.transparency = rectangle.transparency;
        m_host.last = values;
    }

private:
    CFakeEffectPanelHost m_host;
};

template <class TSubject>
class EffectPanelHostContract : public ::testing::Test {
protected:
    TSubject subject;
};

using EffectPanelHostSubjects = ::testing::Types<CFakeEffectPanelHostSubject, CRealEffectPanelHost>;
TYPED_TEST_SUITE(EffectPanelHostContract, EffectPanelHostSubjects);

TYPED_TEST(EffectPanelHostContract, EachKindKeepsItsOwnListAndAnUnknownKindHasNone)
{
    IQVXEffectPanelHost& host = this->subject.Host();
    for (int kind = 0; kind < EFFECTPRESET_COUNT; ++kind)
        host.SetEffectPresetList(kind, {QStringLiteral("kind%1.qvxdata").arg(kind)});
    host.SetEffectPresetList(EFFECTPRESET_KEYLINE, {QStringLiteral("red.qvxdata"), QStringLiteral("thin.qvxdata")});
    for (int kind : {-1, int(EFFECTPRESET_COUNT)})
        host.SetEffectPresetList(kind, {QStringLiteral("ignored.qvxdata")});

    struct Case {
        int kind;
        QStringList expected;
    } const cases[] = {
        {EFFECTPRESET_DROPSHADOW, {QStringLiteral("kind0.qvxdata")}},
        {EFFECTPRESET_KEYLINE, {QStringLiteral("red.qvxdata"), QStringLiteral("thin.qvxdata")}},
        {EFFECTPRESET_COLOR, {QStringLiteral("kind5.qvxdata")}},
        {-1, {}},
        {EFFECTPRESET_COUNT, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(host.GetEffectPresetList(c.kind), c.expected) << c.kind;
}

TYPED_TEST(EffectPanelHostContract, TheLastStoredValuesAreTheirObjectKindsAndATextHasNone)
{
    CQVX_LayerObject_Rectangle rectangle;
    CQVX_LayerObject_Text text;
    SEffectLastValues values;
    EXPECT_FALSE(this->subject.Host().GetLastEffectValues(rectangle, &values));

    rectangle.dropShadow.enable = 1;
    rectangle.dropShadow.distance = 33;
    rectangle.lineColor = 0xFF112233;
    this->subject.StoreRectangle(rectangle);
    ASSERT_TRUE(this->subject.Host().GetLastEffectValues(rectangle, &values));
    EXPECT_EQ(values.dropShadow.enable, 1);
    EXPECT_EQ(values.dropShadow.distance, 33);
    EXPECT_EQ(values.lineColour, 0xFF112233u);
    EXPECT_FALSE(this->subject.Host().GetLastEffectValues(text, &values));
}

} // namespace
