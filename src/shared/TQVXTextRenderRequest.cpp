/*
 * Turns a text render request, and the rectangle sent in reply, into little-endian bytes and back.
 * A request is a fixed header followed by two zero-terminated UTF-16 strings, whose lengths stand
 * in the header. Encoder and decoder address fields by the same literal offsets, so a change to
 * one must be made in the other. The decoder checks total size, terminators, render size and font
 * name; the remaining fields are passed on as read.
 */
#include "shared/TQVXTextRenderRequest.h"

#include <cstring>

namespace {

constexpr qint64 kMaxRenderSize = 65535;

// Goes through a 64-bit integer so that the byte order is fixed by WriteLE; memcpy takes the bit
// pattern without breaking the aliasing rules.
void WriteDouble(char* p, double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    WriteLE<std::uint64_t>(p, bits);
}

double ReadDouble(const char* p)
{
    const auto bits = ReadLE<std::uint64_t>(p);
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Writes no terminator: the caller's buffer must already hold zeros after the text.
void WriteUtf16(char* p, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        WriteLE<std::uint16_t>(p + 2 * i, text.at(i).unicode());
}

// `units` UTF-16 units at p, taken up to the first NUL.
QString ReadUtf16UpToNul(const char* p, qint64 units)
{
    QString text;
    for (qint64 i = 0; i < units; ++i) {
        const auto unit = ReadLE<std::uint16_t>(p + 2 * i);
        // Text with a NUL inside comes back shorter than its declared length.
        if (unit == 0)
            break;
        text.append(QChar(unit));
    }
    return text;
}

} // namespace

// Lengths count UTF-16 units without the terminator, which is added here: 5 and 10 units take 12 +
// 22 bytes after the header. The 64-bit arithmetic holds any pair of 32-bit lengths.
qint64 GetTextRenderRequestSize(qint64 textLength, qint64 pathLength)
{
    if (textLength < 0 || pathLength < 0)
        return -1;
    return kTextRenderHeaderSize + 2 * (textLength + 1) + 2 * (pathLength + 1);
}

QByteArray EncodeTextRenderRequest(const TQVXTextRenderRequest& r)
{
    const qint64 size = GetTextRenderRequestSize(r.text.size(), r.outputPath.size());
    // The zero fill supplies both string terminators and the unused bytes 148 to 151, which keep
    // the next double on a multiple of 8.
    QByteArray bytes(size, '\0');
    char* p = bytes.data();
    WriteLE<LONG>(p + 0, r.renderWidth);
    WriteLE<LONG>(p + 4, r.renderHeight);
    WriteDouble(p + 8, r.left);
    WriteDouble(p + 16, r.top);
    WriteDouble(p + 24, r.right);
    WriteDouble(p + 32, r.bottom);
    WriteRecordLE(p + 40, r.font);
    WriteLE<COLORREF>(p + 132, r.fillColor1);
    WriteLE<COLORREF>(p + 136, r.fillColor2);
    WriteLE<LONG>(p + 140, r.fillKind);
    WriteLE<LONG>(p + 144, r.fillStrength);
    WriteDouble(p + 152, r.fillAngle);
    WriteDouble(p + 160, r.fillFade);
    WriteLE<LONG>(p + 168, r.alignment);
    WriteLE<LONG>(p + 172, r.vertical);
    WriteLE<COLORREF>(p + 176, r.textColor);
    WriteLE<LONG>(p + 180, r.kerning);
    WriteDouble(p + 184, r.fontSize);
    WriteDouble(p + 192, r.secondSize);
    WriteDouble(p + 200, r.rotation);
    WriteLE<LONG>(p + 208, r.equalSpacing);
    WriteLE<LONG>(p + 212, LONG(r.text.size()));
    WriteLE<LONG>(p + 216, LONG(r.outputPath.size()));
    WriteUtf16(p + kTextRenderHeaderSize, r.text);
    WriteUtf16(p + kTextRenderHeaderSize + 2 * (r.text.size() + 1), r.outputPath);
    return bytes;
}

bool DecodeTextRenderRequest(const QByteArray& bytes, TQVXTextRenderRequest* request)
{
    if (!request || bytes.size() < kTextRenderHeaderSize)
        return false;
    const char* p = bytes.constData();
    const qint64 textLength = ReadLE<LONG>(p + 212);
    const qint64 pathLength = ReadLE<LONG>(p + 216);
    // The size must match exactly, so trailing bytes are refused as well as missing ones. A
    // negative length yields -1, which no array size equals. Every string read below relies on
    // this test.
    if (GetTextRenderRequestSize(textLength, pathLength) != bytes.size())
        return false;
    const char* textStart = p + kTextRenderHeaderSize;
    const char* pathStart = textStart + 2 * (textLength + 1);
    if (ReadLE<std::uint16_t>(textStart + 2 * textLength) != 0 || ReadLE<std::uint16_t>(pathStart + 2 * pathLength) != 0)
        return false;

    // Filled as a local value and handed over at the end, so a refused request leaves the caller's
    // object unchanged.
    TQVXTextRenderRequest r;
    r.renderWidth = ReadLE<LONG>(p + 0);
    r.renderHeight = ReadLE<LONG>(p + 4);
    if (r.renderWidth < 1 || r.renderWidth > kMaxRenderSize || r.renderHeight < 1 || r.renderHeight > kMaxRenderSize)
        return false;
    r.font = ReadLogFontLE(p + 40);
    // The face name must hold a zero within its array, or code reading it as a C string would run
    // past the end.
    bool faceEnds = false;
    for (WCHAR unit : r.font.lfFaceName)
        faceEnds = faceEnds || unit == 0;
    if (!faceEnds)
        return false;
    r.left = ReadDouble(p + 8);
    r.top = ReadDouble(p + 16);
    r.right = ReadDouble(p + 24);
    r.bottom = ReadDouble(p + 32);
    r.fillColor1 = ReadLE<COLORREF>(p + 132);
    r.fillColor2 = ReadLE<COLORREF>(p + 136);
    r.fillKind = ReadLE<LONG>(p + 140);
    r.fillStrength = ReadLE<LONG>(p + 144);
    r.fillAngle = ReadDouble(p + 152);
    r.fillFade = ReadDouble(p + 160);
    r.alignment = ReadLE<LONG>(p + 168);
    r.vertical = ReadLE<LONG>(p + 172);
    r.textColor = ReadLE<COLORREF>(p + 176);
    r.kerning = ReadLE<LONG>(p + 180);
    r.fontSize = ReadDouble(p + 184);
    r.secondSize = ReadDouble(p + 192);
    r.rotation = ReadDouble(p + 200);
    r.equalSpacing = ReadLE<LONG>(p + 208);
    r.text = ReadUtf16UpToNul(textStart, textLength);
    r.outputPath = ReadUtf16UpToNul(pathStart, pathLength);
    *request = std::move(r);
    return true;
}

QByteArray EncodeTextRenderReply(const RECT& rect)
{
    QByteArray bytes(kTextRenderReplySize, '\0');
    WriteRecordLE(bytes.data(), rect);
    return bytes;
}

bool DecodeTextRenderReply(const QByteArray& bytes, int renderWidth, int renderHeight, RECT* rect)
{
    if (!rect || bytes.size() != kTextRenderReplySize)
        return false;
    const RECT r = ReadRectLE(bytes.constData());
    // The all-zero rectangle is accepted before the checks, since it would fail the minimum size.
    // GetMaskFileSize gives 0 for it.
    if (r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0) {
        *rect = r;
        return true;
    }
    const bool fits = r.left >= 0 && r.top >= 0 && r.right <= renderWidth && r.bottom <= renderHeight;
    // The left edge must be a multiple of 8, and the right edge too unless it is the render edge:
    // at width 100, a right edge of 96 or 100 passes and 60 does not.
    const bool aligned = r.left % 8 == 0 && (r.right % 8 == 0 || r.right == renderWidth);
    // Widened before subtracting because this runs even when fits is false, and extreme
    // coordinates would overflow 32 bits.
    const bool large = qint64(r.right) - r.left >= 8 && qint64(r.bottom) - r.top >= 8;
    if (!fits || !aligned || !large)
        return false;
    *rect = r;
    return true;
}

// Each row is rounded up to whole bytes at 8 pixels per byte: from left 8 to right 100 is 92
// pixels, so 12 bytes, and 10 rows take 120. An empty or reversed rectangle gives 0.
qint64 GetMaskFileSize(const RECT& rect)
{
    const qint64 width = qint64(rect.right) - rect.left;
    const qint64 rows = qint64(rect.bottom) - rect.top;
    if (width <= 0 || rows <= 0)
        return 0;
    return rows * ((width + 7) / 8);
}
