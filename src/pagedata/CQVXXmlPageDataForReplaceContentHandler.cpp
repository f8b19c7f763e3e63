/*
 * Turns the SAX events of a page-data document into objects, guide lines, groups, a board, borders
 * and masks, writing embedded pictures to files on the way. startElement checks each name against
 * the path of open elements and reads its attributes; text is gathered until endElement passes it
 * to ReadText. Half-built entries wait in m_object, m_sloppy and m_mask until they are complete.
 * Where a picture ends up depends on the save styles of the file and of the open book, which
 * startDocument takes from the model, so these and the source folder must be set before parsing.
 */
#include "pagedata/CQVXXmlPageDataForReplaceContentHandler.h"

#include "foundation/SaveStyle.h"
#include "pagedata/PageDataFiles.h"
#include "pagedata/PageDataValues.h"
#include "pagedata/PageXmlNames.h"

#include "foundation/AppFolders.h"
#include "foundation/Base64AndDigests.h"
#include "foundation/FolderOperations.h"
#include "model/IModelBook.h"
#include "model/ModelServices.h"
#include "model/IModelLoading.h"
#include "model/IModelWorkFiles.h"
#include "platform/Numbers.h"
#include "shared/PathUtilities.h"
#include "shared/TQVXTextRenderRequest.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

using namespace PageXmlName;

// The root is depth 0, so 8 reaches the rows of the channel mixer, the deepest elements Accept
// admits.
constexpr int kMaxDepth = 8;

// Case is ignored, so TRUE counts; any other word, 1 included, and an empty text are false.
bool IsTrue(const QString& text) { return text.compare(u"true", Qt::CaseInsensitive) == 0; }
bool SameWord(const QString& text, const char16_t* word) { return text.compare(word, Qt::CaseInsensitive) == 0; }
QString WithSeparators(QString path) { return path.replace(u'\\', u'/'); }

QString Text(const CSAXAttributes& attributes, const char16_t* name)
{
    // A missing attribute and an empty one look alike here. Callers that must tell them apart, as
    // for bkcolor and the object's index, ask Find themselves.
    return attributes.Find(name).value_or(QString());
}
int Int(const CSAXAttributes& attributes, const char16_t* name) { return Wtoi(Text(attributes, name)); }
double Double(const CSAXAttributes& attributes, const char16_t* name) { return Wtof(Text(attributes, name)); }
int Flag(const CSAXAttributes& attributes, const char16_t* name) { return IsTrue(Text(attributes, name)) ? 1 : 0; }

// An initializer list holds one type, so UTF-16 literals and QLatin1String names cannot share a
// call. That is why Accept sometimes joins two tests.
bool IsOneOf(const QString& name, std::initializer_list<const char16_t*> names)
{
    return std::any_of(names.begin(), names.end(), [&name](const char16_t* n) { return name == n; });
}

bool IsOneOf(const QString& name, std::initializer_list<QLatin1String> names)
{
    return std::any_of(names.begin(), names.end(), [&name](QLatin1String n) { return name == n; });
}

QString Extension(const QString& name)
{
    const QString safe = SafeFileName(name);
    // The last dot counts: a.tar.gz gives gz. A name without a dot, or ending in one, gives an
    // empty extension.
    const qsizetype dot = safe.lastIndexOf(u'.');
    return dot >= 0 ? safe.mid(dot + 1) : QString();
}

// Begins the names of numbered cache files. Pictures do not come here, since NewPictureFile names
// theirs. The spelling matters: NewNumberedFile counts existing files by this word, so a changed
// one would miss the files already there.
const char16_t* ItemTitle(int item)
{
    switch (item) {
    case 1:
        return u"Board";
    case 2:
        return u"Slopy";
    default:
        return u"Mask";
    }
}

const char16_t* ItemFolder(int item)
{
    switch (item) {
    case 0:
        return u"Picture";
    case 1:
        return u"Board";
    case 2:
        return u"Slopy";
    default:
        return u"Mask";
    }
}

} // namespace

// ----- Structure -------------------------------------------------------------

bool CQVXXmlPageDataForReplaceContentHandler::PathIs(std::initializer_list<const char*> names) const
{
    // The path below the root.
    if (m_path.size() != qsizetype(names.size()) + 1)
        return false;
    // Entry 0 is the root, whose name is not compared: the two names book and mask-set match a
    // path of three entries.
    qsizetype i = 1;
    for (const char* name : names) {
        if (m_path.at(i++) != QLatin1String(name))
            return false;
    }
    return true;
}

bool CQVXXmlPageDataForReplaceContentHandler::PathIs(std::initializer_list<QLatin1String> names) const
{
    if (m_path.size() != qsizetype(names.size()) + 1)
        return false;
    qsizetype i = 1;
    for (QLatin1String name : names) {
        if (m_path.at(i++) != name)
            return false;
    }
    return true;
}

// Decides whether an element may stand at this depth. It runs before the name joins m_path, so
// PathIs sees the parents only, and m_object.type must already be set from the object's own
// attributes when its children arrive.
bool CQVXXmlPageDataForReplaceContentHandler::Accept(int depth, const QString& name) const
{
    const int type = m_object.type;
    const bool image = type == 1;
    // Types 1, 3 and 4 may have a shadow, a key line and a transparency; tone and overlay are left
    // to type 1.
    const bool shape = type == 1 || type == 3 || type == 4;
    switch (depth) {
    case 0:
        return true;
    case 1:
        return name == kBook;
    case 2:
        return PathIs({kBook}) && (name == kPage || IsOneOf(name, {u"sloppy-border-set", u"mask-set"}));
    case 3:
        if (PathIs({kBook, kPage}))
            return name == kObjectSet || IsOneOf(name, {u"whitebase", u"guideline-set", u"group-set"});
        if (PathIs({"book", "sloppy-border-set"}))
            return name == u"sloppy-border";
        return PathIs({"book", "mask-set"}) && name == u"mask";
    case 4:
        if (PathIs({"book", "page", "whitebase"}))
            return IsOneOf(name, {u"fill-area", u"board"});
        if (PathIs({kBook, kPage, kObjectSet}))
            return name == kObject;
        if (PathIs({"book", "page", "guideline-set"}))
            return name == u"guideline";
        if (PathIs({"book", "page", "group-set"}))
            return name == u"group";
        return (PathIs({"book", "sloppy-border-set", "sloppy-border"}) || PathIs({"book", "mask-set", "mask"}))
               && name == kData;
    case 5:
        // Below anything but an object every name passes at this depth. Depth 6 admits children
        // only under an object's data or effect, so these elements stay leaves.
        if (!PathIs({kBook, kPage, kObjectSet, kObject}))
            return true; // the parts of a board, sloppy border or mask
        if (IsOneOf(name, {kColor, kReverse, kEffect}))
            return true;
        if (image)
            return IsOneOf(name, {kData, kLocate, kSloppyBorder, kMask});
        if (type == 2)
            return IsOneOf(name, {kText, kFont, kKerning, kEqualSpacing, kTextType, kTextMode});
        return type == 101 && name == kLine;
    case 6:
        if (PathIs({kBook, kPage, kObjectSet, kObject, kData}))
            return true; // the parts of a picture
        if (!PathIs({kBook, kPage, kObjectSet, kObject, kEffect}))
            return false;
        if (IsOneOf(name, {kDropShadow, kKeyLine, kTransparency}))
            return shape;
        return image && IsOneOf(name, {kTone, kOverlay});
    case 7:
        if (PathIs({kBook, kPage, kObjectSet, kObject, kEffect, kTone}))
            return image && IsOneOf(name, {kColor, kChannelMixer});
        if (PathIs({kBook, kPage, kObjectSet, kObject, kEffect, kOverlay}))
            return image && name == kGradation;
        return PathIs({kBook, kPage, kObjectSet, kObject, kEffect, kTransparency}) && shape && name == kGradation;
    case 8:
        return PathIs({kBook, kPage, kObjectSet, kObject, kEffect, kTone, kChannelMixer}) && image
               && IsOneOf(name, {kMixerRed, kMixerGreen, kMixerBlue, kMixerGray});
    default:
        return false;
    }
}

HRESULT CQVXXmlPageDataForReplaceContentHandler::startDocument()
{
    m_path.clear();
    m_text.clear();
    // Back to 0, so that a document cut off inside a split picture does not leave the next one
    // waiting for a later part.
    std::fill(std::begin(m_partCounters), std::end(m_partCounters), 0);
    const IModelLoading& loading = m_model.GetLoading();
    m_loading.version = loading.GetLoadingFormatVersion();
    const int style = loading.GetLoadingSaveStyle();
    // saveStyle describes the file being read and activeStyle the open book. A style of 0 is taken
    // as 1, so the later comparisons never see 0.
    m_loading.saveStyle = style == 0 ? 1 : style;
    m_loading.activeStyle = m_model.GetBook().GetActiveSaveStyle();
    return S_OK;
}

HRESULT CQVXXmlPageDataForReplaceContentHandler::startElement(const QString& localName,
                                                             const CSAXAttributes& attributes)
{
    // The number of open elements is the depth of the new one: 0 for the root, 4 for an object.
    const int depth = int(m_path.size());
    const bool accepted = depth <= kMaxDepth && Accept(depth, localName);
    if (accepted)
        ReadElement(depth, localName, attributes);
    // The name goes on the path even when refused, so that each endElement has an entry to take
    // off.
    m_path.append(localName);
    // Text before a child element is dropped here, so ReadText gets only what follows the last
    // child.
    m_text.clear();
    return accepted ? S_OK : E_INVALIDARG;
}

HRESULT CQVXXmlPageDataForReplaceContentHandler::endElement(const QString&)
{
    // Must run before the path is shortened, because ReadText learns from its last entry whose
    // text this is.
    ReadText(m_text);
    m_text.clear();
    if (PathIs({kBook, kPage, kObjectSet, kObject})) {
        // An object is complete only after its children. The fresh m_object keeps its values from
        // leaking into the next one.
        content.objects.push_back(m_object);
        m_object = TQVXObjectData();
    }
    if (!m_path.isEmpty())
        m_path.removeLast();
    return S_OK;
}

HRESULT CQVXXmlPageDataForReplaceContentHandler::characters(const QString& text)
{
    return charactersUtf8(text.toUtf8());
}

// The parser may deliver the text of one element in several pieces, so later pieces are appended
// to the first.
HRESULT CQVXXmlPageDataForReplaceContentHandler::charactersUtf8(const QByteArray& text)
{
    // A picture part arrives as one text of many megabytes: share it, do not copy.
    if (m_text.isEmpty())
        m_text = text;
    else
        m_text += text;
    return S_OK;
}

// ----- Elements --------------------------------------------------------------

void CQVXXmlPageDataForReplaceContentHandler::ReadElement(int depth, const QString& name,
                                                          const CSAXAttributes& attributes)
{
    // Accept has already checked name and parents, so most tests here need the name alone.
    switch (depth) {
    case 1:
        bookKey.fileId = Text(attributes, u"fileID");
        bookKey.booktype = Text(attributes, u"booktype");
        bookKey.size = Text(attributes, u"size");
        bookKey.page = Text(attributes, u"page");
        bookKey.finish = Text(attributes, u"finish");
        bookKey.colorspace = Text(attributes, u"colorspace");
        return;
    case 2:
        if (name == kPage) {
            // With several pages in a document the ids of the last one remain, while the objects
            // of all pages go into the one list.
            pageId = Text(attributes, u"pageID");
            pageFileId = Text(attributes, u"fileID");
        }
        return;
    case 3:
        if (name == u"sloppy-border") {
            // Waits in m_sloppy until the data child has delivered the file; ReadMaterialData or
            // ReadPart then pushes the entry. Masks work the same way.
            m_sloppy.index = Int(attributes, u"index");
            m_sloppy.colour = ParseHexColor(Text(attributes, u"color"));
        } else if (name == u"mask") {
            m_mask.index = Int(attributes, u"index");
        }
        return;
    case 4:
        if (name == u"fill-area") {
            // A fill area without bkcolor adds no entry.
            if (const std::optional<QString> colour = attributes.Find(u"bkcolor"))
                content.fillAreaColours.push_back(ParseHexColor(*colour));
        } else if (name == u"board") {
            ReadMaterialData(ITEM_BOARD, attributes);
        } else if (name == kObject) {
            ReadObjectAttributes(attributes);
        } else if (name == u"guideline") {
            TQVXGuideLine line;
            // Any word other than horizontal, and a missing type, gives 0.
            line.orientation = SameWord(Text(attributes, u"type"), u"horizontal") ? 1 : 0;
            line.position = Int(attributes, u"locate");
            content.guideLines.push_back(line);
        } else if (name == u"group") {
            TQVXGroup group;
            group.rotation = Double(attributes, u"rotate");
            group.memberList = Text(attributes, u"object-array");
            group.left = Double(attributes, u"left");
            group.top = Double(attributes, u"top");
            group.right = Double(attributes, u"right");
            group.bottom = Double(attributes, u"bottom");
            content.groups.push_back(group);
        } else if (name == u"data") {
            // The path is root, book, set and item at this point, so entry 2 tells the two sets
            // apart.
            ReadMaterialData(m_path.at(2) == u"sloppy-border-set" ? ITEM_SLOPPY : ITEM_MASK, attributes);
        }
        return;
    case 5:
        if (m_path.size() > 4 && m_path.at(4) == kObject)
            ReadObjectChild(name, attributes);
        return;
    default:
        // Entry 5 is the object's child, so this takes everything below its effect element. The
        // parts of a picture have nothing to read until their text is complete.
        if (depth >= 6 && m_path.size() > 5 && m_path.at(5) == kEffect)
            ReadEffect(name, attributes);
        return;
    }
}

void CQVXXmlPageDataForReplaceContentHandler::ReadObjectAttributes(const CSAXAttributes& attributes)
{
    // The type decides in Accept and ReadText which children and texts count, so it has to be
    // known before the first child starts.
    ReadObjectType(Text(attributes, u"type"), &m_object);
    // Without the attribute the member keeps its initial value rather than the number an empty
    // text converts to.
    if (attributes.Find(u"index"))
        m_object.writtenIndex = Int(attributes, u"index");
    m_object.left = Double(attributes, u"left");
    m_object.top = Double(attributes, u"top");
    m_object.right = Double(attributes, u"right");
    m_object.bottom = Double(attributes, u"bottom");
    m_object.rotation = Double(attributes, u"rotate");
    m_object.locked = Flag(attributes, u"lock");
    ReadDescriptionWord(Text(attributes, u"description"), &m_object);
}

void CQVXXmlPageDataForReplaceContentHandler::ReadObjectChild(const QString& name, const CSAXAttributes& attributes)
{
    TQVXObjectData& o = m_object;
    if (name == kData) {
        ReadPictureData(attributes);
    } else if (name == kLocate) {
        o.imageOffsetX = Double(attributes, u"X");
        o.imageOffsetY = Double(attributes, u"Y");
        o.imageRotation = Double(attributes, u"rotate");
        o.magnification = Double(attributes, u"magnification");
        o.imageTopAngle = Double(attributes, u"top");
        o.movable = Flag(attributes, u"movable");
    } else if (name == kFont) {
        o.fontName = Text(attributes, u"name");
        o.fontSize = Int(attributes, u"size");
        o.bold = Flag(attributes, u"bold");
        o.italic = Flag(attributes, u"italic");
        o.underline = Flag(attributes, u"underline");
    } else if (name == kLine) {
        o.lineBeginX = Double(attributes, u"beginx");
        o.lineBeginY = Double(attributes, u"beginy");
        o.lineEndX = Double(attributes, u"endx");
        o.lineEndY = Double(attributes, u"endy");
        o.lineWidth = Int(attributes, u"width");
    } else if (name == kReverse) {
        const bool h = IsTrue(Text(attributes, u"horizontal"));
        const bool v = IsTrue(Text(attributes, u"vertical"));
        // One hex digit for each direction: horizontal alone gives 0x01, vertical alone 0x10, both
        // 0x11.
        o.flip = h && v ? 0x11 : h ? 0x01 : v ? 0x10 : 0;
    } else if (name == kSloppyBorder || name == kMask) {
        // The first frame of an object counts.
        if (o.frameKind == -1) {
            // A frameKind of -1 means no frame yet. Once it is 1 or 2, further border or mask
            // elements of this object change nothing.
            o.frameIndex = Int(attributes, u"index");
            o.frameOriginalPath = WithSeparators(Text(attributes, u"original-path"));
            o.frameKind = name == kSloppyBorder ? 1 : 2;
        }
    }
}

void CQVXXmlPageDataForReplaceContentHandler::ReadEffect(const QString& name, const CSAXAttributes& attributes)
{
    TQVXObjectData& o = m_object;
    // The new element is not on the path yet, so 6 means a child of effect, 7 a grandchild and 8 a
    // row of the mixer.
    const qsizetype depth = m_path.size();
    const QString parent = m_path.last();
    // Values from a file are held to the mixer's range before packing.
    const auto lane = [&attributes](const char16_t* key) { return std::clamp(Int(attributes, key), -200, 200); };
    if (depth == 6) {
        if (name == kDropShadow) {
            o.dropShadowEnable = Flag(attributes, u"enable");
            o.dropShadow.size = Int(attributes, u"size");
            o.dropShadow.distance = Int(attributes, u"length");
            o.dropShadow.transparency = Int(attributes, u"transparency");
            o.dropShadow.diffusion = Int(attributes, u"diffusion");
            o.dropShadow.angle = Int(attributes, u"rotate");
        } else if (name == kKeyLine) {
            o.keyLineEnable = Flag(attributes, u"enable");
            o.keyLine.colour = ParseHexColor(Text(attributes, u"color"));
            o.keyLine.width = Int(attributes, u"width");
        } else if (name == kTone) {
            o.colourToneEnable = Flag(attributes, u"enable");
        } else if (name == kOverlay) {
            o.overlayEnable = Flag(attributes, u"enable");
            o.overlay.colour = ParseHexColor(Text(attributes, u"color"));
            o.overlay.opacity = Int(attributes, u"application");
        } else if (name == kTransparency) {
            o.transparencyEnable = Flag(attributes, u"enable");
            o.transparency.opacity = Int(attributes, u"application");
        }
    } else if (depth == 7 && parent == kTone && name == kColor) {
        EffectData& values = o.colourTone;
        values.exposure = Int(attributes, u"exposure");
        values.saturation = Int(attributes, u"saturation");
        values.contrast = Int(attributes, u"contrast");
        values.sharpness = Int(attributes, u"sharpness");
        values.brightness = Int(attributes, u"luminance");
        values.hue = Int(attributes, u"hue");
        values.gamma = Double(attributes, u"gamma");
        values.toning = Flag(attributes, u"union");
    } else if (depth == 7 && parent == kTone && name == kChannelMixer) {
        o.colourTone.channelMix.monochrome = Flag(attributes, u"monochrome");
    } else if (depth == 7 && name == kGradation) {
        // Overlay and transparency share this element. Accept admits it under these two only, so a
        // parent other than overlay is transparency.
        const int enable = Flag(attributes, u"enable");
        const int angle = Int(attributes, u"angle");
        const int application = Int(attributes, u"application");
        const int fadeIn = Int(attributes, u"fade-in");
        if (parent == kOverlay) {
            o.overlay.gradation = enable;
            o.overlay.angle = angle;
            o.overlay.gradationPosition = application;
            o.overlay.startOpacity = fadeIn;
        } else {
            o.transparency.gradation = enable;
            o.transparency.angle = angle;
            o.transparency.gradationPosition = application;
            o.transparency.startOpacity = fadeIn;
        }
    } else if (depth == 8) {
        // An r of 350 is packed as 200 and one of -999 as -200.
        const TQVXChannelMixRow row = TQVXChannelMixRow::Unpack(PackChannelMixValues(lane(u"r"), lane(u"g"), lane(u"b")));
        // Accept lets only the four rows through, so the last branch can stand for gray without a
        // test.
        TQVXChannelMix& mix = o.colourTone.channelMix;
        (name == kMixerRed ? mix.red : name == kMixerGreen ? mix.green : name == kMixerBlue ? mix.blue : mix.gray) = row;
    }
}

// ----- Element text ------------------------------------------------------------

void CQVXXmlPageDataForReplaceContentHandler::ReadText(const QByteArray& bytes)
{
    // The closing element is still on the path, so the numbers are one higher than the depth in
    // startElement: 6 is a child of an object, 7 a part of its picture.
    const qsizetype depth = m_path.size();
    if (depth == 6 && m_path.at(1) == kBook && m_path.at(2) == kPage && m_path.at(3) == kObjectSet
        && m_path.at(4) == kObject) {
        TQVXObjectData& o = m_object;
        const QString& x = m_path.at(5);
        // An image takes nothing from the text of its direct children, not even from color; its
        // picture parts lie one level deeper.
        if (o.type == 1)
            return;
        const QString text = QString::fromUtf8(bytes);
        if (x == kColor) {
            // The top byte is always set, whatever the file gave there: 0x00336699 becomes
            // 0xFF336699.
            o.colour = ParseHexColor(text) | 0xFF000000u;
        } else if (o.type == 2) {
            if (x == kText) {
                // Several text elements of one object are joined in document order.
                o.text += text;
            } else if (x == kKerning) {
                o.kerning = std::clamp(Wtoi(text), -kMaxTextRenderKerning, kMaxTextRenderKerning);
            } else if (x == kEqualSpacing) {
                o.equalSpacing = IsTrue(text) ? 1 : 0;
            } else if (x == kTextType) {
                // An unknown word leaves the direction as it was.
                if (SameWord(text, u"horizontal"))
                    o.vertical = 0;
                else if (SameWord(text, u"vertical"))
                    o.vertical = 1;
            } else if (x == kTextMode) {
                // Words for both directions share the values: left and top are 0, center is 1,
                // right and bottom are 2. An unknown word changes nothing.
                if (SameWord(text, u"left") || SameWord(text, u"top"))
                    o.alignment = 0;
                else if (SameWord(text, u"center"))
                    o.alignment = 1;
                else if (SameWord(text, u"right") || SameWord(text, u"bottom"))
                    o.alignment = 2;
            }
        }
        return;
    }
    // From version 17 on, embedded boards, borders and masks come as numbered child elements.
    // Older files hold them in the value attribute, which ReadMaterialData decodes.
    if (depth == 6 && m_loading.version >= 17 && m_path.at(1) == kBook) {
        const QString& part = m_path.at(5);
        if (m_path.at(2) == kPage && m_path.at(3) == u"whitebase" && m_path.at(4) == u"board")
            ReadPart(ITEM_BOARD, part, bytes);
        else if (m_path.at(2) == u"sloppy-border-set" && m_path.at(3) == u"sloppy-border" && m_path.at(4) == u"data")
            ReadPart(ITEM_SLOPPY, part, bytes);
        else if (m_path.at(2) == u"mask-set" && m_path.at(3) == u"mask" && m_path.at(4) == u"data")
            ReadPart(ITEM_MASK, part, bytes);
        return;
    }
    // Picture parts are read whatever the version.
    if (depth == 7 && m_path.at(1) == kBook && m_path.at(2) == kPage && m_path.at(3) == kObjectSet
        && m_path.at(4) == kObject && m_path.at(5) == kData)
        ReadPart(ITEM_PICTURE, m_path.at(6), bytes);
}

// Takes one numbered part of a split base64 picture. The counter holds the parts done: with a
// split count of 3 it goes to 1, 2 and 3, then back to 0. A count of 0 or 1 ends after the first
// part.
void CQVXXmlPageDataForReplaceContentHandler::ReadPart(EItem item, const QString& elementName, const QByteArray& text)
{
    int& counter = m_partCounters[item];
    // Only the next part in sequence is taken. While the counter is 1, part 2 counts, and a
    // repeated part 1 or an early part 3 is ignored.
    if (elementName != kValuePartPrefix + QString::number(counter + 1))
        return;
    // The first part trades the name from the attributes for the path of a new file, and later
    // parts find that path in the same slot. If no file could be made the path is empty, and the
    // parts are counted but not decoded.
    if (counter == 0)
        m_names[item] = item == ITEM_PICTURE ? NewPictureFile(m_names[item]) : NewNumberedFile(item, m_names[item]);
    const QString& file = m_names[item];
    if (!text.isEmpty() && !file.isEmpty()) {
        // Each part is decoded in a call of its own, so the parts are never joined in memory.
        DecodeBase64ToFile(text, file);
        switch (item) {
        case ITEM_PICTURE:
            m_object.picturePath = file;
            break;
        case ITEM_BOARD:
            content.board.pictureFile = file;
            break;
        case ITEM_SLOPPY:
            m_sloppy.file = file;
            break;
        default:
            m_mask.file = file;
            break;
        }
    }
    if (++counter < m_splitCounts[item])
        return;
    counter = 0;
    // A border or mask joins its list only with the last part. The board and the picture already
    // have their path in place.
    if (item == ITEM_SLOPPY) {
        sloppyBorders.push_back(m_sloppy);
        m_sloppy = TQVXXMLSlopyBorderData();
    } else if (item == ITEM_MASK) {
        masks.push_back(m_mask);
        m_mask = TQVXXMLStencilData();
    }
}

// ----- Pictures ------------------------------------------------------------------

void CQVXXmlPageDataForReplaceContentHandler::ReadPictureData(const CSAXAttributes& attributes)
{
    TQVXObjectData& o = m_object;
    QString format;
    // Attributes are handled in the order given, and value is acted on at once with the format and
    // name seen so far. format-type and name must therefore come before value.
    for (int i = 0; i < attributes.Count(); ++i) {
        const QString& key = attributes.LocalName(i);
        const QString& value = attributes.Value(i);
        if (key == u"format-type") {
            format = value;
            if (SameWord(value, u"base64"))
                o.pictureStorage = 1;
            else if (SameWord(value, u"filepath"))
                o.pictureStorage = 2;
        } else if (key == u"original-path") {
            o.originalPath = WithSeparators(value);
        } else if (key == u"name") {
            m_names[ITEM_PICTURE] = value;
        } else if (key == u"split-count") {
            m_splitCounts[ITEM_PICTURE] = Wtoi(value);
        } else if (key == u"width") {
            o.pictureWidth = Wtoi(value);
        } else if (key == u"height") {
            o.pictureHeight = Wtoi(value);
        } else if (key == u"template") {
            o.templateFlag = IsTrue(value) ? 1 : 0;
        } else if (key == u"autofit") {
            o.autofit = IsTrue(value) ? 1 : 0;
        } else if (key == u"value") {
            // Cleared first, so a failed decode or an unknown format leaves the object without a
            // picture path.
            o.picturePath.clear();
            if (SameWord(format, u"base64")) {
                if (!value.isEmpty()) {
                    o.picturePath = DecodeInto(NewPictureFile(m_names[ITEM_PICTURE]), value);
                    // With the linked style active, the decoded file is copied beside the source
                    // and the copy is used. If copying fails, the cache file stays in use.
                    if (!o.picturePath.isEmpty() && m_loading.activeStyle == QVXSAVESTYLE_LINKED) {
                        const QString copy = CopyBesideSource(o.picturePath, QStringLiteral("Picture"));
                        if (!copy.isEmpty())
                            o.picturePath = copy;
                    }
                }
            } else if (SameWord(format, u"filepath")) {
                o.picturePath = ResolveLinkedPicture(WithSeparators(value), m_names[ITEM_PICTURE]);
            }
        }
    }
}

// Finds the file behind a link, trying the path as written, then the data folder for illustrations
// of a file saved in linked style, then the source folder. With the linked style active the path
// itself is used and also becomes originalPath; otherwise a copy is made where the file can be
// read. An empty result means no picture.
QString CQVXXmlPageDataForReplaceContentHandler::ResolveLinkedPicture(const QString& linked, const QString& name)
{
    TQVXObjectData& o = m_object;
    const bool linkedStyle = m_loading.activeStyle == QVXSAVESTYLE_LINKED;
    if (IsReadableImageFile(linked)) {
        // Replaces the 2 set for filepath, to mark that the path was readable as written.
        o.pictureStorage = 3;
        if (linkedStyle)
            o.originalPath = linked;
        return linkedStyle ? linked : m_model.GetWorkFiles().CopyImageToWorkFolder(linked);
    }
    if (m_loading.saveStyle == QVXSAVESTYLE_LINKED && o.illustration) {
        const QString inData = JoinInsideFolder(GetAppFolderPath(APPFOLDER_DATA), linked);
        if (linkedStyle) {
            // The linked style keeps the path without checking that the file exists, here and for
            // the source folder below.
            o.originalPath = inData;
            return inData;
        }
        // The source is checked before NewPictureFile runs, so an unreadable one leaves no empty
        // cache file behind.
        return IsReadableImageFile(inData) ? CopyIntoNew(inData, NewPictureFile(name)) : QString();
    }
    const QString inSource = JoinInsideFolder(sourceFolder, linked);
    if (linkedStyle) {
        o.originalPath = inSource;
        return inSource;
    }
    if (m_loading.saveStyle == QVXSAVESTYLE_LINKED) {
        // The link names a file that is not there: the picture shows as
        // missing under its cache name.
        const QString target = NewPictureFile(name);
        // Making the file was the way to get a free name. It is removed again and taken off
        // createdFiles, so only the path is left.
        if (!target.isEmpty()) {
            QFile::remove(target);
            createdFiles.removeAll(target);
        }
        return target;
    }
    return IsReadableImageFile(inSource) ? CopyIntoNew(inSource, NewPictureFile(name)) : QString();
}

// ----- Boards, sloppy borders and masks -----------------------------------------

void CQVXXmlPageDataForReplaceContentHandler::ReadMaterialData(EItem item, const CSAXAttributes& attributes)
{
    // Attributes are looked up by name, so their order does not matter here, unlike in
    // ReadPictureData.
    const QString format = Text(attributes, u"format-type");
    QString originalPath = WithSeparators(Text(attributes, u"original-path"));
    // Kept for ReadPart too, which needs the extension when the first part makes its file.
    m_names[item] = Text(attributes, u"name");
    const QString value = Text(attributes, u"value");
    const int templateFlag = Flag(attributes, u"template");
    if (m_loading.version >= 17)
        m_splitCounts[item] = Int(attributes, u"split-count");
    if (item == ITEM_BOARD)
        content.board.templateFlag = templateFlag;
    else if (item == ITEM_SLOPPY)
        m_sloppy.templateFlag = templateFlag;
    else
        m_mask.templateFlag = templateFlag;

    const bool base64 = SameWord(format, u"base64");
    QString file;
    if (base64 && m_loading.version < 17) {
        file = DecodeInto(NewNumberedFile(item, m_names[item]), value);
        // A template stays in the cache even with the linked style active.
        if (!file.isEmpty() && m_loading.activeStyle == QVXSAVESTYLE_LINKED && !templateFlag) {
            const QString copy = CopyBesideSource(file, QString::fromUtf16(ItemFolder(item)));
            if (!copy.isEmpty())
                file = copy;
        }
    } else if (SameWord(format, u"filepath")) {
        file = ResolveLinkedMaterial(item, WithSeparators(value), m_names[item], &originalPath);
    }

    if (item == ITEM_BOARD) {
        content.board.formatType = format;
        // There is one board record, so a later board overwrites it. For split base64 the path is
        // still empty here, and ReadPart fills it in.
        content.board.pictureFile = file;
        content.board.originalPath = originalPath;
        content.board.storedName = base64 || format.isEmpty() ? m_names[item] : QString();
        return;
    }
    // Pushing now would add an entry without a file, and ReadPart would push another after the
    // last part.
    if (base64 && m_loading.version >= 17)
        return; // the parts follow
    // The entry is complete at this point and is added even when no file was found; its path is
    // then empty.
    if (item == ITEM_SLOPPY) {
        m_sloppy.file = file;
        m_sloppy.originalPath = originalPath;
        sloppyBorders.push_back(m_sloppy);
        m_sloppy = TQVXXMLSlopyBorderData();
    } else {
        m_mask.file = file;
        m_mask.originalPath = originalPath;
        masks.push_back(m_mask);
        m_mask = TQVXXMLStencilData();
    }
}

QString CQVXXmlPageDataForReplaceContentHandler::ResolveLinkedMaterial(EItem item, const QString& linked,
                                                                      const QString& name, QString* originalPath)
{
    const bool linkedStyle = m_loading.activeStyle == QVXSAVESTYLE_LINKED;
    const bool fileLinked = m_loading.saveStyle == QVXSAVESTYLE_LINKED;
    const auto inPlace = [&](const QString& path) {
        // An unreadable file gives an empty path in either style, unlike the linked-style returns
        // below, which do not check.
        if (!IsReadableImageFile(path))
            return QString();
        return linkedStyle ? path : m_model.GetWorkFiles().CopyImageToWorkFolder(path);
    };
    const bool exists = IsReadableImageFile(linked);
    // A board turns to the data folder only if its link is unreadable as written. A border or mask
    // from a linked-style file goes there from version 23 on, even if the link is readable; in
    // version 22 the link is used as written.
    const bool fromData = item == ITEM_BOARD ? !exists && fileLinked : fileLinked && m_loading.version >= 23;
    if (fromData) {
        const QString inData = JoinInsideFolder(GetAppFolderPath(APPFOLDER_DATA), linked);
        *originalPath = inData;
        return linkedStyle ? inData : inPlace(inData);
    }
    // For a border or mask of a linked-style file before version 23 the search ends here: an
    // unreadable link gives an empty path, and the source folder is not tried.
    if (exists || (item != ITEM_BOARD && fileLinked)) {
        *originalPath = linked;
        return inPlace(linked);
    }
    // Reached only when the link is unreadable and the file was not saved in linked style.
    const QString inSource = JoinInsideFolder(sourceFolder, linked);
    if (linkedStyle) {
        *originalPath = inSource;
        return inSource;
    }
    return IsReadableImageFile(inSource) ? CopyIntoNew(inSource, NewNumberedFile(item, name)) : QString();
}

// ----- Files ---------------------------------------------------------------------

QString CQVXXmlPageDataForReplaceContentHandler::NewPictureFile(const QString& name)
{
    // This makes the file and not just a name, so a caller has to fill it or remove it.
    const QString made = CreateFreeCacheFile(GetAppFolderPath(APPFOLDER_CACHE_IMAGE), name, false, false);
    if (!made.isEmpty())
        createdFiles.append(made);
    return made;
}

QString CQVXXmlPageDataForReplaceContentHandler::NewNumberedFile(EItem item, const QString& name)
{
    const QString folder = GetAppFolderPath(APPFOLDER_CACHE_IMAGE);
    if (folder.isEmpty() || !CreateFolderTree(folder))
        return QString();
    const QString title = QString::fromUtf16(ItemTitle(item));
    int count = 0;
    // Numbering goes on from the files already there: with four names containing Mask, 5 is passed
    // on.
    CountFilesContaining(folder, title, &count);
    const QString made = CreateNumberedCacheFile(folder, title, Extension(name), count + 1);
    if (!made.isEmpty())
        createdFiles.append(made);
    return made;
}

QString CQVXXmlPageDataForReplaceContentHandler::DecodeInto(const QString& file, const QString& text)
{
    if (file.isEmpty())
        return QString();
    // The file already exists, so each way to fail removes it again: empty text, a decoding error
    // or a result of zero bytes. The caller then gets an empty path.
    if (text.isEmpty() || !DecodeBase64ToFile(text, file) || QFileInfo(file).size() == 0) {
        QFile::remove(file); // our own new file
        createdFiles.removeAll(file);
        return QString();
    }
    return file;
}

QString CQVXXmlPageDataForReplaceContentHandler::CopyIntoNew(const QString& source, const QString& target)
{
    if (target.isEmpty())
        return QString();
    // A failed copy may have left part of the data in target, so the file is deleted and not
    // returned.
    if (!CopyIntoFile(source, target)) {
        QFile::remove(target); // our own new file
        createdFiles.removeAll(target);
        return QString();
    }
    return target;
}

// Copies a cache file into a folder named after the source title: title Trip and folder Picture
// give Trip/Picture inside sourceFolder. On an empty result the callers stay with the cache file.
// The copy is not entered in createdFiles.
QString CQVXXmlPageDataForReplaceContentHandler::CopyBesideSource(const QString& file, const QString& folder) const
{
    // The title becomes a folder name, so it goes through SafeFileName first. Without a title or
    // source folder there is no place to copy to.
    const QString title = SafeFileName(sourceTitle);
    if (sourceFolder.isEmpty() || title.isEmpty())
        return QString();
    const QString target = CreateFreeCacheFile(sourceFolder + u'/' + title + u'/' + folder, ExtractFileName(file), false, false);
    if (target.isEmpty())
        return QString();
    if (!CopyIntoFile(file, target)) {
        QFile::remove(target); // our own new file
        return QString();
    }
    return target;
}
