#pragma once
// The stored options of the automatic photo placement (caption, key line,
// background colour), shared by the automatic layout's options dialog and the
// organizer's: both load and save one set of values, so a change made in one
// is where the other starts. Also the field rules both dialogs apply.

#include "platform/WinTypes.h"

#include <QString>
#include <QStringList>

class CProfileFile;
class CRegistry;

// The registry key the values live under, beside the automatic layout
// window's placement, splitters and zoom.
QString AutoLayoutOptionKey();

// The values as the dialogs show them: list indices and field texts.
struct TAutoLayoutOptionValues {
    int captionType = 0;
    QString sequenceStart;
    QString sequenceFormat;
    int positionPhoto = 0;
    int position = 0;
    QString fontFace;
    // Target caption height in millimetres for the automatic caption size.
    int fontHeightSize = 0;
    COLORREF captionColor = 0;
    // The size fields as shown: a number, or the automatic / no-key-line
    // entry's text.
    QString captionSizeText;
    QString keyLineSizeText;
    COLORREF keyLineColor = 0;
    COLORREF backgroundColor = 0;
};

// The defaults of the system settings file: list indices where the dialog
// shows a list entry.
struct TAutoLayoutOptionDefaults {
    int captionType = 0;
    QString sequenceStart;
    QString sequenceFormat;
    int positionPhoto = 0;
    int position = 0;
    int captionSizeIndex = 0;
    int fontHeightSize = 0;
    COLORREF captionColor = 0;
    int keyLineSizeIndex = 0;
    COLORREF keyLineColor = 0;
    COLORREF backgroundColor = 0;
    int sampleDpi = 0;
    // The caption size list after its automatic entry.
    QStringList fontSizes;
};

TAutoLayoutOptionDefaults LoadAutoLayoutOptionDefaults(const CProfileFile& systemSettings);

// False when the key or a required value is missing (the caller then takes
// the defaults); `values` then holds what was read up to the gap. Missing
// key-line and background colour components read 0; a missing font height
// size comes from the defaults.
bool LoadAutoLayoutUserOptions(const CRegistry& registry, const TAutoLayoutOptionDefaults& defaults,
                               TAutoLayoutOptionValues& values);
// Writes only the values the dialogs own, in one write; the window's own
// values under the same key stay.
bool SaveAutoLayoutUserOptions(CRegistry& registry, const TAutoLayoutOptionValues& values);

// The start number's base differs between the dialogs: 0 reads it with
// automatic base as above, 10 as a plain decimal ("010" is 10, "0x10" 0).
inline constexpr int kAutomaticNumberBase = 0;
inline constexpr int kDecimalNumberBase = 10;
// 0 when the start is accepted, else the message to show (kMsgAutoLayoutEnterNumber1Or).
int CheckSequenceStart(const QString& text, int base);
// The start a stored or typed text stands for: below 1 counts as 1.
int CollectSequenceStart(const QString& text, int base);
// 0 when the format is accepted, else the message to show (kMsgAutoLayoutFormatMustHold).
int CheckSequenceFormat(const QString& text);
// The text a size field keeps when it loses focus: above `limit` the limit,
// 0 or less (or no number) the last accepted text.
QString ClampSizeFieldText(const QString& text, int limit, const QString& lastAccepted);
inline constexpr int kCaptionSizeLimit = 400;
inline constexpr int kKeyLineSizeLimit = 100;
// A caption size text holding the automatic entry's text ("Auto (24)").
bool IsAutomaticCaptionSize(const QString& text, const QString& automaticEntry);
// The entry a stored list index selects: the first entry, searching from the
// one after it and wrapping, whose text begins with that entry's text; an
// index outside the list selects entry 0; -1 for an empty list.
int SelectStoredListIndex(const QStringList& entries, int index);
// The sample caption for a caption type: none, the file-name entry's text,
// that with ".jpg", or the format with every "#" replaced by the start text.
QString SampleCaptionText(int captionType, const QString& fileNameEntry, const QString& format,
                          const QString& startText);
// The photo sample's key-line width in screen pixels: `size` (clamped to
// 0-100) pixels at `sampleDpi`, shown at `screenDpi`; with no usable sample
// resolution the size is taken as screen pixels.
int SampleKeyLineWidth(int size, int sampleDpi, double screenDpi);
