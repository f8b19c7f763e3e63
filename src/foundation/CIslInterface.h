#pragma once
// CIslInterface: the program's one bridge to its image kit (src/foundation/
// imagekit/): decoding of files that the regular loaders refuse, the colour
// chain of image boxes, conversion between DIB buffers and kit images, and the
// IPTC keywords of JPEG and TIFF photos.
//
// The kit keeps no state and no disk cache, so it is always available and the
// same book always renders the same; the object only marks that the kit was
// started. All operations are static, take no lock and may run on any thread.

#include "foundation/imagekit/KitImage.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/TQVXChannelMix.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class CKD_ExifData;
class CKitIptcRecord;
class CQVXFilterData;

// Where a JPEG stream keeps its metadata, as positions in the file. A segment
// is noted by the position of its 16-bit length field and that length (which
// counts the field itself); -1 where none was seen.
struct TJpegMetadataSegments {
    bool valid = false;            // SOI first, and every marker read was sound
    qsizetype app1 = -1;           // the last APP1 seen, of any kind
    qsizetype app1Length = 0;
    qsizetype exifTiffHeader = -1; // the TIFF header of the last Exif APP1
    qsizetype app13 = -1;          // the last APP13 seen
    qsizetype app13Length = 0;
};

constexpr int KIT_COPY_OK = 0;
constexpr int KIT_COPY_FAILED = 0xFFFF;

constexpr WORD kTiffTagIptc = 33723;

class CIslInterface {
public:
    virtual ~CIslInterface() = default;


    // A kit image of a 32-bit DIB (rows turned top-down); null for a null
    // record or another bit depth.
    static std::unique_ptr<CKitImage> DibToKitImage(const CKD_DibBuffer* dib);
    // Writes the kit image into the DIB; an empty DIB is first made a white
    // 32-bit image of the kit image's size. False (the DIB unchanged) for a null
    // image or a DIB of another size or depth.
    static bool KitImageToDib(CKD_DibBuffer* dib, const CKitImage* image);

    // Decodes the file to a 32-bit DIB; 16-bit-per-channel images are reduced
    // to 8 bits. Mode 1 is the quick form; when it fails the full form bound to
    // 160 x 160 is tried. Other modes are scaled so that the longer side fits
    // the larger limit when both limits are nonzero. `sizeOut` gets the decoded
    // size, `exif` the file's Exif items.
    static std::unique_ptr<CKD_DibBuffer> LoadImage(QString path, int mode, CKD_ExifData* exif, int sizeOut[2],
                                                    unsigned maxWidth, unsigned maxHeight);

    // The colour tone of an image box: channel mixer, then toning or the
    // adjustment stages of the kit chain. Source alpha is kept exactly when the
    // source's alpha flag is set. Null for a null source or record.
    static std::unique_ptr<CKD_DibBuffer> ApplyColorAdjustment(const CKD_DibBuffer* source,
                                                               const CQVXFilterData* filter);
    // A copy of the source, mixed when the mixer is active (24- and 32-bit
    // pixels; alpha untouched). Null for a null or empty source.
    static std::unique_ptr<CKD_DibBuffer> ApplyChannelMixer(const CKD_DibBuffer* source, const TQVXChannelMix& mix);
    // Monochrome toning as a kit image: the toned rendering blended with a grey
    // copy so that bright pixels keep a neutral grey and dark ones take the tone
    // colour. Null when toning is off or the rendering fails.
    static std::unique_ptr<CKitImage> ApplySepiaTone(const CKD_DibBuffer* image, const CQVXFilterData* filter);

    // IPTC keywords (datasets 2:25) of a JPEG or TIFF file, appended to the
    // list in stored order; texts are UTF-8 after a 1:90 dataset ESC % G, else
    // in the ANSI code page. False for another kind, a missing or unreadable
    // file, or a file without an IPTC record.
    static bool ReadIptcKeywords(QString path, QStringList& keywords);
    // Replaces the file's 2:25 datasets by the keywords (an empty list removes
    // them) and keeps every other dataset. The file is replaced whole through a
    // new file beside it; on any failure it stays byte for byte as it was and
    // the result is false.
    static bool WriteIptcKeywords(QString path, const QStringList& keywords);

    // Zero-terminated kit text to a string: UTF-8, or the ANSI code page.
    static QString KitTextToCString(const char* bytes, bool utf8);
    static QByteArray CStringToKitText(const QString& text, bool utf8);

    // The file bytes with the record as their IPTC data, chosen by the file's
    // extension (jpg, jpeg, tif, tiff, without case); KIT_COPY_FAILED for any
    // other extension or a file whose structure cannot be followed. An empty
    // record removes the IPTC data. Bytes not touched by the change are kept.
    static int CopyImageWithIptc(const QString& extension, const QByteArray& source, const CKitIptcRecord& iptc,
                                 QByteArray* target);
    // The record goes into the Photoshop APP13 segment, replacing the IPTC
    // resource of an existing one; a new segment follows the last APP1 or the
    // SOI (and a JFIF APP0 right behind SOI). Other resources are kept.
    static int CopyJpegWithIptc(const QByteArray& source, const CKitIptcRecord& iptc, QByteArray* target);
    // The record becomes the value of tag 33723 in IFD0 (type BYTE); a missing
    // entry is added in ascending tag order; offsets that move are fixed.
    static int CopyTiffWithIptc(const QByteArray& source, const CKitIptcRecord& iptc, QByteArray* target);
    // Scans the markers from SOI to the first scan, stopping early once both an
    // Exif APP1 and an APP13 were seen.
    static TJpegMetadataSegments FindJpegMetadataSegments(const QByteArray& file);
    // After `sizeChange` bytes were inserted (or removed, when negative) at
    // file position `changePosition`, adds the change to every offset of the
    // TIFF block at `tiffHeader` that pointed at or behind that position: IFD
    // links (the IFD chain, Exif, GPS, Interoperability and sub-IFDs), value
    // offsets, and the elements of StripOffsets, TileOffsets and
    // JPEGInterchangeFormat. The directories are read from the changed bytes.
    static int FixTiffOffsets(QByteArray* file, qsizetype tiffHeader, qsizetype changePosition, qint64 sizeChange);
    // The IPTC record of a file's bytes: 1 read, 0 the file has none, -1 its
    // structure cannot be followed.
    static int ReadIptcRecord(const QByteArray& file, UINT fileKind, CKitIptcRecord* record);

    // Whether the mixer changes anything: monochrome on, or a colour row that
    // differs from its neutral row (all four values compared).
    static bool IsChannelMixerActive(const TQVXChannelMix& mix);
};
