/*
 * Pins down copying, comparing, activity and packing for the filter settings record and its
 * derived editor record. The comparison covers the base fields only, so the derived switches and
 * the channel mix are checked one by one wherever a copy is tested. Activity is a separate
 * question from equality: some fields make two records differ without making either of them
 * active.
 */
#include "shared/CQVXFilterData.h"

#include <gtest/gtest.h>

TEST(FilterData, CloneKeepsClassAndEveryField)
{
    CQVXFilterData data;
    data.monotoneMode = 2;
    data.exposure = 10;
    data.channelBalance[2] = -7;
    data.gamma = 1.8;
    data.name = QStringLiteral("Warm");
    data.enabled = 1;
    data.toning = 1;
    data.channelMix.gray = TQVXChannelMixRow::FromPercentages(50, 30, 20);
    data.channelMix.monochrome = 1;

    const auto clone = data.Clone();
    // The clone is reached through its base type, so the cast proves that the derived class
    // survived; copy stays valid only as long as clone does.
    const auto* copy = dynamic_cast<const CQVXFilterData*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsEqual(&data, 1));
    EXPECT_EQ(copy->enabled, 1);
    EXPECT_EQ(copy->toning, 1);
    EXPECT_EQ(copy->channelMix, data.channelMix);

    // The base copy leaves the derived fields alone.
    CQVXFilterData target;
    // The cast selects the base overload, which brings over the compared fields, name included,
    // but not enabled or channelMix.
    target.CopyFrom(static_cast<const CKD_FilterData*>(&data));
    EXPECT_TRUE(target.IsEqual(&data, 1));
    EXPECT_EQ(target.enabled, 0);
    EXPECT_EQ(target.channelMix, TQVXChannelMix());

    data.Init();
    // The target still holds the old settings, so a reset record must differ from it even with
    // names ignored.
    EXPECT_FALSE(data.IsEqual(&target, 0));
    EXPECT_TRUE(data.IsEqual(CQVXFilterData().Clone().get(), 1));
    EXPECT_EQ(data.enabled, 0);
    EXPECT_EQ(data.channelMix, TQVXChannelMix());
}

TEST(FilterData, CompareIgnoresDerivedFieldsAndNamesUnlessAsked)
{
    CQVXFilterData a;
    CQVXFilterData b;
    b.enabled = 1;
    b.toning = 1;
    b.channelMix.red = TQVXChannelMixRow::FromPercentages(90, 10, 0);
    EXPECT_TRUE(a.IsEqual(&b, 1));

    b.name = QStringLiteral("x");
    EXPECT_TRUE(a.IsEqual(&b, 0));
    // Only the value 1 brings the name into the comparison; 2 behaves like 0.
    EXPECT_TRUE(a.IsEqual(&b, 2));
    EXPECT_FALSE(a.IsEqual(&b, 1));

    // With the name equal again, the strict mode can be used to test gamma alone.
    b.name.clear();
    b.gamma = 1.000009;
    // Gamma is compared with a tolerance: a difference of 0.000009 passes and 0.00002 does not.
    EXPECT_TRUE(a.IsEqual(&b, 1));
    b.gamma = 1.00002;
    EXPECT_FALSE(a.IsEqual(&b, 1));
    b.gamma = 1.0;
    b.reserved = 1;
    EXPECT_FALSE(a.IsEqual(&b, 1));
}

TEST(FilterData, GammaAndActivity)
{
    struct Case {
        double gamma;
        bool hasGamma;
    };
    // Gamma counts as unset near 1 and also near 0, within the same small tolerance.
    for (const Case& c : {Case{1.0, false}, Case{0.0, false}, Case{1.000009, false}, Case{0.000009, false},
                          Case{1.00002, true}, Case{2.2, true}}) {
        CQVXFilterData data;
        data.gamma = c.gamma;
        EXPECT_EQ(data.HasGamma(), c.hasGamma) << c.gamma;
        // Nothing else is changed, so once the record is enabled its activity depends on gamma
        // alone.
        data.enabled = 1;
        EXPECT_EQ(data.IsActive(), c.hasGamma) << c.gamma;
    }

    // The plain record: the monotone mode and the reserved value do not count.
    CKD_FilterData plain;
    plain.monotoneMode = 1;
    plain.reserved = 5;
    EXPECT_FALSE(plain.IsActive());
    plain.softening = 1;
    EXPECT_TRUE(plain.IsActive());

    // The editor's record: only when enabled, and with its own switches.
    struct Change {
        const char* what;
        void (*apply)(CQVXFilterData&);
        bool active;
    };
    // Each change is applied to a fresh record, so one entry cannot hide another. The gray row
    // counts only together with monochrome.
    const Change changes[] = {
        {"nothing", [](CQVXFilterData&) {}, false},
        {"exposure", [](CQVXFilterData& d) { d.exposure = -3; }, true},
        {"channel level", [](CQVXFilterData& d) { d.channelLevels[1] = 1; }, true},
        {"toning", [](CQVXFilterData& d) { d.toning = 1; }, true},
        {"gray row", [](CQVXFilterData& d) { d.channelMix.gray = TQVXChannelMixRow::FromPercentages(1, 2, 3); },
         false},
        {"gray row and monochrome",
         [](CQVXFilterData& d) {
             d.channelMix.gray = TQVXChannelMixRow::FromPercentages(1, 2, 3);
             d.channelMix.monochrome = 1;
         },
         true},
        {"fourth lane of red", [](CQVXFilterData& d) { d.channelMix.red.lanes[3] = 1; }, true},
        {"monotone mode", [](CQVXFilterData& d) { d.monotoneMode = 2; }, false},
    };
    for (const Change& change : changes) {
        CQVXFilterData data;
        change.apply(data);
        EXPECT_FALSE(data.IsActive()) << change.what;
        data.enabled = 1;
        EXPECT_EQ(data.IsActive(), change.active) << change.what;
    }
}

TEST(FilterData, ChannelRowsPackAsOneValue)
{
    const TQVXChannelMixRow row = TQVXChannelMixRow::FromPercentages(-200, 50, 200);
    // Each percentage is stored plus 200 in 16 bits, red lowest: -200 becomes 0, 50 becomes 250
    // and 200 becomes 400. The ull suffix keeps the product with 65536 x 65536 in 64 bits.
    EXPECT_EQ(row.Pack(), 0ull + 250ull * 65536 + 400ull * 65536 * 65536);
    const TQVXChannelMixRow back = TQVXChannelMixRow::Unpack(row.Pack());
    EXPECT_EQ(back, row);
    EXPECT_EQ(back.Red(), -200);
    EXPECT_EQ(back.Green(), 50);
    EXPECT_EQ(back.Blue(), 200);
}
