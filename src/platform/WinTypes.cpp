/*
 * Copies Windows-layout records between host structs and file bytes, one field at a time at fixed
 * offsets. Fields wider than a byte go through ReadLE or WriteLE, so neither the host's byte order
 * nor the buffer's alignment matters. Where a record has both a reader and a writer, their offsets
 * must stay the same. Nothing here checks the buffer: the caller provides the record's full size.
 */
#include "platform/WinTypes.h"

namespace {
unsigned char* At(void* p, std::size_t offset) { return static_cast<unsigned char*>(p) + offset; }
const unsigned char* At(const void* p, std::size_t offset) { return static_cast<const unsigned char*>(p) + offset; }
}

// Reads exactly 40 bytes whatever biSize says, and checks no value. Signs survive: bytes FF FF FF
// FF at offset 8 give a biHeight of -1.
BITMAPINFOHEADER ReadBitmapInfoHeaderLE(const void* in)
{
    BITMAPINFOHEADER h;
    h.biSize = ReadLE<DWORD>(At(in, 0));
    h.biWidth = ReadLE<LONG>(At(in, 4));
    h.biHeight = ReadLE<LONG>(At(in, 8));
    h.biPlanes = ReadLE<WORD>(At(in, 12));
    h.biBitCount = ReadLE<WORD>(At(in, 14));
    h.biCompression = ReadLE<DWORD>(At(in, 16));
    h.biSizeImage = ReadLE<DWORD>(At(in, 20));
    h.biXPelsPerMeter = ReadLE<LONG>(At(in, 24));
    h.biYPelsPerMeter = ReadLE<LONG>(At(in, 28));
    h.biClrUsed = ReadLE<DWORD>(At(in, 32));
    h.biClrImportant = ReadLE<DWORD>(At(in, 36));
    return h;
}

void WriteRecordLE(void* out, const LOGFONTW& f)
{
    WriteLE(At(out, 0), f.lfHeight);
    WriteLE(At(out, 4), f.lfWidth);
    WriteLE(At(out, 8), f.lfEscapement);
    WriteLE(At(out, 12), f.lfOrientation);
    WriteLE(At(out, 16), f.lfWeight);
    const BYTE bytes[8] = {f.lfItalic, f.lfUnderline, f.lfStrikeOut, f.lfCharSet,
                           f.lfOutPrecision, f.lfClipPrecision, f.lfQuality, f.lfPitchAndFamily};
    // Single bytes have no byte order, so a plain copy will do; ReadLogFontLE takes them back in
    // this same order.
    std::memcpy(At(out, 20), bytes, sizeof bytes);
    // All 32 units are written, zeros after the name included; the last starts at 28 + 2 * 31 = 90
    // and ends the 92-byte record.
    for (int i = 0; i < LF_FACESIZE; ++i)
        WriteLE(At(out, 28 + 2 * i), static_cast<WORD>(f.lfFaceName[i]));
}

LOGFONTW ReadLogFontLE(const void* in)
{
    LOGFONTW f;
    f.lfHeight = ReadLE<LONG>(At(in, 0));
    f.lfWidth = ReadLE<LONG>(At(in, 4));
    f.lfEscapement = ReadLE<LONG>(At(in, 8));
    f.lfOrientation = ReadLE<LONG>(At(in, 12));
    f.lfWeight = ReadLE<LONG>(At(in, 16));
    const unsigned char* b = At(in, 20);
    f.lfItalic = b[0];
    f.lfUnderline = b[1];
    f.lfStrikeOut = b[2];
    f.lfCharSet = b[3];
    f.lfOutPrecision = b[4];
    f.lfClipPrecision = b[5];
    f.lfQuality = b[6];
    f.lfPitchAndFamily = b[7];
    // A name that fills all 32 units comes back without a terminating zero.
    for (int i = 0; i < LF_FACESIZE; ++i)
        f.lfFaceName[i] = static_cast<WCHAR>(ReadLE<WORD>(At(in, 28 + 2 * i)));
    return f;
}

// Writes the 20-byte header only; the file names at pFiles are up to the caller.
void WriteRecordLE(void* out, const DROPFILES& d)
{
    WriteLE(At(out, 0), d.pFiles);
    WriteLE(At(out, 4), d.pt.x);
    WriteLE(At(out, 8), d.pt.y);
    WriteLE(At(out, 12), d.fNC);
    WriteLE(At(out, 16), d.fWide);
}

DROPFILES ReadDropFilesLE(const void* in)
{
    DROPFILES d;
    d.pFiles = ReadLE<DWORD>(At(in, 0));
    d.pt.x = ReadLE<LONG>(At(in, 4));
    d.pt.y = ReadLE<LONG>(At(in, 8));
    d.fNC = ReadLE<BOOL>(At(in, 12));
    d.fWide = ReadLE<BOOL>(At(in, 16));
    return d;
}

void WriteRecordLE(void* out, const RECT& r)
{
    WriteLE(At(out, 0), r.left);
    WriteLE(At(out, 4), r.top);
    WriteLE(At(out, 8), r.right);
    WriteLE(At(out, 12), r.bottom);
}

RECT ReadRectLE(const void* in)
{
    return RECT{ReadLE<LONG>(At(in, 0)), ReadLE<LONG>(At(in, 4)), ReadLE<LONG>(At(in, 8)),
                ReadLE<LONG>(At(in, 12))};
}
