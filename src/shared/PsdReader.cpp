/*
 * Decodes the merged image of a PSD document (8 bits per channel, RGB, optional alpha) into
 * bottom-up DIB pixels, and collects its thumbnail, ICC profile, EXIF data and global angle.
 * ParseHead consumes the header, colour mode data and image resources in file order;
 * SkipLayerSection and ReadImageData must follow in that order, because a section is found only by
 * having moved the shared `position` past the one before. The input bytes are borrowed:
 * DecodeMemory, ParseInfoMemory and DecodeThumbnailMemory clear `data` before they return, while
 * the profile and the thumbnail are copies that last until the next parse or Close.
 */
#include "shared/PsdReader.h"

#include "shared/CKD_DibBuffer.h"
#include "shared/CKD_ExifData.h"
#include "shared/DibOperations.h"
#include "shared/FileBytes.h"
#include "shared/ImageFileLoad.h"
#include "shared/PathUtilities.h"

#include "platform/PaintModes.h"

#include <array>
#include <cstring>
#include <mutex>
#include <new>

namespace {

// U[a][c]: the colour value behind a sample c that was matted against white
// with alpha a.
std::array<std::array<BYTE, 256>, 256> g_unmatte;
// The table is shared by all readers; the flag lets the first one fill it exactly once, even when
// readers are created on several threads. After that it is only read.
std::once_flag g_unmatteBuilt;

// Solves c = (a * v + (255 - a) * 255) / 255 for v. With a = 128, c = 200 gives 255 * 73 / 128 =
// 145, while c = 100 comes out negative and is clamped to 0. Alpha 0 has no solution, so its row
// is filled with 0 instead of dividing by zero.
void BuildUnmatteTable()
{
    for (int a = 0; a < 256; ++a) {
        for (int c = 0; c < 256; ++c) {
            int v = a == 0 ? 0 : 255 * (a + c - 255) / a;
            g_unmatte[a][c] = BYTE(v < 0 ? 0 : (v > 255 ? 255 : v));
        }
    }
}

// Limit for either side; it also ensures that the unsigned 32-bit sizes of the header fit an int.
constexpr int kMaxDimension = 300000;

// PackBits: one control byte n, then n + 1 literal bytes (n < 128) or one byte
// repeated 257 - n times (n > 128); 128 is a no-op. Writes at most out.size bytes.
void UnpackBits(const BYTE* in, std::size_t inSize, std::size_t* used, BYTE* out, std::size_t outSize)
{
    std::size_t i = 0;
    std::size_t o = 0;
    // Ends at whichever side runs out first. With truncated input the tail of `out` keeps what the
    // caller put there.
    while (o < outSize && i < inSize) {
        const BYTE n = in[i++];
        if (n < 128) {
            std::size_t run = std::size_t(n) + 1;
            if (run > inSize - i)
                run = inSize - i;
            // A literal run that passes the end of the output is cut there, but its input is still
            // consumed whole, so *used does not stop in the middle of a run.
            const std::size_t put = std::min(run, outSize - o);
            std::memcpy(out + o, in + i, put);
            o += put;
            i += run;
        } else if (n > 128) {
            if (i >= inSize)
                break;
            const BYTE value = in[i++];
            // n = 254 repeats the byte 3 times; n = 129 gives the longest run, 128.
            const std::size_t put = std::min<std::size_t>(257 - n, outSize - o);
            std::memset(out + o, value, put);
            o += put;
        }
    }
    *used = i;
}

// Describes rows packed without padding, the layout ReadImageData writes: 5 x 2 pixels at 24 bits
// give a biSizeImage of 30. The positive height means bottom-up rows.
void FillBitmapHeader(BITMAPINFOHEADER* header, int width, int height, int bitCount)
{
    if (!header)
        return;
    *header = BITMAPINFOHEADER{};
    header->biSize = 40;
    header->biWidth = width;
    header->biHeight = height;
    header->biPlanes = 1;
    header->biBitCount = WORD(bitCount);
    header->biCompression = BI_RGB;
    header->biSizeImage = DWORD(std::size_t(width) * (bitCount / 8) * height);
}

} // namespace

// Puts a reader into its starting state. ParseHead calls it too, so one reader can parse several
// documents without values of the earlier one showing through.
void InitPsdReader(PsdReader* reader)
{
    reader->Close();
    reader->data = nullptr;
    reader->position = 0;
    reader->dataSize = 0;
    reader->channels = reader->height = reader->width = reader->depth = reader->colorMode = -1;
    reader->hasThumbnail = false;
    reader->thumbFormat = reader->thumbWidth = reader->thumbHeight = 0;
    reader->thumbRowBytes = reader->thumbTotalSize = reader->thumbCompressedSize = 0;
    reader->thumbBitsPerPixel = reader->thumbPlanes = 0;
    reader->globalAngle = 30;
    std::call_once(g_unmatteBuilt, BuildUnmatteTable);
}

PsdReader::PsdReader()
{
    InitPsdReader(this);
}

PsdReader::~PsdReader()
{
    Close();
}

// Releases the copied blocks and forgets the borrowed input. The dimensions, channel count and
// angle keep their values until InitPsdReader resets them.
void PsdReader::Close()
{
    colorModeData.clear();
    thumbnailData.clear();
    iccProfile.clear();
    hasThumbnail = false;
    data = nullptr;
    dataSize = 0;
    position = 0;
}

// Takes the next `count` bytes, or only steps over them when `out` is null. On failure the
// position does not move. Comparing with the remaining size rather than adding to the position
// means that a huge count cannot wrap around.
bool PsdReader::ReadBytes(void* out, std::size_t count)
{
    if (position > dataSize || count > dataSize - position)
        return false;
    if (out)
        std::memcpy(out, data + position, count);
    position += count;
    return true;
}

bool PsdReader::ReadU16(WORD* v)
{
    BYTE b[2];
    if (!ReadBytes(b, 2))
        return false;
    *v = ReadBE<WORD>(b);
    return true;
}

bool PsdReader::ReadU32(DWORD* v)
{
    BYTE b[4];
    if (!ReadBytes(b, 4))
        return false;
    *v = ReadBE<DWORD>(b);
    return true;
}

bool PsdReader::Skip(std::size_t count)
{
    return ReadBytes(nullptr, count);
}

bool PsdReader::ReadHeader()
{
    BYTE h[26];
    if (!ReadBytes(h, sizeof h))
        return false;
    static const BYTE kReserved[6] = {};
    if (std::memcmp(h, "8BPS", 4) != 0 || ReadBE<WORD>(h + 4) != 1 || std::memcmp(h + 6, kReserved, 6) != 0)
        return false;
    channels = ReadBE<WORD>(h + 12);
    const DWORD rows = ReadBE<DWORD>(h + 14);
    const DWORD columns = ReadBE<DWORD>(h + 18);
    depth = ReadBE<WORD>(h + 22);
    colorMode = ReadBE<WORD>(h + 24);
    if (rows == 0 || columns == 0 || rows > kMaxDimension || columns > kMaxDimension)
        return false;
    height = int(rows);
    width = int(columns);
    // The fields are already set when an unsupported format is refused here. Later code relies on
    // at least three channels, since it reads the red, green and blue planes unconditionally.
    return depth == 8 && colorMode == 3 && channels >= 3;
}

bool PsdReader::ReadColorModeData()
{
    DWORD length = 0;
    if (!ReadU32(&length))
        return false;
    // A length with the top bit set is treated like an empty section. What passes on is below 2^31
    // and is then checked against the remaining data before the allocation.
    if (length == 0 || (length & 0x80000000u))
        return true;
    if (length > dataSize - position)
        return false;
    colorModeData = QByteArray(qsizetype(length), char(254));
    return ReadBytes(colorModeData.data(), length);
}

bool PsdReader::ReadImageResources(CKD_ExifData* exif)
{
    DWORD sectionLength = 0;
    if (!ReadU32(&sectionLength))
        return false;
    // Tally of the section bytes, compared with the declared length at the end. It is 64 bits wide
    // because a size of 0xFFFFFFFF is padded to 0x100000000.
    std::uint64_t counted = 0;
    while (position < dataSize && counted < sectionLength) {
        BYTE signature[4];
        if (!ReadBytes(signature, 4))
            break;
        counted += 4;
        // Without a signature the search goes on with the next four bytes, which still count
        // towards the section.
        if (std::memcmp(signature, "8BIM", 4) != 0)
            continue;
        WORD id = 0;
        BYTE nameLength = 0;
        if (!ReadU16(&id) || !ReadBytes(&nameLength, 1))
            break;
        // The length byte and the name together take an even number of bytes: an empty name is
        // followed by 1 more byte, a name of 3 by 3, a name of 4 by 5.
        const std::size_t nameRest = nameLength + ((nameLength % 2 == 0) ? 1 : 0);
        DWORD size = 0;
        if (!Skip(nameRest) || !ReadU32(&size))
            break;
        const std::uint64_t padded = std::uint64_t(size) + (size & 1);
        // An unnamed resource with 5 value bytes adds 4 for the signature and 2 + 1 + 1 + 4 + 6
        // here, 18 in total.
        counted += 2 + 1 + nameRest + 4 + padded;
        if (padded > dataSize - position)
            break;
        const BYTE* value = data + position;
        // The cases read through `value` and leave the position alone; the step after the switch
        // moves past the padded value, whatever the id. When a thumbnail or profile occurs twice,
        // the later one replaces the earlier.
        switch (id) {
        case 1033:
        case 1036:
            // The fixed thumbnail fields take 28 bytes and the compressed picture follows them. A
            // shorter block fails the whole parse, not just the thumbnail.
            if (size < 28)
                return false;
            thumbFormat = ReadBE<DWORD>(value);
            thumbWidth = ReadBE<DWORD>(value + 4);
            thumbHeight = ReadBE<DWORD>(value + 8);
            thumbRowBytes = ReadBE<DWORD>(value + 12);
            thumbTotalSize = ReadBE<DWORD>(value + 16);
            thumbCompressedSize = ReadBE<DWORD>(value + 20);
            thumbBitsPerPixel = ReadBE<WORD>(value + 24);
            thumbPlanes = ReadBE<WORD>(value + 26);
            thumbnailData = QByteArray(reinterpret_cast<const char*>(value + 28), qsizetype(size - 28));
            hasThumbnail = true;
            break;
        case 1039:
            iccProfile = QByteArray(reinterpret_cast<const char*>(value), qsizetype(size));
            break;
        case 1058:
        case 1059:
            if (exif)
                exif->ParseExifBlock(value, size);
            break;
        case 1037:
            if (size >= 4)
                globalAngle = int(ReadBE<DWORD>(value));
            break;
        default:
            break;
        }
        position += std::size_t(padded);
    }
    // The blocks must fill the section exactly; one that runs past its end makes the parse fail.
    // An empty section passes as 0 == 0.
    return counted == sectionLength;
}

void PsdReader::SkipLayerSection()
{
    DWORD length = 0;
    if (!ReadU32(&length))
        return;
    if (length < dataSize - position)
        position += length;
}

int PsdReader::ParseHead(const BYTE* bytes, std::size_t size, CKD_ExifData* exif)
{
    InitPsdReader(this);
    data = bytes;
    dataSize = bytes ? size : 0;
    if (!ReadHeader())
        return PSD_ERR_HEADER;
    if (!ReadColorModeData())
        return PSD_ERR_COLORMODE;
    if (!ReadImageResources(exif))
        return PSD_ERR_RESOURCES;
    return PSD_OK;
}

// PSD_OK does not promise pixels: when the data end too early for the compression field, the row
// table or the raw samples, *pixels is left untouched. Callers have to test the pointer as well as
// the result.
int PsdReader::ReadImageData(BITMAPINFOHEADER* header, std::unique_ptr<BYTE[]>* pixels)
{
    if (position >= dataSize)
        return PSD_OK;
    WORD compression = 0;
    if (!ReadU16(&compression))
        return PSD_OK;
    if (compression == 2)
        return PSD_ERR_ZIP;
    if (compression == 3)
        return PSD_ERR_ZIP_PREDICTION;
    if (compression > 1)
        return PSD_ERR_COMPRESSION;

    // Documents with more than four channels: the colour channels and the first extra one as alpha.
    const int used = channels > 4 ? 4 : channels;
    // Samples are stored plane by plane: channel c of pixel i is at plane * c + i.
    const std::size_t plane = std::size_t(width) * std::size_t(height);
    const std::size_t total = plane * std::size_t(used);
    const std::size_t remaining = dataSize - position;
    std::unique_ptr<BYTE[]> samples;
    if (compression == 1) {
        // The table holds a 2-byte packed length for each row of every channel, including channels
        // that are not decoded. The lengths are not needed, since a plane is unpacked as one
        // continuous stream.
        const std::size_t table = std::size_t(height) * std::size_t(channels) * 2;
        if (!Skip(table))
            return PSD_OK;
        // PackBits grows at most 128 bytes per 2 input bytes: refuse sizes the data cannot hold.
        if (total / 64 > dataSize - position + 1)
            return PSD_ERR_DECODE;
        samples = std::make_unique<BYTE[]>(total);
        // Samples that truncated data never reach keep the value 254.
        std::memset(samples.get(), 254, total);
        for (int c = 0; c < used; ++c) {
            std::size_t consumed = 0;
            // Planes follow each other without a marker, so the bytes consumed by one give the
            // start of the next.
            UnpackBits(data + position, dataSize - position, &consumed, samples.get() + plane * c, plane);
            position += consumed;
        }
    } else {
        if (total > remaining)
            return PSD_OK;
        samples = std::make_unique<BYTE[]>(total);
        if (!ReadBytes(samples.get(), total))
            return PSD_OK;
    }

    const std::size_t rowBytes = std::size_t(width) * used;
    auto out = std::make_unique<BYTE[]>(total);
    std::memset(out.get(), 255, total);
    for (int y = 0; y < height; ++y) {
        // Rows are stored bottom-up.
        BYTE* row = out.get() + std::size_t(height - 1 - y) * rowBytes;
        for (int x = 0; x < width; ++x) {
            const std::size_t i = std::size_t(y) * width + x;
            BYTE* px = row + std::size_t(x) * used;
            BYTE r = samples[i];
            BYTE g = samples[plane + i];
            BYTE b = samples[2 * plane + i];
            if (used == 4) {
                const BYTE a = samples[3 * plane + i];
                // Alpha 255 would map a colour to itself, and alpha 0 would turn it black, so both
                // keep the stored colour.
                if (a >= 1 && a <= 254) {
                    r = g_unmatte[a][r];
                    g = g_unmatte[a][g];
                    b = g_unmatte[a][b];
                }
                px[3] = a;
            }
            px[0] = b;
            px[1] = g;
            px[2] = r;
        }
    }
    FillBitmapHeader(header, width, height, used * 8);
    if (pixels)
        *pixels = std::move(out);
    return PSD_OK;
}

int PsdReader::DecodeMerged(const BYTE* bytes, std::size_t size, BITMAPINFOHEADER* header,
                            std::unique_ptr<BYTE[]>* pixels)
{
    try {
        const int head = ParseHead(bytes, size, nullptr);
        if (head != PSD_OK)
            return head;
        // Filled before the pixels are read, so the caller learns the dimensions even when the
        // image data are missing or use an unsupported compression. The bit count must match the
        // channel count ReadImageData uses.
        FillBitmapHeader(header, width, height, (channels > 4 ? 4 : channels) * 8);
        SkipLayerSection();
        return ReadImageData(header, pixels);
    } catch (const std::bad_alloc&) {
        return PSD_ERR_DECODE;
    }
}

int PsdReader::DecodeMemory(const BYTE* bytes, std::size_t size, BITMAPINFOHEADER* header,
                            std::unique_ptr<BYTE[]>* pixels)
{
    const int result = DecodeMerged(bytes, size, header, pixels);
    // The buffer belongs to the caller and may be gone after the return; DecodeFile, for one,
    // passes a local array.
    data = nullptr;
    return result;
}

int PsdReader::DecodeFile(const QString& path, BITMAPINFOHEADER* header, std::unique_ptr<BYTE[]>* pixels)
{
    QByteArray bytes;
    if (!ReadWholeFile(path, &bytes))
        return PSD_ERR_OPEN;
    return DecodeMemory(reinterpret_cast<const BYTE*>(bytes.constData()), std::size_t(bytes.size()), header,
                        pixels);
}

// Reads the metadata without decoding pixels. The profile and thumbnail stay available in the
// reader afterwards, also for GetIccProfile.
int PsdReader::ParseInfoMemory(const BYTE* bytes, std::size_t size, CKD_ExifData* exif)
{
    int result = PSD_ERR_HEADER;
    try {
        result = ParseHead(bytes, size, exif);
    } catch (const std::bad_alloc&) {
        result = PSD_ERR_RESOURCES;
    }
    data = nullptr;
    return result;
}

int PsdReader::ReadFile(const QString& path, CKD_ExifData* exif)
{
    QByteArray bytes;
    if (!ReadWholeFile(path, &bytes))
        return PSD_ERR_OPEN;
    return ParseInfoMemory(reinterpret_cast<const BYTE*>(bytes.constData()), std::size_t(bytes.size()), exif);
}

// Hands out a copy that the caller owns. Without a profile *size is 0 and *profile is not touched.
bool PsdReader::GetIccProfile(std::unique_ptr<BYTE[]>* profile, UINT* size) const
{
    *size = 0;
    if (iccProfile.isEmpty())
        return false;
    *profile = std::make_unique<BYTE[]>(std::size_t(iccProfile.size()));
    std::memcpy(profile->get(), iccProfile.constData(), std::size_t(iccProfile.size()));
    *size = UINT(iccProfile.size());
    return true;
}

int PsdReader::DecodeThumbnailMemory(const BYTE* bytes, std::size_t size, BITMAPINFOHEADER* header,
                                     std::unique_ptr<BYTE[]>* pixels)
{
    try {
        int result = ParseHead(bytes, size, nullptr);
        if (result != PSD_OK) {
            data = nullptr;
            return result;
        }
        // The embedded picture is tried first as a JPEG. If it does not decode, control falls
        // through to the merged image.
        if (hasThumbnail && !thumbnailData.isEmpty()) {
            std::unique_ptr<CKD_DibBuffer> thumb =
                DecodeImageBuffer(reinterpret_cast<const BYTE*>(thumbnailData.constData()),
                                  std::size_t(thumbnailData.size()), IMAGEKIND_JPEG, IMAGE_LOAD_FULL, nullptr,
                                  nullptr, 0, 0, false, RGB(255, 255, 255));
            if (thumb && thumb->bits) {
                data = nullptr;
                if (header)
                    *header = thumb->header->bmi;
                if (pixels)
                    *pixels = thumb->bits.TakeBytes();
                return PSD_OK;
            }
        }
        // No usable thumbnail: the merged image scaled to 160 pixels wide.
        BITMAPINFOHEADER merged;
        std::unique_ptr<BYTE[]> mergedBits;
        // Parses again from the start, which resets the position and discards the copied
        // thumbnail.
        result = DecodeMerged(bytes, size, &merged, &mergedBits);
        data = nullptr;
        // Missing image data end here with PSD_OK and neither output written.
        if (result != PSD_OK || !mergedBits)
            return result;
        CKD_DibBuffer dib;
        AssignDibBufferFromHeader(&dib, &merged, mergedBits.get(), merged.biSizeImage, merged.biBitCount == 32);
        std::unique_ptr<CKD_DibBuffer> wide;
        if (merged.biBitCount == 24)
            wide = WidenDibBuffer24To32(&dib);
        const CKD_DibBuffer* source = wide ? wide.get() : &dib;
        // The factor comes from the width alone, which keeps the proportions: a width of 4000
        // gives 0.04. Images narrower than 160 pixels are enlarged.
        std::unique_ptr<CKD_DibBuffer> scaled =
            ScaleDibBuffer(source, 160.0 / width, InterpolationModeLowQuality);
        if (!scaled || !scaled->bits)
            return PSD_ERR_DECODE;
        if (scaled->header->bmi.biBitCount == 32) {
            // Byte 3 of each 4-byte pixel is alpha; the thumbnail is made fully opaque, whatever
            // transparency the document had.
            for (DWORD i = 3; i < scaled->byteSize; i += 4)
                scaled->bits[i] = 255;
        }
        if (header)
            *header = scaled->header->bmi;
        if (pixels)
            *pixels = scaled->bits.TakeBytes();
        return PSD_OK;
    } catch (const std::bad_alloc&) {
        data = nullptr;
        return PSD_ERR_DECODE;
    }
}
