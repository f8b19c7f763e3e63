#pragma once
// Reads Photoshop documents (version 1, 8-bit RGB) far enough for the program:
// the merged image, a small preview, the ICC profile and the Exif resource.
// Layers are skipped. One reader serves one document: construct (or
// InitPsdReader), call one entry point, take the profile if wanted, Close.
// Every read is checked against the data: a short or malformed file gives a
// result code, never a read outside the buffer.
//
// Results: 0 success; -1 file cannot be opened; -2 no valid header; -3 the
// colour-mode data cannot be read; -4 inconsistent image resources; -6 an
// error while decoding; -10 ZIP compression; -11 ZIP with prediction; -12 any
// other compression code.

#include "platform/WinTypes.h"

#include <QByteArray>
#include <QString>

#include <memory>

class CKD_ExifData;

constexpr int PSD_OK = 0;
constexpr int PSD_ERR_OPEN = -1;
constexpr int PSD_ERR_HEADER = -2;
constexpr int PSD_ERR_COLORMODE = -3;
constexpr int PSD_ERR_RESOURCES = -4;
constexpr int PSD_ERR_DECODE = -6;
constexpr int PSD_ERR_ZIP = -10;
constexpr int PSD_ERR_ZIP_PREDICTION = -11;
constexpr int PSD_ERR_COMPRESSION = -12;

struct PsdReader {
    PsdReader();
    ~PsdReader();
    PsdReader(const PsdReader&) = delete;
    PsdReader& operator=(const PsdReader&) = delete;

    // Pixels are handed out as bottom-up rows of width × channels bytes (blue,
    // green, red[, alpha]) with no fill bytes; the header's bit count is 24 or 32.
    int DecodeFile(const QString& path, BITMAPINFOHEADER* header, std::unique_ptr<BYTE[]>* pixels);
    int DecodeMemory(const BYTE* data, std::size_t size, BITMAPINFOHEADER* header, std::unique_ptr<BYTE[]>* pixels);
    // The embedded thumbnail, or the merged image scaled to 160 pixels wide (32-bit).
    int DecodeThumbnailMemory(const BYTE* data, std::size_t size, BITMAPINFOHEADER* header,
                              std::unique_ptr<BYTE[]>* pixels);
    // Header, colour-mode data and image resources only.
    int ReadFile(const QString& path, CKD_ExifData* exif);
    int ParseInfoMemory(const BYTE* data, std::size_t size, CKD_ExifData* exif);

    bool GetIccProfile(std::unique_ptr<BYTE[]>* profile, UINT* size) const;
    void Close();

    int GetWidth() const { return width; }
    int GetHeight() const { return height; }

    // The parse state (public as in a plain record).
    const BYTE* data = nullptr;
    std::size_t position = 0;
    std::size_t dataSize = 0;

    int channels = -1;
    int height = -1;
    int width = -1;
    int depth = -1;
    int colorMode = -1;

    QByteArray colorModeData;

    bool hasThumbnail = false;
    DWORD thumbFormat = 0;
    DWORD thumbWidth = 0;
    DWORD thumbHeight = 0;
    DWORD thumbRowBytes = 0;
    DWORD thumbTotalSize = 0;
    DWORD thumbCompressedSize = 0;
    WORD thumbBitsPerPixel = 0;
    WORD thumbPlanes = 0;
    QByteArray thumbnailData;

    QByteArray iccProfile;
    int globalAngle = 30;

private:
    bool ReadBytes(void* out, std::size_t count);
    bool ReadU16(WORD* v);
    bool ReadU32(DWORD* v);
    bool Skip(std::size_t count);

    int ParseHead(const BYTE* bytes, std::size_t size, CKD_ExifData* exif);
    bool ReadHeader();
    bool ReadColorModeData();
    bool ReadImageResources(CKD_ExifData* exif);
    void SkipLayerSection();
    int ReadImageData(BITMAPINFOHEADER* header, std::unique_ptr<BYTE[]>* pixels);
    int DecodeMerged(const BYTE* bytes, std::size_t size, BITMAPINFOHEADER* header,
                     std::unique_ptr<BYTE[]>* pixels);
};

void InitPsdReader(PsdReader* reader);
