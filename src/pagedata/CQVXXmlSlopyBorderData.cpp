/*
 * Turns the items of a sloppy-border or mask set into records and resolves the image of each item
 * to a file on disk. ReadSet checks the root and hands the items in document order to a lambda,
 * which gets the file and template flag from ReadEntry and adds what its kind needs, the colour or
 * the loaded mask. The format version decides how an item is read, so the loading state must be in
 * place before the read. Records are appended, so Clear has to run first when a reader is used
 * again.
 */
#include "pagedata/CQVXXmlSlopyBorderData.h"

#include "pagedata/PageDataFiles.h"

#include "foundation/AppFolders.h"
#include "foundation/Base64AndDigests.h"
#include "foundation/FolderOperations.h"
#include "foundation/ImageFileChecks.h"
#include "model/IModelLoading.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/PathUtilities.h"
#include "platform/Numbers.h"
#include "platform/XmlDom.h"

#include <QFile>
#include <QFileInfo>

namespace {

struct SSetLoadingState {
    int version = 28;
    bool asTemplate = false;
};

// A raw version of 0 becomes 28, which passes the 11, 17 and 23 checks in ReadEntry, so a document
// without a set version is read by the later rules.
SSetLoadingState CurrentLoadingState(const IModelLoading& loading)
{
    SSetLoadingState state;
    const int raw = loading.GetLoadingFormatVersion();
    state.version = raw == 0 ? 28 : raw;
    state.asTemplate = loading.IsLoadingTemplate();
    return state;
}

bool SameWord(const QString& text, const char16_t* word) { return text.compare(word, Qt::CaseInsensitive) == 0; }

QString WithSeparators(QString path) { return path.replace(u'\\', u'/'); }

// What one item of a set names: its file and template flag.
struct SSetEntry {
    QString file;
    bool templateFlag = false;
};

// Gives the numbering its starting point only. CreateNumberedCacheFile steps over names already
// taken, so a count that is off costs extra tries but overwrites nothing.
int CountCacheFiles(const QString& title)
{
    int count = 0;
    CountFilesContaining(GetAppFolderPath(APPFOLDER_CACHE_IMAGE), title, &count);
    return count;
}

// A linked file copied into a new numbered cache file; empty when the source
// is no readable image inside the base folder or the copy fails.
QString CopyIntoCache(const QString& source, const QString& title, const QString& extension, int number)
{
    if (!IsReadableImageFile(source))
        return QString();
    const QString folder = GetAppFolderPath(APPFOLDER_CACHE_IMAGE);
    if (folder.isEmpty() || !CreateFolderTree(folder))
        return QString();
    // This call already creates the file, still empty, to reserve its name. A failure after it
    // must therefore delete the file again.
    const QString target = CreateNumberedCacheFile(folder, title, extension, number);
    if (target.isEmpty())
        return QString();
    if (!CopyIntoFile(source, target)) {
        QFile::remove(target); // our own new file
        return QString();
    }
    return target;
}

// Reads the data element of one item; false when a required part is missing.
bool ReadEntry(const CXmlElement& item, const SSetLoadingState& state, const QString& baseFolder,
               const QString& title, SSetEntry* entry)
{
    const CXmlElement data = item.FirstChild("data");
    if (data.IsNull())
        return false;
    const std::optional<QString> format = data.Attribute("format-type");
    const std::optional<QString> name = data.Attribute("name");
    if (!format || !name)
        return false;
    int splitCount = 0;
    if (state.version >= 17)
        splitCount = Wtoi(data.Attribute("split-count").value_or(QString()));
    const QString value = data.Attribute("value").value_or(QString());

    const QString safeName = SafeFileName(*name);
    // Only the part after the last dot counts: "a.b.png" gives "png", and a name without a dot
    // gives an empty extension.
    const qsizetype dot = safeName.lastIndexOf(u'.');
    const QString extension = dot >= 0 ? safeName.mid(dot + 1) : QString();
    const int number = CountCacheFiles(title) + 1;

    QString file;
    if (SameWord(*format, u"base64")) {
        // Below version 17 the whole Base64 text sits in the value attribute. Later versions carry
        // it in child elements, read further down.
        if (state.version < 17)
            file = DecodeToImageCache(title, extension, number, value);
    } else if (SameWord(*format, u"filepath")) {
        const QString path = WithSeparators(value);
        // A path that already names a readable image is used in place. Only a path that fails here
        // is tried as relative to the base folder, and that file is copied into the cache.
        if (IsReadableImageFile(path)) {
            file = path;
        } else {
            file = CopyIntoCache(JoinInsideFolder(baseFolder, path), title, extension, number);
            // From version 23 a path may also lie in the application's data folder. Such a file is
            // used where it stands, without a copy.
            if (file.isEmpty() && state.version >= 23) {
                const QString inData = JoinInsideFolder(GetAppFolderPath(APPFOLDER_DATA), path);
                if (IsReadableImageFile(inData))
                    file = inData;
            }
        }
    } else if (IsReadableImageFile(value)) {
        file = value;
    }

    // Below version 11 the flag comes from the loading state. From 11 on the attribute is
    // required, and a value other than "true", in whatever case, means false.
    if (state.version < 11) {
        entry->templateFlag = state.asTemplate;
    } else {
        const std::optional<QString> flag = data.Attribute("template");
        if (!flag)
            return false;
        entry->templateFlag = SameWord(*flag, u"true");
    }

    // The parts are decoded after the template check, so a missing attribute or part fails the
    // item before a cache file has been made for it.
    if (SameWord(*format, u"base64") && state.version >= 17) {
        QString joined;
        // Parts are numbered from 1: a split-count of 3 joins value_1, value_2 and value_3 in that
        // order. With a count of 0 the joined text stays empty, and so does the file.
        for (int i = 1; i <= splitCount; ++i) {
            const CXmlElement part = data.FirstChild(QStringLiteral("value_%1").arg(i).toUtf8().constData());
            if (part.IsNull())
                return false;
            joined += part.Text();
        }
        file = DecodeToImageCache(title, extension, number, joined);
    }
    // An image that was not found is no failure: the file stays empty and the item still becomes a
    // record. TakeFrameFromSets finds entries by position, so dropping one would shift the later
    // ones.
    entry->file = file;
    return true;
}

// The mask keeps the result within one byte. For "FF8000" the offsets 0, 2 and 4 give 255, 128 and
// 0, so the text must start with the first digit, without a prefix.
int HexPair(const QString& text, int from) { return HexToInt(QStringView(text).mid(from, 2)) & 0xFF; }

template <class Add>
HRESULT ReadSet(CXmlDocument& document, const IModelLoading& loading, const char* rootName, const char* itemName,
                Add add)
{
    const CXmlElement root = document.Root();
    if (root.IsNull() || root.Name() != QLatin1String(rootName))
        return E_FAIL;
    // The state is taken once, so all items of a document are read by the same version and flag.
    const SSetLoadingState state = CurrentLoadingState(loading);
    for (const CXmlElement& item : root.Children(itemName)) {
        // The first item that fails ends the read, and the items after it are not looked at.
        if (!add(item, state))
            return E_FAIL;
    }
    return 0;
}

} // namespace

QString DecodeToImageCache(const QString& title, const QString& extension, int firstNumber, QStringView text)
{
    if (text.isEmpty())
        return QString();
    const QString folder = GetAppFolderPath(APPFOLDER_CACHE_IMAGE);
    if (folder.isEmpty() || !CreateFolderTree(folder))
        return QString();
    const QString target = CreateNumberedCacheFile(folder, title, extension, firstNumber);
    if (target.isEmpty())
        return QString();
    // A decode that reports success but leaves zero bytes counts as failed, so a returned path
    // names a file with content.
    if (!DecodeBase64ToFile(text, target) || QFileInfo(target).size() == 0) {
        QFile::remove(target); // our own new file, partly written at most
        return QString();
    }
    return target;
}

// ----- Sloppy borders --------------------------------------------------------

CQVXXmlSlopyBorderData::~CQVXXmlSlopyBorderData() = default;

void CQVXXmlSlopyBorderData::Clear() { borders.clear(); }

HRESULT CQVXXmlSlopyBorderData::ReadSlopyBorderSet(CXmlDocument& document, CQVXXmlSlopyBorderData* reader)
{
    const QString title = QStringLiteral("Slopy");
    return ReadSet(document, reader->m_loading, "sloppy-border-set", "sloppy-border", 
                   [&](const CXmlElement& item, const SSetLoadingState& state) {
                       // The colour is checked before ReadEntry, so an item without one fails
                       // before an image is copied or decoded.
                       const std::optional<QString> colour = item.Attribute("color");
                       if (!colour)
                           return false;
                       SSetEntry entry;
                       if (!ReadEntry(item, state, reader->baseFolder, title, &entry))
                           return false;
                       TQVXSlopyBorderData record;
                       record.file = entry.file;
                       record.templateFlag = entry.templateFlag;
                       record.colour = RGB(static_cast<BYTE>(HexPair(*colour, 0)), static_cast<BYTE>(HexPair(*colour, 2)),
                                           static_cast<BYTE>(HexPair(*colour, 4)));
                       reader->borders.push_back(record);
                       return true;
                   });
}

// ----- Masks -----------------------------------------------------------------

TQVXStencilData::TQVXStencilData() = default;
// These members are defined here because the header only forward-declares CKD_DibBuffer, and the
// unique_ptr needs the full type to delete it.
TQVXStencilData::~TQVXStencilData() = default;
TQVXStencilData::TQVXStencilData(TQVXStencilData&&) noexcept = default;
TQVXStencilData& TQVXStencilData::operator=(TQVXStencilData&&) noexcept = default;

CQVXXmlStencilData::~CQVXXmlStencilData() = default;

void CQVXXmlStencilData::Clear() { masks.clear(); }

HRESULT CQVXXmlStencilData::ReadStencilSet(CXmlDocument& document, CQVXXmlStencilData* reader)
{
    const QString title = QStringLiteral("Mask");
    return ReadSet(document, reader->m_loading, "mask-set", "mask", 
                   [&](const CXmlElement& item, const SSetLoadingState& state) {
                       SSetEntry entry;
                       if (!ReadEntry(item, state, reader->baseFolder, title, &entry))
                           return false;
                       TQVXStencilData record;
                       record.file = entry.file;
                       record.templateFlag = entry.templateFlag;
                       if (!entry.file.isEmpty()) {
                           // The picture may be null when loading fails. The record is kept with
                           // its file name, so users of the set must test the pointer.
                           record.picture = LoadMaskPicture(entry.file);
                           if (record.picture)
                               record.picture->alpha = 1;
                       }
                       // The record owns its picture through a unique_ptr and cannot be copied, so
                       // it has to be moved.
                       reader->masks.push_back(std::move(record));
                       return true;
                   });
}
