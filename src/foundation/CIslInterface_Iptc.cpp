// The IPTC keywords of the user's photos: reading them, and rewriting JPEG
// files with a changed record. TIFF files are rewritten in
// CIslInterface_TiffIptc.cpp.

#include "foundation/CIslInterface.h"

#include "foundation/FileKinds.h"
#include "foundation/imagekit/KitIptcRecord.h"
#include "foundation/imagekit/KitPhotoshopResources.h"
#include "platform/CodePage.h"
#include "platform/FileReplacing.h"
#include "platform/PropertyItem.h"
#include "shared/FileBytes.h"
#include "shared/ImageProperties.h"
#include "shared/PathUtilities.h"
#include "shared/TiffDirectory.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace {

constexpr int kOpenWaitMs = 10000;
// The 16-bit length field counts its own two bytes, which leaves 65533 for the payload.
constexpr qsizetype kMaxSegmentPayload = 0xFFFF - 2;

bool IsKeywordFileKind(UINT kind) { return kind == FILEKIND_JPEG || kind == FILEKIND_TIFF; }

bool IsCodedCharacterSet(const SKitIptcDataset& dataset)
{
    return dataset.record == kIptcEnvelopeRecord && dataset.dataset == kIptcCodedCharacterSet;
}

bool IsKeyword(const SKitIptcDataset& dataset)
{
    return dataset.record == kIptcApplicationRecord && dataset.dataset == kIptcKeywords;
}

// The Photoshop resources of the file's APP13 segment; false when it has none
// or the segment is not a Photoshop one.
bool ReadJpegResources(const QByteArray& file, const TJpegMetadataSegments& segments,
                       std::vector<SKitImageResource>* resources)
{
    resources->clear();
    if (segments.app13 < 0)
        return false;
    // The noted position is that of the length field, so the payload starts two bytes on and is
    // two shorter: position 20 with length 100 gives 98 bytes from 22. The marker scan has made
    // sure that the length is at least 2 and lies within the file.
    return ParsePhotoshopApp13(file.mid(segments.app13 + 2, segments.app13Length - 2), resources);
}

QByteArray ReadFileForIptc(const QString& path, UINT kind)
{
    // A JPEG file that cannot be opened leaves this empty, which ReadIptcRecord then reports as a
    // broken structure, not as a file without keywords.
    QByteArray bytes;
    if (kind == FILEKIND_TIFF) {
        ReadWholeFile(path, &bytes);
        return bytes;
    }
    // The metadata of a JPEG file lies in front of its first scan.
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        bytes = ReadJpegHead(&file);
    return bytes;
}

bool HasNonAsciiText(const CKitIptcRecord& record)
{
    for (const SKitIptcDataset& dataset : record.Datasets()) {
        // The envelope record is passed over; only the datasets from the application record on
        // count as text whose encoding matters.
        if (dataset.record < kIptcApplicationRecord)
            continue;
        for (char c : dataset.data) {
            if (BYTE(c) >= 0x80)
                return true;
        }
    }
    return false;
}

// A character that the code page lacks does not survive the way there and back, so the comparison
// fails for it.
bool IsAnsiText(const QString& text) { return Cp932ToString(StringToCp932(text)) == text; }

// Replaces the keywords of the record. Texts follow the record's 1:90
// dataset. Without one they are ANSI; but a keyword that the ANSI code page
// cannot hold would lose characters, so the record is declared UTF-8 instead,
// as long as no other text of it is already non-ASCII ANSI.
void ReplaceKeywords(CKitIptcRecord* record, const QStringList& keywords)
{
    bool utf8 = false;
    bool declared = false;
    // Walking backwards keeps the indexes still to be visited valid when a keyword is removed.
    for (int i = record->GetCount() - 1; i >= 0; --i) {
        const SKitIptcDataset& dataset = record->GetAt(i);
        if (IsCodedCharacterSet(dataset)) {
            utf8 = dataset.data == IptcUtf8Marker();
            declared = true;
        } else if (IsKeyword(dataset)) {
            record->RemoveAt(i);
        }
    }
    QStringList texts;
    for (const QString& keyword : keywords) {
        if (!keyword.isEmpty())
            texts.append(keyword);
    }
    if (!declared && !HasNonAsciiText(*record)
        && std::any_of(texts.begin(), texts.end(), [](const QString& t) { return !IsAnsiText(t); })) {
        // The marker goes into the envelope record, ahead of the keywords, because
        // ReadIptcKeywords walks forward and decodes each keyword by the marker seen so far.
        record->InsertAt(record->GetEndOfRecord(kIptcEnvelopeRecord),
                         SKitIptcDataset{kIptcEnvelopeRecord, kIptcCodedCharacterSet, IptcUtf8Marker()});
        utf8 = true;
    }
    // Looked up only now, since removing the old keywords and inserting the marker both shift
    // positions. Counting up from here keeps the keywords in the caller's order.
    int at = record->GetEndOfRecord(kIptcApplicationRecord);
    for (const QString& text : texts)
        record->InsertAt(at++, SKitIptcDataset{kIptcApplicationRecord, kIptcKeywords,
                                               CIslInterface::CStringToKitText(text, utf8)});
}

} // namespace

QString CIslInterface::KitTextToCString(const char* bytes, bool utf8)
{
    if (!bytes)
        return QString();
    // The text is read up to its first zero byte, so the pointer must lead to terminated data, as
    // QByteArray::constData does.
    const QByteArray text(bytes);
    return utf8 ? Utf8ToString(text) : Cp932ToString(text);
}

QByteArray CIslInterface::CStringToKitText(const QString& text, bool utf8)
{
    return utf8 ? StringToUtf8(text) : StringToCp932(text);
}

TJpegMetadataSegments CIslInterface::FindJpegMetadataSegments(const QByteArray& file)
{
    TJpegMetadataSegments found;
    const auto* data = reinterpret_cast<const BYTE*>(file.constData());
    const qsizetype size = file.size();
    // Every early return from here on leaves `valid` false, even if some segments were already
    // noted; callers must test it before using a position.
    if (size < 2 || data[0] != 0xFF || data[1] != 0xD8)
        return found;
    bool exifSeen = false;
    qsizetype pos = 2;
    while (size - pos >= 2) {
        const BYTE marker = data[pos + 1];
        // Each segment has to start exactly where the one before it ended. Fill bytes (0xFF before
        // a marker) are not skipped but end the scan as unsound.
        if (data[pos] != 0xFF || marker == 0x00 || marker == 0xFF)
            return found;
        // End of image or start of scan: no metadata is looked for behind either, so the scan is
        // complete.
        if (marker == 0xD9 || marker == 0xDA) {
            found.valid = true;
            return found;
        }
        if (size - pos < 4)
            return found;
        const qsizetype lengthAt = pos + 2;
        const qsizetype length = ReadBE<WORD>(data + lengthAt);
        // The minimum of 2 lets the payload size be computed without going negative, and the upper
        // bound keeps the payload within the file.
        if (length < 2 || length > size - lengthAt)
            return found;
        if (marker == 0xE1) {
            found.app1 = lengthAt;
            found.app1Length = length;
            // Behind the length field come "Exif" and two more bytes, then the TIFF header. For an
            // APP1 right behind SOI the length field is at 4 and the header at 4 + 2 + 6 = 12. The
            // sixth byte is skipped without being compared.
            if (length - 2 >= 6 && std::memcmp(data + lengthAt + 2, "Exif\0", 5) == 0) {
                found.exifTiffHeader = lengthAt + 2 + 6;
                exifSeen = true;
            }
        } else if (marker == 0xED) {
            found.app13 = lengthAt;
            found.app13Length = length;
        }
        // With both found the rest is not read, so "last seen" means last up to this point.
        if (exifSeen && found.app13 >= 0) {
            found.valid = true;
            return found;
        }
        pos = lengthAt + length;
    }
    return found;
}

int CIslInterface::ReadIptcRecord(const QByteArray& file, UINT fileKind, CKitIptcRecord* record)
{
    QByteArray iim;
    if (fileKind == FILEKIND_JPEG) {
        const TJpegMetadataSegments segments = FindJpegMetadataSegments(file);
        if (!segments.valid)
            return -1;
        std::vector<SKitImageResource> resources;
        const SKitImageResource* iptc =
            ReadJpegResources(file, segments, &resources) ? FindIptcResource(resources) : nullptr;
        if (!iptc)
            return 0;
        // The bytes are taken over here because `iptc` points into `resources`, which ends with
        // this block.
        iim = iptc->data;
    } else if (fileKind == FILEKIND_TIFF) {
        TiffBytes tiff;
        DWORD first = 0;
        std::vector<TiffEntry> entries;
        if (!ReadTiffHeader(reinterpret_cast<const BYTE*>(file.constData()), std::size_t(file.size()), &tiff, &first)
            || !ReadTiffDirectory(tiff, first, &entries))
            return -1;
        const TiffEntry* entry = FindTiffEntry(entries, kTiffTagIptc);
        if (!entry)
            return 0;
        // The raw bytes: writers store the record as BYTE, UNDEFINED or LONG.
        const std::size_t length = std::size_t(PropertyTypeSize(entry->type)) * entry->count;
        // Checked before the copy, because QByteArray::mid would quietly cut a range that runs
        // past the end and a damaged file would yield a shortened record.
        if (!tiff.Has(entry->valueOffset, length))
            return -1;
        iim = file.mid(qsizetype(entry->valueOffset), qsizetype(length));
    } else {
        return -1;
    }
    return record->Parse(iim) ? 1 : -1;
}

bool CIslInterface::ReadIptcKeywords(QString path, QStringList& keywords)
{
    const UINT kind = GetFileKind(path);
    if (!IsKeywordFileKind(kind) || !IsExistingFile(path)
        || !WaitUntilFileOpenable(path, QIODevice::ReadOnly, kOpenWaitMs))
        return false;
    CKitIptcRecord record;
    // No record (0) and a broken structure (-1) both end here, before the caller's list is
    // touched.
    if (ReadIptcRecord(ReadFileForIptc(path, kind), kind, &record) <= 0)
        return false;
    bool utf8 = false;
    // The encoding follows the order of the datasets: a keyword in front of the 1:90 dataset is
    // read as ANSI text.
    for (const SKitIptcDataset& dataset : record.Datasets()) {
        if (IsCodedCharacterSet(dataset))
            utf8 = dataset.data == IptcUtf8Marker();
        else if (IsKeyword(dataset) && !dataset.data.isEmpty())
            keywords.append(KitTextToCString(dataset.data.constData(), utf8));
    }
    return true;
}

bool CIslInterface::WriteIptcKeywords(QString path, const QStringList& keywords)
{
    const UINT kind = GetFileKind(path);
    // A file we may not write stays so: waiting would not change that.
    if (!IsKeywordFileKind(kind) || !IsExistingFile(path) || !QFileInfo(path).isWritable()
        || !WaitUntilFileOpenable(path, QIODevice::ReadWrite, kOpenWaitMs))
        return false;
    QByteArray source;
    if (!ReadWholeFile(path, &source))
        return false;
    CKitIptcRecord record;
    // Only -1 stops the writing. With 0 the record is still empty, and the keywords become the
    // first IPTC data of the file.
    if (ReadIptcRecord(source, kind, &record) < 0)
        return false;
    ReplaceKeywords(&record, keywords);
    QByteArray target;
    if (CopyImageWithIptc(GetFileExtension(path), source, record, &target) != KIT_COPY_OK)
        return false;
    // When nothing changed the file is not written at all, and the call still succeeds.
    return target == source || WriteFileReplacing(path, target);
}

int CIslInterface::CopyImageWithIptc(const QString& extension, const QByteArray& source,
                                     const CKitIptcRecord& iptc, QByteArray* target)
{
    const QString ext = extension.toLower();
    if (ext == u"jpg" || ext == u"jpeg")
        return CopyJpegWithIptc(source, iptc, target);
    if (ext == u"tif" || ext == u"tiff")
        return CopyTiffWithIptc(source, iptc, target);
    return KIT_COPY_FAILED;
}

int CIslInterface::CopyJpegWithIptc(const QByteArray& source, const CKitIptcRecord& iptc, QByteArray* target)
{
    const TJpegMetadataSegments segments = FindJpegMetadataSegments(source);
    if (!segments.valid || !target)
        return KIT_COPY_FAILED;
    std::vector<SKitImageResource> resources;
    // False also for an APP13 that is not a Photoshop one; that segment is then left alone and a
    // new one is inserted beside it.
    const bool hasApp13 = ReadJpegResources(source, segments, &resources);
    SetIptcResource(&resources, iptc.Serialize());
    QByteArray segment;
    // Without any resource left the segment stays empty, which below removes an old APP13 or
    // inserts nothing.
    if (!resources.empty()) {
        const QByteArray payload = BuildPhotoshopApp13(resources);
        // Tested before the cast to WORD: a payload of 65533 gives the length 65535, while one
        // byte more would wrap to 0.
        if (payload.size() > kMaxSegmentPayload)
            return KIT_COPY_FAILED;
        char header[4] = {char(0xFF), char(0xED), 0, 0};
        WriteBE<WORD>(header + 2, WORD(payload.size() + 2));
        segment = QByteArray(header, 4) + payload;
    }
    *target = source;
    if (hasApp13) {
        // A payload of the same length lands on the old bytes; the file keeps its size.
        const qsizetype start = segments.app13 - 2;
        // The old segment reaches from its marker to the end of its payload: a length field at 22
        // with length 100 means 102 bytes from 20. Replacing by an empty segment removes it.
        target->replace(start, segments.app13 + segments.app13Length - start, segment);
        return KIT_COPY_OK;
    }
    if (segment.isEmpty())
        return KIT_COPY_OK;
    qsizetype at = 2;
    if (segments.app1 >= 0) {
        // The length counts from its own field, so this sum is the first byte behind the segment.
        at = segments.app1 + segments.app1Length;
    } else if (source.size() >= 6 && BYTE(source[2]) == 0xFF && BYTE(source[3]) == 0xE0) {
        // JFIF readers expect their APP0 right behind SOI.
        at = 4 + ReadBE<WORD>(source.constData() + 4);
    }
    target->insert(at, segment);
    return KIT_COPY_OK;
}
