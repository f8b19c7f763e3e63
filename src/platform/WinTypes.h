#pragma once
// Exact-layout records that the program shares with files and other programs.
// Their sizes and field offsets are those of the 32/64-bit Windows ABI (LONG and
// BOOL are 32 bits, WCHAR is UTF-16) and are checked below; read and write them
// field by field little-endian with the helpers at the end, never by memcpy of
// a host struct into a file.

#include <cstddef>
#include <cstdint>
#include <cstring>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using UINT = std::uint32_t;
using WCHAR = char16_t;
// An int-sized truth value, for records and values that are stored or passed on as an int.
using BOOL = std::int32_t;
using COLORREF = std::uint32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

// Result codes of handlers and loaders: 0 is success, S_FALSE means that
// nothing usable was found, negative values are failures.
using HRESULT = std::int32_t;
constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_FAIL = HRESULT(0x80004005u);
constexpr HRESULT E_INVALIDARG = HRESULT(0x80070057u);

// COLORREF: red in the low byte, then green, then blue; the program keeps an
// opacity in the top byte.
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b)
{
    return COLORREF(r) | (COLORREF(g) << 8) | (COLORREF(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return BYTE(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return BYTE((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return BYTE((c >> 16) & 0xFF); }
constexpr BYTE GetAValue(COLORREF c) { return BYTE((c >> 24) & 0xFF); }

struct POINT {
    LONG x = 0;
    LONG y = 0;
    friend bool operator==(const POINT&, const POINT&) = default;
};

struct SIZE {
    LONG cx = 0;
    LONG cy = 0;
    friend bool operator==(const SIZE&, const SIZE&) = default;
};

// Right and bottom are excluded (see Geometry.h).
struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
    friend bool operator==(const RECT&, const RECT&) = default;
};

struct BITMAPINFOHEADER {
    DWORD biSize = 40;
    LONG biWidth = 0;
    LONG biHeight = 0;
    WORD biPlanes = 1;
    WORD biBitCount = 0;
    DWORD biCompression = 0;
    DWORD biSizeImage = 0;
    LONG biXPelsPerMeter = 0;
    LONG biYPelsPerMeter = 0;
    DWORD biClrUsed = 0;
    DWORD biClrImportant = 0;
};

constexpr DWORD BI_RGB = 0;
constexpr DWORD BI_BITFIELDS = 3;

constexpr int LF_FACESIZE = 32;

struct LOGFONTW {
    LONG lfHeight = 0;
    LONG lfWidth = 0;
    LONG lfEscapement = 0;
    LONG lfOrientation = 0;
    LONG lfWeight = 0;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = 0;
    BYTE lfOutPrecision = 0;
    BYTE lfClipPrecision = 0;
    BYTE lfQuality = 0;
    BYTE lfPitchAndFamily = 0;
    WCHAR lfFaceName[LF_FACESIZE] = {};
};

constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_BOLD = 700;

// Header of a CF_HDROP block; the file names follow it at offset pFiles.
struct DROPFILES {
    DWORD pFiles = 20;
    POINT pt;
    BOOL fNC = 0;
    BOOL fWide = 0;
};

static_assert(sizeof(POINT) == 8 && offsetof(POINT, y) == 4);
static_assert(sizeof(SIZE) == 8 && offsetof(SIZE, cy) == 4);
static_assert(sizeof(RECT) == 16 && offsetof(RECT, top) == 4 && offsetof(RECT, right) == 8
              && offsetof(RECT, bottom) == 12);
static_assert(sizeof(BITMAPINFOHEADER) == 40);
static_assert(offsetof(BITMAPINFOHEADER, biWidth) == 4 && offsetof(BITMAPINFOHEADER, biHeight) == 8
              && offsetof(BITMAPINFOHEADER, biPlanes) == 12 && offsetof(BITMAPINFOHEADER, biBitCount) == 14
              && offsetof(BITMAPINFOHEADER, biCompression) == 16 && offsetof(BITMAPINFOHEADER, biSizeImage) == 20
              && offsetof(BITMAPINFOHEADER, biXPelsPerMeter) == 24 && offsetof(BITMAPINFOHEADER, biYPelsPerMeter) == 28
              && offsetof(BITMAPINFOHEADER, biClrUsed) == 32 && offsetof(BITMAPINFOHEADER, biClrImportant) == 36);
static_assert(sizeof(LOGFONTW) == 92);
static_assert(offsetof(LOGFONTW, lfWeight) == 16 && offsetof(LOGFONTW, lfItalic) == 20
              && offsetof(LOGFONTW, lfCharSet) == 23 && offsetof(LOGFONTW, lfPitchAndFamily) == 27
              && offsetof(LOGFONTW, lfFaceName) == 28);
static_assert(sizeof(DROPFILES) == 20);
static_assert(offsetof(DROPFILES, pt) == 4 && offsetof(DROPFILES, fNC) == 12 && offsetof(DROPFILES, fWide) == 16);

// Little-endian access to byte buffers. The caller checks that the bytes exist.
template <typename T>
inline T ReadLE(const void* p)
{
    const auto* b = static_cast<const unsigned char*>(p);
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        v |= std::uint64_t(b[i]) << (8 * i);
    return static_cast<T>(v);
}

template <typename T>
inline void WriteLE(void* p, T value)
{
    auto* b = static_cast<unsigned char*>(p);
    auto v = static_cast<std::uint64_t>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i)
        b[i] = static_cast<unsigned char>(v >> (8 * i));
}

template <typename T>
inline T ReadBE(const void* p)
{
    const auto* b = static_cast<const unsigned char*>(p);
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        v = (v << 8) | b[i];
    return static_cast<T>(v);
}

template <typename T>
inline void WriteBE(void* p, T value)
{
    auto* b = static_cast<unsigned char*>(p);
    auto v = static_cast<std::uint64_t>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i)
        b[sizeof(T) - 1 - i] = static_cast<unsigned char>(v >> (8 * i));
}

// Whole records to and from their file bytes (sizeof(record) bytes each).
BITMAPINFOHEADER ReadBitmapInfoHeaderLE(const void* in);
void WriteRecordLE(void* out, const LOGFONTW& f);
LOGFONTW ReadLogFontLE(const void* in);
void WriteRecordLE(void* out, const DROPFILES& d);
DROPFILES ReadDropFilesLE(const void* in);
void WriteRecordLE(void* out, const RECT& r);
RECT ReadRectLE(const void* in);
