#pragma once
// The few PNG chunks the program edits or reads itself: the embedded ICC
// profile (iCCP) and the resolution (pHYs). Only the header chunks before the
// image data are walked; every length is checked against the data.

#include "platform/WinTypes.h"

#include <QByteArray>

// The PNG stream without its pHYs chunk (when dropResolution) and with an iCCP
// chunk holding the profile after IHDR (when the profile is not empty; any sRGB
// or iCCP chunk is then removed). The stream unchanged when it is not PNG.
QByteArray EditPngChunks(const QByteArray& png, bool dropResolution, const QByteArray& iccProfile);

// The uncompressed profile of the iCCP chunk; empty when there is none or it is damaged.
QByteArray ExtractPngIccProfile(const BYTE* data, std::size_t size);

// True when the stream has a chunk of the type before its image data.
bool PngHasChunk(const QByteArray& png, const char type[4]);
