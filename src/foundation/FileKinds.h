#pragma once
// The kind of a file by its extension alone, and the reverse lookups: the
// extension written for a kind, the name patterns of a set of kinds and the
// filter text of the project file dialogs. Book variants share the book bit
// 0x10 and page variants the page bit 0x20; callers compare kinds whole, never
// bit by bit.

#include "platform/WinTypes.h"

#include <QString>
#include <QStringList>

enum EFileKind : UINT {
    FILEKIND_NONE = 0x0,
    FILEKIND_JPEG = 0x1,
    FILEKIND_TIFF = 0x2,
    FILEKIND_PNG = 0x4,
    FILEKIND_BMP = 0x8,
    FILEKIND_BOOK = 0x10,
    FILEKIND_PAGE = 0x20,
    FILEKIND_PDF = 0x40,
    FILEKIND_SLPB = 0x80,
    // Kept for callers that switch on kinds; never produced: symbolic links
    // are the shortcuts here and a .lnk file is an ordinary file.
    FILEKIND_LINK = 0x100,
    FILEKIND_PSD = 0x200,
    FILEKIND_BOOK_M = 0x310,
    FILEKIND_BOOK_L = 0x410,
    FILEKIND_BOOK_P = 0x810,
    FILEKIND_PAGE_L = 0x1020,
    FILEKIND_PAGE_P = 0x2020,
    FILEKIND_BOOK_TEMPLATE = 0x4000,
    FILEKIND_PAGE_TEMPLATE = 0x8000,
    FILEKIND_SELVARO_DATA = 0x10000,
};

// The text after the last "." of the whole path (the whole path when it has
// none), compared whole and without case; 0 when it is not a known kind.
UINT GetFileKind(const QString& path);

// The lower-case extension the program writes for one kind; empty for
// anything else, page templates and Selvaro data included.
QString GetFileKindExtension(UINT kind);

// Empties out and appends the "*.ext" patterns of every kind the request
// shares a bit with. A request holding the whole M-variant value asks for the
// books, not for PSD files.
void GetFileKindWildcards(UINT kinds, QStringList& out);

// Group 4: book templates; 0: books; other: pages. Variant codes 1, 2 and 4
// leave out the L kind. Descriptions are message-table texts kMsgFilePicturesInsideFile to 21039.
QString BuildProjectFileFilter(int group, int variant, bool noMVariant);
