/*
 * Decides which paths the thumbnail lists may show and fetches the preview embedded in the
 * program's own files. FilterThumbnailFileList finds each path's kind and sends book and page
 * files through ReadEmbeddedPreview, which picks the check by the version in the file's first
 * byte. Both version checks end in ReadPreview, which differs between them only in the kinds it
 * accepts.
 */
#include "project/ThumbnailFileCheck.h"

#include "project/EmbeddedPreview.h"
#include "foundation/FileKinds.h"
#include "foundation/ImageFileChecks.h"

#include <QFile>
#include <QFileInfo>

namespace {

bool IsBookKind(UINT kind)
{
    return kind == FILEKIND_BOOK || kind == FILEKIND_BOOK_P || kind == FILEKIND_BOOK_L || kind == FILEKIND_BOOK_M ||
           kind == FILEKIND_BOOK_TEMPLATE;
}

bool IsPageKind(UINT kind)
{
    return kind == FILEKIND_PAGE || kind == FILEKIND_PAGE_P || kind == FILEKIND_PAGE_L ||
           kind == FILEKIND_PAGE_TEMPLATE;
}

// A kind the version does not know fails before the file is opened: a FILEKIND_PAGE_P file whose
// first byte is 4 gives false here, hence PREVIEW_FAILED, and leaves the list.
bool ReadPreview(const QString& path, QByteArray* preview, UINT kind, bool version5)
{
    const bool book = version5 ? IsBookKind(kind) : kind == FILEKIND_BOOK;
    const bool page = version5 ? IsPageKind(kind) : kind == FILEKIND_PAGE;
    if (!book && !page) {
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    return book ? ReadBookPreview(file, preview) : ReadPageFilePreview(file, preview);
}

bool IsDotUnderscoreCheckedKind(UINT kind)
{
    switch (kind) {
    case FILEKIND_JPEG:
    case FILEKIND_TIFF:
    case FILEKIND_PNG:
    case FILEKIND_BMP:
    case FILEKIND_PDF:
    case FILEKIND_SLPB:
    case FILEKIND_LINK:
    case FILEKIND_PSD:
        return true;
    default:
        return false;
    }
}

} // namespace

UINT GetListedFileKind(const QString& path)
{
    const UINT kind = GetFileKind(path);
    if (kind != FILEKIND_NONE) {
        return kind;
    }
    const QFileInfo info(path);
    const QString suffix = info.suffix().toLower();
    // The suffix is already in lower case, so "A.LNK" passes too.
    if ((suffix == QLatin1String("lnk") || suffix == QLatin1String("link")) && info.isSymLink()) {
        return FILEKIND_LINK;
    }
    return FILEKIND_NONE;
}

bool IsProgramContainerKind(UINT kind)
{
    return IsBookKind(kind) || IsPageKind(kind);
}

bool ReadEmbeddedPreviewV4(const QString& path, QByteArray* preview, UINT fileKind)
{
    return ReadPreview(path, preview, fileKind, false);
}

bool ReadEmbeddedPreviewV5(const QString& path, QByteArray* preview, UINT fileKind)
{
    return ReadPreview(path, preview, fileKind, true);
}

EEmbeddedPreviewResult ReadEmbeddedPreview(const QString& path, QByteArray* preview)
{
    const UINT kind = GetListedFileKind(path);
    if (!IsProgramContainerKind(kind)) {
        return PREVIEW_FAILED;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return PREVIEW_UNREADABLE;
    }
    const QByteArray head = file.read(16);
    // Closed before the check, which opens the path again by itself.
    file.close();
    if (head.size() != 16) {
        return PREVIEW_UNREADABLE;
    }
    // Compared unsigned, as a byte of 0x80 or more could otherwise be negative and pass for an old
    // version.
    const bool version5 = static_cast<unsigned char>(head[0]) >= 5;
    const bool ok = version5 ? ReadEmbeddedPreviewV5(path, preview, kind) : ReadEmbeddedPreviewV4(path, preview, kind);
    return ok ? PREVIEW_OK : PREVIEW_FAILED;
}

void FilterThumbnailFileList(QStringList& paths)
{
    // Backwards, so that a removal shifts only entries already looked at.
    for (qsizetype i = paths.size() - 1; i >= 0; --i) {
        // Refers into the list, so it must not be used after removeAt.
        const QString& path = paths.at(i);
        const UINT kind = GetListedFileKind(path);
        bool remove = false;
        if (IsProgramContainerKind(kind)) {
            remove = ReadEmbeddedPreview(path, nullptr) == PREVIEW_FAILED;
        } else if (IsDotUnderscoreCheckedKind(kind)) {
            remove = !IsNotDotUnderscoreFile(path);
        }
        if (remove) {
            paths.removeAt(i);
        }
    }
}
