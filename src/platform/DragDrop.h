#pragma once
// The vocabulary of dragging and dropping as the program speaks it: drop
// effects, the key state of a drag, and the file-list block (a DROPFILES header
// followed by zero-terminated names and an empty name) that travels under the
// file-drop format and the program's own formats. Conversions to and from Qt's
// drop actions and input state live here, so windows keep the program's values.

#include "platform/WinTypes.h"

#include <QByteArray>
#include <QStringList>
#include <Qt>

using DROPEFFECT = DWORD;

constexpr DROPEFFECT DROPEFFECT_NONE = 0;
constexpr DROPEFFECT DROPEFFECT_COPY = 1;
constexpr DROPEFFECT DROPEFFECT_MOVE = 2;
constexpr DROPEFFECT DROPEFFECT_LINK = 4;
constexpr DROPEFFECT DROPEFFECT_SCROLL = 0x80000000;
// What an extended drop handler returns when it leaves the drop to the plain one.
constexpr DROPEFFECT DROPEFFECT_NOT_HANDLED = DROPEFFECT(-1);

constexpr DWORD MK_LBUTTON = 0x01;
constexpr DWORD MK_RBUTTON = 0x02;
constexpr DWORD MK_SHIFT = 0x04;
constexpr DWORD MK_CONTROL = 0x08;
constexpr DWORD MK_MBUTTON = 0x10;
constexpr DWORD MK_ALT = 0x20;

// The MIME type that stands for the shell's file-drop format.
inline constexpr const char* kFileDropMimeType = "text/uri-list";

DWORD KeyStateFrom(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

// Every effect the set allows, as Qt actions.
Qt::DropActions ToDropActions(DROPEFFECT effects);
DROPEFFECT FromDropActions(Qt::DropActions actions);

// The one action to report for an effect: move before copy before link.
Qt::DropAction ToDropAction(DROPEFFECT effect);

// The names of a file-list block, in order. Offsets, the character width and
// every name's end are checked against the block: a block that ends early gives
// the names complete before its end; a damaged header gives none.
QStringList ReadDropFiles(const QByteArray& block);
