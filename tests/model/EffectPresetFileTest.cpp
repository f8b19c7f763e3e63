/*
 * Exercises the readers of small INI-style preset files, and WriteColorPreset, against real files
 * in a temporary folder. The fixture writes a literal text to disk and hands back its path; a
 * reader then fills a data struct and returns whether the preset could be used. The tests pin down
 * both how tolerant the parsing is and that a refused file leaves the caller's struct as it was.
 * They share no state, because GoogleTest builds a new fixture, and so a new folder, for each
 * test.
 */
#include "model/EffectPresetFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class EffectPresetFile : public testing::Test {
protected:
    // Opens without QIODevice::Text, so the line endings reach the disk unchanged. The QFile is
    // flushed and closed on return, before a reader opens the path. EXPECT is used because ASSERT
    // needs a function returning void.
    QString Write(const char* name, const QByteArray& text)
    {
        const QString path = folder.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }

    QTemporaryDir folder;
};

TEST_F(EffectPresetFile, EachKindIsReadWhole)
{
    DropShadowData shadow;
    // Blanks before a number are skipped and reading stops at the first character that does not
    // fit: " 12abc" gives 12. The size of 110 passes, so the limit of 100 is not applied to it.
    ASSERT_TRUE(ReadDropShadowPreset(
        Write("s.qvxdata", "[SHADOW]\r\nSIZE=110\r\nDISTANCE= 12abc\r\nTRANSPARENCY=150\r\nDIFFUSION=4\r\nANGLE= -45x\r\n"),
        &shadow));
    EXPECT_EQ(shadow.size, 110);
    EXPECT_EQ(shadow.distance, 12);
    EXPECT_EQ(shadow.transparency, 100); // held to a percentage
    EXPECT_EQ(shadow.diffusion, 4);
    EXPECT_EQ(shadow.angle, -45);

    KeyLineData line;
    ASSERT_TRUE(ReadKeyLinePreset(Write("k.qvxdata", "[keyline]\ncolor=255\nwidth=6\n"), &line));
    EXPECT_EQ(line.colour, 255u);
    EXPECT_EQ(line.width, 6);

    OverlayData overlay;
    // No key in the file names the start opacity, so the reader itself has to replace this 55 with
    // 0.
    overlay.startOpacity = 55;
    ASSERT_TRUE(ReadOverlayPreset(
        Write("o.qvxdata", "[OVERLAY]\nCOLOR=16711680\nAPPLY=40\nGRADCHECK=1\nANGLE=30\nGRADAPPLY=29\n"), &overlay));
    EXPECT_EQ(overlay.colour, 16711680u);
    EXPECT_EQ(overlay.opacity, 40);
    EXPECT_EQ(overlay.gradation, 1);
    EXPECT_EQ(overlay.angle, 30);
    EXPECT_EQ(overlay.gradationPosition, 29);
    EXPECT_EQ(overlay.startOpacity, 0);

    TransparentData transparency;
    ASSERT_TRUE(ReadTransparencyPreset(Write("t.qvxdata", "[TRANSPARENT]\nOPACITY=25\nGRADCHECK=1\nANGLE=90\nGRAD=50\n"),
                                       &transparency));
    EXPECT_EQ(transparency.opacity, 25);
    EXPECT_EQ(transparency.gradation, 1);
    EXPECT_EQ(transparency.angle, 90);
    EXPECT_EQ(transparency.gradationPosition, 50);
    EXPECT_EQ(transparency.startOpacity, 100);
}

TEST_F(EffectPresetFile, ColourToneWithMixerRows)
{
    const QByteArray keys = "[EFFECT]\nEXPOSURE=10\nSATURATION=-20\nCONTRAST=5\nSHARPNESS=3\nGAMMA=1.25\n"
                            "BRIGHTNESS=7\nHUE=180\nUNION=1\nMIX_MONO=1\n"
                            "MIX_RED=859006566700\nMIX_GREEN=859013120200\nMIX_BLUE=1288503296200\n";
    EffectData tone;
    // Without the gray row the preset is not used at all.
    EXPECT_FALSE(ReadColorTonePreset(Write("partial.qvxdata", keys), &tone));
    // One missing row refuses the preset, and none of the readable keys before it may have been
    // stored.
    EXPECT_EQ(tone, EffectData{});

    // A gray row of 33, 33, 33 and a red row whose blue lane is 900 (held to 200).
    const std::uint64_t wild = 300 + 200 * 65536ull + 1100 * 65536ull * 65536ull;
    // A row packs three 16-bit lanes, red lowest, each holding its percentage plus 200. The lanes
    // 300, 200 and 1100 therefore mean 100, 0 and 900; the gray row has 233 in each lane, which is
    // 33.
    ASSERT_TRUE(ReadColorTonePreset(
        Write("tone.qvxdata", QByteArray(keys).replace("MIX_RED=859006566700", "MIX_RED=" + QByteArray::number(wild))
                                  + "MIX_GRAY=1000742650089\n"),
        &tone));
    EXPECT_EQ(tone.exposure, 10);
    EXPECT_EQ(tone.saturation, -20);
    EXPECT_EQ(tone.contrast, 5);
    EXPECT_EQ(tone.sharpness, 3);
    EXPECT_DOUBLE_EQ(tone.gamma, 1.25);
    EXPECT_EQ(tone.brightness, 7);
    EXPECT_EQ(tone.hue, 180);
    EXPECT_EQ(tone.toning, 1);
    EXPECT_EQ(tone.channelMix.monochrome, 1);
    EXPECT_EQ(tone.channelMix.red, TQVXChannelMixRow::FromPercentages(100, 0, 200));
    EXPECT_EQ(tone.channelMix.green, TQVXChannelMix{}.green);
    EXPECT_EQ(tone.channelMix.blue, TQVXChannelMix{}.blue);
    EXPECT_EQ(tone.channelMix.gray, TQVXChannelMix{}.gray);
}

TEST_F(EffectPresetFile, MissingFileOrEmptyKeyChangesNothing)
{
    KeyLineData line;
    line.width = 9;
    EXPECT_FALSE(ReadKeyLinePreset(folder.filePath(QStringLiteral("none.qvxdata")), &line));
    EXPECT_FALSE(ReadKeyLinePreset(QString(), &line));
    // WIDTH=3 is readable here, yet the width stays 9: nothing is stored until both keys are
    // accepted.
    EXPECT_FALSE(ReadKeyLinePreset(Write("empty.qvxdata", "[KEYLINE]\nCOLOR=\nWIDTH=3\n"), &line));
    EXPECT_FALSE(ReadKeyLinePreset(Write("other.qvxdata", "[SHADOW]\nCOLOR=1\nWIDTH=3\n"), &line));
    EXPECT_EQ(line.width, 9);
}

TEST_F(EffectPresetFile, KeyLineAndSavedColourMarksAndTopBytes)
{
    KeyLineData line;
    line.width = 9;
    // -1 counts as no value in either key, while other negative colours are accepted.
    EXPECT_FALSE(ReadKeyLinePreset(Write("c.qvxdata", "[KEYLINE]\nCOLOR=-1\nWIDTH=3\n"), &line));
    EXPECT_FALSE(ReadKeyLinePreset(Write("w.qvxdata", "[KEYLINE]\nCOLOR=255\nWIDTH=-1\n"), &line));
    EXPECT_EQ(line.width, 9);
    ASSERT_TRUE(ReadKeyLinePreset(Write("t.qvxdata", "[KEYLINE]\nCOLOR=-16776961\nWIDTH=250\n"), &line));
    EXPECT_EQ(line.colour, 0x0000FFu); // 0xFF0000FF keeps its low 24 bits
    EXPECT_EQ(line.width, 250);

    ColorPresetData colour;
    // As 32 bits -16711936 is 0xFF00FF00, so dropping the top byte leaves 0x00FF00.
    ASSERT_TRUE(ReadColorPreset(Write("s.qvxdata", "[COLOR]\nCOLOR=-16711936\n"), &colour));
    EXPECT_EQ(colour.colour, 0x00FF00u);
    EXPECT_FALSE(ReadColorPreset(Write("n.qvxdata", "[COLOR]\nVALUE=1\n"), &colour));

    // Written whole, each key with "%d", and read back.
    const QString path = folder.filePath(QStringLiteral("out.qvxdata"));
    ColorPresetData blue;
    blue.colour = 0xFF0000;
    ASSERT_TRUE(WriteColorPreset(path, blue));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Read without text mode, so the CRLF endings are part of the comparison.
    EXPECT_EQ(file.readAll(), QByteArray("[COLOR]\r\nCOLOR=16711680\r\n"));
    ASSERT_TRUE(ReadColorPreset(path, &colour));
    EXPECT_EQ(colour.colour, 0xFF0000u);
}

} // namespace
