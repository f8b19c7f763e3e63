/*
 * Checks page-template files, reads them into list entries and keeps the list sorted and in step
 * with the disk. A path first becomes a datum holding file facts, then the file is read and its
 * preview decoded into that datum, and an entry is appended once a picture came out. Adding one
 * file and loading a folder both take this path and sort afterwards, because appending alone does
 * not keep the order. Entries are found and removed by the path in their datum.
 */
#include "project/PageTemplateFiles.h"

#include "foundation/Base64AndDigests.h"
#include "foundation/CQVXThumbnailData.h"
#include "foundation/FileKinds.h"
#include "foundation/ImageFileChecks.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/ImageFileLoad.h"
#include "shared/PathUtilities.h"
#include "shared/Sha256Context.h"
#include "shared/ShellFileOperations.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

constexpr int kMinimumReadableSize = 16;

// Whether the file opens and gives at least 16 bytes: files that do not are
// left to whoever opens them later.
bool OpensWithHeaderStart(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(kMinimumReadableSize).size() == kMinimumReadableSize;
}

bool IsTemplateKind(const QString& path)
{
    return GetFileKind(path) == FILEKIND_PAGE_TEMPLATE;
}

} // namespace

bool ReadPageTemplateFile(const QString& path, QByteArray* preview, int kind, TPageTemplateFields* record)
{
    if (kind != FILEKIND_PAGE_TEMPLATE)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    TPageDataHeader header;
    // A header that reads well but fails its own checksum is refused here, before its length field
    // is used for anything.
    if (!ReadPageDataHeader(file, &header) || !header.checksumMatches)
        return false;
    // The length is held in 64 bits of which the low 32 count; it is checked
    // against what the file holds before anything is allocated.
    const quint64 length = header.thumbnailLength & 0xFFFFFFFFu;
    const qint64 size = file.size();
    // The preview can take at most what follows the header: with a 224-byte header, a file of 1000
    // bytes allows 776.
    if (length > quint64(size - kPageDataHeaderSize))
        return false;
    // The reads run on from the device's position: the preview follows the header, and the record
    // is read from where the preview ends.
    const QByteArray bytes = file.read(qint64(length));
    if (quint64(bytes.size()) != length)
        return false;
    // The record is filled before the digest is compared, so after a false result it may already
    // hold values and must not be used. The preview is handed out only once all checks have
    // passed.
    if (record) {
        const QByteArray fields = file.read(kPageTemplateFieldsSize);
        if (!ParsePageTemplateFields(fields, record))
            return false;
    }
    Sha256Context context;
    context.Update(bytes.constData(), std::size_t(bytes.size()));
    if (Sha256FinalHex(context).toLatin1() != header.thumbnailDigest)
        return false;
    if (preview)
        *preview = bytes;
    return true;
}

void FilterPageTemplateFiles(QStringList& paths)
{
    // Running from the end keeps the indices still to be visited valid, since removeAt shifts only
    // the paths behind the removed one.
    for (qsizetype i = paths.size() - 1; i >= 0; --i) {
        const QString& path = paths.at(i);
        if (!IsTemplateKind(path)
            || (OpensWithHeaderStart(path) && !ReadPageTemplateFile(path, nullptr, FILEKIND_PAGE_TEMPLATE, nullptr)))
            paths.removeAt(i);
    }
}

// The datum leaves here without a picture, which is the state AddPageTemplateEntry needs to accept
// it.
std::shared_ptr<CQVXThumbnailData> MakePageTemplateDatum(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return nullptr;
    auto data = std::make_shared<CQVXThumbnailData>();
    data->m_path = path;
    data->m_displayName = ExtractFileName(path);
    data->m_attributes = FILE_ATTRIBUTE_ARCHIVE;
    data->m_fileKind = int(FILEKIND_PAGE_TEMPLATE);
    data->m_fileSize = info.size();
    data->m_lastWriteTime = info.lastModified();
    return data;
}

bool AddPageTemplateEntry(CPageTemplateList& list, std::shared_ptr<CQVXThumbnailData> data)
{
    if (!data)
        return false;
    // A datum whose file has vanished also loses its picture, so it does not go on showing a
    // template that is gone.
    if (!QFileInfo::exists(data->m_path)) {
        data->m_picture.reset();
        return false;
    }
    // The picture serves as the mark of a datum already read: passing the same datum a second time
    // appends nothing.
    if (data->m_picture || !IsTemplateKind(data->m_path) || !OpensWithHeaderStart(data->m_path))
        return false;
    QByteArray preview;
    TPageTemplateFields record;
    if (!ReadPageTemplateFile(data->m_path, &preview, FILEKIND_PAGE_TEMPLATE, &record))
        return false;
    data->m_picture = DecodeImageBuffer(reinterpret_cast<const BYTE*>(preview.constData()),
                                        std::size_t(preview.size()), IMAGEKIND_JPEG, IMAGE_LOAD_QUICK, nullptr,
                                        nullptr, 0, 0, true, RGB(255, 255, 255));
    // Bytes with a matching digest can still fail to decode as a picture; such a file gets no
    // entry.
    if (!data->m_picture)
        return false;
    data->m_loadState = THUMBLOAD_DONE;
    tagSAVEPAGETEMPLATEDATA entry;
    entry.key.booktype = record.bookType;
    entry.key.size = record.size;
    entry.key.page = record.page;
    entry.key.finish = record.finish;
    entry.key.colorspace = record.colorSpace;
    entry.name = record.whiteBaseName;
    // The datum is moved into the entry last, as the pointer is empty afterwards.
    entry.data = std::move(data);
    list.push_back(std::move(entry));
    return true;
}

bool AddTemplateFile(CPageTemplateList& list, const QString& path)
{
    // This read fills nothing and serves as a check; the entry is built from a second read in
    // AddPageTemplateEntry.
    if (!IsTemplateKind(path) || !OpensWithHeaderStart(path)
        || !ReadPageTemplateFile(path, nullptr, FILEKIND_PAGE_TEMPLATE, nullptr))
        return false;
    if (!AddPageTemplateEntry(list, MakePageTemplateDatum(path)))
        return false;
    SortPageTemplateList(list);
    return true;
}

bool LoadTemplateFolder(CPageTemplateList& list, const QString& folder)
{
    QStringList files;
    ListFilesInFolder(folder, files, {QStringLiteral("*.qvpagetpl")}, true, true);
    // Files that cannot be opened pass this filter, but AddPageTemplateEntry turns them down, so
    // they get no entry either.
    FilterPageTemplateFiles(files);
    list.clear();
    // The number of files is an upper bound, because some may still fail while their entry is
    // made.
    list.reserve(size_t(files.size()));
    for (const QString& path : files)
        AddPageTemplateEntry(list, MakePageTemplateDatum(path));
    SortPageTemplateList(list);
    return true;
}

QString PageTemplatePath(const tagSAVEPAGETEMPLATEDATA& entry)
{
    return entry.data ? entry.data->m_path : QString();
}

void SortPageTemplateList(CPageTemplateList& list)
{
    std::stable_sort(list.begin(), list.end(), [](const tagSAVEPAGETEMPLATEDATA& a, const tagSAVEPAGETEMPLATEDATA& b) {
        const QString nameA = a.data ? a.data->m_displayName : QString();
        const QString nameB = b.data ? b.data->m_displayName : QString();
        // The comparison goes by character code, so "B" (66) comes before "a" (97). An entry
        // without a datum has an empty name and comes before the named ones.
        const int byName = nameA.compare(nameB, Qt::CaseSensitive);
        if (byName != 0)
            return byName < 0;
        return PageTemplatePath(a) < PageTemplatePath(b);
    });
}

int RemoveTemplateFiles(CPageTemplateList& list, const QStringList& paths)
{
    int removed = 0;
    for (const QString& path : paths) {
        // One path takes out one entry at most; a second entry with the same path stays unless the
        // path is listed twice.
        const auto it = std::find_if(list.begin(), list.end(),
                                     [&path](const tagSAVEPAGETEMPLATEDATA& e) { return PageTemplatePath(e) == path; });
        if (it != list.end()) {
            list.erase(it);
            ++removed;
        }
    }
    return removed;
}

int RemoveVanishedTemplates(CPageTemplateList& list)
{
    const auto end = std::remove_if(list.begin(), list.end(), [](const tagSAVEPAGETEMPLATEDATA& e) {
        // An entry without a datum has an empty path, which does not exist as a file, so it is
        // removed as well.
        return !QFileInfo::exists(PageTemplatePath(e));
    });
    // Counted before the erase, which makes `end` invalid: with 10 entries and 3 vanished files
    // `end` stands at 7 and the count is 3.
    const int removed = int(list.end() - end);
    list.erase(end, list.end());
    return removed;
}
