#pragma once
// The records the editor and the text-render service exchange: the request
// (a 224-byte little-endian header, then the text and the mask path as
// NUL-terminated UTF-16) and the reply (the mask's rectangle as four int32).
// Both sides read and write them here, field by field, so the layout does not
// depend on either side's structure packing. Decoding checks every size
// before it reads; a record that breaks a rule is refused whole.

#include "platform/WinTypes.h"

#include <QByteArray>
#include <QString>

// The copy-data kind of requests and replies.
constexpr quint32 QVXCD_SERVICE = 106;
// The copy-data kind that asks the service to end (it has no data and no reply).
constexpr quint32 QVXCD_CLOSE = 0x0010;

constexpr int kTextRenderHeaderSize = 224;
// The widest kerning a request may carry (thousandths of half the font
// height); the service refuses a request beyond it. Page files are clamped
// to it as they are read, so no text of a page is left without its mask.
constexpr int kMaxTextRenderKerning = 5000;
constexpr int kTextRenderReplySize = 16;

struct TQVXTextRenderRequest {
    LONG renderWidth = 0;
    LONG renderHeight = 0;
    // The object rectangle in page pixels.
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
    LOGFONTW font{};
    COLORREF fillColor1 = 0;
    COLORREF fillColor2 = 0;
    LONG fillKind = -1;
    LONG fillStrength = 0;
    double fillAngle = 0.0;
    double fillFade = 1.0;
    LONG alignment = 0;
    LONG vertical = 0;
    COLORREF textColor = 0;
    LONG kerning = 0;
    // -1 = not yet computed.
    double fontSize = -1.0;
    double secondSize = 0.0;
    // Degrees clockwise.
    double rotation = 0.0;
    LONG equalSpacing = 0;
    QString text;
    QString outputPath;
};

// 224 + 2 (text length + 1) + 2 (path length + 1); -1 for a negative length.
qint64 GetTextRenderRequestSize(qint64 textLength, qint64 pathLength);

// The record with zero padding.
QByteArray EncodeTextRenderRequest(const TQVXTextRenderRequest& request);

// True only for a record whose byte count matches its two lengths (both 0 or
// more), whose strings and face name end in NUL and whose render sizes lie in
// 1..65535. Each string is taken up to its first NUL; paddings are not read.
bool DecodeTextRenderRequest(const QByteArray& bytes, TQVXTextRenderRequest* request);

QByteArray EncodeTextRenderReply(const RECT& rect);

// The reply of a request of renderWidth x renderHeight: 16 bytes holding
// either the empty rectangle or one whose left is a multiple of 8, whose
// right is a multiple of 8 or the render width, at least 8 pixels each way,
// inside the render size. False for anything else.
bool DecodeTextRenderReply(const QByteArray& bytes, int renderWidth, int renderHeight, RECT* rect);

// The byte count of the mask file of a non-empty reply rectangle.
qint64 GetMaskFileSize(const RECT& rect);
