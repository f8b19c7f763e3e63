/*
 * Turns a drawn 1-bit page into a mask file. The ink bounds are rounded and cut to a byte-aligned
 * crop, the page corners tell which bit is background, and the crop's bytes are copied out in the
 * mask's polarity. Path resolution is separate and comes first, because writing takes the path as
 * given. The functions share no state; each relies on the result of the step before it, above all
 * on the crop lying inside the page.
 */
#include "service/MaskWriter.h"

#include "shared/NumericUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

RECT RoundInkBounds(const double bounds[4])
{
    return RECT{RoundToInt(bounds[0]), RoundToInt(bounds[1]), RoundToInt(bounds[2]), RoundToInt(bounds[3])};
}

bool ComputeMaskCrop(const RECT& ink, int width, int height, RECT* crop)
{
    const bool intersects = ink.left < ink.right && ink.top < ink.bottom && ink.left < width && ink.right > 0
                            && ink.top < height && ink.bottom > 0;
    if (!intersects || width <= 0 || height <= 0)
        return false;
    RECT c;
    // Clamping comes before the division, so no negative value is rounded. On a page 52 wide, ink
    // from 13 to 50 gives left 8 and right 56, cut to 52. The sum is 64-bit because adding 7 to a
    // huge right edge could overflow.
    c.left = std::max<LONG>(0, ink.left) / 8 * 8;
    c.top = std::max<LONG>(0, ink.top);
    c.right = std::min<qint64>((qint64(ink.right) + 7) / 8 * 8, width);
    c.bottom = std::min<LONG>(ink.bottom, height);
    // Ink can touch the page and still fail here: on a page 100 wide, ink starting at 97 leaves 96
    // to 100, only 4 pixels.
    if (c.right - c.left < 8 || c.bottom - c.top < 8)
        return false;
    *crop = c;
    return true;
}

int GetMaskBackgroundBit(const QImage& page, const RECT& ink)
{
    const int w = page.width(), h = page.height();
    const bool L = ink.left < 0, R = ink.right > w, T = ink.top < 0, B = ink.bottom > h;
    const bool bl = page.pixelIndex(0, h - 1) == 0, br = page.pixelIndex(w - 1, h - 1) == 0;
    const bool tl = page.pixelIndex(0, 0) == 0, tr = page.pixelIndex(w - 1, 0) == 0;
    // Edge combinations not listed below, such as no overhang or bottom only, keep the bottom-left
    // corner.
    bool zero = bl;
    // With ink over all four edges no corner is sure to be background, so they vote, and a two-two
    // tie counts as 0.
    if (L && R && T && B)
        zero = int(bl) + int(br) + int(tl) + int(tr) >= 2;
    else if (!L && !R && T && !B)
        zero = tl; // T
    else if (!L && R && T && !B)
        zero = tl; // R+T
    else if (!L && R && !T && !B)
        zero = bl || tl; // R
    else if (L && !R && !T && !B)
        zero = tr || br; // L
    else if (L && !R && !T && B)
        zero = br; // L+B
    else if (L && !R && T && !B)
        zero = tr; // L+T
    return zero ? 0 : 1;
}

QByteArray BuildMaskRows(const QImage& page, const RECT& crop, int backgroundBit)
{
    const int width = crop.right - crop.left;
    const int rowBytes = (width + 7) / 8;
    const int rows = crop.bottom - crop.top;
    QByteArray bytes(qsizetype(rowBytes) * rows, '\0');
    const int tail = width % 8;
    const uchar padding = tail == 0 ? 0 : uchar(0xFFu >> tail);
    for (int row = 0; row < rows; ++row) {
        // Whole bytes can be copied without shifting only because the crop's left is a multiple of
        // 8.
        const uchar* source = page.constScanLine(crop.top + row) + crop.left / 8;
        uchar* target = reinterpret_cast<uchar*>(bytes.data()) + qsizetype(row) * rowBytes;
        for (int i = 0; i < rowBytes; ++i)
            target[i] = backgroundBit == 0 ? uchar(~source[i]) : source[i];
        // Must follow the inversion, which would otherwise decide these bits. A crop 44 wide has 6
        // bytes a row and a tail of 4, so 0x0F is set in the last byte.
        if (tail != 0)
            target[rowBytes - 1] |= padding;
    }
    return bytes;
}

QString ResolveMaskPath(const QString& path, const QString& workFolder)
{
    if (path.isEmpty() || workFolder.isEmpty() || !QDir::isAbsolutePath(path) || path.endsWith(QLatin1Char('/')))
        return QString();
    const QFileInfo info(path);
    const QString name = info.fileName();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    // Only the parent is resolved, since the file itself need not exist yet; a missing folder
    // resolves to an empty string and is refused.
    const QString parent = QFileInfo(info.absolutePath()).canonicalFilePath();
    const QString root = QFileInfo(workFolder).canonicalFilePath();
    if (parent.isEmpty() || root.isEmpty())
        return QString();
    // The added slash keeps a sibling out: with root /work, /work2 shares the prefix but is not
    // below it.
    if (parent != root && !parent.startsWith(root + QLatin1Char('/')))
        return QString();
    return parent + QLatin1Char('/') + name;
}

bool WriteMaskFile(const QString& path, const QByteArray& bytes)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat info = {};
    if (::lstat(native.constData(), &info) == 0 && S_ISLNK(info.st_mode) && ::unlink(native.constData()) != 0)
        return false;
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    bool ok = true;
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        // A short write just continues with the rest; a write that makes no progress ends the loop
        // as a failure.
        if (written <= 0) {
            ok = false;
            break;
        }
        data += written;
        left -= written;
    }
    // Closing can report a delayed write error, so it counts towards the result.
    if (::close(fd) != 0)
        ok = false;
    if (!ok)
        ::unlink(native.constData());
    return ok;
}
