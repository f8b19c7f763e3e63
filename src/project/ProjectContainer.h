#pragma once
// The project container: the one file a book is saved in. Layout (all
// integers little-endian, nothing padded): a fixed header (544 bytes up to
// format version 4, 560 from version 5), the reference-folder records (2048
// bytes each, UTF-16 paths), the page table (80 bytes a page: thumbnail
// length, XML length, thumbnail digest) and then the sections (mask set,
// sloppy-border set, organizer thumbnails and Selvaro data from version 5,
// the page thumbnails, the page XML documents).
//
// The header checksum at offset 16 is the SHA-256 (64 lower-case hex digits)
// of everything before the first section, hashed with kChecksumMarker in the
// checksum field's place.
//
// Reading: every count and length read from a file is checked against the
// file's size before anything is allocated or skipped, so a damaged or
// hostile file gives false, never a large allocation. Writing: the save
// workers build the front (header, folders, page table) with its checksum
// here and append the sections themselves.
#include "foundation/SaveStyle.h"
#include "platform/WinTypes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class QIODevice;

inline constexpr int kContainerHeaderSizeV4 = 544;
inline constexpr int kContainerHeaderSizeV5 = 560;
inline constexpr int kContainerReferenceFolderSize = 2048;
inline constexpr int kContainerPageRecordSize = 80;
inline constexpr int kContainerChecksumOffset = 16;
inline constexpr int kContainerDigestLength = 64;
inline constexpr int kContainerTextFieldLength = 64;
inline constexpr int kContainerTemplateTitleOffset = 477;
inline constexpr int kContainerTemplateTitleLength = 51;
// The first format version that the reader refuses.
inline constexpr int kContainerRefusedVersion = 29;
// The format version written.
inline constexpr int kContainerCurrentVersion = 28;

// The fixed header's fields.
struct TQVXContainerHeader {
    int formatVersion = 0;
    int idLengths[6] = {};     // informative
    int pageCount = 0;         // page-table entries
    int programVersion[4] = {}; // major, minor, revision, build
    int containerFlag = 0;
    int saveStyle = QVXSAVESTYLE_INSIDE;         // 1 to 4; a stored 0 reads as 1
    int savedFromOrganizer = 0;
    int templateMark = 0;      // non-zero: a book template, the former save style
    QByteArray checksum;       // the 64 stored bytes as they are
    // File id, then the book-type, size, page-count, finish and colour-space ids.
    QString ids[6];
    std::int32_t bookQueueId = -1;
    int referenceFolderCount = 0;
    int organizerOpen = 0;
    // A template's check value (byte 476) and title (UTF-8 in bytes 477 to
    // 527, cut at a character); zero bytes in a book.
    int templateCheck = 0;
    QString templateTitle;
    std::uint64_t maskSetLength = 0;
    std::uint64_t sloppyBorderSetLength = 0;
    std::uint64_t organizerThumbSetLength = 0; // version 5 and later
    std::uint64_t selvaroDataLength = 0;       // version 5 and later
};

struct TQVXContainerPageRecord {
    std::uint64_t thumbnailLength = 0;
    std::uint64_t xmlLength = 0;
    QByteArray thumbnailDigest; // the 64 stored bytes
};

// Header, reference folders and page table, as read from the file's start.
struct TQVXContainerFront {
    TQVXContainerHeader header;
    QStringList referenceFolders;
    std::vector<TQVXContainerPageRecord> pages;
    qint64 sectionsOffset = 0; // where the first section begins
    QByteArray computedChecksum; // 64 lower-case hex digits
    bool ChecksumMatches() const { return computedChecksum == header.checksum; }
};

// 544 below version 5, else 560.
int ContainerHeaderSize(int formatVersion);

// Decodes a fixed header; false when the bytes are fewer than the header size
// that their first byte (the version) calls for.
bool ParseContainerHeader(const QByteArray& bytes, TQVXContainerHeader* out);

// Reads header, reference folders and page table from the device's start
// and hashes them. minimumPageRecords makes at least that many page records be
// read whatever the header's count (the thumbnail lists' integrity check reads
// the first page always). False when the device cannot hold what the header
// announces, or a read fails; the checksum is not judged here.
bool ReadContainerFront(QIODevice& device, TQVXContainerFront* out, int minimumPageRecords = 0);

// SHA-256 of the bytes as 64 lower-case hex digits.
QByteArray ContainerDigestHex(const QByteArray& bytes);

// Where each section lies, from the front's lengths.
struct TQVXContainerSections {
    qint64 maskSetOffset = 0;
    qint64 sloppyBorderSetOffset = 0;
    qint64 organizerThumbSetOffset = 0;
    qint64 selvaroDataOffset = 0;
    std::vector<qint64> thumbnailOffsets; // one per page record
    std::vector<qint64> pageXmlOffsets;
    qint64 end = 0; // just after the last section
};

// Lays the sections out one after another from the front's sections offset;
// false when a length, or the sum of them, runs past the file's size.
bool LocateContainerSections(const TQVXContainerFront& front, qint64 fileSize, TQVXContainerSections* out);

// The whole check of a container file as this program writes it: the front
// reads and its checksum matches, the sections end exactly at the file's end,
// every thumbnail has its page record's digest and every XML section its own
// checksum. For tests and tools; the open worker checks as it reads.
bool VerifyContainerFile(const QString& path);

// ----- Writing ---------------------------------------------------------------

inline constexpr int kContainerMaxCount = 255;
// A reference folder is stored zero-terminated in 1024 UTF-16 units.
inline constexpr int kContainerMaxFolderLength = kContainerReferenceFolderSize / 2 - 1;

// Whether a book of that many pages with these ids fits the format: at most
// 255 pages, each text field at most 64 bytes in UTF-8. The save refuses a
// book that does not before it writes anything.
bool CanStoreContainerBook(const TQVXContainerHeader& header, int pageCount);

// The bytes in front of the sections: the fixed header of the header's format
// version (5 and later with the two last lengths), the reference folders and
// the page table, with the checksum at offset 16. The page count and the
// folder count are those of the lists; the id lengths are the ids' lengths.
// False, nothing made, when the book cannot be stored (CanStoreContainerBook),
// there are more than 255 folders or a folder is longer than 1023 units, or a
// page's digest is not 64 bytes.
bool BuildContainerFront(const TQVXContainerHeader& header, const QStringList& referenceFolders,
                         const std::vector<TQVXContainerPageRecord>& pages, QByteArray* out);
