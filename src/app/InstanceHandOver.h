#pragma once
// One editor per user: the first instance holds the instance lock and, once
// its main window stands, listens on the channel of the same name. A second
// instance finds the lock taken, hands its command-line file to the first
// over that channel and ends.
//
// A record is the path as UTF-16 little-endian text ended by a NUL, zero
// padded to 520 bytes; a longer path is sent whole in a record of
// 2 × (length + 1) bytes. Connecting alone asks the first instance to come
// forward; that is all a second start without a file does.

#include "platform/WinTypes.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

// The name of the lock and of the channel.
QString GetInstanceName();

constexpr int kHandOverRecordSize = 520;
// Longer records are dropped unread.
constexpr int kHandOverMaxRecordSize = 64 * 1024;

// The copy-data code that hands over a file of that kind: QVXCD_COMMANDLINE
// for books and book templates, QVXCD_OPENSELVARO for a Selvaro photo list,
// QVXCD_PAGEDATAFILE for page data; 0 (nothing to send) for anything else.
std::uintptr_t GetHandOverCode(UINT fileKind);

QByteArray BuildHandOverRecord(const QString& path);
// The text up to the first NUL; false for a record without one or one over
// the size limit.
bool ReadHandOverPath(const QByteArray& record, QString* path);

// The second instance's side: reaches the first instance's channel and sends
// the record of the code (none for code 0), waiting until the first instance
// has taken it. False when no instance listens yet (it has not finished its
// start) or the record was not taken in time.
bool HandOverToFirstInstance(std::uintptr_t code, const QString& path, int timeoutMs = 30000);
