#pragma once
// Which files the editor takes as photos, and loading them: the usable-image
// policy, the loader with the image kit as the fallback decoder, folder scans
// for usable images, and the file facts that the organizer's and the Selvaro
// lists' thumbnail records are filled from.
//
// Symbolic links are the shortcuts here: a link stands for its target. Files
// whose title starts with "._" (resource side files that other systems leave
// beside photos) are never images. Nothing here reports an error: failures
// answer false or null.

#include "platform/WinTypes.h"

#include <QDateTime>
#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>

struct CKD_DibBuffer;
class CKD_ExifData;
class QFileInfo;
class CQVXOrgThumbnailData;
class CQVXSelvaroThumbData;

// False when the file's title (its name without folder and extension) starts with "._".
bool IsNotDotUnderscoreFile(const QString& path);

// Whether the file can be used as a picture. Only the photo kinds are
// narrowed: a PSD file must read whole; a BMP needs 24 or 32 bits per pixel;
// JPEG, TIFF and PNG need 24-, 32-, 48- or 64-bit colour or 8- or 16-bit
// grey, so paletted, 1-bit and CMYK images are refused. Other known kinds
// (books, pages, PDF) pass; unknown kinds and links to them do not.
bool IsSupportedImageFile(const QString& path);

// What a file list shows of a plain JPEG file (no link), read from one open
// of its first bytes and its tail: IsSupportedImageFile's answer, the Exif record and
// whether CKD_ExifData::ReadFromFile would have read it, and the pixel size
// as GetImagePixelSize gives it with the orientation applied (0 x 0 when
// unknown). False when the file is not such a file or its header does not lie
// within those bytes; the caller then asks the file with those functions.
struct SJpegListFacts {
    bool usable = false;
    bool exifRead = false;
    int width = 0;
    int height = 0;
};
bool ReadJpegListFacts(const QFileInfo& info, CKD_ExifData* exif, SJpegListFacts* facts);

// The picture as a new 32-bit DIB, or null. Mode 1 is the quick mode (an
// embedded preview may serve) and skips the usable-image test except for PSD
// files; maxWidth and maxHeight bound the size (0 for full size) as the image
// loaders define them. Transparent areas that the loaders flatten take light
// grey. A picture with a fully transparent pixel gets its alpha flag set.
std::unique_ptr<CKD_DibBuffer> LoadImageFileToDib(const QString& path, int mode, int maxWidth, int maxHeight);

// The part of a photo that LoadDibPartFromFile decodes alone, with the
// checks of LoadImageFileToDib; null where either gives nothing (the caller
// then loads the whole picture).
std::unique_ptr<CKD_DibBuffer> LoadImageFilePartToDib(const QString& path, int maxWidth, int maxHeight,
                                                      const QRect& part, bool eighths = false);

// A box's mask picture at full size, as LoadImageFileToDib reads it; a mask
// whose shape lies in its transparency alone (the form an earlier build kept)
// is read by its transparency (TakeMaskShapeFromTransparency). Null as there.
std::unique_ptr<CKD_DibBuffer> LoadMaskPicture(const QString& path);

// A JPEG held in memory, decoded as LoadImageFileToDib decodes the same bytes
// from a file (the same flattening and alpha flag); null when it does not
// decode.
std::unique_ptr<CKD_DibBuffer> LoadJpegBytesToDib(const QByteArray& bytes, int mode, int maxWidth, int maxHeight);

// Appends the full paths of the folder's usable image files (names in a stable
// order), and with recurse those of every subfolder (links to folders are not
// followed). False for an empty folder text, a null list or a folder that
// cannot be read.
bool ListImageFiles(const QString& folder, QStringList* out, bool recurse);

// The facts of one photo that the thumbnail-record factories copy into their
// records.
struct SImageFileFacts {
    QString name;          // file name with extension, of the path the caller passed
    QString folder;        // folder of the path the caller passed
    QString path;          // the file the facts below describe (a link's target)
    DWORD attributes = 0;  // FILE_ATTRIBUTE_* bits
    int imageKind = 255;   // GetImageFileKind code
    qint64 fileSize = 0;
    int width = 0;         // after the Exif orientation
    int height = 0;
    QDateTime shootingDate; // Exif 36867, else the last-write time
    bool shootingDateValid = false;
    QDateTime lastWriteTime;
    QStringList keywords;  // IPTC keywords, when asked for
};

enum EImageFileFactsOptions {
    IMAGEFACTS_PLAIN = 0,
    IMAGEFACTS_FOLLOW_LINK = 0x1, // a link is replaced by its target, which the facts describe
    IMAGEFACTS_KEYWORDS = 0x2,
};

// The facts of a usable photo; null for a missing file, an unknown kind, a
// "._" file or an unsupported one. With IMAGEFACTS_FOLLOW_LINK a link's
// target must be of a known kind and replaces `path`.
std::unique_ptr<SImageFileFacts> ReadImageFileFacts(QString& path, int options);

// The organizer's record of a usable photo, with its folder and IPTC
// keywords; null where ReadImageFileFacts gives nothing. A link is followed
// and `path` becomes its target.
std::unique_ptr<CQVXOrgThumbnailData> CreateOrgThumbnailData(QString& path);
// The Selvaro list's record of a usable photo; a link is not followed. Folder,
// rate, label and angle keep their defaults.
std::unique_ptr<CQVXSelvaroThumbData> CreateSelvaroThumbData(const QString& path);

// The Exif date form "YYYY:MM:DD hh:mm:ss"; an invalid date-time when the text
// does not give a real date and time.
QDateTime ParseExifDateTime(const QByteArray& text);

constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x1;
constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x2;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x20;
