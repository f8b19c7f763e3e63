/*
 * Builds JPEG pictures for tests along two routes: Qt's encoder writes a file, while libjpeg
 * compresses into a memory buffer that is copied into a QByteArray. Both libjpeg functions keep
 * the library's call order: error manager, create, destination, image description, defaults,
 * overrides, start, rows, finish. libjpeg's standard error handler ends the process, so a failed
 * encode never returns to the test.
 */
#include "TestImages.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

bool WriteTestJpeg(const QString& path, int width, int height, QColor color)
{
    // A folder that cannot be made shows up as a failed save below.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image.save(path, "JPEG", 90);
}

QByteArray CmykJpegBytes(int width, int height, int cyan, int magenta, int yellow, int black)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 4;
    info.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&info);
    // Set after jpeg_set_defaults, which writes this field itself.
    info.write_Adobe_marker = TRUE;
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(std::size_t(width) * 4);
    // One row is filled once and written for every scanline.
    for (int x = 0; x < width; ++x) {
        row[std::size_t(x) * 4] = JSAMPLE(cyan);
        row[std::size_t(x) * 4 + 1] = JSAMPLE(magenta);
        row[std::size_t(x) * 4 + 2] = JSAMPLE(yellow);
        row[std::size_t(x) * 4 + 3] = JSAMPLE(black);
    }
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The buffer was allocated by jpeg_mem_dest and outlives the compressor, so it is copied, then
    // freed here.
    const QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(size));
    std::free(out);
    return bytes;
}

QByteArray EncodeTestJpeg(const QImage& image, const TTestJpegForm& form, int quality)
{
    const QImage rgb = image.convertToFormat(form.grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = JDIMENSION(rgb.width());
    info.image_height = JDIMENSION(rgb.height());
    info.input_components = form.grey ? 1 : 3;
    info.in_color_space = form.grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    if (!form.grey) {
        // Component 0 is luma, and the defaults leave chroma at 1x1, so luma's factors set the
        // ratio: 2 across and 1 down store one chroma sample per two pixels of a row.
        info.comp_info[0].h_samp_factor = form.chromaAcross;
        info.comp_info[0].v_samp_factor = form.chromaDown;
    }
    if (form.progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // Rows are fetched singly because QImage pads them to four bytes: five RGB pixels take 15
        // bytes of 16.
        JSAMPROW rows[1] = {const_cast<uchar*>(rgb.constScanLine(int(info.next_scanline)))};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    const QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(size));
    std::free(out);
    return bytes;
}
