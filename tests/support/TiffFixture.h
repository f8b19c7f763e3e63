#pragma once
// Hand-built TIFF/Exif blocks in either byte order, for readers of Exif data:
// IFD0 with an optional Exif directory, values written in the file's order,
// values of more than four bytes placed after their directory.

#include <QByteArray>

#include <cstdint>
#include <vector>

struct TiffFixtureEntry {
    std::uint16_t tag = 0;
    std::uint16_t type = 0;
    std::uint32_t count = 0;
    std::vector<std::uint32_t> numbers;  // SHORT, LONG, RATIONAL halves
    QByteArray bytes;                    // BYTE, ASCII, UNDEFINED
};

TiffFixtureEntry TiffShort(std::uint16_t tag, std::vector<std::uint32_t> values);
TiffFixtureEntry TiffLong(std::uint16_t tag, std::vector<std::uint32_t> values);
TiffFixtureEntry TiffRational(std::uint16_t tag, std::uint32_t numerator, std::uint32_t denominator);
TiffFixtureEntry TiffAscii(std::uint16_t tag, const QByteArray& text);  // the zero is added
TiffFixtureEntry TiffUndefined(std::uint16_t tag, const QByteArray& bytes);

// A TIFF block: IFD0 entries, then (when exif is not empty) an Exif directory
// that IFD0 points to with tag 34665, then (when a thumbnail is given) IFD1
// holding it as JPEGInterchangeFormat.
QByteArray BuildTiffFixture(bool bigEndian, const std::vector<TiffFixtureEntry>& ifd0,
                            const std::vector<TiffFixtureEntry>& exif, const QByteArray& thumbnail = {});

// The JPEG stream with an APP1 "Exif" segment holding the block right after SOI.
QByteArray InsertExifIntoJpeg(const QByteArray& jpeg, const QByteArray& tiff);

// A JPEG stream's first segments: SOI, an APP0 segment, APP1 "Exif" with the block, EOI.
QByteArray WrapInJpegApp1(const QByteArray& tiff);
