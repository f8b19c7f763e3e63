#pragma once
// What the user drags out of a thumbnail list (photos, boxes, guide-line sets,
// pages, organizer and automatic-layout items and so on) travels between the
// program's windows as one kind of drag data: a list of strings whose first
// string is a kind tag. The list is written as a file-list block (the same
// bytes as the shell's file drop) under the program's own MIME type; plain
// files for other programs travel only as a URI list, so a tagged list never
// shows up as files anywhere.
//
// Kinds that name an object of the running program (a box, a guide-line set)
// carry a token of CDragObjectRegistry, which is valid in the process that
// started the drag only; such data from another process is refused when read.

#include "platform/DragObjectRegistry.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QMimeData;

// The drag format's registered name, and the MIME type it travels under.
inline constexpr const char* kThumbDragFormatName = "CF_QVX_THUMB_DND";
inline constexpr const char* kThumbDragMimeType = "application/x-qvx-thumb-dnd";

enum EThumbDragKind {
    THUMBDND_NONE = -1,
    THUMBDND_IMAGEFILE = 0,
    THUMBDND_BOX = 1,
    THUMBDND_GUIDE_LINE = 2,
    THUMBDND_SLOPY = 3,
    THUMBDND_STENCIL = 4,
    THUMBDND_MOUNT = 5,
    THUMBDND_PAGE = 6,
    THUMBDND_ILLUST = 7,
    THUMBDND_PAGE_TEMPLATE = 8,
    THUMBDND_ORG = 9,
    THUMBDND_ORG_PACE = 10,
    THUMBDND_ORG_PACE_CELL = 11,
    THUMBDND_AUTO = 12,
    THUMBDND_SELVARO = 13,
    THUMBDND_KIND_COUNT = 14,
};

// String 0 is the kind tag, the strings after it depend on the kind.
using TQVXThumbDragPayload = QStringList;

// The tag of a kind; empty outside 0 to 13.
QString GetThumbDragTag(int kind);
// The tag of the kind followed by the strings; empty for an unknown kind.
TQVXThumbDragPayload MakeThumbDragPayload(int kind, const QStringList& strings);
// Box and guide-line payloads name objects of the process that sent them.
bool ThumbDragKindCarriesObjects(int kind);

// The file-list block of the payload; empty for an empty payload.
QByteArray EncodeThumbDragPayload(const TQVXThumbDragPayload& payload);
// New drag data holding the block under the program's MIME type, marked with
// this process's origin; null for an empty payload. The caller owns it (a
// QDrag takes it over).
QMimeData* CreateThumbDragData(const TQVXThumbDragPayload& payload);
// Appends the strings the data carries under the program's MIME type. A
// payload whose kind carries objects is refused (nothing appended, false) when
// the data does not come from this process.
bool ReadThumbDragData(const QMimeData* data, QStringList& strings);

// Sets the kind from string 0 (the tags compared whole, with case) and appends
// the strings after it to items. Strings without a tag are taken as files from
// the shell: the JPEG, PNG, BMP, TIFF and PSD files among them (by
// extension, without case) are appended with kind 0; when there are none the
// result is false with kind -1. A null or empty payload gives false and leaves
// kind alone.
bool DecodeThumbDragPayload(const QStringList* payload, int* kind, QStringList& items);

// The object that the token string of a box or guide-line payload names; null
// for anything that is not a live token of an object of this type.
template <typename T>
T* FindThumbDragObject(const QString& tokenText)
{
    return CDragObjectRegistry::Instance().Find<T>(CDragObjectRegistry::TokenFromText(tokenText));
}
