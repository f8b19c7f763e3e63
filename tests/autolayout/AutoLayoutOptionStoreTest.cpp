/*
 * Checks that layout options survive a save and load through a registry key, that defaults are
 * read from profile text, and that field checks accept, clamp or replace typed text. The store
 * tests keep their registry in an ini file in a temporary directory: they save a full sample set,
 * remove or blank single values and load again. The defaults test passes profile text to the
 * loader, and the field tests run tables against functions that need no stored state.
 */
#include "autolayout/AutoLayoutOptionStore.h"
#include "platform/ProfileFile.h"
#include "platform/Registry.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The tests remove values under this key and expect the next load to notice, so it has to stay the
// key that the store itself uses.
const QString kKey = QStringLiteral("UserSetting\\AutoLayout");

// The nine colour components run from 10 to 90 without a repeat, so a swapped channel or colour
// shows up in a comparison. Face and size texts are non-empty, because an empty one makes loading
// fail.
TAutoLayoutOptionValues SampleValues()
{
    TAutoLayoutOptionValues v;
    v.captionType = 3;
    v.sequenceStart = QStringLiteral("010");
    v.sequenceFormat = QStringLiteral("No.##");
    v.positionPhoto = 1;
    v.position = 4;
    v.fontFace = QStringLiteral("Serif Face");
    v.fontHeightSize = 7;
    v.captionColor = RGB(10, 20, 30);
    v.captionSizeText = QStringLiteral("Auto (24)");
    v.keyLineSizeText = QStringLiteral("12");
    v.keyLineColor = RGB(40, 50, 60);
    v.backgroundColor = RGB(70, 80, 90);
    return v;
}

class AutoLayoutOptionStoreTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    // Each call builds a new object on the same ini path. Loops that call it repeatedly therefore
    // have to clear or overwrite what an earlier round stored.
    CRegistry Registry() const { return CRegistry(m_dir.filePath(QStringLiteral("registry.ini"))); }

    QTemporaryDir m_dir;
};

TAutoLayoutOptionDefaults DefaultsFrom(const QString& text)
{
    CProfileFile file;
    file.SetText(text);
    return LoadAutoLayoutOptionDefaults(file);
}

TEST_F(AutoLayoutOptionStoreTest, EveryFieldRoundTripsAndTheWindowValuesStay)
{
    CRegistry registry = Registry();
    // These two values share the key but are not options, so they show that saving does not clear
    // the key first.
    ASSERT_TRUE(registry.SetInt(kKey, QStringLiteral("AutoLayout_pos_left"), 123));
    ASSERT_TRUE(registry.SetInt(kKey, QStringLiteral("Thumb_Slider_Pos"), 45));
    // An older format is stored so that the round trip also proves an overwrite.
    ASSERT_TRUE(registry.SetString(kKey, QStringLiteral("SeqFormat"), QStringLiteral("old#")));
    const TAutoLayoutOptionValues saved = SampleValues();
    ASSERT_TRUE(SaveAutoLayoutUserOptions(registry, saved));

    TAutoLayoutOptionValues loaded;
    ASSERT_TRUE(LoadAutoLayoutUserOptions(registry, TAutoLayoutOptionDefaults(), loaded));
    EXPECT_EQ(loaded.captionType, saved.captionType);
    EXPECT_EQ(loaded.sequenceStart, saved.sequenceStart);
    EXPECT_EQ(loaded.sequenceFormat, saved.sequenceFormat);
    EXPECT_EQ(loaded.positionPhoto, saved.positionPhoto);
    EXPECT_EQ(loaded.position, saved.position);
    EXPECT_EQ(loaded.fontFace, saved.fontFace);
    EXPECT_EQ(loaded.fontHeightSize, saved.fontHeightSize);
    EXPECT_EQ(loaded.captionColor, saved.captionColor);
    EXPECT_EQ(loaded.captionSizeText, saved.captionSizeText);
    EXPECT_EQ(loaded.keyLineSizeText, saved.keyLineSizeText);
    EXPECT_EQ(loaded.keyLineColor, saved.keyLineColor);
    EXPECT_EQ(loaded.backgroundColor, saved.backgroundColor);
    EXPECT_EQ(registry.GetInt(kKey, QStringLiteral("AutoLayout_pos_left"), -1), 123);
    EXPECT_EQ(registry.GetInt(kKey, QStringLiteral("Thumb_Slider_Pos"), -1), 45);
}

TEST_F(AutoLayoutOptionStoreTest, MissingValuesFailOrFallBackAsEachValueAllows)
{
    struct Case {
        const char* removed;
        bool loads;
    };
    // Each row removes one value from a full set. The colours are not treated alike: a missing
    // caption colour component makes the load fail, while the key line and background colours can
    // do without one.
    const Case cases[] = {
        {"CaptionType", false},  {"PositionPhoto", false}, {"Position", false},     {"Font", false},
        {"CaptionColorG", false}, {"CaptionSize", false},  {"KeyLineSize", false},  {"SeqStartNo", true},
        {"SeqFormat", true},     {"FontHeightSize", true}, {"KeyLineColorR", true}, {"BackColorB", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.removed);
        CRegistry registry = Registry();
        // Deleting has to succeed in the first round too, when nothing has been stored yet.
        ASSERT_TRUE(registry.DeleteKey(kKey));
        ASSERT_TRUE(SaveAutoLayoutUserOptions(registry, SampleValues()));
        ASSERT_TRUE(registry.DeleteValue(kKey, QString::fromLatin1(c.removed)));
        TAutoLayoutOptionDefaults defaults;
        defaults.fontHeightSize = 9;
        TAutoLayoutOptionValues loaded;
        EXPECT_EQ(LoadAutoLayoutUserOptions(registry, defaults, loaded), c.loads);
    }

    // An empty face or size text counts as missing.
    for (const char* name : {"Font", "CaptionSize", "KeyLineSize"}) {
        SCOPED_TRACE(name);
        CRegistry registry = Registry();
        // No key is deleted in this loop: saving the whole sample again writes over the text that
        // the previous round blanked.
        ASSERT_TRUE(SaveAutoLayoutUserOptions(registry, SampleValues()));
        ASSERT_TRUE(registry.SetString(kKey, QString::fromLatin1(name), QString()));
        TAutoLayoutOptionValues loaded;
        EXPECT_FALSE(LoadAutoLayoutUserOptions(registry, TAutoLayoutOptionDefaults(), loaded));
    }
}

TEST_F(AutoLayoutOptionStoreTest, MissingColourComponentsReadZeroAndFontHeightComesFromTheDefaults)
{
    CRegistry registry = Registry();
    ASSERT_TRUE(SaveAutoLayoutUserOptions(registry, SampleValues()));
    // Green and blue go while red stays, so the stored 40, 50, 60 comes back as 40, 0, 0.
    ASSERT_TRUE(registry.DeleteValue(kKey, QStringLiteral("KeyLineColorG")));
    ASSERT_TRUE(registry.DeleteValue(kKey, QStringLiteral("KeyLineColorB")));
    ASSERT_TRUE(registry.DeleteValue(kKey, QStringLiteral("FontHeightSize")));
    TAutoLayoutOptionDefaults defaults;
    defaults.fontHeightSize = 9;
    TAutoLayoutOptionValues loaded;
    ASSERT_TRUE(LoadAutoLayoutUserOptions(registry, defaults, loaded));
    EXPECT_EQ(loaded.keyLineColor, RGB(40, 0, 0));
    EXPECT_EQ(loaded.backgroundColor, RGB(70, 80, 90));
    EXPECT_EQ(loaded.fontHeightSize, 9);
}

TEST_F(AutoLayoutOptionStoreTest, NoStoredKeyFails)
{
    TAutoLayoutOptionValues loaded;
    // Nothing has been saved in this test's own directory, so the load returns false even though
    // defaults are passed in.
    EXPECT_FALSE(LoadAutoLayoutUserOptions(Registry(), TAutoLayoutOptionDefaults(), loaded));
}

TEST(AutoLayoutOptionDefaultsTest, SystemSettingsGiveTheDefaults)
{
    // A red of 256 is 0x100, whose low eight bits are 0. Colour components that are not listed
    // read as 0. FONTSIZECNT announces four entries, but entry 1 is empty and entry 3 is absent,
    // so only 8 and 12 reach the list.
    const TAutoLayoutOptionDefaults d = DefaultsFrom(QStringLiteral(
        "[AUTO_LAYOUT]\nCAPTION_TYPE=3\nCAPTION_SEQUENCE_START=5\nCAPTION_SEQUENCE_FORMAT=P#\n"
        "CAPTION_LOCATION_PHOTO=1\nCAPTION_LOCATION=2\nCAPTION_FONT_SIZE=4\nFONT_SIZE_H=6\n"
        "CAPTION_COLOR_R=256\nCAPTION_COLOR_G=2\nCAPTION_COLOR_B=3\nKEY_LINE_SIZE=2\n"
        "KEY_LINE_COLOR_R=9\nBACK_COLOR_B=255\nSAMPLE_DPI=300\n"
        "[FONTSIZE]\nFONTSIZECNT=4\nFONTSIZE0=8\nFONTSIZE1=\nFONTSIZE2=12\n"));
    EXPECT_EQ(d.captionType, 3);
    EXPECT_EQ(d.sequenceStart, QStringLiteral("5"));
    EXPECT_EQ(d.sequenceFormat, QStringLiteral("P#"));
    EXPECT_EQ(d.positionPhoto, 1);
    EXPECT_EQ(d.position, 2);
    EXPECT_EQ(d.captionSizeIndex, 4);
    EXPECT_EQ(d.fontHeightSize, 6);
    EXPECT_EQ(d.captionColor, RGB(0, 2, 3));  // masked to 8 bits
    EXPECT_EQ(d.keyLineSizeIndex, 2);
    EXPECT_EQ(d.keyLineColor, RGB(9, 0, 0));
    EXPECT_EQ(d.backgroundColor, RGB(0, 0, 255));
    EXPECT_EQ(d.sampleDpi, 300);
    EXPECT_EQ(d.fontSizes, QStringList({QStringLiteral("8"), QStringLiteral("12")}));

    const TAutoLayoutOptionDefaults empty = DefaultsFrom(QString());
    EXPECT_EQ(empty.captionType, 0);
    EXPECT_EQ(empty.captionColor, 0u);
    EXPECT_EQ(empty.backgroundColor, 0u);
    EXPECT_TRUE(empty.sequenceStart.isEmpty());
    EXPECT_TRUE(empty.sequenceFormat.isEmpty());
    EXPECT_EQ(empty.fontHeightSize, 0);
    EXPECT_TRUE(empty.fontSizes.isEmpty());
}

TEST(AutoLayoutOptionFieldsTest, SequenceStartAndFormatChecks)
{
    // The message is 0 for accepted text. The collected number is the one to use, and it is 1
    // whenever the text is refused.
    struct Case {
        const char* text;
        int base;
        int message;
        int collected;
    };
    constexpr int kAuto = kAutomaticNumberBase;
    constexpr int kDecimal = kDecimalNumberBase;
    // The base decides how a prefix is read. With the automatic base 010 is octal and gives 8, and
    // 0x10 gives 16; with the decimal base 010 gives 10 and 0x10 is refused. Zero and negative
    // numbers are refused as a start.
    const Case cases[] = {
        {"010", kAuto, 0, 8},        {"0x10", kAuto, 0, 16},       {"7", kAuto, 0, 7},
        {"0", kAuto, 29142, 1},      {"-1", kAuto, 29142, 1},      {"-5", kAuto, 29142, 1},
        {"abc", kAuto, 29142, 1},    {"", kAuto, 29142, 1},        {"010", kDecimal, 0, 10},
        {"0x10", kDecimal, 29142, 1}, {"3", kDecimal, 0, 3},       {"-5", kDecimal, 29142, 1},
        {"abc", kDecimal, 29142, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " base " << c.base);
        EXPECT_EQ(CheckSequenceStart(QString::fromLatin1(c.text), c.base), c.message);
        EXPECT_EQ(CollectSequenceStart(QString::fromLatin1(c.text), c.base), c.collected);
    }
    // A format needs a # for the number to go into; without one it gets a message number of its
    // own.
    EXPECT_EQ(CheckSequenceFormat(QStringLiteral("No.#")), 0);
    EXPECT_EQ(CheckSequenceFormat(QStringLiteral("No.")), 29143);
    EXPECT_EQ(CheckSequenceFormat(QString()), 29143);
}

TEST(AutoLayoutOptionFieldsTest, SizeFieldsClampOrFallBack)
{
    // A number above the limit becomes the limit, while zero, a negative number or no number at
    // all brings back the text passed as the last argument.
    struct Case {
        const char* text;
        int limit;
        const char* kept;
    };
    const Case cases[] = {
        {"500", kCaptionSizeLimit, "400"}, {"400", kCaptionSizeLimit, "400"}, {"24", kCaptionSizeLimit, "24"},
        {"0", kCaptionSizeLimit, "last"},  {"-3", kCaptionSizeLimit, "last"}, {"abc", kCaptionSizeLimit, "last"},
        {"150", kKeyLineSizeLimit, "100"}, {"6", kKeyLineSizeLimit, "6"},     {"0", kKeyLineSizeLimit, "last"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ClampSizeFieldText(QString::fromLatin1(c.text), c.limit, QStringLiteral("last")),
                  QString::fromLatin1(c.kept));
    }
    EXPECT_TRUE(IsAutomaticCaptionSize(QStringLiteral("Auto (24)"), QStringLiteral("Auto")));
    EXPECT_FALSE(IsAutomaticCaptionSize(QStringLiteral("24"), QStringLiteral("Auto")));
}

TEST(AutoLayoutOptionFieldsTest, StoredIndexChoosesByPrefixWithWrap)
{
    // The search starts behind the given index and reaches that index last, looking for an entry
    // that begins with its text. Index 2 holds 12: entries 3, 0 and 1 do not begin with 12, so the
    // search ends at 2 itself.
    const QStringList entries = {QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("12"),
                                 QStringLiteral("8")};
    EXPECT_EQ(SelectStoredListIndex(entries, 0), 1);  // "10" begins with "1"
    EXPECT_EQ(SelectStoredListIndex(entries, 2), 2);  // wraps round to itself
    EXPECT_EQ(SelectStoredListIndex(entries, 3), 3);
    EXPECT_EQ(SelectStoredListIndex(entries, 4), 0);  // outside the list
    EXPECT_EQ(SelectStoredListIndex(entries, -1), 0);
    EXPECT_EQ(SelectStoredListIndex(QStringList(), 0), -1);
}

TEST(AutoLayoutOptionFieldsTest, SampleCaptionAndKeyLineWidth)
{
    const QString name = QStringLiteral("File name");
    EXPECT_EQ(SampleCaptionText(0, name, QStringLiteral("#"), QStringLiteral("1")), QString());
    EXPECT_EQ(SampleCaptionText(1, name, QString(), QString()), name);
    EXPECT_EQ(SampleCaptionText(2, name, QString(), QString()), QStringLiteral("File name.jpg"));
    // Each # is replaced by the whole start text, so two of them with 7 give 77. The text is not
    // turned into a number, which is why 010 keeps its leading zero in the next check.
    EXPECT_EQ(SampleCaptionText(3, name, QStringLiteral("No.##"), QStringLiteral("7")), QStringLiteral("No.77"));
    EXPECT_EQ(SampleCaptionText(3, name, QStringLiteral("#"), QStringLiteral("010")), QStringLiteral("010"));

    // The width is scaled by the ratio of the two resolutions: 12 * 96 / 300 = 3.84. A first
    // resolution of zero or less leaves the 12 unscaled, and results are held between 0 and 100.
    EXPECT_EQ(SampleKeyLineWidth(12, 300, 96.0), 4);   // 3.84 rounds up
    EXPECT_EQ(SampleKeyLineWidth(150, 96, 96.0), 100);
    EXPECT_EQ(SampleKeyLineWidth(12, 0, 96.0), 12);
    EXPECT_EQ(SampleKeyLineWidth(12, -3, 96.0), 12);
    EXPECT_EQ(SampleKeyLineWidth(-4, 300, 96.0), 0);
}

}  // namespace
