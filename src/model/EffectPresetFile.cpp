/*
 * Converts effect settings records to and from small profile files, one section per kind of
 * record. Each reader has ReadKeys fetch its values as text into a local vector, then converts and
 * limits them while filling the caller's record, so a failed read leaves that record alone. The
 * writers turn the numbers back into text under the same section and key names and save the file
 * in one go. Reader and writer of a kind must therefore be changed together: a key known only to
 * the reader makes it reject everything the writer produces. The preset name is neither stored nor
 * set here.
 */
#include "model/EffectPresetFile.h"

#include "platform/Numbers.h"
#include "platform/ProfileFile.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

// The buffer the values were always read into.
constexpr int kValueLength = 1024;

// The values of the keys in their order; false when the file is missing or
// a key gives no characters.
bool ReadKeys(const QString& path, const char16_t* section, std::initializer_list<const char16_t*> keys,
              std::vector<QString>* values)
{
    CProfileFile file;
    if (path.isEmpty() || !file.Load(path))
        return false;
    // Cleared only after the load succeeded. A later failure can leave some values behind, so
    // callers use the vector only on true.
    values->clear();
    for (const char16_t* key : keys) {
        // The empty default makes an absent key look the same as one with an empty value, and the
        // test below rejects both.
        QString value = file.GetString(QStringView(section), QStringView(key), QString(), kValueLength);
        if (value.isEmpty())
            return false;
        values->push_back(std::move(value));
    }
    return true;
}

// Writes the whole file with the keys in order, each as a decimal number.
bool WriteKeys(const QString& path, const char16_t* section,
               std::initializer_list<std::pair<const char16_t*, int>> keys)
{
    // Starts from a new object without loading the old file, so keys of an earlier preset are not
    // carried over.
    CProfileFile file;
    for (const auto& [key, number] : keys)
        file.SetString(QStringView(section), QStringView(key), QString::number(number));
    return file.Save(path);
}

int Int(const QString& text) { return Wtoi(text); }
// "150" gives 100, "-5" gives 0, and text without digits gives 0.
int Percent(const QString& text) { return std::clamp(Wtoi(text), 0, 100); }

// A packed mixer row with each weight held to -200..200; the unused lane stays as stored.
TQVXChannelMixRow MixRow(const QString& text)
{
    // Parsed as 64 bits because a row packs several 16-bit lanes, which an int could not hold.
    TQVXChannelMixRow row = TQVXChannelMixRow::Unpack(std::uint64_t(Wcstoll(text)));
    // The lanes are stored offset by 200, so the bounds 0 and 400 stand for -200 and 200: a stored
    // 450 becomes 400, a weight of 200.
    for (int lane = 0; lane < 3; ++lane)
        row.lanes[lane] = std::int16_t(std::clamp<int>(row.lanes[lane], 0, 400));
    return row;
}

} // namespace

bool ReadDropShadowPreset(const QString& path, DropShadowData* out)
{
    std::vector<QString> v;
    // The null test comes first, so no file is opened without a record to fill. The indexes into v
    // below follow the order of this key list.
    if (!out || !ReadKeys(path, u"SHADOW", {u"SIZE", u"DISTANCE", u"TRANSPARENCY", u"DIFFUSION", u"ANGLE"}, &v))
        return false;
    // Out-of-range text is pulled to the nearest limit and does not fail the read: "abc" converts
    // to 0 and gives size 50.
    out->size = std::clamp(Int(v[0]), 50, 150);
    out->distance = std::clamp(Int(v[1]), 0, 1000);
    out->transparency = Percent(v[2]);
    out->diffusion = std::clamp(Int(v[3]), 0, 250);
    out->angle = std::clamp(Int(v[4]), -180, 180);
    return true;
}

bool WriteDropShadowPreset(const QString& path, const DropShadowData& values)
{
    return WriteKeys(path, u"SHADOW",
                     {{u"SIZE", values.size},
                      {u"DISTANCE", values.distance},
                      {u"TRANSPARENCY", values.transparency},
                      {u"DIFFUSION", values.diffusion},
                      {u"ANGLE", values.angle}});
}

bool ReadKeyLinePreset(const QString& path, KeyLineData* out)
{
    std::vector<QString> v;
    if (!out || !ReadKeys(path, u"KEYLINE", {u"COLOR", u"WIDTH"}, &v))
        return false;
    const int colour = Int(v[0]);
    const int width = Int(v[1]);
    // Must be tested before the mask below, which would turn -1 into 0x00FFFFFF, a valid white.
    // Only exactly -1 rejects the preset; a width of -5 passes and becomes 0.
    if (colour == -1 || width == -1)
        return false;
    out->colour = COLORREF(colour) & 0x00FFFFFFu;
    out->width = std::max(0, width);
    return true;
}

bool WriteKeyLinePreset(const QString& path, const KeyLineData& values)
{
    return WriteKeys(path, u"KEYLINE", {{u"COLOR", int(values.colour)}, {u"WIDTH", values.width}});
}

bool ReadColorTonePreset(const QString& path, EffectData* out)
{
    std::vector<QString> v;
    if (!out
        || !ReadKeys(path, u"EFFECT",
                     {u"EXPOSURE", u"SATURATION", u"CONTRAST", u"SHARPNESS", u"GAMMA", u"BRIGHTNESS", u"HUE", u"UNION",
                      u"MIX_MONO", u"MIX_RED", u"MIX_GREEN", u"MIX_BLUE", u"MIX_GRAY"},
                     &v))
        return false;
    out->exposure = std::clamp(Int(v[0]), -100, 100);
    out->saturation = std::clamp(Int(v[1]), -100, 100);
    out->contrast = std::clamp(Int(v[2]), -100, 100);
    out->sharpness = std::clamp(Int(v[3]), -100, 100);
    // The lower limit keeps gamma above zero: a stored "0.00", as written from a default record,
    // is read as 0.1.
    out->gamma = std::clamp(Wtof(v[4]), 0.1, 10.0);
    out->brightness = Int(v[5]);
    out->hue = std::clamp(Int(v[6]), -180, 180);
    // Any nonzero number counts as on, so 5 and -1 both give 1.
    out->toning = Int(v[7]) ? 1 : 0;
    out->channelMix.monochrome = Int(v[8]) ? 1 : 0;
    out->channelMix.red = MixRow(v[9]);
    out->channelMix.green = MixRow(v[10]);
    out->channelMix.blue = MixRow(v[11]);
    out->channelMix.gray = MixRow(v[12]);
    return true;
}

bool WriteColorTonePreset(const QString& path, const EffectData& values)
{
    // WriteKeys takes only int values, while gamma has decimals and the mixer rows are 64-bit, so
    // this writer sets its keys itself.
    CProfileFile file;
    const QStringView section(u"EFFECT");
    auto put = [&](const char16_t* key, const QString& text) { file.SetString(section, QStringView(key), text); };
    put(u"EXPOSURE", QString::number(values.exposure));
    put(u"SATURATION", QString::number(values.saturation));
    put(u"CONTRAST", QString::number(values.contrast));
    put(u"SHARPNESS", QString::number(values.sharpness));
    // QString::number formats in the C locale whatever the process locale is.
    put(u"GAMMA", QString::number(values.gamma, 'f', 2));
    // The key has to be present although its value is fixed, because ReadColorTonePreset rejects a
    // file that lacks it.
    put(u"BRIGHTNESS", QString::number(0));
    put(u"HUE", QString::number(values.hue));
    put(u"UNION", QString::number(values.toning));
    put(u"MIX_MONO", QString::number(values.channelMix.monochrome));
    put(u"MIX_RED", QString::number(values.channelMix.red.Pack()));
    put(u"MIX_GREEN", QString::number(values.channelMix.green.Pack()));
    put(u"MIX_BLUE", QString::number(values.channelMix.blue.Pack()));
    put(u"MIX_GRAY", QString::number(values.channelMix.gray.Pack()));
    return file.Save(path);
}

bool ReadOverlayPreset(const QString& path, OverlayData* out)
{
    std::vector<QString> v;
    if (!out || !ReadKeys(path, u"OVERLAY", {u"COLOR", u"APPLY", u"GRADCHECK", u"ANGLE", u"GRADAPPLY"}, &v))
        return false;
    out->colour = COLORREF(Int(v[0]));
    out->opacity = Percent(v[1]);
    out->gradation = Int(v[2]);
    out->angle = Int(v[3]);
    out->gradationPosition = Percent(v[4]);
    // No key holds this value, so it is set whatever the record held before: a record written with
    // 30 comes back with 0.
    out->startOpacity = 0;
    return true;
}

bool WriteOverlayPreset(const QString& path, const OverlayData& values)
{
    // Masking the colour keeps the written number between 0 and 16777215, never negative.
    return WriteKeys(path, u"OVERLAY",
                     {{u"COLOR", int(values.colour & 0x00FFFFFFu)},
                      {u"APPLY", values.opacity},
                      {u"GRADCHECK", values.gradation},
                      {u"ANGLE", values.angle},
                      {u"GRADAPPLY", values.gradationPosition}});
}

bool ReadTransparencyPreset(const QString& path, TransparentData* out)
{
    std::vector<QString> v;
    if (!out || !ReadKeys(path, u"TRANSPARENT", {u"OPACITY", u"GRADCHECK", u"ANGLE", u"GRAD"}, &v))
        return false;
    out->opacity = Percent(v[0]);
    out->gradation = Int(v[1]);
    out->angle = Int(v[2]);
    out->gradationPosition = Percent(v[3]);
    // Set here for the same reason as in ReadOverlayPreset, but with the opposite end of the
    // range.
    out->startOpacity = 100;
    return true;
}

bool WriteTransparencyPreset(const QString& path, const TransparentData& values)
{
    return WriteKeys(path, u"TRANSPARENT",
                     {{u"OPACITY", values.opacity},
                      {u"GRADCHECK", values.gradation},
                      {u"ANGLE", values.angle},
                      {u"GRAD", values.gradationPosition}});
}

bool ReadColorPreset(const QString& path, ColorPresetData* out)
{
    std::vector<QString> v;
    if (!out || !ReadKeys(path, u"COLOR", {u"COLOR"}, &v))
        return false;
    // Unlike in ReadKeyLinePreset, -1 is no marker here: it is masked to 0x00FFFFFF and read as
    // white.
    out->colour = COLORREF(Int(v[0])) & 0x00FFFFFFu;
    return true;
}

bool WriteColorPreset(const QString& path, const ColorPresetData& values)
{
    return WriteKeys(path, u"COLOR", {{u"COLOR", int(values.colour)}});
}
