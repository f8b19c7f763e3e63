/*
 * Decodes, checks and builds the front of a book container and works out where its sections lie.
 * Reading starts with ReadContainerFront, which parses and hashes in one pass;
 * LocateContainerSections then turns the stored lengths into offsets, and VerifyContainerFile runs
 * both before it checks the sections' own digests. BuildContainerFront fills the same byte offsets
 * for writing, so a change to one direction needs the same change in the other. No state is kept
 * between calls, and the public functions assign their out parameter only on success.
 */
#include "project/ProjectContainer.h"

#include "definitions/XmlChecksum.h"
#include "shared/Sha256Context.h"

#include <QFile>
#include <QIODevice>

#include <algorithm>
#include <limits>

namespace {

// Works from the highest byte down, so the bytes 34 12 give 0x1234. The cast keeps a byte of 0x80
// or more from being sign-extended over the higher bits. The caller makes sure that the bytes
// exist.
std::uint64_t ReadLittleEndian(const char* p, int bytes)
{
    std::uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(p[i]);
    }
    return value;
}

// Plain char may be signed: without the cast a stored count of 200 could come out as -56.
int Byte(const QByteArray& bytes, int offset)
{
    return static_cast<unsigned char>(bytes[offset]);
}

// A text field: UTF-8 up to the first zero byte, at most the field's length.
QString TextField(const char* p, int fieldLength = kContainerTextFieldLength)
{
    // The length bound matters for a text that fills its field, since no zero byte follows it
    // there.
    int length = 0;
    while (length < fieldLength && p[length] != '\0') {
        ++length;
    }
    return QString::fromUtf8(p, length);
}

// The UTF-8 of the text, cut before the first character that would not fit.
QByteArray Utf8Within(const QString& text, int limit)
{
    QByteArray bytes = text.toUtf8();
    if (bytes.size() <= limit)
        return bytes;
    // `end` is the first byte cut off. With limit 51 and a two-byte character at 50 and 51, byte
    // 51 is a continuation byte, so `end` drops to 50 and the character goes as a whole. The index
    // is in range because the text is longer than the limit here.
    int end = limit;
    // A continuation byte cannot begin a character: step back to a start.
    while (end > 0 && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80)
        --end;
    return bytes.left(end);
}

// Takes UTF-16 units up to the first zero unit; a record without one is taken whole, all 1024
// units.
QString ReferenceFolder(const QByteArray& record)
{
    QString path;
    for (int i = 0; i + 1 < record.size(); i += 2) {
        const auto unit = char16_t(ReadLittleEndian(record.constData() + i, 2));
        if (unit == 0) {
            break;
        }
        path.append(QChar(unit));
    }
    return path;
}

// The high half of each byte comes first, so 0x3F gives "3f". Digests are compared byte for byte,
// so the lower-case digits are part of the format.
QByteArray HexOf(const BYTE digest[32])
{
    static const char digits[] = "0123456789abcdef";
    QByteArray hex(kContainerDigestLength, '0');
    for (int i = 0; i < 32; ++i) {
        hex[2 * i] = digits[digest[i] >> 4];
        hex[2 * i + 1] = digits[digest[i] & 0xF];
    }
    return hex;
}

// Lowest byte first, the reverse of ReadLittleEndian: 0x1234 in two bytes becomes 34 12. The array
// must already be long enough.
void WriteLittleEndian(QByteArray& bytes, int offset, std::uint64_t value, int size)
{
    for (int i = 0; i < size; ++i) {
        bytes[offset + i] = char(value & 0xFF);
        value >>= 8;
    }
}

// Reads exactly `length` bytes; false on a short read.
bool ReadExactly(QIODevice& device, qint64 length, QByteArray* out)
{
    *out = device.read(length);
    return out->size() == length;
}

} // namespace

// The 16 bytes of difference are the two 8-byte lengths at offsets 544 and 552.
int ContainerHeaderSize(int formatVersion)
{
    return formatVersion < 5 ? kContainerHeaderSizeV4 : kContainerHeaderSizeV5;
}

bool ParseContainerHeader(const QByteArray& bytes, TQVXContainerHeader* out)
{
    if (out == nullptr || bytes.isEmpty()) {
        return false;
    }
    const int version = Byte(bytes, 0);
    // This one check covers every fixed offset below: the fields common to all versions end at
    // 544, and the two further lengths end at 560.
    if (bytes.size() < ContainerHeaderSize(version)) {
        return false;
    }
    TQVXContainerHeader header;
    header.formatVersion = version;
    for (int i = 0; i < 6; ++i) {
        header.idLengths[i] = Byte(bytes, 1 + i);
    }
    header.pageCount = Byte(bytes, 7);
    for (int i = 0; i < 4; ++i) {
        header.programVersion[i] = Byte(bytes, 8 + i);
    }
    header.containerFlag = Byte(bytes, 12);
    header.saveStyle = Byte(bytes, 13) == 0 ? 1 : Byte(bytes, 13);
    header.savedFromOrganizer = Byte(bytes, 14);
    header.templateMark = Byte(bytes, 15);
    header.checksum = bytes.mid(kContainerChecksumOffset, kContainerDigestLength);
    const char* data = bytes.constData();
    // Six fields of 64 bytes from offset 80 end at 464, just where the queue id begins.
    for (int i = 0; i < 6; ++i) {
        header.ids[i] = TextField(data + 80 + i * kContainerTextFieldLength);
    }
    // Goes through the unsigned 32-bit type so that four bytes of FF come back as -1.
    header.bookQueueId = std::int32_t(std::uint32_t(ReadLittleEndian(data + 464, 4)));
    header.referenceFolderCount = Byte(bytes, 469);
    header.organizerOpen = Byte(bytes, 475);
    if (header.templateMark != 0) {
        header.templateCheck = Byte(bytes, 476);
        header.templateTitle = TextField(data + kContainerTemplateTitleOffset, kContainerTemplateTitleLength);
    }
    header.maskSetLength = ReadLittleEndian(data + 528, 8);
    header.sloppyBorderSetLength = ReadLittleEndian(data + 536, 8);
    // Below version 5 these two lengths stay 0, so LocateContainerSections gives their sections no
    // room.
    if (version >= 5) {
        header.organizerThumbSetLength = ReadLittleEndian(data + 544, 8);
        header.selvaroDataLength = ReadLittleEndian(data + 552, 8);
    }
    *out = header;
    return true;
}

bool ReadContainerFront(QIODevice& device, TQVXContainerFront* out, int minimumPageRecords)
{
    if (out == nullptr || !device.isOpen() || !device.seek(0)) {
        return false;
    }
    const qint64 fileSize = device.size();
    QByteArray first;
    // The version byte is read on its own because it decides how long the rest of the header is.
    if (!ReadExactly(device, 1, &first)) {
        return false;
    }
    const int headerSize = ContainerHeaderSize(static_cast<unsigned char>(first[0]));
    if (fileSize < headerSize) {
        return false;
    }
    QByteArray rest;
    if (!ReadExactly(device, headerSize - 1, &rest)) {
        return false;
    }
    QByteArray headerBytes = first + rest;
    TQVXContainerFront front;
    if (!ParseContainerHeader(headerBytes, &front.header)) {
        return false;
    }
    qint64 position = headerSize;

    const qint64 folderBytes = qint64(front.header.referenceFolderCount) * kContainerReferenceFolderSize;
    // Records read beyond the header's count go into the digest and into front.pages too, so the
    // list can be longer than header.pageCount, and sectionsOffset moves behind them.
    const int pageRecords = std::max(front.header.pageCount, minimumPageRecords);
    const qint64 pageBytes = qint64(pageRecords) * kContainerPageRecordSize;
    // For example, 2 folders and 10 pages need 4096 + 800 = 4896 bytes after the header.
    if (fileSize - position < folderBytes + pageBytes) {
        return false;
    }

    Sha256Context digest;
    // The stored checksum is already in front.header, so this copy can be overwritten.
    // BuildContainerFront hashed the header with the marker in this place, and the digest matches
    // only if the same bytes are fed here.
    headerBytes.replace(kContainerChecksumOffset, kContainerDigestLength,
                        QByteArray(kChecksumMarker, int(kChecksumLength)));
    digest.Update(headerBytes.constData(), int(headerBytes.size()));

    QByteArray record;
    for (int i = 0; i < front.header.referenceFolderCount; ++i) {
        if (!ReadExactly(device, kContainerReferenceFolderSize, &record)) {
            return false;
        }
        digest.Update(record.constData(), int(record.size()));
        front.referenceFolders.append(ReferenceFolder(record));
    }
    front.pages.reserve(std::size_t(pageRecords));
    for (int i = 0; i < pageRecords; ++i) {
        if (!ReadExactly(device, kContainerPageRecordSize, &record)) {
            return false;
        }
        digest.Update(record.constData(), int(record.size()));
        TQVXContainerPageRecord page;
        page.thumbnailLength = ReadLittleEndian(record.constData(), 8);
        page.xmlLength = ReadLittleEndian(record.constData() + 8, 8);
        page.thumbnailDigest = record.mid(16, kContainerDigestLength);
        front.pages.push_back(page);
    }
    position += folderBytes + pageBytes;
    BYTE hash[32];
    digest.Final(hash);
    front.computedChecksum = HexOf(hash);
    front.sectionsOffset = position;
    *out = std::move(front);
    return true;
}

// An empty array skips the loop and gives the digest of no bytes, which is what the record of a
// page with an empty thumbnail must hold to pass VerifyContainerFile.
QByteArray ContainerDigestHex(const QByteArray& bytes)
{
    Sha256Context digest;
    // Update takes an int length: feed large buffers in pieces.
    const char* p = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const int piece = int(std::min<qint64>(left, 1 << 30));
        digest.Update(p, piece);
        p += piece;
        left -= piece;
    }
    BYTE hash[32];
    digest.Final(hash);
    return HexOf(hash);
}

bool LocateContainerSections(const TQVXContainerFront& front, qint64 fileSize, TQVXContainerSections* out)
{
    if (out == nullptr || front.sectionsOffset < 0 || front.sectionsOffset > fileSize) {
        return false;
    }
    TQVXContainerSections sections;
    qint64 position = front.sectionsOffset;
    // Each length is compared with what is left of the file before it is
    // added, so no sum can overflow.
    const auto take = [&](std::uint64_t length, qint64* offset) {
        // `position` never passes fileSize, so the difference is not negative and the cast keeps
        // its value. A length that passes this test also fits in a qint64.
        if (length > std::uint64_t(fileSize - position)) {
            return false;
        }
        if (offset != nullptr) {
            *offset = position;
        }
        position += qint64(length);
        return true;
    };
    const TQVXContainerHeader& header = front.header;
    // The calls run from left to right, in the order of the sections in the file; swapping two
    // would give wrong offsets. With sections from 720 and a mask set of 100 bytes, the
    // sloppy-border set begins at 820.
    if (!take(header.maskSetLength, &sections.maskSetOffset)
        || !take(header.sloppyBorderSetLength, &sections.sloppyBorderSetOffset)
        || !take(header.organizerThumbSetLength, &sections.organizerThumbSetOffset)
        || !take(header.selvaroDataLength, &sections.selvaroDataOffset)) {
        return false;
    }
    sections.thumbnailOffsets.resize(front.pages.size());
    sections.pageXmlOffsets.resize(front.pages.size());
    // All thumbnails lie before all page XML, hence two loops: for two pages the order is
    // thumbnail 0, thumbnail 1, XML 0, XML 1.
    for (std::size_t i = 0; i < front.pages.size(); ++i) {
        if (!take(front.pages[i].thumbnailLength, &sections.thumbnailOffsets[i])) {
            return false;
        }
    }
    for (std::size_t i = 0; i < front.pages.size(); ++i) {
        if (!take(front.pages[i].xmlLength, &sections.pageXmlOffsets[i])) {
            return false;
        }
    }
    sections.end = position;
    *out = std::move(sections);
    return true;
}

bool VerifyContainerFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    TQVXContainerFront front;
    TQVXContainerSections sections;
    const qint64 fileSize = file.size();
    // The order counts: the sections can only be located from a front that was read.
    // LocateContainerSections accepts a file with bytes left over, so the comparison of `end` is
    // what refuses them here.
    if (!ReadContainerFront(file, &front) || !front.ChecksumMatches()
        || !LocateContainerSections(front, fileSize, &sections) || sections.end != fileSize) {
        return false;
    }
    const auto section = [&](qint64 offset, std::uint64_t length, QByteArray* bytes) {
        return file.seek(offset) && ReadExactly(file, qint64(length), bytes);
    };
    QByteArray bytes;
    const TQVXContainerHeader& header = front.header;
    const std::pair<qint64, std::uint64_t> xmlSets[] = {
        {sections.maskSetOffset, header.maskSetLength},
        {sections.sloppyBorderSetOffset, header.sloppyBorderSetLength},
        {sections.organizerThumbSetOffset, header.organizerThumbSetLength},
    };
    for (const auto& [offset, length] : xmlSets) {
        // A length of 0 means that there is no document to check, so an absent set passes.
        if (length != 0 && (!section(offset, length, &bytes) || !VerifyXmlChecksum(bytes))) {
            return false;
        }
    }
    for (std::size_t i = 0; i < front.pages.size(); ++i) {
        const TQVXContainerPageRecord& page = front.pages[i];
        // Unlike the XML, a thumbnail is checked at length 0 as well.
        if (!section(sections.thumbnailOffsets[i], page.thumbnailLength, &bytes)
            || ContainerDigestHex(bytes) != page.thumbnailDigest) {
            return false;
        }
        if (page.xmlLength != 0
            && (!section(sections.pageXmlOffsets[i], page.xmlLength, &bytes) || !VerifyXmlChecksum(bytes))) {
            return false;
        }
    }
    return true;
}

bool CanStoreContainerBook(const TQVXContainerHeader& header, int pageCount)
{
    if (pageCount < 0 || pageCount > kContainerMaxCount) {
        return false;
    }
    // Sizes are counted in UTF-8 bytes, not characters: 40 characters of two bytes each make 80
    // and are refused. Exactly 64 bytes fit, without a closing zero.
    return std::all_of(std::begin(header.ids), std::end(header.ids),
                       [](const QString& id) { return id.toUtf8().size() <= kContainerTextFieldLength; });
}

bool BuildContainerFront(const TQVXContainerHeader& header, const QStringList& referenceFolders,
                         const std::vector<TQVXContainerPageRecord>& pages, QByteArray* out)
{
    if (out == nullptr || !CanStoreContainerBook(header, int(pages.size()))
        || referenceFolders.size() > kContainerMaxCount) {
        return false;
    }
    for (const QString& folder : referenceFolders) {
        if (folder.size() > kContainerMaxFolderLength) {
            return false;
        }
    }
    // A digest of another size would change the record's length in the replace below: with 32
    // bytes the record would shrink to 48, and everything after it would move.
    for (const TQVXContainerPageRecord& page : pages) {
        if (page.thumbnailDigest.size() != kContainerDigestLength) {
            return false;
        }
    }
    const int version = std::clamp(header.formatVersion, 1, 255);
    const int headerSize = ContainerHeaderSize(version);
    QByteArray bytes(headerSize, '\0');
    bytes[0] = char(version);
    for (int i = 0; i < 6; ++i) {
        // Counts UTF-16 units, not stored bytes. TextField finds the end of the text without it.
        bytes[1 + i] = char(std::min<qsizetype>(header.ids[i].size(), 255));
    }
    bytes[7] = char(pages.size());
    for (int i = 0; i < 4; ++i) {
        bytes[8 + i] = char(header.programVersion[i]);
    }
    bytes[12] = char(header.containerFlag);
    bytes[13] = char(header.saveStyle);
    bytes[14] = char(header.savedFromOrganizer);
    bytes[15] = char(header.templateMark);
    bytes.replace(kContainerChecksumOffset, kContainerDigestLength, QByteArray(kChecksumMarker, int(kChecksumLength)));
    for (int i = 0; i < 6; ++i) {
        const QByteArray id = header.ids[i].toUtf8();
        // Replaces just as many bytes as the id has, so the header keeps its size and the zeros
        // left behind the id end it for the reader.
        bytes.replace(80 + i * kContainerTextFieldLength, int(id.size()), id);
    }
    WriteLittleEndian(bytes, 464, std::uint32_t(header.bookQueueId), 4);
    bytes[468] = 1;
    bytes[469] = char(referenceFolders.size());
    bytes[475] = char(header.organizerOpen);
    if (header.templateMark != 0) {
        bytes[476] = char(header.templateCheck);
        // A title that is too long is cut, whereas an id that is too long makes the whole build
        // fail.
        const QByteArray title = Utf8Within(header.templateTitle, kContainerTemplateTitleLength);
        bytes.replace(kContainerTemplateTitleOffset, int(title.size()), title);
    }
    WriteLittleEndian(bytes, 528, header.maskSetLength, 8);
    WriteLittleEndian(bytes, 536, header.sloppyBorderSetLength, 8);
    // In an older version the header ends at 544, so these writes would fall outside it.
    if (version >= 5) {
        WriteLittleEndian(bytes, 544, header.organizerThumbSetLength, 8);
        WriteLittleEndian(bytes, 552, header.selvaroDataLength, 8);
    }

    for (const QString& folder : referenceFolders) {
        // The record starts as zeros and a folder has at most 1023 units, so a zero unit remains
        // for ReferenceFolder to stop at.
        QByteArray record(kContainerReferenceFolderSize, '\0');
        for (int i = 0; i < folder.size(); ++i) {
            WriteLittleEndian(record, 2 * i, folder[i].unicode(), 2);
        }
        bytes += record;
    }
    for (const TQVXContainerPageRecord& page : pages) {
        QByteArray record(kContainerPageRecordSize, '\0');
        WriteLittleEndian(record, 0, page.thumbnailLength, 8);
        WriteLittleEndian(record, 8, page.xmlLength, 8);
        record.replace(16, kContainerDigestLength, page.thumbnailDigest);
        bytes += record;
    }
    // The digest is taken while the marker still stands in the field, and then replaces it. This
    // must stay the last change, since any byte set later would no longer match the checksum.
    bytes.replace(kContainerChecksumOffset, kContainerDigestLength, ContainerDigestHex(bytes));
    *out = std::move(bytes);
    return true;
}
