/*
 * Loads the dialogs' defaults from the settings file, loads and saves the user's values in the
 * registry, and applies the rules for the typed fields. Loading user values takes one snapshot and
 * reads it through CStoredReader, falling back on the defaults only for the font height; saving
 * gathers every value into one change set under the same names. The number rules all go through
 * ReadNumber, so checking a start number and collecting it agree on what a text means. Nothing is
 * kept between calls.
 */
#include "autolayout/AutoLayoutOptionStore.h"

#include "foundation/ProgramMessages.h"
#include "platform/ProfileFile.h"
#include "platform/Registry.h"
#include "platform/RegistryChanges.h"

#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

const QString kSection = QStringLiteral("AUTO_LAYOUT");
constexpr int kTextLength = 1024;

// Only the low byte of each component counts, so an out-of-range setting wraps instead of spilling
// into its neighbour: 256 gives 0 and -1 gives 255.
COLORREF ColourOf(int r, int g, int b)
{
    return RGB(BYTE(r & 0xFF), BYTE(g & 0xFF), BYTE(b & 0xFF));
}

COLORREF DefaultColour(const CProfileFile& file, const QString& prefix)
{
    return ColourOf(file.GetInt(kSection, prefix + QStringLiteral("R"), 0),
                    file.GetInt(kSection, prefix + QStringLiteral("G"), 0),
                    file.GetInt(kSection, prefix + QStringLiteral("B"), 0));
}

// Reads the values in the order the dialog fills its fields and stops at the
// first required one missing.
class CStoredReader {
public:
    CStoredReader(const CRegistrySnapshot& snapshot, const QString& key) : m_snapshot(snapshot), m_key(key) {}

    bool Int(const QString& name, int& value) const
    {
        // Presence is tested separately because a stored -1 could not be told from the fallback.
        // `value` stays untouched when the name is missing.
        if (!m_snapshot.HasValue(m_key, name))
            return false;
        value = m_snapshot.GetInt(m_key, name, -1);
        return true;
    }
    QString Text(const QString& name) const { return m_snapshot.GetString(m_key, name, QString()); }
    // An empty text counts as missing, and `value` is overwritten even then.
    bool RequiredText(const QString& name, QString& value) const
    {
        value = Text(name);
        return !value.isEmpty();
    }
    bool Colour(const QString& prefix, COLORREF& value) const
    {
        // Read into locals first, so a colour with a component missing leaves `value` as it was.
        int r = -1, g = -1, b = -1;
        if (!Int(prefix + QStringLiteral("R"), r) || !Int(prefix + QStringLiteral("G"), g)
            || !Int(prefix + QStringLiteral("B"), b))
            return false;
        value = ColourOf(r, g, b);
        return true;
    }
    // Components missing read 0, as the organizer's dialog reads them.
    COLORREF LenientColour(const QString& prefix) const
    {
        const auto part = [&](const char* c) { return m_snapshot.GetInt(m_key, prefix + QLatin1String(c), 0); };
        return ColourOf(part("R"), part("G"), part("B"));
    }

private:
    // Held by reference: the snapshot must outlive the reader.
    const CRegistrySnapshot& m_snapshot;
    QString m_key;
};

}  // namespace

QString AutoLayoutOptionKey()
{
    return QStringLiteral("UserSetting\\AutoLayout");
}

TAutoLayoutOptionDefaults LoadAutoLayoutOptionDefaults(const CProfileFile& file)
{
    TAutoLayoutOptionDefaults d;
    d.captionType = file.GetInt(kSection, QStringLiteral("CAPTION_TYPE"), 0);
    d.sequenceStart = file.GetString(kSection, QStringLiteral("CAPTION_SEQUENCE_START"), QString(), kTextLength);
    d.sequenceFormat = file.GetString(kSection, QStringLiteral("CAPTION_SEQUENCE_FORMAT"), QString(), kTextLength);
    d.positionPhoto = file.GetInt(kSection, QStringLiteral("CAPTION_LOCATION_PHOTO"), 0);
    d.position = file.GetInt(kSection, QStringLiteral("CAPTION_LOCATION"), 0);
    d.captionSizeIndex = file.GetInt(kSection, QStringLiteral("CAPTION_FONT_SIZE"), 0);
    d.fontHeightSize = file.GetInt(kSection, QStringLiteral("FONT_SIZE_H"), 0);
    d.captionColor = DefaultColour(file, QStringLiteral("CAPTION_COLOR_"));
    d.keyLineSizeIndex = file.GetInt(kSection, QStringLiteral("KEY_LINE_SIZE"), 0);
    d.keyLineColor = DefaultColour(file, QStringLiteral("KEY_LINE_COLOR_"));
    d.backgroundColor = DefaultColour(file, QStringLiteral("BACK_COLOR_"));
    d.sampleDpi = file.GetInt(kSection, QStringLiteral("SAMPLE_DPI"), 0);
    const QString sizes = QStringLiteral("FONTSIZE");
    const int count = file.GetInt(sizes, QStringLiteral("FONTSIZECNT"), 0);
    // Entries are numbered from 0, and blank ones are dropped, so later sizes move up: with
    // FONTSIZE1 blank, FONTSIZE2 lands at list index 1. A count of 0 or less leaves the list
    // empty.
    for (int i = 0; i < count; ++i) {
        const QString entry = file.GetString(sizes, QStringLiteral("FONTSIZE%1").arg(i), QString(), kTextLength);
        if (!entry.isEmpty())
            d.fontSizes.append(entry);
    }
    return d;
}

bool LoadAutoLayoutUserOptions(const CRegistry& registry, const TAutoLayoutOptionDefaults& defaults,
                               TAutoLayoutOptionValues& values)
{
    // A single snapshot serves all reads below, so the values belong to one state of the registry.
    const CRegistrySnapshot snapshot = registry.Read();
    const QString key = AutoLayoutOptionKey();
    if (!snapshot.KeyExists(key))
        return false;
    const CStoredReader read(snapshot, key);
    if (!read.Int(QStringLiteral("CaptionType"), values.captionType))
        return false;
    // The two sequence texts may be empty without failing the load, unlike the font and size
    // texts.
    values.sequenceStart = read.Text(QStringLiteral("SeqStartNo"));
    values.sequenceFormat = read.Text(QStringLiteral("SeqFormat"));
    if (!read.Int(QStringLiteral("PositionPhoto"), values.positionPhoto)
        || !read.Int(QStringLiteral("Position"), values.position)
        || !read.RequiredText(QStringLiteral("Font"), values.fontFace))
        return false;
    // The one number whose absence does not end the load.
    if (!read.Int(QStringLiteral("FontHeightSize"), values.fontHeightSize))
        values.fontHeightSize = defaults.fontHeightSize;
    if (!read.Colour(QStringLiteral("CaptionColor"), values.captionColor)
        || !read.RequiredText(QStringLiteral("CaptionSize"), values.captionSizeText)
        || !read.RequiredText(QStringLiteral("KeyLineSize"), values.keyLineSizeText))
        return false;
    values.keyLineColor = read.LenientColour(QStringLiteral("KeyLineColor"));
    values.backgroundColor = read.LenientColour(QStringLiteral("BackColor"));
    return true;
}

bool SaveAutoLayoutUserOptions(CRegistry& registry, const TAutoLayoutOptionValues& v)
{
    const QString key = AutoLayoutOptionKey();
    CRegistryChanges changes;
    // Splits a colour into the R, G and B values that Colour and LenientColour put together again;
    // the suffixes must stay the same on both sides.
    const auto colour = [&](const QString& prefix, COLORREF c) {
        changes.SetInt(key, prefix + QStringLiteral("R"), GetRValue(c));
        changes.SetInt(key, prefix + QStringLiteral("G"), GetGValue(c));
        changes.SetInt(key, prefix + QStringLiteral("B"), GetBValue(c));
    };
    changes.SetInt(key, QStringLiteral("CaptionType"), v.captionType);
    changes.SetString(key, QStringLiteral("SeqStartNo"), v.sequenceStart);
    changes.SetString(key, QStringLiteral("SeqFormat"), v.sequenceFormat);
    changes.SetInt(key, QStringLiteral("PositionPhoto"), v.positionPhoto);
    changes.SetInt(key, QStringLiteral("Position"), v.position);
    changes.SetString(key, QStringLiteral("Font"), v.fontFace);
    colour(QStringLiteral("CaptionColor"), v.captionColor);
    changes.SetString(key, QStringLiteral("CaptionSize"), v.captionSizeText);
    changes.SetString(key, QStringLiteral("KeyLineSize"), v.keyLineSizeText);
    colour(QStringLiteral("KeyLineColor"), v.keyLineColor);
    colour(QStringLiteral("BackColor"), v.backgroundColor);
    changes.SetInt(key, QStringLiteral("FontHeightSize"), v.fontHeightSize);
    // Nothing is handed to the registry before this call; its result is the caller's only sign of
    // failure.
    return registry.Apply(changes);
}

namespace {

// Leading digits count and the rest is ignored: "12abc" reads 12, a text without a number 0. Base
// 0 follows C prefixes, so "010" is 8 and "0x10" is 16. Parsing as long long lets 3000000000 be
// held at INT_MAX rather than wrap in the conversion to int.
int ReadNumber(const QString& text, int base)
{
    const QByteArray bytes = text.toLatin1();
    const long long value = std::strtoll(bytes.constData(), nullptr, base);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return int(value);
}

}  // namespace

int CheckSequenceStart(const QString& text, int base)
{
    return ReadNumber(text, base) < 1 ? kMsgAutoLayoutEnterNumber1Or : 0;
}

// Never fails: an empty text or "-5" gives 1, the smallest start CheckSequenceStart accepts.
int CollectSequenceStart(const QString& text, int base)
{
    const int value = ReadNumber(text, base);
    return value < 1 ? 1 : value;
}

int CheckSequenceFormat(const QString& text)
{
    return text.contains(QLatin1Char('#')) ? 0 : kMsgAutoLayoutFormatMustHold;
}

// With limit 400, "500" becomes "400" and "0" brings back the last accepted text. A value in range
// returns the text exactly as typed, including anything after the digits.
QString ClampSizeFieldText(const QString& text, int limit, const QString& lastAccepted)
{
    const int value = ReadNumber(text, 10);
    if (value <= 0)
        return lastAccepted;
    if (value > limit)
        return QString::number(limit);
    return text;
}

bool IsAutomaticCaptionSize(const QString& text, const QString& automaticEntry)
{
    // Every string contains the empty one, so without the first test an empty entry would make any
    // size automatic.
    return !automaticEntry.isEmpty() && text.contains(automaticEntry);
}

int SelectStoredListIndex(const QStringList& entries, int index)
{
    const int count = int(entries.size());
    if (count == 0)
        return -1;
    if (index < 0 || index >= count)
        return 0;
    const QString& prefix = entries[index];
    // The last step comes back to `index` itself, so an entry whose text begins no other is its
    // own result. With entries "1", "2", "10" and index 0, "2" fails and "10" matches, giving 2.
    for (int step = 1; step <= count; ++step) {
        const int i = (index + step) % count;
        if (entries[i].startsWith(prefix))
            return i;
    }
    return index;
}

QString SampleCaptionText(int captionType, const QString& fileNameEntry, const QString& format,
                          const QString& startText)
{
    switch (captionType) {
    case 1: return fileNameEntry;
    case 2: return fileNameEntry + QStringLiteral(".jpg");
    case 3: {
        // `replace` changes the string in place, so it works on a copy. Format "#-#" with start
        // "7" gives "7-7".
        QString text = format;
        return text.replace(QLatin1Char('#'), startText);
    }
    default: return QString();
    }
}

int SampleKeyLineWidth(int size, int sampleDpi, double screenDpi)
{
    const int n = size < 0 ? 0 : (size > kKeyLineSizeLimit ? kKeyLineSizeLimit : size);
    if (sampleDpi < 1)
        return n;
    // The double factor keeps the fraction until rounding: size 10 at 300 dpi on a 96 dpi screen
    // is 3.2, so 3 pixels.
    return int(std::lround(n * screenDpi / sampleDpi));
}
