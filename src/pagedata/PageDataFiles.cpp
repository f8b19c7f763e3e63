/*
 * File helpers for reading page data: they cut names from outside to a plain file name, keep
 * relative paths inside a folder, test images, and create, copy and append to files. The two cache
 * functions return the path of a file they have just created empty, which the caller then fills or
 * deletes. The append functions write UTF-16LE without a byte order mark, so text can be added in
 * several calls.
 */
#include "pagedata/PageDataFiles.h"

#include "foundation/StringFunctions.h"
#include "shared/ImageFileLoad.h"
#include "shared/PathUtilities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <vector>

QString SafeFileName(const QString& name)
{
    QString path = name;
    path.replace(u'\\', u'/');
    // Without a slash lastIndexOf gives -1, so the whole name is kept. "a\b\c.png" gives "c.png",
    // and "a/" gives an empty name.
    const QString last = path.mid(path.lastIndexOf(u'/') + 1);
    if (last.isEmpty() || last == u"." || last == u"..")
        return QString();
    return last;
}

QString JoinInsideFolder(const QString& folder, const QString& relative)
{
    if (folder.isEmpty())
        return QString();
    // The two are joined without adding a separator, so the folder must end in one or the relative
    // path must start with one. "/a" and "b.png" give "/ab.png", which the prefix test refuses.
    QString joined = folder + relative;
    joined.replace(u'\\', u'/');
    QString base = folder;
    base.replace(u'\\', u'/');
    const QString cleanBase = QDir::cleanPath(base);
    const QString cleanJoined = QDir::cleanPath(joined);
    const QString prefix = cleanBase.endsWith(u'/') ? cleanBase : cleanBase + u'/';
    // Comparing after cleanPath catches paths that climb out: "/a/" with "../b.png" becomes
    // "/b.png", which does not start with "/a/". The slash in the prefix also keeps a sibling such
    // as "/ab" from matching.
    if (!cleanJoined.startsWith(prefix) || cleanJoined.size() == prefix.size())
        return QString();
    return cleanJoined;
}

bool IsReadableImageFile(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    QImageReader reader(path);
    if (reader.canRead())
        return true;
    // Formats of our own readers (PSD, some BMPs) that Qt does not know.
    int width = 0;
    int height = 0;
    return GetImagePixelSize(path, &width, &height, false) && width > 0 && height > 0;
}

namespace {

bool CreateNewFile(const QString& path)
{
    QFile file(path);
    // NewOnly makes the open fail when the file exists, so testing and creating are one step and a
    // file made meanwhile by another process is not taken over.
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
}

} // namespace

QString CreateFreeCacheFile(const QString& folder, const QString& name, bool withBase64Text, bool createBase64Text)
{
    const QString safe = SafeFileName(name);
    if (folder.isEmpty() || safe.isEmpty() || !CreateFolderTree(folder))
        return QString();
    // A dot at the start does not begin an extension. "a.png" is tried as "a.png", then "a
    // (2).png", while ".png" goes on to ".png (2)".
    const qsizetype dot = safe.lastIndexOf(u'.');
    const QString title = dot > 0 ? safe.left(dot) : safe;
    const QString extension = dot > 0 ? safe.mid(dot) : QString();
    for (int n = 1; n < 100000; ++n) {
        const QString candidate =
            folder + u'/' + (n == 1 ? safe : title + QStringLiteral(" (%1)").arg(n) + extension);
        const QString text = candidate + QStringLiteral(".base64");
        // With withBase64Text set, a name is free only if neither the picture nor its ".base64"
        // companion exists, so the pair can share one name.
        if (QFileInfo::exists(candidate) || (withBase64Text && QFileInfo::exists(text)))
            continue;
        const QString made = createBase64Text ? text : candidate;
        if (CreateNewFile(made))
            return made;
    }
    return QString();
}

QString CreateNumberedCacheFile(const QString& folder, const QString& title, const QString& extension, int first)
{
    const QString safeTitle = SafeFileName(title);
    // A separator in the extension would lead the new file into another folder, so it is refused.
    if (folder.isEmpty() || safeTitle.isEmpty() || extension.contains(u'/') || extension.contains(u'\\')
        || !CreateFolderTree(folder))
        return QString();
    // Title "Mask", extension "png" and first 3 try "Mask-3.png", then "Mask-4.png" and so on. A
    // negative start is raised to 0.
    for (int n = std::max(first, 0); n < first + 100000; ++n) {
        const QString candidate = folder + u'/' + QStringLiteral("%1-%2.%3").arg(safeTitle).arg(n).arg(extension);
        if (QFileInfo::exists(candidate))
            continue;
        if (CreateNewFile(candidate))
            return candidate;
    }
    return QString();
}

bool CopyIntoFile(const QString& source, const QString& target)
{
    if (source.isEmpty() || !QFileInfo(source).isFile())
        return false;
    QFile in(source);
    QFile out(target);
    // The target is truncated, so it may be the empty file a cache function just made. After a
    // failed copy it can hold part of the data, and removing it is left to the caller.
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const qint64 got = in.read(buffer.data(), qint64(buffer.size()));
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        if (out.write(buffer.data(), got) != got)
            return false;
    }
}

bool AppendUtf16LeText(const QString& path, QStringView text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    // On a little-endian machine the string's memory already has the file's byte order and is
    // written directly; otherwise the bytes are swapped into a buffer first.
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
        const qint64 bytes = qint64(text.size()) * 2;
        return file.write(reinterpret_cast<const char*>(text.utf16()), bytes) == bytes;
    } else {
        QByteArray bytes(text.size() * 2, Qt::Uninitialized);
        qToLittleEndian<quint16>(text.utf16(), text.size(), bytes.data());
        return file.write(bytes) == bytes.size();
    }
}

namespace {

// True when no byte has its top bit set; eight bytes at a time.
bool IsAscii(QByteArrayView bytes)
{
    const char* p = bytes.data();
    const qsizetype words = bytes.size() / 8;
    quint64 any = 0;
    for (qsizetype i = 0; i < words; ++i, p += 8) {
        quint64 word;
        // memcpy reads the eight bytes without needing p to be aligned.
        std::memcpy(&word, p, 8);
        any |= word;
    }
    // Takes the bytes left after the last full word: 11 bytes are one word and 3 single bytes.
    for (const char* end = bytes.data() + bytes.size(); p != end; ++p)
        any |= static_cast<unsigned char>(*p);
    return (any & 0x8080808080808080ull) == 0;
}

// UTF-8 text as UTF-16LE: plain ASCII (Base64) is widened in slices (Qt's
// Latin-1 widening), anything else goes through a full conversion.
bool WriteUtf8AsUtf16Le(QFile& file, QByteArrayView utf8)
{
    if (!IsAscii(utf8)) {
        const QString text = QString::fromUtf8(utf8);
        QByteArray bytes(text.size() * 2, Qt::Uninitialized);
        qToLittleEndian<quint16>(text.utf16(), text.size(), bytes.data());
        return file.write(bytes) == bytes.size();
    }
    // Slices keep the extra memory small for long texts. Cutting at a fixed byte count works
    // because each ASCII byte is one whole character.
    constexpr qsizetype kSlice = 1 << 20;
    QString slice;
    slice.reserve(std::min(utf8.size(), kSlice));
    for (qsizetype start = 0; start < utf8.size(); start += kSlice) {
        const qsizetype length = std::min(kSlice, utf8.size() - start);
        // resize(0) keeps the reserved buffer, so the slices share one allocation.
        slice.resize(0);
        slice.append(QLatin1StringView(utf8.data() + start, length));
        char16_t* out = reinterpret_cast<char16_t*>(slice.data());
        if constexpr (Q_BYTE_ORDER == Q_BIG_ENDIAN)
            qToLittleEndian<quint16>(out, length, out);
        if (file.write(reinterpret_cast<const char*>(out), length * 2) != length * 2)
            return false;
    }
    return true;
}

} // namespace

bool AppendElementTextsUtf16Le(const QString& path, const std::vector<CXmlElement>& elements)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    bool written = true;
    // Each piece is converted on its own, so a multi-byte character must lie within one piece. The
    // write stands before "&& written" so that later pieces are still tried after a failure, while
    // the result stays false.
    for (const CXmlElement& element : elements)
        element.ForEachTextPiece([&](QByteArrayView piece) { written = WriteUtf8AsUtf16Le(file, piece) && written; });
    return written;
}
