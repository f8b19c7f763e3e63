/*
 * Turns book and page values into the text of the page XML and sends that text to a device and a
 * checksum together. A document's checksum starts with BeginPageXmlChecksum, which feeds the
 * opening lines with the marker in place of the digits; the rest then goes through
 * WritePageXmlText or WritePageXmlBytes, so that the digest covers the same bytes as the file. The
 * page and group formatters build their lines from the value formats here and return them without
 * writing. Page ids may come from .idset files in the program folder.
 */
#include "project/PageXmlFormat.h"

#include "project/CProject.h"
#include "project/IProjectSettings.h"

#include "definitions/XmlChecksum.h"
#include "foundation/AppFolders.h"
#include "foundation/Base64AndDigests.h"
#include "foundation/FolderOperations.h"
#include "foundation/XmlText.h"
#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Text.h"
#include "platform/ProfileFile.h"
#include "shared/NumericUtils.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Values of the .idset files are read into a buffer of 65 characters.
constexpr int kIdSetBufferLength = 65;

QString IdSetPath(const QString& name)
{
    // An unknown program folder gives an empty path, which ReadIdSetValue treats like a missing
    // file; otherwise a path relative to the working directory would be looked up.
    const QString folder = GetAppFolderPath(APPFOLDER_PROGRAM);
    if (folder.isEmpty())
        return QString();
    return QDir(folder).filePath(name + QStringLiteral(".idset"));
}

} // namespace

QString PageXmlDeclarationLine()
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
}

QString PageXmlRootLine(const QString& checksum)
{
    return QStringLiteral("<QuentarisZuzav version=\"1.0\" checksum=\"%1\">\n").arg(checksum);
}

QString BookDataRootLine(const QString& checksum)
{
    return QStringLiteral("<book-data checksum=\"%1\">\n").arg(checksum);
}

void BeginPageXmlChecksum(Sha256Context& context, bool bookData)
{
    // A digest cannot contain itself, so the marker stands in its place while hashing. The lines
    // written to the file must differ from these in the digits alone, or a reader that puts the
    // marker back gets another digest.
    const QString marker = QString::fromLatin1(kChecksumMarker);
    Sha256UpdateUtf8(PageXmlDeclarationLine(), context);
    Sha256UpdateUtf8(bookData ? BookDataRootLine(marker) : PageXmlRootLine(marker), context);
}

QString StampMaterialSetChecksum(const QString& text)
{
    QString out = text;
    const QString marker = QString::fromLatin1(kChecksumMarker);
    const qsizetype at = out.indexOf(marker);
    // The digest is taken from `text`, which still holds the marker, and not from `out`. Only the
    // first marker is replaced; a text without one comes back unchanged.
    if (at >= 0)
        out.replace(at, marker.size(), GetSha256Hex(text));
    return out;
}

QString PageXmlIndent(int mode)
{
    return QString(mode == PAGEXML_PAGEDATA ? 8 : 6, QLatin1Char(' '));
}

QString XmlFlag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

int XmlLength(double value)
{
    const double whole = std::round(value);
    // For example 11.9999999 lies within 0.000001 of 12 and is written as 12, while 12.7 is cut to
    // 12 and -3.4 to -3.
    return std::abs(value - whole) < 1e-6 ? RoundToInt(whole) : TruncateToInt(value);
}

QString XmlColor(COLORREF colour)
{
    // A COLORREF holds red in its lowest byte, so the bytes are taken from low to high: 0x00FF8000
    // has red 00, green 80 and blue FF and gives "0080FF".
    return QString::asprintf("%02X%02X%02X", unsigned(colour & 0xFF), unsigned((colour >> 8) & 0xFF),
                             unsigned((colour >> 16) & 0xFF));
}

QString XmlPath(const QString& path)
{
    return EscapeXmlText(path);
}

QString XmlObjectText(const QString& text)
{
    QString out = text;
    // The backslash has to go first. Done after the line ends, it would double the backslash of a
    // fresh "\n", and a real line feed could no longer be told from those two typed characters.
    out.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    out.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    out.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return EscapeXmlText(out);
}

QString MakeDataRelativePath(const QString& path)
{
    const QString data = GetAppFolderPath(APPFOLDER_DATA);
    if (data.isEmpty())
        return path;
    const qsizetype at = path.indexOf(data);
    // Everything up to the end of the data folder is cut: with the folder "/home/u/data" the path
    // "/home/u/data/pics/a.png" becomes "/pics/a.png". The match is case-sensitive.
    return at < 0 ? path : path.mid(at + data.size());
}

UINT GetBase64PieceLength()
{
    int limit = GetProjectSettings().GetLimitNum();
    if (limit < 1)
        limit = kDefaultBase64LimitNum;
    // With the default of 10240 this gives 10,485,760 characters.
    return UINT(limit) * 1024u;
}

bool WritePageXmlText(QIODevice& device, Sha256Context& context, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return WritePageXmlBytes(device, context, bytes.constData(), bytes.size());
}

bool WritePageXmlBytes(QIODevice& device, Sha256Context& context, const char* data, qsizetype size)
{
    // The limit of 1,073,741,824 bytes keeps the size within an int for the checksum call below. A
    // refused block leaves both the checksum and the device untouched.
    if (size < 0 || size > (qsizetype(1) << 30))
        return false;
    // The checksum takes the bytes before the write, so after a failed write it no longer matches
    // the file and the document has to be given up.
    context.Update(data, int(size));
    int error = 0;
    return WriteFileData(&device, data, size, &error);
}

bool IsLeftOutOfPageXml(const CKD_LayerObjBase& object, int optionBits)
{
    // One matching bit is enough to leave a box out: with bits 6 a locked illustration goes
    // because of its lock, although the illustration bit is not set. Texts have no illustration
    // test, and objects of other kinds always stay.
    if (const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(&object)) {
        return ((optionBits & PAGEXML_SKIP_ILLUSTRATIONS) && box->illustration)
               || ((optionBits & PAGEXML_SKIP_DESCRIPTIONS) && box->description)
               || ((optionBits & PAGEXML_SKIP_LOCKED) && box->lockValue);
    }
    if (const auto* text = dynamic_cast<const CQVX_LayerObject_Text*>(&object)) {
        return ((optionBits & PAGEXML_SKIP_DESCRIPTIONS) && text->description)
               || ((optionBits & PAGEXML_SKIP_LOCKED) && text->locked);
    }
    return false;
}

QString FormatPageElement(CProject& project, CQVXLayerManagerList* history, int pageIndex, int mode,
                          const QString& name)
{
    QString pageId;
    if (mode == PAGEXML_CONTAINER || mode == PAGEXML_PAGEDATA) {
        // With an empty name the id is written empty and the history keeps the id it has.
        if (!name.isEmpty()) {
            pageId = project.ReadIdSetPageId(name, pageIndex);
            if (pageId.isEmpty() && history)
                pageId = history->pageId;
            // This formatter also changes the history: the id found is stored there, and a later
            // call in working-copy mode writes it.
            if (history)
                history->pageId = pageId;
        }
    } else if (mode == PAGEXML_WORKCOPY && history) {
        pageId = history->pageId;
    }
    const CPageWhiteBase* whiteBase = project.bookSpec.GetPageWhiteBase(pageIndex);
    const QString fileId = whiteBase ? whiteBase->name : QString();
    // Both values go into one arg call, which replaces the places in a single pass; with two
    // chained calls a "%2" inside the page id would be taken for a place to fill.
    return QStringLiteral("<page pageID=\"%1\" fileID=\"%2\">\n").arg(EscapeXmlText(pageId), EscapeXmlText(fileId));
}

QString FormatGroupElements(const CQVXLayerManager& page, int mode, int optionBits)
{
    const QString indent = PageXmlIndent(mode);
    QString out;
    for (int g = 0; g < page.GetGroupCount(); ++g) {
        const CQVXGroupObject* group = page.GetGroupAt(g);
        if (!group)
            continue;
        std::vector<CKD_LayerObjBase*> members;
        group->CollectMembers(members);
        std::vector<int> indices;
        for (const CKD_LayerObjBase* member : members) {
            for (int i = 0; i < page.GetObjectCount(); ++i) {
                const CKD_LayerObjBase* object = page.GetObjectAt(i);
                // Members are matched by address against the page's objects to get their index; a
                // member that is not among them is passed over.
                if (object == member) {
                    if (!IsLeftOutOfPageXml(*object, optionBits))
                        indices.push_back(i);
                    break;
                }
            }
        }
        // Members come in the group's order and are written by index: 7, 2, 5 becomes "2,5,7".
        std::sort(indices.begin(), indices.end());
        QString array;
        for (const int index : indices)
            array += QString::number(index) + QLatin1Char(',');
        // Takes off the last comma. A group whose members are all left out is still written, with
        // an empty object-array.
        array.chop(array.isEmpty() ? 0 : 1);
        out += indent
               + QString::asprintf("<group rotate=\"%.1f\" object-array=\"%s\" left=\"%d\" top=\"%d\" right=\"%d\" "
                                   "bottom=\"%d\"/>\n",
                                   group->GetRotation(), array.toUtf8().constData(), XmlLength(group->rect.left),
                                   XmlLength(group->rect.top), XmlLength(group->rect.right),
                                   XmlLength(group->rect.bottom));
    }
    return out;
}

QString ReadIdSetValue(const QString& name, const QString& key)
{
    if (name.isEmpty())
        return QString();
    const QString path = IdSetPath(name);
    if (path.isEmpty() || !QFileInfo::exists(path))
        return QString();
    return GetPrivateProfileString(u"IDSET", key, QString(), kIdSetBufferLength, path);
}

QString ReadIdSetFileId(const QString& name)
{
    return ReadIdSetValue(name, QStringLiteral("fileid"));
}
