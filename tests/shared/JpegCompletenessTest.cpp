#include "shared/JpegCompleteness.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <vector>

namespace {

QByteArray CompletenessJpeg(int width, int height)
{
    // Noise keeps a large picture large.
    QImage image(width, height, QImage::Format_RGB32);
    quint32 seed = 11;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            image.setPixel(x, y, seed >> 8);
        }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return bytes;
}

// Every way of asking agrees: the bytes in memory, a device, and the first
// bytes at hand with the rest read on demand (a start that ends anywhere,
// also inside a marker); a read that fails answers incomplete.
TEST(JpegCompleteness, WholeStreamsAndOnesCutShort)
{
    const QByteArray small = CompletenessJpeg(40, 30);
    const QByteArray large = CompletenessJpeg(500, 400);
    ASSERT_LT(small.size(), 4 * 1024);
    // Cut or whole, only its tail is looked at.
    ASSERT_GT(large.size() * 3 / 4, 128 * 1024);
    const qsizetype scan = small.indexOf(QByteArray("\xFF\xDA", 2));
    ASSERT_GT(scan, 0);
    struct Case {
        const char* name;
        QByteArray bytes;
        bool complete;
    };
    const std::vector<Case> cases{
        {"small", small, true},
        {"large", large, true},
        {"small cut in its data", small.left(small.size() * 3 / 4), false},
        {"large cut in its data", large.left(large.size() * 3 / 4), false},
        {"large cut by one byte", large.chopped(1), false},
        // Bytes after the end marker (some cameras add them) do not matter,
        // however many, and wherever the marker falls among the reads.
        {"padded", small + QByteArray(100, '\0'), true},
        {"padded over a page", small + QByteArray(4095, '\0'), true},
        {"padded over two pages", small + QByteArray(4096 + 4095, 'x'), true},
        {"large padded far", large + QByteArray(60000, '\0'), true},
        {"padding with a scan after the end", small + QByteArray("\xFF\xDA\x00\x02", 4), false},
        {"an end marker but no scan", small.left(scan) + QByteArray("\xFF\xD9", 2), false},
        {"an end marker after padding of the header", small.left(scan) + QByteArray(70000, 'x') + "\xFF\xD9", false},
        {"empty", QByteArray(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsJpegDataComplete(c.bytes), c.complete);
        QByteArray copy = c.bytes;
        QBuffer device(&copy);
        ASSERT_TRUE(device.open(QIODevice::ReadOnly));
        ASSERT_TRUE(device.seek(c.bytes.size() / 2));
        EXPECT_EQ(IsJpegDataComplete(device), c.complete);
        EXPECT_EQ(device.pos(), c.bytes.size() / 2);
        const auto readAt = [&c](qint64 from, qint64 length) { return c.bytes.mid(from, length); };
        for (qsizetype atHand : {qsizetype(0), scan, scan + 1, qsizetype(4096), c.bytes.size()})
            EXPECT_EQ(IsJpegDataComplete(c.bytes.size(), c.bytes.left(atHand), readAt), c.complete) << atHand;
        const auto failing = [](qint64, qint64) { return QByteArray(); };
        EXPECT_FALSE(IsJpegDataComplete(c.bytes.size(), c.bytes.left(c.bytes.size() / 2), failing));
        EXPECT_EQ(IsJpegDataComplete(c.bytes.size(), c.bytes, failing), c.complete);
    }
}

} // namespace
