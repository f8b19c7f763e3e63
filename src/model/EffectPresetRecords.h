#pragma once
// The records that carry effect settings between the effect dialogs, the
// preset files, the page data and the objects: drop shadow, key line, colour
// tone, overlay and transparency. Plain values, copied member by member; the
// name is the preset's and is never applied to an object.

#include "shared/TQVXChannelMix.h"

#include "platform/WinTypes.h"

#include <QString>

struct DropShadowData {
    QString name;
    // Percent of the object (100 = the same size).
    int size = 0;
    int distance = 0;
    // Density in percent, 0-100: the alpha of the shadow colour.
    int transparency = 0;
    int diffusion = 0;
    // Degrees.
    int angle = 0;

    friend bool operator==(const DropShadowData&, const DropShadowData&) = default;
};

struct KeyLineData {
    QString name;
    COLORREF colour = 0; // RGB
    // Pixels at the page's output resolution.
    int width = 0;

    friend bool operator==(const KeyLineData&, const KeyLineData&) = default;
};

struct EffectData {
    EffectData() { channelMix.red = channelMix.green = channelMix.blue = channelMix.gray = TQVXChannelMixRow{{0, 0, 0, 0}}; }

    QString name;
    int exposure = 0;
    int saturation = 0;
    int contrast = 0;
    int sharpness = 0;
    double gamma = 0.0;
    int brightness = 0;
    int hue = 0;
    // Tone in one colour (the preset key "UNION").
    int toning = 0;
    TQVXChannelMix channelMix;

    friend bool operator==(const EffectData&, const EffectData&) = default;
};

struct OverlayData {
    QString name;
    int gradation = 0;
    COLORREF colour = 0; // RGB; alpha bits are ignored
    // Percent, 0-100.
    int opacity = 0;
    int angle = 0;
    // Where the gradation ends, percent (100 = over the whole object).
    int gradationPosition = 0;
    int startOpacity = 0;

    friend bool operator==(const OverlayData&, const OverlayData&) = default;
};

struct TransparentData {
    QString name;
    int gradation = 0;
    int opacity = 0;
    int angle = 0;
    int gradationPosition = 0;
    int startOpacity = 0;

    friend bool operator==(const TransparentData&, const TransparentData&) = default;
};

// A saved colour of the colour picker.
struct ColorPresetData {
    QString name;
    COLORREF colour = 0; // RGB

    friend bool operator==(const ColorPresetData&, const ColorPresetData&) = default;
};
