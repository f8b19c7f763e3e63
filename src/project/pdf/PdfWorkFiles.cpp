/*
 * Streams a file through zlib into a compressed copy, 4096 bytes at a time, and clears a folder of
 * the files whose title contains "PDF". CompressMaskFile derives the target name and leaves the
 * work to DeflateFile; the deletion is independent of both and shares no state with them.
 */
#include "project/pdf/PdfWorkFiles.h"

#include "foundation/StringFunctions.h"
#include "shared/PathUtilities.h"

#include <QDir>
#include <QFile>

#include <zlib.h>

bool DeflateFile(const QString& sourcePath, const QString& targetPath)
{
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    QFile target(targetPath);
    if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;

    z_stream stream{};
    if (deflateInit(&stream, 6) != Z_OK)
        return false;
    constexpr int kPiece = 4096;
    unsigned char in[kPiece];
    unsigned char out[kPiece];
    bool ok = true;
    int flush = Z_NO_FLUSH;
    do {
        const qint64 got = source.read(reinterpret_cast<char*>(in), kPiece);
        if (got < 0) {
            ok = false;
            break;
        }
        // Z_FINISH makes deflate write the end of the stream. A short read counts as the end too,
        // so an empty source still makes one pass and gives a complete stream of no data.
        flush = source.atEnd() || got < kPiece ? Z_FINISH : Z_NO_FLUSH;
        stream.next_in = in;
        stream.avail_in = uInt(got);
        // A completely filled output buffer means deflate may hold more, so it runs again until it
        // leaves room.
        do {
            stream.next_out = out;
            stream.avail_out = kPiece;
            deflate(&stream, flush);
            const qint64 have = kPiece - stream.avail_out;
            if (have > 0 && target.write(reinterpret_cast<const char*>(out), have) != have)
                ok = false;
        } while (stream.avail_out == 0 && ok);
    } while (flush != Z_FINISH && ok);
    deflateEnd(&stream);
    if (!target.flush())
        ok = false;
    target.close();
    if (!ok)
        QFile::remove(targetPath);
    return ok;
}

QString CompressMaskFile(const QString& path)
{
    const QString target = ChangeFileExtension(path, QStringLiteral("gz"));
    DeflateFile(path, target);
    return target;
}

bool DeletePdfWorkFiles(const QString& folder)
{
    QDir dir(folder);
    // QDir takes an empty path as the current directory, so it is refused before listing.
    if (folder.isEmpty() || !dir.exists())
        return false;
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QFileInfo& file : files) {
        if (GetFileTitleFromPath(file.absoluteFilePath()).contains(QLatin1String("PDF")))
            QFile::remove(file.absoluteFilePath());
    }
    return true;
}
