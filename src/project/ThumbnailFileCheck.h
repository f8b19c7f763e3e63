#pragma once
// What the thumbnail lists check of the program's own files before they show
// them: a book or page file is listed only when its header checksum and the
// digest of its embedded preview (the first page's picture) hold, and the
// preview is what the lists draw for such a file. Image side files whose name
// starts with "._" are never listed.
//
// Every length these readers take from a file is checked against the file's
// size before anything is allocated or skipped: a damaged file fails the
// check, never the program.
#include "platform/WinTypes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The file's kind for the lists: GetFileKind, and FILEKIND_LINK for a
// symbolic link named "*.lnk" or "*.link" (an ordinary file of that name is
// no kind at all).
UINT GetListedFileKind(const QString& path);
// Book and page kinds, templates included.
bool IsProgramContainerKind(UINT kind);

// The checks of files up to format version 4 (a book of kind QV2 or a page of
// kind QVPAGE only) and of version 5 and later (every book and page kind).
// True with the preview's bytes when the header checksum and the preview
// digest hold; the digests compare exactly (lower-case hexadecimal).
bool ReadEmbeddedPreviewV4(const QString& path, QByteArray* preview, UINT fileKind);
bool ReadEmbeddedPreviewV5(const QString& path, QByteArray* preview, UINT fileKind);

enum EEmbeddedPreviewResult {
    PREVIEW_OK = 0,
    PREVIEW_UNREADABLE = 1, // the first 16 bytes could not be read
    PREVIEW_FAILED = 2,     // the check failed, or not a container kind
};
// Reads the first 16 bytes and runs the check of the file's version.
EEmbeddedPreviewResult ReadEmbeddedPreview(const QString& path, QByteArray* preview);

// Removes, from the last entry to the first, the program files that fail
// their check (those whose first 16 bytes cannot be read stay) and the image,
// PDF, SLPB, PSD and link files whose title starts with "._"; other entries
// stay.
void FilterThumbnailFileList(QStringList& paths);
