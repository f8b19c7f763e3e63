#pragma once
// Damages fixture files in place, for tests of readers that check what they
// read: one byte changed, bytes overwritten, the file cut short.
#include <QByteArray>
#include <QFile>
#include <QString>

// Overwrites the bytes at the offset (the file grows when they run past its
// end); false when the file cannot be opened or written.
inline bool OverwriteFileBytes(const QString& path, qint64 offset, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.seek(offset) && file.write(bytes) == bytes.size();
}

// Flips every bit of the byte at the offset; false outside the file.
inline bool FlipFileByte(const QString& path, qint64 offset)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || offset < 0 || offset >= file.size() || !file.seek(offset))
        return false;
    char byte = 0;
    if (!file.getChar(&byte) || !file.seek(offset))
        return false;
    return file.putChar(char(~byte));
}

// Cuts the file to the length; false when it cannot be resized.
inline bool TruncateFile(const QString& path, qint64 length)
{
    QFile file(path);
    return file.resize(length);
}
