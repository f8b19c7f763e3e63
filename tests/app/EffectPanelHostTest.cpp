/*
 * Runs the effect panel host over preset lists and last values that the test owns, so a list set
 * through the host can be read from the lists object, and attributes stored in the last values can
 * be read through the host.
 */
#include "app/CAppEffectPanelHost.h"
#include "app/CQVXEffectPresetLists.h"
#include "app/CQVXLastEffectValues.h"

#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Ellipse.h"
#include "model/CQVX_LayerObject_Rectangle.h"

#include <gtest/gtest.h>

TEST(EffectPanelHost, ListsAreTheApplicationsAndLastValuesFollowTheObjectKind)
{
    CQVXEffectPresetLists lists;
    CQVXLastEffectValues last;
    CAppEffectPanelHost host(lists, last, nullptr);

    host.SetEffectPresetList(EFFECTPRESET_DROPSHADOW, {"a.qvxdata"});
    // A kind outside the known range is ignored on writing, and reading one, such as -1 below,
    // gives an empty list.
    host.SetEffectPresetList(99, {"ignored.qvxdata"});
    EXPECT_EQ(lists.List(EFFECTPRESET_DROPSHADOW), QStringList({"a.qvxdata"}));
    EXPECT_EQ(host.GetEffectPresetList(EFFECTPRESET_DROPSHADOW), QStringList({"a.qvxdata"}));
    EXPECT_TRUE(host.GetEffectPresetList(-1).isEmpty());

    CQVX_LayerObject_Rectangle rectangle;
    CQVX_LayerObject_Ellipse ellipse;
    CQVX_LayerObject_Box box;
    SEffectLastValues values;
    EXPECT_FALSE(host.GetLastEffectValues(rectangle, &values));

    rectangle.dropShadow.enable = 1;
    rectangle.dropShadow.distance = 33;
    rectangle.lineColor = 0xFF112233;
    rectangle.keyLineWidth = 9000;
    // The values are kept by object kind: after storing a rectangle, the ellipse and the box still
    // have none.
    last.StoreLastObjectAttributes(&rectangle);
    ASSERT_TRUE(host.GetLastEffectValues(rectangle, &values));
    EXPECT_EQ(values.dropShadow.distance, 33);
    EXPECT_EQ(values.lineColour, 0xFF112233u);
    EXPECT_FALSE(host.GetLastEffectValues(ellipse, &values));
    EXPECT_FALSE(host.GetLastEffectValues(box, &values));
}
