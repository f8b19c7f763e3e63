#include "foundation/ImageFileChecks.h"

#include "foundation/CIslInterface.h"
#include "foundation/CQVXOrgThumbnailData.h"
#include "foundation/CQVXSelvaroThumbData.h"
#include "foundation/FileKinds.h"
#include "foundation/FolderOperations.h"
#include "platform/Numbers.h"
#include "platform/PropertyItem.h"
#include "shared/CKD_ExifData.h"
#include "shared/DibImage.h"
#include "shared/FileTree.h"
#include "shared/ImageFileLoad.h"
#include "shared/ImageProperties.h"
#include "shared/JpegCompleteness.h"
#include "shared/JpegErrorTrap.h"
#include "shared/MaskPictures.h"
#include "shared/PathUtilities.h"
#include "shared/PsdReader.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>


namespace {

constexpr COLORREF kTransparentBackground = RGB(237, 237, 237);
constexpr WORD kTiffTagPhotometric = 262;
constexpr DWORD kPhotometricSeparated = 5;

bool IsPhotoKind(UINT kind)
{
    return kind == FILEKIND_JPEG || kind == FILEKIND_TIFF || kind == FILEKIND_PNG || kind == FILEKIND_BMP;
}

// The path itself, or the target of a link (empty for a broken link).
QString FollowLink(const QString& path)
{
    return QFileInfo(path).isSymLink() ? ResolveShortcutPath(path) : path;
}

// Colour of 8 or 16 bits per channel, with or without alpha: the 24-, 32-,
// 48- and 64-bit formats that the rest of the program works with. Grey of 8
// or 16 bits is a photo like any other (black-and-white film scans, cameras'
// monochrome modes): the loaders widen it to colour.
bool IsUsableColorFormat(QImage::Format format)
{
    switch (format) {
    case QImage::Format_Grayscale8:
    case QImage::Format_Grayscale16:
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGB888:
    case QImage::Format_BGR888:
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBA8888_Premultiplied:
    case QImage::Format_RGBX64:
    case QImage::Format_RGBA64:
    case QImage::Format_RGBA64_Premultiplied:
        return true;
    default:
        return false;
    }
}

// The number of colour components of the first frame header; 0 when none.
// Qt decodes CMYK JPEG files to RGB, so its reported format cannot tell them.
int JpegComponentCountOfHead(const QByteArray& head)
{
    const auto* data = reinterpret_cast<const BYTE*>(head.constData());
    qsizetype pos = 2;
    while (pos + 4 <= head.size() && data[pos] == 0xFF) {
        const BYTE marker = data[pos + 1];
        const qsizetype length = ReadBE<WORD>(data + pos + 2);
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame)
            return length >= 8 && pos + 10 <= head.size() ? data[pos + 9] : 0;
        pos += 2 + length;
    }
    return 0;
}

int JpegComponentCount(QFile& file)
{
    return JpegComponentCountOfHead(ReadJpegHead(&file));
}

// The length of the header segments (ReadJpegHead's bytes) when they end at
// the start of the scan with the scan's own header inside the bytes given, or
// inside a whole file; -1 otherwise: anything else would be read on from the
// file by the decoder, so that case is left to the file itself.
qsizetype JpegHeadInStart(const QByteArray& start, bool wholeFile)
{
    const auto* data = reinterpret_cast<const BYTE*>(start.constData());
    const qsizetype size = start.size();
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return -1;
    qsizetype pos = 2;
    while (pos + 4 <= size && data[pos] == 0xFF) {
        const BYTE kind = data[pos + 1];
        const qsizetype length = ReadBE<WORD>(data + pos + 2);
        if (kind == 0xDA) {
            const qsizetype scanHeaderEnd = pos + 2 + length;
            return scanHeaderEnd < size || wholeFile ? pos + 4 : -1;
        }
        if (kind == 0xD9 || length < 2 || pos + 2 + length > size)
            return -1;
        pos += 2 + length;
    }
    return -1;
}

struct SJpegFrame {
    int components = 0;
    int width = 0;
    int height = 0;
};

// The frame as the system JPEG library reads the header, the way the image
// reader's JPEG handler reads it for its format and size; false when the
// library refuses the header. Nothing with a destructor lives across the jump.
bool ReadJpegFrame(const BYTE* data, std::size_t size, SJpegFrame* frame)
{
    jpeg_decompress_struct info{};
    SJpegErrors errors{};
    TrapJpegErrors(info, errors);
    jpeg_create_decompress(&info);
    bool read = false;
    if (setjmp(errors.jump) == 0) {
        jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
        jpeg_read_header(&info, TRUE);
        jpeg_calc_output_dimensions(&info);
        frame->components = info.output_components;
        frame->width = int(info.output_width);
        frame->height = int(info.output_height);
        read = true;
    }
    jpeg_destroy_decompress(&info);
    return read;
}

// Photometric interpretation of IFD0, read with a few seeks so that large
// TIFF files are not read whole; 0 when it cannot be read.
DWORD TiffPhotometric(QFile& file)
{
    const QByteArray header = file.read(8);
    if (header.size() < 8 || header[0] != header[1] || (header[0] != 'I' && header[0] != 'M'))
        return 0;
    const bool bigEndian = header[0] == 'M';
    auto number = [bigEndian](const char* p, int bytes) -> DWORD {
        if (bytes == 2)
            return bigEndian ? ReadBE<WORD>(p) : ReadLE<WORD>(p);
        return bigEndian ? ReadBE<DWORD>(p) : ReadLE<DWORD>(p);
    };
    if (!file.seek(number(header.constData() + 4, 4)))
        return 0;
    const QByteArray count = file.read(2);
    if (count.size() < 2)
        return 0;
    const QByteArray entries = file.read(qint64(number(count.constData(), 2)) * 12);
    for (qsizetype at = 0; at + 12 <= entries.size(); at += 12) {
        if (number(entries.constData() + at, 2) == kTiffTagPhotometric)
            return number(entries.constData() + at + 8, number(entries.constData() + at + 2, 2) == 3 ? 2 : 4);
    }
    return 0;
}

bool IsUsablePhoto(const QString& path, UINT kind)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    if (kind == FILEKIND_BMP) {
        const QByteArray header = file.read(54);
        const int bitCount = header.size() >= 30 ? ReadLE<WORD>(header.constData() + 28) : 0;
        if (bitCount != 24 && bitCount != 32)
            return false;
    } else if (kind == FILEKIND_JPEG && JpegComponentCount(file) == 4) {
        return false;
    } else if (kind == FILEKIND_TIFF && TiffPhotometric(file) == kPhotometricSeparated) {
        return false;
    }
    if (!file.seek(0))
        return false;
    QImageReader reader(&file);
    if (!reader.canRead())
        return false;
    // A reader that failed on the header may report any format: only a
    // header read whole has one to judge.
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return false;
    return kind == FILEKIND_BMP || IsUsableColorFormat(reader.imageFormat());
}

void MarkTransparency(CKD_DibBuffer* dib)
{
    if (HasZeroFourthByte(dib))
        dib->alpha = 1;
}

// A file open for reading, closed with the object; handle -1 when it could
// not be opened.
struct SOpenFile {
    explicit SOpenFile(const QString& path)
        : handle(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC))
    {
    }
    ~SOpenFile()
    {
        if (handle >= 0)
            ::close(handle);
    }
    SOpenFile(const SOpenFile&) = delete;
    SOpenFile& operator=(const SOpenFile&) = delete;
    const int handle;
};

// Up to `length` bytes of the open file from `from`, fewer at its end or
// when a read fails; the file's position is not used.
QByteArray ReadFileRange(int handle, qint64 from, qint64 length)
{
    QByteArray bytes(length, Qt::Uninitialized);
    qint64 got = 0;
    while (handle >= 0 && got < length) {
        const ssize_t read = ::pread(handle, bytes.data() + got, std::size_t(length - got), off_t(from + got));
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0)
            break;
        got += read;
    }
    bytes.truncate(got);
    return bytes;
}

DWORD GetFileAttributesOf(const QFileInfo& info)
{
    DWORD attributes = info.isDir() ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
    if (!info.isWritable())
        attributes |= FILE_ATTRIBUTE_READONLY;
    if (info.fileName().startsWith(u'.'))
        attributes |= FILE_ATTRIBUTE_HIDDEN;
    return attributes;
}

} // namespace

bool IsNotDotUnderscoreFile(const QString& path) { return !ExtractFileTitle(path).startsWith(u"._"); }

bool IsSupportedImageFile(const QString& path)
{
    const QString file = FollowLink(path);
    const UINT kind = GetFileKind(file);
    if (file.isEmpty() || kind == FILEKIND_NONE)
        return false;
    if (kind == FILEKIND_PSD) {
        PsdReader reader;
        const bool read = reader.ReadFile(file, nullptr) == PSD_OK;
        reader.Close();
        return read;
    }
    return !IsPhotoKind(kind) || IsUsablePhoto(file, kind);
}

bool ReadJpegListFacts(const QFileInfo& info, CKD_ExifData* exif, SJpegListFacts* facts)
{
    // Most headers fit the first read; a large Exif block needs the second.
    constexpr qint64 kFirstBytes = 4 * 1024;
    constexpr qint64 kStartBytes = 64 * 1024;
    *facts = SJpegListFacts();
    exif->Clear();
    const QString path = info.filePath();
    if (GetFileKind(path) != FILEKIND_JPEG || GetImageFileKind(path) != IMAGEKIND_JPEG || info.isSymLink()
        || !info.isFile())
        return false;
    // The file is known to be a plain file: it is opened without the checks
    // of a general open, and only the pieces needed are read, each at its
    // place: the start, and the tail for the completeness check.
    const SOpenFile file(path);
    if (file.handle < 0)
        return false;
    const auto readAt = [handle = file.handle](qint64 from, qint64 length) {
        return ReadFileRange(handle, from, length);
    };
    const qint64 fileSize = info.size();
    QByteArray start = readAt(0, kFirstBytes);
    qsizetype headSize = JpegHeadInStart(start, start.size() >= fileSize);
    if (headSize < 0 && start.size() == kFirstBytes && fileSize > kFirstBytes) {
        start += readAt(kFirstBytes, kStartBytes - kFirstBytes);
        headSize = JpegHeadInStart(start, start.size() >= fileSize);
    }
    if (headSize < 0)
        return false;
    const QByteArray head = start.left(headSize);
    const auto* headBytes = reinterpret_cast<const BYTE*>(head.constData());

    SJpegFrame frame;
    const bool frameRead = ReadJpegFrame(reinterpret_cast<const BYTE*>(start.constData()), std::size_t(start.size()),
                                         &frame);
    const int components = JpegComponentCountOfHead(head);
    // Other component counts are left to the image reader's own rules.
    if (frameRead && frame.components != 1 && frame.components != 3 && frame.components != 4)
        return false;
    facts->usable = frameRead && components != 4;
    facts->exifRead = fileSize >= 32 && exif->ParseExifBlock(headBytes, std::size_t(head.size()));
    CKD_ExifData items;
    ReadDecoderPropertyItems(headBytes, std::size_t(head.size()), &items);
    // A file cut short has no pixel size, as GetImagePixelSize answers it.
    if (frameRead && frame.width > 0 && frame.height > 0 && IsJpegDataComplete(fileSize, start, readAt)) {
        const bool swapped = GetExifOrientation(items) >= 5;
        facts->width = swapped ? frame.height : frame.width;
        facts->height = swapped ? frame.width : frame.height;
    }
    return true;
}

std::unique_ptr<CKD_DibBuffer> LoadImageFileToDib(const QString& path, int mode, int maxWidth, int maxHeight)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return nullptr;
    const QString file = FollowLink(path);
    const UINT kind = GetFileKind(file);
    if (kind == FILEKIND_NONE || !IsNotDotUnderscoreFile(path) || !IsNotDotUnderscoreFile(file))
        return nullptr;
    if ((mode != IMAGE_LOAD_QUICK || kind == FILEKIND_PSD) && !IsSupportedImageFile(file))
        return nullptr;
    std::unique_ptr<CKD_DibBuffer> dib =
        LoadDibBufferFromFile(file, mode, nullptr, nullptr, maxWidth, maxHeight, true, kTransparentBackground);
    if (!dib || !dib->bits)
        dib = CIslInterface::LoadImage(file, mode, nullptr, nullptr, unsigned(std::max(maxWidth, 0)),
                                       unsigned(std::max(maxHeight, 0)));
    if (!dib)
        return nullptr;
    MarkTransparency(dib.get());
    return dib;
}

std::unique_ptr<CKD_DibBuffer> LoadImageFilePartToDib(const QString& path, int maxWidth, int maxHeight,
                                                      const QRect& part, bool eighths)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return nullptr;
    const QString file = FollowLink(path);
    if (!IsNotDotUnderscoreFile(path) || !IsNotDotUnderscoreFile(file) || !IsSupportedImageFile(file))
        return nullptr;
    std::unique_ptr<CKD_DibBuffer> dib = LoadDibPartFromFile(file, maxWidth, maxHeight, part, eighths);
    if (!dib || !dib->bits)
        return nullptr;
    MarkTransparency(dib.get());
    return dib;
}

std::unique_ptr<CKD_DibBuffer> LoadMaskPicture(const QString& path)
{
    std::unique_ptr<CKD_DibBuffer> mask = LoadImageFileToDib(path, IMAGE_LOAD_FULL, 0, 0);
    if (mask)
        TakeMaskShapeFromTransparency(mask.get());
    return mask;
}

std::unique_ptr<CKD_DibBuffer> LoadJpegBytesToDib(const QByteArray& bytes, int mode, int maxWidth, int maxHeight)
{
    if (!bytes.startsWith("\xFF\xD8"))
        return nullptr;
    std::unique_ptr<CKD_DibBuffer> dib =
        DecodeImageBuffer(reinterpret_cast<const BYTE*>(bytes.constData()), std::size_t(bytes.size()), IMAGEKIND_JPEG,
                          mode, nullptr, nullptr, maxWidth, maxHeight, true, kTransparentBackground);
    if (!dib || !dib->bits)
        return nullptr;
    MarkTransparency(dib.get());
    return dib;
}

bool ListImageFiles(const QString& folder, QStringList* out, bool recurse)
{
    QStringList names;
    if (folder.isEmpty() || !out || !ListFolderEntryNames(folder, names))
        return false;
    for (const QString& name : names) {
        const QString path = JoinEntryName(folder, name);
        const EEntryType type = GetEntryType(path);
        if (type == EEntryType::Folder) {
            if (recurse)
                ListImageFiles(path, out, true);
        } else if (!(type == EEntryType::Link && QFileInfo(path).isDir()) && IsNotDotUnderscoreFile(path)
                   && IsSupportedImageFile(path)) {
            out->append(path);
        }
    }
    return true;
}

QDateTime ParseExifDateTime(const QByteArray& text)
{
    if (text.size() < 19)
        return QDateTime();
    auto field = [&text](int from, int length) { return Atoi(std::string_view(text.constData() + from, length)); };
    const QDate date(field(0, 4), field(5, 2), field(8, 2));
    const QTime time(field(11, 2), field(14, 2), field(17, 2));
    // The range of the date type the records were designed around.
    if (!date.isValid() || !time.isValid() || date.year() < 100 || date.year() > 9999)
        return QDateTime();
    return QDateTime(date, time);
}

std::unique_ptr<SImageFileFacts> ReadImageFileFacts(QString& path, int options)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return nullptr;
    QString file = path;
    if ((options & IMAGEFACTS_FOLLOW_LINK) && QFileInfo(path).isSymLink())
        file = ResolveShortcutPath(path);
    if (GetFileKind(file) == FILEKIND_NONE || !IsNotDotUnderscoreFile(path) || !IsNotDotUnderscoreFile(file)
        || !IsSupportedImageFile(file))
        return nullptr;

    auto facts = std::make_unique<SImageFileFacts>();
    const QFileInfo info(file);
    facts->name = ExtractFileName(path);
    facts->attributes = GetFileAttributesOf(info);
    facts->folder = GetFolderFromPath(path);
    facts->imageKind = GetImageFileKind(file);
    if (options & IMAGEFACTS_KEYWORDS)
        CIslInterface::ReadIptcKeywords(path, facts->keywords);
    facts->path = file;
    path = file;
    facts->fileSize = info.size();

    CKD_ExifData exif;
    if (exif.ReadFromFile(file)) {
        const PropertyItem* date = exif.FindItem(int(PropertyTagExifDTOrig));
        if (date && date->type == PropertyTagTypeASCII && date->value) {
            facts->shootingDate = ParseExifDateTime(QByteArray(static_cast<const char*>(date->value), date->length));
            facts->shootingDateValid = facts->shootingDate.isValid();
        }
    }
    GetImagePixelSize(file, &facts->width, &facts->height, true);
    GetFileLastWriteTime(file, facts->lastWriteTime);
    if (!facts->shootingDateValid) {
        facts->shootingDate = facts->lastWriteTime;
        facts->shootingDateValid = facts->lastWriteTime.isValid();
    }
    return facts;
}

namespace {

// What both photo records take from the file facts.
void FillPhotoRecord(CQVXThumbnailData& record, const SImageFileFacts& facts)
{
    record.m_displayName = facts.name;
    record.m_attributes = facts.attributes;
    record.m_fileKind = facts.imageKind;
    record.m_path = facts.path;
    record.m_fileSize = facts.fileSize;
    record.SetPixelSize(facts.width, facts.height);
    record.m_lastWriteTime = facts.lastWriteTime;
}

} // namespace

std::unique_ptr<CQVXOrgThumbnailData> CreateOrgThumbnailData(QString& path)
{
    const auto facts = ReadImageFileFacts(path, IMAGEFACTS_FOLLOW_LINK | IMAGEFACTS_KEYWORDS);
    if (!facts)
        return nullptr;
    auto record = std::make_unique<CQVXOrgThumbnailData>();
    FillPhotoRecord(*record, *facts);
    record->m_folder = facts->folder;
    record->m_keywords = facts->keywords;
    record->m_shootingDate = facts->shootingDate;
    return record;
}

std::unique_ptr<CQVXSelvaroThumbData> CreateSelvaroThumbData(const QString& path)
{
    QString file = path;
    const auto facts = ReadImageFileFacts(file, IMAGEFACTS_PLAIN);
    if (!facts)
        return nullptr;
    auto record = std::make_unique<CQVXSelvaroThumbData>();
    FillPhotoRecord(*record, *facts);
    record->m_shootingDate = facts->shootingDate;
    return record;
}
