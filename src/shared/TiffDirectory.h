#pragma once
// Reading TIFF image file directories out of a block of bytes (a TIFF file, the
// Exif segment of a JPEG file, the Exif resource of a Photoshop file). Every
// offset, count and length is checked against the block before it is used.

#include "platform/WinTypes.h"

#include <QByteArray>

#include <cstddef>
#include <vector>

// The TIFF data: offsets inside it count from its first byte (the "II"/"MM" header).
struct TiffBytes {
    const BYTE* data = nullptr;
    std::size_t size = 0;
    bool bigEndian = false;

    bool Has(std::size_t offset, std::size_t count) const
    {
        return offset <= size && count <= size - offset;
    }
    WORD Short(std::size_t offset) const;
    DWORD Long(std::size_t offset) const;
};

struct TiffEntry {
    WORD tag = 0;
    WORD type = 0;
    DWORD count = 0;
    DWORD valueOffset = 0;  // where the value lies in the TIFF data (inside the entry for 4 bytes or less)
    DWORD valueField = 0;   // the entry's 4-byte value field read as a LONG
    QByteArray value;       // type size × count bytes, brought into little-endian order
};

constexpr int kMaxTiffDirectoryEntries = 256;

// Checks the "II"/"MM" header and the number 42; gives the data and the offset
// of the first directory.
bool ReadTiffHeader(const BYTE* data, std::size_t size, TiffBytes* tiff, DWORD* firstDirectory);

// Reads the directory at the offset. False when it is unreadable: outside the
// data, more than 256 entries, or an entry whose value lies outside the data.
bool ReadTiffDirectory(const TiffBytes& tiff, DWORD offset, std::vector<TiffEntry>* entries,
                       DWORD* nextDirectory = nullptr);

const TiffEntry* FindTiffEntry(const std::vector<TiffEntry>& entries, WORD tag);

// Offset of the TIFF header inside a JPEG file's Exif segment (APP1 "Exif\0\0"),
// or 0 when the bytes are not a JPEG file or hold no such segment.
std::size_t FindExifTiffHeader(const BYTE* data, std::size_t size);
