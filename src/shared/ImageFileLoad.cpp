#include "shared/ImageFileLoad.h"

#include "shared/BmpReader.h"
#include "shared/CKD_ExifData.h"
#include "shared/DibImage.h"
#include "shared/DibOperations.h"
#include "shared/FileBytes.h"
#include "shared/ImageProperties.h"
#include "shared/JpegCompleteness.h"
#include "shared/JpegErrorTrap.h"
#include "shared/PathUtilities.h"
#include "shared/PsdReader.h"

#include "platform/PaintModes.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QTransform>

#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <jerror.h>
#include <vector>
#include <limits>


namespace {

constexpr int kQuickSide = 160;

// The two quick modes differ only for Photoshop files, where DecodePsd takes the stored preview in
// just one of them.
bool IsQuick(int mode)
{
    return mode == IMAGE_LOAD_QUICK || mode == IMAGE_LOAD_QUICK_PSD_FULL;
}

// Orientations 5 to 8 include a quarter turn and so exchange width and height. For 5 the clockwise
// turn followed by the horizontal mirroring sends pixel (x, y) to (y, x). The value 1 and unknown
// values leave the image as it is.
QImage TurnByOrientation(const QImage& image, int orientation)
{
    switch (orientation) {
    case 2:
        return image.mirrored(true, false);
    case 3:
        return image.mirrored(true, true);
    case 4:
        return image.mirrored(false, true);
    case 5:
        return image.transformed(QTransform().rotate(90)).mirrored(true, false);
    case 6:
        return image.transformed(QTransform().rotate(90));
    case 7:
        return image.transformed(QTransform().rotate(270)).mirrored(true, false);
    case 8:
        return image.transformed(QTransform().rotate(270));
    default:
        return image;
    }
}

// Opaque pixels with any transparency laid over the background colour.
QImage Flatten(const QImage& image, COLORREF background)
{
    // Without an alpha channel there is nothing to blend, so a plain format change spares the
    // painter pass.
    if (!image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_RGB32);
    QImage out(image.size(), QImage::Format_RGB32);
    out.fill(QColor(GetRValue(background), GetGValue(background), GetBValue(background)));
    QPainter painter(&out);
    painter.drawImage(0, 0, image);
    painter.end();
    return out;
}

std::unique_ptr<CKD_DibBuffer> ToDib(const QImage& image, bool keepAlpha)
{
    if (image.isNull())
        return nullptr;
    // ARGB32 holds colours not multiplied by alpha, so a premultiplied image is converted back
    // before its pixels go into the record.
    return QImageToDibBuffer(keepAlpha ? image.convertToFormat(QImage::Format_ARGB32) : image, 32,
                             keepAlpha ? 1 : 0);
}

// A file decoded through Qt's readers; the device is the file, or a buffer
// over the bytes of an image held in memory.
struct DecodeJob {
    // Not owned: the file or buffer lives in the calling function and must stay open until
    // DecodeThroughReader returns.
    QIODevice* device = nullptr;
    QByteArray head;       // the bytes that hold the metadata
    // Set for images held in memory; their transparency is always flattened, over the requested
    // background.
    bool fromMemory = false;
    int kind = IMAGEKIND_UNKNOWN;
    int mode = IMAGE_LOAD_FULL;
    CKD_ExifData* exif = nullptr;
    // Null, or room for two ints: width, then height.
    int* sizeOut = nullptr;
    int maxWidth = 0;
    int maxHeight = 0;
    bool applyOrientation = true;
    COLORREF background = 0xFFFFFF;

    // Fills in only the caller's wishes. The device, the head and fromMemory describe the source
    // and are set separately.
    void SetRequest(int kind_, int mode_, CKD_ExifData* exif_, int* sizeOut_, int maxWidth_, int maxHeight_,
                    bool applyOrientation_, COLORREF background_)
    {
        kind = kind_;
        mode = mode_;
        exif = exif_;
        sizeOut = sizeOut_;
        maxWidth = maxWidth_;
        maxHeight = maxHeight_;
        applyOrientation = applyOrientation_;
        background = background_;
    }
};

// The JPEG library's input read from a device a part at a time, so that a
// photo's file is never held whole beside its pixels (on many threads at
// once, that was a few megabytes a photo). Past the device's end the
// decoder is handed an end marker with a warning, as the library's own
// sources do.
struct SDeviceSource {
    jpeg_source_mgr manager; // first: the library hands back its address
    QIODevice* device;
    JOCTET bytes[64 * 1024];

    static void Init(j_decompress_ptr) {}
    static boolean Fill(j_decompress_ptr info)
    {
        auto* source = reinterpret_cast<SDeviceSource*>(info->src);
        const qint64 read = source->device->read(reinterpret_cast<char*>(source->bytes), sizeof(source->bytes));
        if (read <= 0) {
            WARNMS(info, JWRN_JPEG_EOF);
            source->bytes[0] = 0xFF;
            source->bytes[1] = JPEG_EOI;
            source->manager.next_input_byte = source->bytes;
            source->manager.bytes_in_buffer = 2;
            return TRUE;
        }
        source->manager.next_input_byte = source->bytes;
        source->manager.bytes_in_buffer = std::size_t(read);
        return TRUE;
    }
    static void Skip(j_decompress_ptr info, long count)
    {
        jpeg_source_mgr& manager = *info->src;
        while (count > 0 && std::size_t(count) > manager.bytes_in_buffer) {
            count -= long(manager.bytes_in_buffer);
            Fill(info);
        }
        if (count > 0) {
            manager.next_input_byte += count;
            manager.bytes_in_buffer -= std::size_t(count);
        }
    }
    static void Term(j_decompress_ptr) {}

    void Attach(jpeg_decompress_struct& info, QIODevice* from)
    {
        device = from;
        manager.init_source = &Init;
        manager.fill_input_buffer = &Fill;
        manager.skip_input_data = &Skip;
        manager.resync_to_restart = &jpeg_resync_to_restart;
        manager.term_source = &Term;
        manager.next_input_byte = nullptr;
        manager.bytes_in_buffer = 0;
        info.src = &manager;
    }
};

// Whether the decoder's colour output serves the file: three channels of
// YCbCr or RGB, as DecodeColourJpegIntoDib decodes them.
bool IsColourJpeg(const jpeg_decompress_struct& info)
{
    return info.num_components == 3 && (info.jpeg_color_space == JCS_YCbCr || info.jpeg_color_space == JCS_RGB);
}

// The decoder set as the image reader sets it for full quality, into 32-bit
// rows, at scale_num / scale_denom.
void SetColourOutput(jpeg_decompress_struct& info, int numerator, int denominator)
{
    info.out_color_space = JCS_EXT_BGRX;
    info.scale_num = unsigned(numerator);
    info.scale_denom = unsigned(denominator);
    info.dct_method = JDCT_ISLOW;
    info.do_fancy_upsampling = TRUE;
}

// A colour JPEG decoded by the JPEG library straight into the rows of a
// 32-bit record, bottom row first, at 1/denominator of its size: no
// top-down copy to turn over and no conversion pass from 24-bit rows. The
// decoder's settings are those the image reader uses for full quality, so
// the pixels are the same. The device is read from where it stands. Null
// when the data is not a three-channel colour JPEG or the library fails; the
// caller then decodes through the reader. Nothing with a destructor is made
// across the jump.
std::unique_ptr<CKD_DibBuffer> DecodeColourJpegIntoDib(QIODevice* device, int denominator)
{
    SDeviceSource source;
    auto dib = std::make_unique<CKD_DibBuffer>();
    jpeg_decompress_struct info{};
    SJpegErrors errors{};
    TrapJpegErrors(info, errors);
    jpeg_create_decompress(&info);
    bool decoded = false;
    if (setjmp(errors.jump) == 0) {
        source.Attach(info, device);
        jpeg_read_header(&info, TRUE);
        if (IsColourJpeg(info)) {
            SetColourOutput(info, 1, denominator);
            jpeg_start_decompress(&info);
            const int width = int(info.output_width);
            const int height = int(info.output_height);
            dib->header = std::make_unique<CKD_DibHeader>();
            InitDibHeader(dib->header.get(), width, height, 32, 0);
            dib->byteSize = dib->header->bmi.biSizeImage;
            dib->bits.reset(new BYTE[std::size_t(width) * 4 * std::size_t(height)]);
            JSAMPROW rows[16];
            while (info.output_scanline < info.output_height) {
                const int first = int(info.output_scanline);
                const int count = std::min<int>(16, height - first);
                for (int k = 0; k < count; ++k)
                    rows[k] = GetDibRow(dib.get(), first + k);
                jpeg_read_scanlines(&info, rows, JDIMENSION(count));
            }
            jpeg_finish_decompress(&info);
            // The decoder fills every fourth byte with 255.
            MarkDibOpaque(dib.get());
            decoded = true;
        }
    }
    jpeg_destroy_decompress(&info);
    return decoded ? std::move(dib) : nullptr;
}

// The largest of the JPEG decoder's own scale denominators (2, 4, 8) whose
// picture, each side rounded up as the decoder rounds, still covers
// `needed`; 1 when none does or nothing is asked.
int JpegDenominatorCovering(const QSize& stored, const QSize& needed)
{
    if (needed.width() <= 0 || needed.height() <= 0)
        return 1;
    // Tries the strongest reduction first. For 4000x3000 stored and 900x600 needed, 1/8 gives
    // 500x375, which is too small, and 1/4 gives 1000x750, which covers, so the answer is 4.
    for (int denominator = 8; denominator > 1; denominator /= 2) {
        if ((stored.width() + denominator - 1) / denominator >= needed.width()
            && (stored.height() + denominator - 1) / denominator >= needed.height())
            return denominator;
    }
    return 1;
}

// The smallest of the JPEG decoder's scales in eighths (1/8 to 8/8), as its
// numerator, whose picture, each side rounded up as the decoder rounds,
// still covers `needed`; 8 when none smaller does or nothing is asked.
int JpegEighthsCovering(const QSize& stored, const QSize& needed)
{
    if (needed.width() <= 0 || needed.height() <= 0)
        return 8;
    for (int eighths = 1; eighths < 8; ++eighths) {
        if ((stored.width() * eighths + 7) / 8 >= needed.width()
            && (stored.height() * eighths + 7) / 8 >= needed.height())
            return eighths;
    }
    return 8;
}

// The decoder's scale covering `needed`, as numerator over denominator.
QSize JpegScaleCovering(const QSize& stored, const QSize& needed, bool eighths)
{
    return eighths ? QSize(JpegEighthsCovering(stored, needed), 8)
                   : QSize(1, JpegDenominatorCovering(stored, needed));
}

// The columns and rows decoded beyond each side of a part: the upsampler
// treats the ends of the columns decoded as the picture's edges, and the rows
// just after a skip are decoded again from their neighbours.
constexpr int kPartEdge = 8;

// A part of the picture DecodeColourJpegIntoDib decodes at the scale that
// covers `request` (inside it, in its pixels): only the iMCU columns around
// the part are transformed and the rows above it skipped, and decoding stops
// below it; the part's pixels are copied out of a band of the decoder's rows,
// so that they are the whole picture's. Null as there, and for a part that
// does not lie inside the picture.
std::unique_ptr<CKD_DibBuffer> DecodeColourJpegPart(QIODevice* device, const QSize& request, const QRect& part,
                                                    bool eighths)
{
    SDeviceSource source;
    auto dib = std::make_unique<CKD_DibBuffer>();
    // Made before the jump, filled behind it.
    auto band = std::make_unique<std::vector<BYTE>>();
    jpeg_decompress_struct info{};
    SJpegErrors errors{};
    TrapJpegErrors(info, errors);
    jpeg_create_decompress(&info);
    bool decoded = false;
    if (setjmp(errors.jump) == 0) {
        source.Attach(info, device);
        jpeg_read_header(&info, TRUE);
        if (IsColourJpeg(info)) {
            const QSize scale =
                JpegScaleCovering(QSize(int(info.image_width), int(info.image_height)), request, eighths);
            SetColourOutput(info, scale.width(), scale.height());
            jpeg_start_decompress(&info);
            const int width = int(info.output_width);
            const int height = int(info.output_height);
            if (!part.isEmpty() && QRect(0, 0, width, height).contains(part)) {
                JDIMENSION left = JDIMENSION(std::max(0, part.left() - kPartEdge));
                JDIMENSION columns = JDIMENSION(std::min(width, part.left() + part.width() + kPartEdge)) - left;
                // Widened to the iMCU columns on the left.
                if (columns < info.output_width)
                    jpeg_crop_scanline(&info, &left, &columns);
                const int first = std::max(0, part.top() - kPartEdge);
                if (first > 0)
                    jpeg_skip_scanlines(&info, JDIMENSION(first));
                dib->header = std::make_unique<CKD_DibHeader>();
                InitDibHeader(dib->header.get(), part.width(), part.height(), 32, 0);
                dib->byteSize = dib->header->bmi.biSizeImage;
                dib->bits.reset(new BYTE[std::size_t(part.width()) * 4 * std::size_t(part.height())]);
                constexpr int kBandRows = 16;
                const std::size_t stride = std::size_t(info.output_width) * 4;
                band->resize(stride * kBandRows);
                const std::size_t from = std::size_t(part.left() - int(left)) * 4;
                const std::size_t bytes = std::size_t(part.width()) * 4;
                const int end = part.top() + part.height();
                JSAMPROW rows[kBandRows];
                for (int k = 0; k < kBandRows; ++k)
                    rows[k] = band->data() + std::size_t(k) * stride;
                while (int(info.output_scanline) < end) {
                    const int top = int(info.output_scanline);
                    const int got =
                        int(jpeg_read_scanlines(&info, rows, JDIMENSION(std::min(kBandRows, end - top))));
                    for (int k = 0; k < got; ++k) {
                        const int y = top + k;
                        if (y >= part.top())
                            std::memcpy(GetDibRow(dib.get(), y - part.top()), rows[k] + from, bytes);
                    }
                }
                // The rows below the part are never decoded.
                jpeg_abort_decompress(&info);
                // The decoder fills every fourth byte with 255.
                MarkDibOpaque(dib.get());
                if (part.size() != QSize(width, height))
                    dib->partOfWhole = {part.left(), part.top(), width, height};
                decoded = true;
            }
        }
    }
    jpeg_destroy_decompress(&info);
    return decoded ? std::move(dib) : nullptr;
}

// Whether the file's picture can be decoded in parts: a complete colour JPEG
// that its Exif record does not turn. `file` is left anywhere.
bool DecodesInParts(QFile& file)
{
    const QByteArray start = file.peek(2);
    if (start.size() != 2 || BYTE(start[0]) != 0xFF || BYTE(start[1]) != 0xD8 || !IsJpegDataComplete(file))
        return false;
    const QByteArray head = ReadJpegHead(&file);
    CKD_ExifData items;
    ReadDecoderPropertyItems(reinterpret_cast<const BYTE*>(head.constData()), std::size_t(head.size()), &items);
    if (GetExifOrientation(items) != 1 || !file.seek(0))
        return false;
    SDeviceSource source;
    jpeg_decompress_struct info{};
    SJpegErrors errors{};
    TrapJpegErrors(info, errors);
    jpeg_create_decompress(&info);
    bool colour = false;
    if (setjmp(errors.jump) == 0) {
        source.Attach(info, &file);
        jpeg_read_header(&info, TRUE);
        colour = IsColourJpeg(info);
    }
    jpeg_destroy_decompress(&info);
    return colour;
}

// Opaque full-size pictures (photos) are decoded straight into the record's
// block and turned bottom-up in place, so that no second full-size copy is made.
std::unique_ptr<CKD_DibBuffer> DecodeIntoDib(QImageReader& reader, const QSize& size)
{
    // Four bytes per pixel already meet the DIB's four-byte row alignment, so the rows need no
    // padding.
    const std::size_t rowBytes = std::size_t(size.width()) * 4;
    auto dib = std::make_unique<CKD_DibBuffer>();
    dib->header = std::make_unique<CKD_DibHeader>();
    InitDibHeader(dib->header.get(), size.width(), size.height(), 32, 0);
    dib->byteSize = dib->header->bmi.biSizeImage;
    dib->bits.reset(new BYTE[rowBytes * std::size_t(size.height())]);
    // This image only wraps the record's block and does not own it; a reader that finds the size
    // and format fitting decodes straight into it.
    QImage target(dib->bits.get(), size.width(), size.height(), qsizetype(rowBytes), QImage::Format_RGB32);
    if (!reader.read(&target) || target.size() != size)
        return nullptr;
    if (target.constBits() != dib->bits.get()) {
        // The reader chose its own buffer: take the rows from it.
        const QImage rows = target.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y)
            std::memcpy(GetDibRow(dib.get(), y), rows.constScanLine(y), rowBytes);
        return dib;
    }
    std::vector<BYTE> swap(rowBytes);
    // The rows arrive top-down and are exchanged in pairs from the outside in; the middle row of
    // an odd height stays where it is.
    for (int top = 0, bottom = size.height() - 1; top < bottom; ++top, --bottom) {
        BYTE* a = dib->bits.get() + std::size_t(top) * rowBytes;
        BYTE* b = dib->bits.get() + std::size_t(bottom) * rowBytes;
        std::memcpy(swap.data(), a, rowBytes);
        std::memcpy(a, b, rowBytes);
        std::memcpy(b, swap.data(), rowBytes);
    }
    return dib;
}

std::unique_ptr<CKD_DibBuffer> DecodeThroughReader(DecodeJob& job)
{
    CKD_ExifData items;
    ReadDecoderPropertyItems(reinterpret_cast<const BYTE*>(job.head.constData()), std::size_t(job.head.size()),
                             &items);
    QImageReader reader(job.device);
    reader.setAutoTransform(false);
    const QSize stored = reader.size();
    if (!stored.isValid() || stored.isEmpty())
        return nullptr;
    const int orientation = job.applyOrientation ? GetExifOrientation(items) : 1;
    const bool swapped = orientation >= 5;
    const int width = swapped ? stored.height() : stored.width();
    const int height = swapped ? stored.width() : stored.height();
    if (job.sizeOut) {
        job.sizeOut[0] = width;
        job.sizeOut[1] = height;
    }
    if (job.exif) {
        if (items.GetCount() > 0)
            job.exif->SetPropertyItems(items.GetBlockSize(), items.GetCount(), items.GetItems());
        else
            job.exif->Clear();
        if (!job.exif->FindItem(int(PropertyTagExifVer)))
            job.exif->ParseExifBlock(reinterpret_cast<const BYTE*>(job.head.constData()),
                                     std::size_t(job.head.size()));
        job.exif->SetPixelSize(width, height);
    }

    if (IsQuick(job.mode)) {
        if (const PropertyItem* thumb = items.FindItem(int(PropertyTagThumbnailData)); thumb && thumb->length) {
            const QImage embedded = QImage::fromData(static_cast<const uchar*>(thumb->value), int(thumb->length));
            if (!embedded.isNull())
                return ToDib(Flatten(TurnByOrientation(embedded, orientation), RGB(255, 255, 255)), false);
        }
        // The preview's longer side is the preview size, as the lists lay
        // their cells out for it, also for a picture smaller than that.
        const double factor = double(kQuickSide) / std::max(stored.width(), stored.height());
        const int w = std::max(1, int(stored.width() * factor + 0.4999999));
        const int h = std::max(1, int(stored.height() * factor + 0.4999999));
        reader.setScaledSize(QSize(w, h));
        // A preview needs no careful inverse transform or chroma upsampling.
        reader.setQuality(49);
        const QImage image = reader.read();
        if (image.isNull())
            return nullptr;
        return ToDib(Flatten(TurnByOrientation(image, orientation), job.background), false);
    }

    // Only straight 32-bit colour with alpha keeps it; palette transparency
    // (GIF, palette PNG) is flattened like any other.
    const QImage::Format format = reader.imageFormat();
    const bool carriesAlpha = !job.fromMemory && job.kind != IMAGEKIND_GIF && format != QImage::Format_Indexed8
                              && QImage::toPixelFormat(format).alphaUsage() == QPixelFormat::UsesAlpha;
    const bool fitted = job.mode == IMAGE_LOAD_FITTED && job.maxWidth > 0 && job.maxHeight > 0;
    const bool covering = job.mode == IMAGE_LOAD_FULL_COVERING;
    const int denominator =
        covering && reader.format() == "jpeg"
            ? JpegDenominatorCovering(stored, swapped ? QSize(job.maxHeight, job.maxWidth)
                                                      : QSize(job.maxWidth, job.maxHeight))
            : 1;
    const QSize scaled((stored.width() + denominator - 1) / denominator,
                       (stored.height() + denominator - 1) / denominator);
    if (!fitted && orientation == 1 && format == QImage::Format_RGB32) {
        if (reader.format() == "jpeg" && job.device->seek(0)) {
            if (auto dib = DecodeColourJpegIntoDib(job.device, denominator))
                return dib;
            job.device->seek(0);
            reader.setDevice(job.device);
        }
        if (scaled != stored)
            reader.setScaledSize(scaled);
        return DecodeIntoDib(reader, scaled);
    }
    if (scaled != stored)
        reader.setScaledSize(scaled);
    if (fitted)
        reader.setScaledSize(swapped ? QSize(job.maxHeight, job.maxWidth) : QSize(job.maxWidth, job.maxHeight));
    QImage image = reader.read();
    if (image.isNull())
        return nullptr;
    if (fitted && image.size() != reader.scaledSize())
        image = image.scaled(reader.scaledSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image = TurnByOrientation(image, orientation);
    if (carriesAlpha)
        return ToDib(image, true);
    return ToDib(Flatten(image, fitted && !job.fromMemory ? RGB(255, 255, 255) : job.background), false);
}

// Takes over the pixel block. The record's byteSize comes from biSizeImage, so the header must
// carry the real size of the block.
std::unique_ptr<CKD_DibBuffer> WrapBits(const BITMAPINFOHEADER& header, std::unique_ptr<BYTE[]> bits, int alpha)
{
    auto dib = std::make_unique<CKD_DibBuffer>();
    dib->header = std::make_unique<CKD_DibHeader>();
    dib->header->bmi = header;
    dib->byteSize = header.biSizeImage;
    dib->bits = std::move(bits);
    dib->alpha = alpha;
    return dib;
}

std::unique_ptr<CKD_DibBuffer> DecodeBmp(const BYTE* data, std::size_t size)
{
    BITMAPINFOHEADER header;
    int alpha = 0;
    std::unique_ptr<BYTE[]> bits = ReadBmpBits(data, size, &header, &alpha);
    return bits ? WrapBits(header, std::move(bits), alpha) : nullptr;
}

// PSD pixels as a 32-bit record, resized in the fitted mode.
std::unique_ptr<CKD_DibBuffer> FinishPsd(int result, const BITMAPINFOHEADER& header, std::unique_ptr<BYTE[]> bits,
                                         int mode, int maxWidth, int maxHeight)
{
    if (result != PSD_OK || !bits)
        return nullptr;
    std::unique_ptr<CKD_DibBuffer> dib;
    // Records from this loader have 32 bits, so 24-bit pixels are widened and marked as having no
    // alpha; pixels that already have 32 bits keep theirs.
    if (header.biBitCount == 24) {
        BITMAPINFOHEADER wide;
        std::unique_ptr<BYTE[]> widened = WidenDibBits24To32(&header, bits.get(), header.biSizeImage, &wide);
        if (!widened)
            return nullptr;
        dib = WrapBits(wide, std::move(widened), 0);
    } else {
        dib = WrapBits(header, std::move(bits), header.biBitCount == 32 ? 1 : 0);
    }
    if (mode == IMAGE_LOAD_FITTED && maxWidth > 0 && maxHeight > 0)
        return ResizeDibBuffer(dib.get(), maxWidth, maxHeight, InterpolationModeHighQualityBicubic);
    return dib;
}

// The preview only in mode 1: mode 4 reads Photoshop files in full.
std::unique_ptr<CKD_DibBuffer> DecodePsd(const BYTE* data, std::size_t size, int mode, int maxWidth, int maxHeight)
{
    PsdReader reader;
    BITMAPINFOHEADER header;
    std::unique_ptr<BYTE[]> bits;
    const int result = mode == IMAGE_LOAD_QUICK ? reader.DecodeThumbnailMemory(data, size, &header, &bits)
                             : reader.DecodeMemory(data, size, &header, &bits);
    return FinishPsd(result, header, std::move(bits), mode, maxWidth, maxHeight);
}

std::unique_ptr<CKD_DibBuffer> LoadFromFile(const QString& path, int mode, CKD_ExifData* exif, int sizeOut[2],
                                            int maxWidth, int maxHeight, bool applyOrientation,
                                            COLORREF background)
{
    if (!IsExistingFile(path))
        return nullptr;
    const int kind = GetImageFileKind(path);
    switch (kind) {
    case IMAGEKIND_X3F:
    case IMAGEKIND_AVI:
    case IMAGEKIND_MPEG:
    case IMAGEKIND_WMV:
    case IMAGEKIND_MP4:
        return nullptr;
    case IMAGEKIND_BMP:
    // These two are read whole and decoded by their own readers. This way returns without touching
    // exif or sizeOut, so the caller must not rely on them being filled.
    case IMAGEKIND_PSD: {
        QByteArray bytes;
        if (!ReadWholeFile(path, &bytes))
            return nullptr;
        const auto* data = reinterpret_cast<const BYTE*>(bytes.constData());
        if (kind == IMAGEKIND_BMP)
            return DecodeBmp(data, std::size_t(bytes.size()));
        return DecodePsd(data, std::size_t(bytes.size()), mode, maxWidth, maxHeight);
    }
    default:
        break;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    DecodeJob job;
    // The first two bytes decide, not the kind found for the path. peek leaves the file position
    // where it was.
    const QByteArray start = file.peek(2);
    if (start.size() == 2 && BYTE(start[0]) == 0xFF && BYTE(start[1]) == 0xD8) {
        // JPEG: the metadata lies in the header segments; the decoder reads the rest itself.
        if (!IsJpegDataComplete(file))
            return nullptr;
        job.head = ReadJpegHead(&file);
        file.seek(0);
        job.device = &file;
    } else {
        // Other formats are read whole, and the head then serves both as metadata source and,
        // through the buffer below, as the device.
        job.head = file.readAll();
    }
    // Declared outside the branch because the job's device may point to it until the decoding is
    // over.
    QBuffer buffer(&job.head);
    if (!job.device) {
        buffer.open(QIODevice::ReadOnly);
        job.device = &buffer;
    }
    job.SetRequest(kind, mode, exif, sizeOut, maxWidth, maxHeight, applyOrientation, background);
    return DecodeThroughReader(job);
}

} // namespace

std::unique_ptr<CKD_DibBuffer> LoadDibBufferFromFile(const QString& path, int mode, CKD_ExifData* exif,
                                                     int sizeOut[2], int maxWidth, int maxHeight,
                                                     bool applyOrientation, COLORREF background)
{
    try {
        return LoadFromFile(path, mode, exif, sizeOut, maxWidth, maxHeight, applyOrientation, background);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

std::unique_ptr<BYTE[]> ReadImageFileBits(const QString& path, BITMAPINFOHEADER* header, int mode,
                                          CKD_ExifData* exif, int sizeOut[2], int maxWidth, int maxHeight,
                                          int* alpha, bool applyOrientation, COLORREF background)
{
    // Cleared first, so that a failed load reports no alpha. The header, in contrast, is written
    // only on success.
    if (alpha)
        *alpha = 0;
    std::unique_ptr<CKD_DibBuffer> dib =
        LoadDibBufferFromFile(path, mode, exif, sizeOut, maxWidth, maxHeight, applyOrientation, background);
    if (!dib || !dib->bits)
        return nullptr;
    if (header)
        *header = dib->header->bmi;
    if (alpha)
        *alpha = dib->alpha ? 1 : 0;
    // Ownership of the pixels passes to the caller; the rest of the record is destroyed here.
    return dib->bits.TakeBytes();
}

std::unique_ptr<CKD_DibBuffer> DecodeImageBuffer(const BYTE* bytes, std::size_t size, int kind, int mode,
                                                 CKD_ExifData* exif, int sizeOut[2], int maxWidth,
                                                 int maxHeight, bool applyOrientation, COLORREF background)
{
    // The size has to fit an int; a larger block is refused before any decoding.
    if (!bytes || size == 0 || size > std::size_t(std::numeric_limits<int>::max()))
        return nullptr;
    try {
        if (kind == IMAGEKIND_BMP)
            return DecodeBmp(bytes, size);
        if (kind == IMAGEKIND_PSD)
            return DecodePsd(bytes, size, mode, maxWidth, maxHeight);
        // The range test relies on the video kinds lying between IMAGEKIND_AVI and IMAGEKIND_MP4
        // in the enumeration.
        if (kind == IMAGEKIND_X3F || (kind >= IMAGEKIND_AVI && kind <= IMAGEKIND_MP4))
            return nullptr;
        DecodeJob job;
        // fromRawData makes no copy, so the caller's bytes must stay valid and unchanged during
        // the call.
        job.head = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), qsizetype(size));
        if (job.head.startsWith("\xFF\xD8") && !IsJpegDataComplete(job.head))
            return nullptr;
        QBuffer buffer(&job.head);
        buffer.open(QIODevice::ReadOnly);
        job.device = &buffer;
        job.fromMemory = true;
        job.SetRequest(kind, mode, exif, sizeOut, maxWidth, maxHeight, applyOrientation, background);
        return DecodeThroughReader(job);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// Measures a picture without loading it into a record. Both results are set to 0 once the pointers
// are known to be valid, so a later failure leaves 0x0.
bool GetImagePixelSize(const QString& path, int* width, int* height, bool applyOrientation)
{
    if (!width || !height)
        return false;
    *width = 0;
    *height = 0;
    if (!IsExistingFile(path))
        return false;
    if (GetImageFileKind(path) == IMAGEKIND_PSD) {
        PsdReader reader;
        if (reader.ReadFile(path, nullptr) != PSD_OK)
            return false;
        *width = reader.GetWidth();
        *height = reader.GetHeight();
        return true;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    CKD_ExifData items;
    // The metadata is needed only for the orientation. Reading it moves the file position, so the
    // file is rewound before the checks and the reader that follow.
    if (applyOrientation) {
        const QByteArray start = file.peek(2);
        const QByteArray head = start.startsWith("\xFF\xD8") ? ReadJpegHead(&file) : file.readAll();
        ReadDecoderPropertyItems(reinterpret_cast<const BYTE*>(head.constData()), std::size_t(head.size()), &items);
        file.seek(0);
    }
    // Incomplete JPEG data is refused as in the loading functions, so a size is not reported for a
    // file they would reject.
    if (file.peek(2).startsWith("\xFF\xD8") && !IsJpegDataComplete(file))
        return false;
    QImageReader reader(&file);
    const QSize size = reader.size();
    if (!size.isValid())
        return false;
    const bool swapped = applyOrientation && GetExifOrientation(items) >= 5;
    *width = swapped ? size.height() : size.width();
    *height = swapped ? size.width() : size.height();
    return true;
}

TCoveringLoad GetCoveringLoad(const QString& path, int maxWidth, int maxHeight, bool eighths)
{
    TCoveringLoad load;
    int width = 0;
    int height = 0;
    if (!GetImagePixelSize(path, &width, &height, true) || width <= 0 || height <= 0)
        return load;
    // The decoder's scale is chosen on the stored sides against the turned
    // request, so on the turned sides against the request as it is.
    const bool jpeg = GetImageFileKind(path) == IMAGEKIND_JPEG;
    QFile file(path);
    load.decodesParts = jpeg && file.open(QIODevice::ReadOnly) && DecodesInParts(file);
    // The eighths only where the part decoder makes the picture.
    const QSize scale = jpeg ? JpegScaleCovering(QSize(width, height), QSize(maxWidth, maxHeight),
                                                 eighths && load.decodesParts)
                             : QSize(1, 1);
    const int num = scale.width();
    const int den = scale.height();
    load.size = QSize((width * num + den - 1) / den, (height * num + den - 1) / den);
    return load;
}

long long GetCoveringLoadBytes(const QString& path, int maxWidth, int maxHeight)
{
    const QSize size = GetCoveringLoad(path, maxWidth, maxHeight).size;
    return size.isEmpty() ? 0 : 4LL * size.width() * size.height();
}

std::unique_ptr<CKD_DibBuffer> LoadDibPartFromFile(const QString& path, int maxWidth, int maxHeight,
                                                   const QRect& part, bool eighths)
{
    if (!IsExistingFile(path) || GetImageFileKind(path) != IMAGEKIND_JPEG)
        return nullptr;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !DecodesInParts(file) || !file.seek(0))
        return nullptr;
    try {
        return DecodeColourJpegPart(&file, QSize(maxWidth, maxHeight), part, eighths);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
