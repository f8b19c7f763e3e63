/*
 * Reads a page's XML tree into page content: board, fill colours, organizer records, objects,
 * guide lines, proof and groups. The load methods all end in ReadPageDom, which calls the helpers
 * in a fixed order, since an object's picture may point to an organizer record read before it.
 * Pictures carried as text parts are written out as text or, when decodeBlockChars is set, queued
 * with a reserved file name for DecodePendingPictures. That step needs the tree alive, so it runs
 * at the end of the read or, when the tree is kept, at a later call.
 */
#include "pagedata/CQVXXmlPageData.h"

#include "foundation/SaveStyle.h"
#include "pagedata/PageDataFiles.h"
#include "pagedata/PageDataValues.h"
#include "pagedata/PageXmlNames.h"

#include "foundation/AppFolders.h"
#include "foundation/Base64AndDigests.h"
#include "foundation/CBase64FileDecoder.h"
#include "foundation/FolderOperations.h"
#include "model/IModelLoading.h"
#include "platform/Numbers.h"
#include "platform/XmlDom.h"
#include "shared/PathUtilities.h"
#include "shared/TQVXTextRenderRequest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace {

using namespace PageXmlName;

// A required element is missing: the read fails as a whole.
struct SMissingElement : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws instead of returning a null element, so callers use the result without a test. The
// exception leaves ReadPageDom as a whole; ReadKeepingTree turns it into E_FAIL.
CXmlElement Required(const CXmlElement& parent, const char* name)
{
    CXmlElement child = parent.FirstChild(name);
    if (child.IsNull())
        throw SMissingElement(name);
    return child;
}

CXmlElement Required(const CXmlElement& parent, QLatin1String name) { return Required(parent, name.data()); }

// A missing attribute and an empty one look the same here. Where the difference matters, the
// callers ask HasAttribute or use ReadIfPresent.
QString Text(const CXmlElement& element, const char* name) { return element.Attribute(name).value_or(QString()); }

int Int(const CXmlElement& element, const char* name) { return Wtoi(Text(element, name)); }

double Double(const CXmlElement& element, const char* name) { return Wtof(Text(element, name)); }

// Only the word "true" counts, in any letter case; "1" or "yes" reads as false.
bool IsTrue(const QString& text) { return text.compare(u"true", Qt::CaseInsensitive) == 0; }

int Flag(const CXmlElement& element, const char* name) { return IsTrue(Text(element, name)) ? 1 : 0; }

// Sets the field only when the attribute is there.
template <class T, class Read>
void ReadIfPresent(const CXmlElement& element, const char* name, T* field, Read read)
{
    if (element.HasAttribute(name))
        *field = read(element, name);
}

QString WithSeparators(QString path) { return path.replace(u'\\', u'/'); }

bool SameWord(const QString& text, const char16_t* word) { return text.compare(word, Qt::CaseInsensitive) == 0; }

// The value parts "value_1" .. "value_N", each required.
std::vector<CXmlElement> ValuePartElements(const CXmlElement& node, int count)
{
    std::vector<CXmlElement> parts;
    if (count <= 0)
        return parts;
    // The children are gathered by name in one pass, so that a picture of many parts is not
    // searched again for each number. Of several children with the same name the first one counts.
    QHash<QString, CXmlElement> byName;
    for (const CXmlElement& child : node.Children()) {
        const QString name = child.Name();
        if (name.startsWith(kValuePartPrefix) && !byName.contains(name))
            byName.insert(name, child);
    }
    // The parts come out in number order, whatever their order in the file: with a count of 2,
    // value_2 followed by value_1 still gives value_1, value_2. A gap fails the read, while parts
    // numbered above the count are ignored.
    for (int i = 1; i <= count; ++i) {
        const auto found = byName.constFind(kValuePartPrefix + QString::number(i));
        if (found == byName.constEnd())
            throw SMissingElement("value part");
        parts.push_back(*found);
    }
    return parts;
}

// A count of 0 or less gives an empty text, which DecodeBoard takes as no picture.
QString JoinedValueParts(const CXmlElement& node, int count)
{
    QString joined;
    for (const CXmlElement& part : ValuePartElements(node, count))
        joined += part.Text();
    return joined;
}

// A linked file counts only as a readable image.
bool LinkedImageExists(const QString& path) { return IsReadableImageFile(path); }

// A relative link names a file below the book's folder, wherever the program
// was started; one that climbs out of that folder names nothing (empty).
QString ResolveLink(const QString& baseFolder, const QString& path)
{
    // Empty and absolute paths come back unchanged. A non-empty path with an empty result is
    // therefore a relative link that leaves the book's folder, a case ReadPicture tells apart by
    // testing the result.
    if (path.isEmpty() || !QDir::isRelativePath(path))
        return path;
    return JoinInsideFolder(baseFolder, u'/' + path);
}

// The loading settings of one page, read once so that every helper decides by the same values.
struct SLoadingState {
    int rawVersion = 0;
    int version = 28;
    int saveStyle = QVXSAVESTYLE_INSIDE;
    bool asTemplate = false;
};

SLoadingState CurrentLoadingState(const IModelLoading& loading)
{
    SLoadingState state;
    state.rawVersion = loading.GetLoadingFormatVersion();
    // Version 0 is treated as 28, but rawVersion keeps the 0, and the two are tested in different
    // places. With a loading version of 0, ReadBoard's test for a version above 16 holds, while
    // its test for a raw version above 22 does not.
    state.version = state.rawVersion == 0 ? 28 : state.rawVersion;
    state.saveStyle = loading.GetLoadingSaveStyle();
    state.asTemplate = loading.IsLoadingTemplate();
    return state;
}

// ----- Background -----------------------------------------------------------

struct SBoardName {
    QString title;
    QString extension;
};

// Splits the safe name at its last dot: "a.b.png" gives the title "a.b" and the extension "png". A
// name without a dot serves as both, so "board" gives "board" twice.
SBoardName BoardName(const QString& name)
{
    const QString safe = SafeFileName(name);
    const qsizetype dot = safe.lastIndexOf(u'.');
    SBoardName result;
    result.extension = dot >= 0 ? safe.mid(dot + 1) : safe;
    result.title = dot >= 0 ? safe.left(dot) : safe;
    return result;
}

int CountBoardFiles(const QString& folder, const QString& title)
{
    int count = 0;
    CountFilesContaining(folder, title, &count);
    return count;
}

// A new numbered file for the board in the board cache, its number the count
// of the board's files already there plus `extra`; empty when none can be made.
QString NewBoardCacheFile(const QString& name, int extra)
{
    const QString folder = GetAppFolderPath(APPFOLDER_BOARD_CACHE);
    if (folder.isEmpty() || !CreateFolderTree(folder))
        return QString();
    const SBoardName parts = BoardName(name);
    // With two files of the board already there, DecodeBoard (extra 0) asks for number 2 and
    // CopyBoard (extra 1) for number 3.
    const int number = CountBoardFiles(folder, parts.title) + extra;
    return CreateNumberedCacheFile(folder, parts.title, parts.extension, number);
}

QString DecodeBoard(const QString& name, QStringView text)
{
    // Tested before a file is made, so that a board without picture text leaves nothing in the
    // board cache.
    if (text.isEmpty())
        return QString();
    const QString target = NewBoardCacheFile(name, 0);
    if (target.isEmpty())
        return QString();
    DecodeBase64ToFile(text, target);
    return target;
}

// The background file copied from the base folder into the board cache; empty
// when it cannot be.
QString CopyBoard(const QString& baseFolder, const QString& value, const QString& name)
{
    // The source must be a readable image before a target is made; a missing picture thus uses up
    // no number in the board cache.
    const QString source = JoinInsideFolder(baseFolder, value);
    if (!LinkedImageExists(source))
        return QString();
    const QString target = NewBoardCacheFile(name, 1);
    if (target.isEmpty())
        return QString();
    if (!CopyIntoFile(source, target)) {
        QFile::remove(target); // our own new file
        return QString();
    }
    return target;
}

// Fills the board from its element. The format word chooses the way: base64 text is decoded into
// the board cache, a file path is searched for, and any other word takes the value itself as the
// picture's file.
void ReadBoard(const CXmlElement& whiteBase, const SLoadingState& state, const QString& baseFolder,
               TQVXPageBoard* board)
{
    const CXmlElement element = whiteBase.FirstChild("board");
    // Without a board element the defaults replace whatever the board held. With one, attributes
    // that are missing can leave earlier values in place.
    if (element.IsNull()) {
        *board = TQVXPageBoard();
        return;
    }
    const QString format = Text(element, "format-type");
    ReadIfPresent(element, "format-type", &board->formatType, Text);
    if (element.HasAttribute("original-path"))
        board->originalPath = WithSeparators(Text(element, "original-path"));
    ReadIfPresent(element, "template", &board->templateFlag, Flag);
    const QString name = Text(element, "name");
    const std::optional<QString> value = element.Attribute("value");
    // The name is kept for embedded boards and for those without a format; a linked board gets an
    // empty stored name.
    board->storedName = SameWord(format, u"base64") || format.isEmpty() ? name : QString();

    // Versions above 16 carry base64 text in split parts; up to 16 it stands in the value
    // attribute as one piece. The search for a linked file differs between the two as well.
    if (state.version > 16) {
        const int count = Int(element, "split-count");
        if (SameWord(format, u"base64")) {
            board->pictureFile = DecodeBoard(name, JoinedValueParts(element, count));
        } else if (!value) {
            // unchanged
        } else if (SameWord(format, u"filepath")) {
            // The places are tried in order: the link itself, then a copy into the board cache for
            // books saved in the copied style, then the data folder for raw versions above 22. The
            // first matching style or version decides, so a copied book whose copy fails ends with
            // an empty path and does not go on to the data folder.
            const QString path = WithSeparators(*value);
            const QString resolved = ResolveLink(baseFolder, path);
            if (LinkedImageExists(resolved)) {
                board->pictureFile = resolved;
            } else if (state.saveStyle == QVXSAVESTYLE_COPIED) {
                board->pictureFile = CopyBoard(baseFolder, path, name);
            } else if (state.rawVersion > 22) {
                const QString inData = JoinInsideFolder(GetAppFolderPath(APPFOLDER_DATA), path);
                board->pictureFile = LinkedImageExists(inData) ? inData : QString();
            } else {
                board->pictureFile.clear();
            }
        } else {
            board->pictureFile = *value;
        }
    } else if (value) {
        if (SameWord(format, u"base64")) {
            board->pictureFile = DecodeBoard(name, *value);
        } else if (SameWord(format, u"filepath")) {
            // Older books try a copy whenever the link leads to no image, whatever their save
            // style.
            const QString path = WithSeparators(*value);
            const QString resolved = ResolveLink(baseFolder, path);
            board->pictureFile = LinkedImageExists(resolved) ? resolved : CopyBoard(baseFolder, path, name);
        } else {
            board->pictureFile = *value;
        }
    }
    // Done once at the end, since the branches for other formats take the value with its
    // separators as written.
    board->pictureFile = WithSeparators(board->pictureFile);
}

// ----- Organizer set --------------------------------------------------------

QString WriteOrganizerText(const QString& originalPath, const std::vector<CXmlElement>& parts)
{
    // Keeps a record's picture as undecoded text in the image cache. An empty path comes back when
    // no file can be made, and the record then has no picture file.
    const QString folder = GetAppFolderPath(APPFOLDER_CACHE_IMAGE);
    QString temporary;
    if (folder.isEmpty() || !CreateTempFileName(folder, QStringLiteral("ORG"), temporary))
        return QString();
    QFile::remove(temporary); // the unique name the temporary file reserved, our own file
    const QString extension = GetFileExtension(WithSeparators(originalPath));
    // The unique name gets the extension of the original picture: a temporary name ORG1.tmp and an
    // original of photo.jpg ask for ORG1.tmp.jpg, if ExtractFileName keeps the .tmp ending.
    const QString name = ExtractFileName(temporary) + u'.' + SafeFileName(extension);
    const QString text = CreateFreeCacheFile(folder, name, false, true);
    if (text.isEmpty())
        return QString();
    AppendElementTextsUtf16Le(text, parts);
    return text;
}

// A path that already leads to an image is used where it stands, without a copy. Otherwise the
// file is looked for below the book's folder and copied into the Organizer folder of the image
// cache.
QString FindOrCopyOrganizerPicture(const QString& baseFolder, const QString& path)
{
    if (LinkedImageExists(path))
        return path;
    const QString source = JoinInsideFolder(baseFolder, path);
    const QString folder = GetAppFolderPath(APPFOLDER_CACHE_IMAGE);
    if (folder.isEmpty())
        return QString();
    const QString target = CreateFreeCacheFile(folder + QStringLiteral("/Organizer"), ExtractFileName(path), false, false);
    if (!target.isEmpty() && !CopyIntoFile(source, target)) {
        // The reserved empty file keeps its name: the record names a picture
        // that shows as missing, and no later copy lands in it.
    }
    return target;
}

void ReadOrganizerSet(const CXmlElement& page, const QString& baseFolder, TQVXPageContent* content)
{
    const CXmlElement set = page.FirstChild("organizer-set");
    if (set.IsNull())
        return;
    // With several layout elements the last one that has a path wins.
    for (const CXmlElement& layout : set.Children("layout")) {
        if (layout.HasAttribute("layout-path"))
            content->layoutPath = WithSeparators(Text(layout, "layout-path"));
    }
    for (const CXmlElement& entry : set.Children("organizer")) {
        // A new record for each entry, so that an entry without parts ends with the default
        // picture file and not that of the entry before it.
        TQVXOrganizerData record;
        record.index = Int(entry, "index");
        record.originalPath = WithSeparators(Text(entry, "original-path"));
        record.formatType = Text(entry, "format-type");
        record.rotation = Double(entry, "rotate");
        const int count = Int(entry, "split-count");
        // A record without parts is still listed: an object that names its index finds it and
        // takes over its original path.
        if (count > 0) {
            if (SameWord(record.formatType, u"base64")) {
                record.pictureFile = WriteOrganizerText(record.originalPath, ValuePartElements(entry, count));
            } else {
                // For a linked picture the first part holds the path as its text, so only value_1
                // is read, whatever the count says.
                const QString path = WithSeparators(Required(entry, "value_1").Text());
                record.pictureFile = FindOrCopyOrganizerPicture(baseFolder, path);
            }
        }
        content->organizerRecords.push_back(record);
    }
}

// ----- Objects --------------------------------------------------------------

// How the read treats pictures carried as parts: the pictures to decode at
// once are listed with their file.
struct SPictureParts {
    bool decodeNow = false;
    // Points to a list local to ReadPageDom, which outlives the reading of the objects. Each entry
    // is the reserved picture file and the parts to decode into it; with a null list nothing is
    // queued.
    std::vector<std::pair<QString, std::vector<CXmlElement>>>* pending = nullptr;
};


// Decodes the parts into the file; false when the file cannot be written.
// `decodedWhole`: every block was clean, the text clean as one.
bool DecodeParts(const QString& path, const std::vector<CXmlElement>& parts, qsizetype blockChars,
                 bool* decodedBlock, bool* decodedWhole)
{
    QFile file(path);
    // Truncating lets DecodePicture decode the same file a second time: the second pass replaces
    // what the first one wrote.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return false;
    // One decoder takes all the parts in turn, so the picture's text runs on from part to part and
    // a block may begin in one part and end in the next.
    CBase64FileDecoder decoder(file, blockChars);
    for (const CXmlElement& part : parts)
        part.ForEachTextPiece([&decoder](QByteArrayView text) { decoder.Add(text); });
    decoder.Finish();
    *decodedBlock = decoder.HasDecodedBlock();
    *decodedWhole = decoder.DecodedWholeText();
    return true;
}

// Decodes the parts into the file the read made for them, as the import's
// decoder does with their text: block by block up to the first that is not
// clean. A picture of which no block decoded leaves no file, as there. A
// picture of one part whose text was decoded whole while it was read takes
// that file's place (`decoded`, by the cuts' order; the file used is
// emptied from the list).
void DecodePicture(const QString& path, const std::vector<CXmlElement>& parts,
                   const std::function<qsizetype()>& decoderBlockChars, std::vector<SCutPicture>& decoded)
{
    // Only a picture of a single part can take over a cut's file. With several parts, each cut
    // text holds just a piece of the picture, decoded by itself.
    const int cut = parts.size() == 1 ? parts.front().CutTextIndex() : -1;
    if (cut >= 0 && size_t(cut) < decoded.size() && decoded[size_t(cut)].whole
        && !decoded[size_t(cut)].file.isEmpty()) {
        // The read's own new file is replaced as one step, its name never free.
        if (std::rename(QFile::encodeName(decoded[size_t(cut)].file).constData(),
                        QFile::encodeName(path).constData())
            == 0) {
            // The file now stands under the picture's own name. With its entry emptied, the
            // clean-up in DecodePendingPictures passes it over.
            decoded[size_t(cut)].file.clear();
            return;
        }
    }
    bool decodedBlock = false;
    bool decodedWhole = false;
    // Large blocks are tried first. For clean text the block length does not change the result, so
    // the import's own block length is not even asked for.
    bool opened = DecodeParts(path, parts, kCleanBase64Block, &decodedBlock, &decodedWhole);
    // In flawed text the block length decides how much is kept. With a flaw at character
    // 1,500,000, blocks of 1,048,576 characters keep one block, while blocks of 400,000 would keep
    // three. The second pass therefore uses the import's length.
    if (opened && !decodedWhole)
        opened = DecodeParts(path, parts, decoderBlockChars(), &decodedBlock, &decodedWhole);
    if (!opened || !decodedBlock)
        QFile::remove(path); // the read's own new file
}

// The copy of a file the page names by a path that is not where it points.
QString CopyPictureIntoCache(const QString& baseFolder, const QString& linked, const QString& name, bool illustration)
{
    QString target = SafeFileName(name);
    if (target.isEmpty())
        return QString();
    // "photo.png" becomes "photo_illust.png". A name without a dot, or with its only dot in front,
    // gets the ending instead: "photo" becomes "photo_illust.".
    if (illustration) {
        const qsizetype dot = target.lastIndexOf(u'.');
        target = dot > 0 ? target.left(dot) + QStringLiteral("_illust") + target.mid(dot)
                         : target + QStringLiteral("_illust.");
    }
    const QString made = CreateFreeCacheFile(GetAppFolderPath(APPFOLDER_CACHE_IMAGE), target, true, false);
    if (!made.isEmpty())
        CopyIntoFile(JoinInsideFolder(baseFolder, linked), made);
    return made;
}

// Reads the picture fields in two steps: parts, if there are any, first get a file in the image
// cache (candidate), then the format word decides which path the record receives.
void ReadPicture(const CXmlElement& object, const SLoadingState& state, const QString& baseFolder,
                 const TQVXPageContent& content, const SPictureParts& partsRule, TQVXObjectData* record)
{
    const CXmlElement data = Required(object, kData);
    const std::optional<QString> format = data.Attribute("format-type");
    if (format) {
        // Before version 5 the storage kind follows the format word, 1 for base64 and 2 for a file
        // path, and stays as it was for any other word. From version 5 on it is the book's save
        // style. The file path branch further down may still change it to 3.
        if (state.version < 5) {
            if (SameWord(*format, u"base64"))
                record->pictureStorage = 1;
            else if (SameWord(*format, u"filepath"))
                record->pictureStorage = 2;
        } else {
            record->pictureStorage = state.saveStyle;
        }
        if (*format == u"organizer")
            record->organizerPicture = 1;
    }
    const QString f = format.value_or(QString());
    QString originalPath = Text(data, "original-path");
    const QString name = Text(data, "name");
    const int count = Int(data, "split-count");
    const QString value = Text(data, "value");
    record->pictureWidth = Int(data, "width");
    record->pictureHeight = Int(data, "height");
    if (state.version < 10) {
        record->templateFlag = state.asTemplate ? 1 : 0;
        record->autofit = 0;
    } else {
        // The flags came in with different versions: 10 and 11 read only the template flag, 12 to
        // 19 also autofit, and 20 onwards rasterization as well. A flag that is not read keeps the
        // record's value, except that autofit is cleared below version 10.
        record->templateFlag = Flag(data, "template");
        if (state.version >= 12)
            record->autofit = Flag(data, "autofit");
        if (state.version >= 20)
            record->rasterization = Flag(data, "rasterization");
    }

    QString candidate;
    if (count > 0) {
        std::vector<CXmlElement> parts = ValuePartElements(data, count);
        // Only the pictures the import decodes (those it lists for its
        // decoders) skip the text file; any other keeps it as it was.
        const bool decodeNow = partsRule.decodeNow && partsRule.pending && SameWord(f, u"base64")
                               && (record->pictureStorage == 1 || record->templateFlag);
        if (decodeNow) {
            const QString picture = CreateFreeCacheFile(GetAppFolderPath(APPFOLDER_CACHE_IMAGE), name, true, false);
            if (!picture.isEmpty()) {
                // The record names the text file that would otherwise stand here, though none is
                // written; the queue gets the name without the ending, and the decoded bytes go
                // there.
                candidate = picture + QStringLiteral(".base64");
                // The parts refer to elements of the document, so the tree must live until
                // DecodePendingPictures has used them.
                partsRule.pending->emplace_back(picture, std::move(parts));
            }
        } else {
            candidate = CreateFreeCacheFile(GetAppFolderPath(APPFOLDER_CACHE_IMAGE), name, true, true);
            if (!candidate.isEmpty())
                AppendElementTextsUtf16Le(candidate, parts);
        }
    }

    QString picturePath;
    if (SameWord(f, u"base64")) {
        // Parts take precedence over the value attribute; with neither, the path stays empty.
        if (count > 0)
            picturePath = candidate;
        else if (!value.isEmpty())
            picturePath = CQVXXmlPageData::WriteBase64ValueFile(name, value);
    } else if (SameWord(f, u"filepath")) {
        const QString linked = WithSeparators(value);
        const QString resolved = ResolveLink(baseFolder, linked);
        const bool found = LinkedImageExists(resolved);
        // A linked book keeps its links even when the file is missing. Books of other styles copy
        // such a picture into the cache instead.
        if (state.saveStyle == QVXSAVESTYLE_LINKED) {
            if (!found && record->illustration) {
                // An illustration not found by its link is pointed to the data folder, without a
                // test that it is there. The bare link is kept only when joining gives no path.
                const QString inData = JoinInsideFolder(GetAppFolderPath(APPFOLDER_DATA), linked);
                picturePath = inData.isEmpty() ? linked : inData;
            } else if (found) {
                picturePath = resolved;
            } else {
                // A missing file stays linked, for the link list to find it
                // again; one that exists but is no image is not kept.
                const QString kept = resolved.isEmpty() ? linked : resolved;
                // Three outcomes: a link whose file is missing keeps its resolved path, a file
                // that is there but is no readable image gives an empty path, and a link that
                // leaves the book's folder keeps its text as written.
                picturePath = QFileInfo::exists(kept) && !resolved.isEmpty() ? QString() : kept;
            }
            record->pictureStorage = 3;
        } else if (!found) {
            // The copy keeps the storage kind set from the format or save style; only a picture
            // used at its linked place becomes kind 3 here.
            picturePath = CopyPictureIntoCache(baseFolder, linked, name, record->illustration != 0);
        } else {
            picturePath = resolved;
            record->pictureStorage = 3;
        }
    } else if (SameWord(f, u"organizer")) {
        // The value is the index of a record in the page's organizer set, which lends the object
        // its original path and its picture file. The first record with that index counts. Without
        // a match the picture path stays empty and the original path remains the one read from the
        // object.
        const int index = Wtoi(value);
        const auto match = std::find_if(content.organizerRecords.begin(), content.organizerRecords.end(),
                                        [index](const TQVXOrganizerData& entry) { return entry.index == index; });
        if (match != content.organizerRecords.end()) {
            originalPath = WithSeparators(match->originalPath);
            picturePath = WithSeparators(match->pictureFile);
        }
    } else {
        picturePath = value;
    }
    record->picturePath = picturePath;
    record->originalPath = originalPath;
    // The time is that of the original path, not of the picture path, and only linked pictures
    // (kind 3) get one.
    if (record->pictureStorage == 3) {
        // A missing original costs no wait: the time is read only when it is there.
        const QFileInfo info(WithSeparators(record->originalPath));
        if (info.exists())
            record->linkedFileTime = info.lastModified().toLocalTime();
    }
}

// The low digit stands for horizontal and the high one for vertical, so both together give 0x11.
// Only these exact lower-case pairs count: with horizontal "true" and no vertical attribute the
// result is 0.
int ReadFlip(const CXmlElement& reverse)
{
    const QString h = Text(reverse, "horizontal");
    const QString v = Text(reverse, "vertical");
    if (h == u"true" && v == u"true")
        return 0x11;
    if (h == u"true" && v == u"false")
        return 0x01;
    if (h == u"false" && v == u"true")
        return 0x10;
    return 0;
}

// A row missing from the mixer fails the read. Values outside the range are held at its ends: 500
// becomes 200 and -350 becomes -200.
std::uint64_t ReadMixRow(const CXmlElement& mixer, QLatin1String name)
{
    const CXmlElement row = Required(mixer, name);
    // Values from a file are held to the mixer's range before packing.
    const auto lane = [&row](const char* key) { return std::clamp(Int(row, key), -200, 200); };
    return PackChannelMixValues(lane("r"), lane("g"), lane("b"));
}

// ReadObject calls this for types 1, 3 and 4. Shadow, key line and transparency are required for
// each of them, the overlay only for type 1; a missing one ends the page read.
void ReadEffects(const CXmlElement& object, TQVXObjectData* record)
{
    const CXmlElement effect = Required(object, kEffect);
    const CXmlElement shadow = Required(effect, kDropShadow);
    record->dropShadowEnable = Flag(shadow, "enable");
    record->dropShadow.size = Int(shadow, "size");
    record->dropShadow.distance = Int(shadow, "length");
    record->dropShadow.transparency = Int(shadow, "transparency");
    record->dropShadow.diffusion = Int(shadow, "diffusion");
    record->dropShadow.angle = Int(shadow, "rotate");

    const CXmlElement keyLine = Required(effect, kKeyLine);
    record->keyLineEnable = Flag(keyLine, "enable");
    record->keyLine.colour = ParseHexColor(Text(keyLine, "color"));
    record->keyLine.width = Int(keyLine, "width");

    if (record->type == 1) {
        // The tone element may be missing, and the record then keeps its tone defaults. Once it is
        // there, its colour, the mixer and all four mixer rows are required.
        const CXmlElement tone = effect.FirstChild(kTone.data());
        if (!tone.IsNull()) {
            record->colourToneEnable = Flag(tone, "enable");
            const CXmlElement colour = Required(tone, kColor);
            EffectData& values = record->colourTone;
            values.exposure = Int(colour, "exposure");
            values.saturation = Int(colour, "saturation");
            values.contrast = Int(colour, "contrast");
            values.sharpness = Int(colour, "sharpness");
            values.gamma = Double(colour, "gamma");
            // The file's names differ from the fields here: "luminance" fills brightness and,
            // further down, "union" fills toning.
            values.brightness = Int(colour, "luminance");
            values.hue = Int(colour, "hue");
            values.toning = Flag(colour, "union");
            const CXmlElement mixer = Required(tone, kChannelMixer);
            values.channelMix.monochrome = Flag(mixer, "monochrome");
            values.channelMix.red = TQVXChannelMixRow::Unpack(ReadMixRow(mixer, kMixerRed));
            values.channelMix.green = TQVXChannelMixRow::Unpack(ReadMixRow(mixer, kMixerGreen));
            values.channelMix.blue = TQVXChannelMixRow::Unpack(ReadMixRow(mixer, kMixerBlue));
            values.channelMix.gray = TQVXChannelMixRow::Unpack(ReadMixRow(mixer, kMixerGray));
        }
        const CXmlElement overlay = Required(effect, kOverlay);
        record->overlayEnable = Flag(overlay, "enable");
        record->overlay.colour = ParseHexColor(Text(overlay, "color"));
        // The attribute "application" has two uses: on the overlay it is the opacity, on the
        // gradation inside it the gradation's position. The transparency below is read the same
        // way.
        record->overlay.opacity = Int(overlay, "application");
        const CXmlElement gradation = Required(overlay, kGradation);
        record->overlay.gradation = Flag(gradation, "enable");
        record->overlay.angle = Int(gradation, "angle");
        record->overlay.gradationPosition = Int(gradation, "application");
        record->overlay.startOpacity = Int(gradation, "fade-in");
    }

    const CXmlElement transparency = Required(effect, kTransparency);
    record->transparencyEnable = Flag(transparency, "enable");
    record->transparency.opacity = Int(transparency, "application");
    const CXmlElement gradation = Required(transparency, kGradation);
    record->transparency.gradation = Flag(gradation, "enable");
    record->transparency.angle = Int(gradation, "angle");
    record->transparency.gradationPosition = Int(gradation, "application");
    record->transparency.startOpacity = Int(gradation, "fade-in");
}

// False when the object is skipped.
bool ReadObject(const CXmlElement& object, const SLoadingState& state, const QString& baseFolder,
                const TQVXPageContent& content, const SPictureParts& partsRule, TQVXObjectData* record)
{
    // An object without a type, or with one that ReadObjectType does not take, is left out and the
    // page read goes on. A known type that lacks a required element throws and fails the whole
    // page.
    if (!object.HasAttribute("type") || !ReadObjectType(Text(object, "type"), record))
        return false;
    if (object.HasAttribute("index"))
        record->writtenIndex = Int(object, "index");
    record->left = Double(object, "left");
    record->top = Double(object, "top");
    record->right = Double(object, "right");
    record->bottom = Double(object, "bottom");
    record->rotation = Double(object, "rotate");
    record->locked = Flag(object, "lock");
    ReadDescriptionWord(Text(object, "description"), record);

    // The type chooses the blocks that follow: 1 has a picture with its placement and frame, 2 has
    // text and font, 101 has a line. Colour is read for all but type 1, the flip for every type.
    const int type = record->type;
    if (type == 1)
        ReadPicture(object, state, baseFolder, content, partsRule, record);
    if (type == 2)
        record->text = Required(object, kText).Text();
    if (type == 1) {
        const CXmlElement locate = Required(object, kLocate);
        record->imageOffsetX = Double(locate, "X");
        record->imageOffsetY = Double(locate, "Y");
        record->imageRotation = Double(locate, "rotate");
        record->magnification = Double(locate, "magnification");
        record->imageTopAngle = Double(locate, "top");
        record->movable = Flag(locate, "movable");
    }
    if (type == 2) {
        const CXmlElement font = Required(object, kFont);
        record->fontName = Text(font, "name");
        record->fontSize = Int(font, "size");
        record->bold = Flag(font, "bold");
        record->italic = Flag(font, "italic");
        record->underline = Flag(font, "underline");
    }
    if (type == 101) {
        const CXmlElement line = Required(object, kLine);
        record->lineBeginX = Double(line, "beginx");
        record->lineBeginY = Double(line, "beginy");
        record->lineEndX = Double(line, "endx");
        record->lineEndY = Double(line, "endy");
        record->lineWidth = Int(line, "width");
    }
    // The alpha byte is forced to full: a parsed colour of 0x00336699 is stored as 0xFF336699.
    if (type != 1)
        record->colour = ParseHexColor(Required(object, kColor).Text()) | 0xFF000000u;
    if (type == 2) {
        // Held to the limits of the text render request, so that a value from the file cannot go
        // beyond what a request may carry.
        record->kerning = std::clamp(Wtoi(Required(object, kKerning).Text()), -kMaxTextRenderKerning,
                                     kMaxTextRenderKerning);
        // Equal spacing is optional, unlike the text elements around it; without it the flag is 0.
        const CXmlElement equal = object.FirstChild(kEqualSpacing.data());
        record->equalSpacing = !equal.IsNull() && IsTrue(equal.Text()) ? 1 : 0;
        // Any word other than "horizontal" counts as vertical.
        record->vertical = SameWord(Required(object, kTextType).Text(), u"horizontal") ? 0 : 1;
        const QString mode = Required(object, kTextMode).Text();
        // Start edges (left, top) give 0 and end edges (right, bottom) give 2, so horizontal and
        // vertical text share one field. Any other word gives 1.
        if (SameWord(mode, u"left") || SameWord(mode, u"top"))
            record->alignment = 0;
        else if (SameWord(mode, u"right") || SameWord(mode, u"bottom"))
            record->alignment = 2;
        else
            record->alignment = 1;
    }
    record->flip = ReadFlip(Required(object, kReverse));
    if (type == 1) {
        // A sloppy border is looked for first and a mask only without one, so an object with both
        // keeps the border. Kind 1 is the border, 2 the mask and -1, with index 0, neither.
        CXmlElement frame = object.FirstChild(kSloppyBorder.data());
        record->frameKind = 1;
        if (frame.IsNull()) {
            frame = object.FirstChild(kMask.data());
            record->frameKind = 2;
        }
        if (frame.IsNull()) {
            record->frameKind = -1;
            record->frameIndex = 0;
        } else {
            record->frameIndex = Int(frame, "index");
            record->frameOriginalPath = Text(frame, "original-path");
        }
    }
    if (type == 1 || type == 3 || type == 4)
        ReadEffects(object, record);
    return true;
}

} // namespace

// Files of cut pictures still listed belong to this reader and go with it. Those that became a
// picture's file have an empty name in the list and stay.
CQVXXmlPageData::~CQVXXmlPageData()
{
    Clear();
    CCutPictureDecoder::RemoveFiles(m_cutPictures);
}

// Empties lists of the page content only. The queued pictures, the kept tree and the cut files
// have their own clean-up in ReadKeepingTree and DecodePendingPictures.
void CQVXXmlPageData::Clear()
{
    content.fillAreaColours.clear();
    content.objects.clear();
    content.guideLines.clear();
    content.groups.clear();
}

// The tree is not kept on this way, so ReadPageDom decodes the queued pictures itself before the
// document handed to it goes.
unsigned CQVXXmlPageData::LoadPageFile(const QString& path)
{
    return LoadVerifiedDom(path, [this](CXmlDocument& document) { return ReadPageDom(document, this); });
}

// Stores the text undecoded, in UTF-16; the path is empty when no file can be made.
QString CQVXXmlPageData::WriteBase64ValueFile(const QString& name, QStringView text)
{
    const QString path = CreateFreeCacheFile(GetAppFolderPath(APPFOLDER_CACHE_IMAGE), name, true, true);
    if (!path.isEmpty())
        AppendUtf16LeText(path, text);
    return path;
}

// Gives 0 for success and 1 for another root or a page without "pageID"; a missing required
// element throws. Content read before a failure stays in the reader.
HRESULT CQVXXmlPageData::ReadPageDom(CXmlDocument& document, CQVXXmlPageData* reader)
{
    const CXmlElement root = document.Root();
    if (root.IsNull() || root.Name() != u"QuentarisZuzav")
        return 1;
    // In its turn the read takes the loading state as well as its names.
    if (reader->beforeNaming)
        reader->beforeNaming();
    const SLoadingState state = CurrentLoadingState(reader->m_loading);
    const CXmlElement page = Required(root, "page");
    if (!page.HasAttribute("pageID"))
        return 1;
    reader->pageId = Text(page, "pageID");
    ReadIfPresent(page, "fileID", &reader->fileId, Text);
    TQVXPageContent& content = reader->content;
    std::vector<std::pair<QString, std::vector<CXmlElement>>> pending;
    // Pictures are queued only when decodeBlockChars is set, which is why DecodePicture may call
    // it without a test.
    const SPictureParts partsRule{bool(reader->decodeBlockChars), &pending};

    const CXmlElement whiteBase = page.FirstChild("whitebase");
    if (!whiteBase.IsNull()) {
        ReadBoard(whiteBase, state, reader->baseFolder, &content.board);
        for (const CXmlElement& area : whiteBase.Children("fill-area")) {
            // An area without a colour still gets an entry, white, so that the list keeps one
            // colour per area in file order.
            content.fillAreaColours.push_back(area.HasAttribute("bkcolor") ? ParseHexColor(Text(area, "bkcolor"))
                                                                           : COLORREF(0xFFFFFF));
        }
    }

    // Must come before the objects: ReadPicture looks up organizer pictures in the records filled
    // here.
    ReadOrganizerSet(page, reader->baseFolder, &content);

    const CXmlElement objects = page.FirstChild(kObjectSet.data());
    for (const CXmlElement& object : objects.Children(kObject.data())) {
        // Skipped objects leave no gap, so an object's place in the list can differ from its
        // written index. With the second of three skipped, the third stands at position 1.
        TQVXObjectData record;
        if (ReadObject(object, state, reader->baseFolder, content, partsRule, &record))
            content.objects.push_back(std::move(record));
    }

    const CXmlElement guides = page.FirstChild("guideline-set");
    for (const CXmlElement& guide : guides.Children("guideline")) {
        // A guide line without a type is passed over; with one, any word other than "horizontal"
        // gives orientation 0.
        if (!guide.HasAttribute("type"))
            continue;
        TQVXGuideLine line;
        line.orientation = SameWord(Text(guide, "type"), u"horizontal") ? 1 : 0;
        line.position = Int(guide, "locate");
        content.guideLines.push_back(line);
    }
    const CXmlElement origin = guides.FirstChild("origin");
    if (!origin.IsNull()) {
        ReadIfPresent(origin, "X", &content.guideOriginX, Int);
        ReadIfPresent(origin, "Y", &content.guideOriginY, Int);
    }

    const CXmlElement proofSet = page.FirstChild("proof-set");
    // The set may be missing, and the content's proof is then left alone; a set without a proof
    // element fails the read.
    if (!proofSet.IsNull()) {
        const CXmlElement element = Required(proofSet, "proof");
        TQVXPageProof proof;
        ReadIfPresent(element, "update", &proof.update, Flag);
        ReadIfPresent(element, "proof-num", &proof.proofNumber, Int);
        ReadIfPresent(element, "proof-time", &proof.proofTime, Text);
        ReadIfPresent(element, "option", &proof.option, Int);
        content.proof = proof;
    }

    const CXmlElement groupSet = page.FirstChild("group-set");
    for (const CXmlElement& element : groupSet.Children("group")) {
        TQVXGroup group;
        group.rotation = Double(element, "rotate");
        // The members stay as the text of the file; they are not matched with the objects read
        // above, some of which may have been skipped.
        group.memberList = Text(element, "object-array");
        group.left = Double(element, "left");
        group.top = Double(element, "top");
        group.right = Double(element, "right");
        group.bottom = Double(element, "bottom");
        content.groups.push_back(group);
    }
    // All cache names of this page are taken by now. The decoding below only fills files already
    // reserved, so it can run after the turn has ended.
    if (reader->afterNaming)
        reader->afterNaming();
    // The queue passes to the reader only here, so a read that throws earlier adds nothing to
    // m_pendingPictures.
    for (auto& [file, parts] : pending)
        reader->m_pendingPictures.push_back(SPendingPicture{file, std::move(parts)});
    // Without the tree kept the parts are decoded while it is there.
    if (!reader->m_keepTree)
        reader->DecodePendingPictures();
    return 0;
}

// After a result of 0 the tree and the queue are kept, and the queued pictures' files still wait
// for their bytes until DecodePendingPictures is called.
unsigned CQVXXmlPageData::LoadPageDomKeepingTree(const QString& path)
{
    return ReadKeepingTree([&path](CXmlDocument& tree) { return tree.Load(path); });
}

unsigned CQVXXmlPageData::LoadPageBytesKeepingTree(const QByteArray& bytes)
{
    return ReadKeepingTree([&bytes](CXmlDocument& tree) { return tree.LoadBytes(bytes); });
}

// Takes over the decoded files along with the reduced bytes. Their order must be that of the cuts,
// as DecodePicture finds a picture's file by its cut index.
unsigned CQVXXmlPageData::LoadPageCutBytesKeepingTree(const QByteArray& reduced, const QString& source,
                                                      qint64 sourceOffset, const std::vector<SXmlTextRange>& cuts,
                                                      std::vector<SCutPicture> decoded)
{
    // Files left from an earlier load are removed first, since the assignment would lose their
    // names.
    CCutPictureDecoder::RemoveFiles(m_cutPictures);
    m_cutPictures = std::move(decoded);
    const unsigned result = ReadKeepingTree(
        [&](CXmlDocument& tree) { return tree.LoadBytesWithCutTexts(reduced, source, sourceOffset, cuts); });
    // A failed load has no pictures left to decode, so the files taken over are removed at once
    // and do not wait for the destructor.
    if (result != 0) {
        CCutPictureDecoder::RemoveFiles(m_cutPictures);
        m_cutPictures.clear();
    }
    return result;
}

// A CCutPictureDecoder fed by this cutter needs the same least length: with a larger one, a text
// could be cut without a file having been started for it.
CXmlTextCutter CQVXXmlPageData::PictureTextCutter()
{
    return CXmlTextCutter(QByteArrayView(kValuePartPrefix.data(), kValuePartPrefix.size()), kLeastCutPicture);
}

// Gives S_FALSE when the document does not load, E_FAIL when the read throws, and otherwise
// ReadPageDom's own result. Only a 0 leaves a tree behind.
unsigned CQVXXmlPageData::ReadKeepingTree(const std::function<bool(CXmlDocument&)>& load)
{
    // Queued parts refer to the old tree, so they are dropped before it is replaced.
    m_pendingPictures.clear();
    m_tree = std::make_unique<CXmlDocument>();
    m_keepTree = true;
    unsigned result = unsigned(S_FALSE);
    try {
        if (load(*m_tree))
            result = unsigned(ReadPageDom(*m_tree, this));
    } catch (...) {
        // A missing required element, as LoadXmlDomFile reports it.
        result = unsigned(E_FAIL);
    }
    // Reached after an exception too, as the handler above lets none out; a later LoadPageFile
    // therefore decodes at once again.
    m_keepTree = false;
    if (result != 0) {
        m_pendingPictures.clear();
        m_tree.reset();
    }
    return result;
}

// Order matters: the pictures are decoded while the tree still holds their parts, then the parts
// go, then the tree. The cut files are removed last, because DecodePicture may still rename one
// into place; what is left in the list by then was not used.
void CQVXXmlPageData::DecodePendingPictures()
{
    for (const SPendingPicture& picture : m_pendingPictures)
        DecodePicture(picture.file, picture.parts, decodeBlockChars, m_cutPictures);
    m_pendingPictures.clear();
    m_tree.reset();
    CCutPictureDecoder::RemoveFiles(m_cutPictures);
    m_cutPictures.clear();
}
