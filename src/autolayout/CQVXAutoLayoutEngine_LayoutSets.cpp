// Layout-set files: the sets meant for the working book, saving the current
// arrangement as a user set and renaming a user set.

#include "autolayout/CQVXAutoLayoutEngine.h"

#include "autolayout/AutoLayoutHost.h"
#include "autolayout/CQVXLayoutFileItem.h"
#include "definitions/TQVXLayoutSet.h"
#include "foundation/AppFolders.h"
#include "foundation/FolderOperations.h"
#include "foundation/ProgramMessages.h"
#include "foundation/StringFunctions.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/LengthUnits.h"
#include "project/CProject.h"
#include "shared/NumericUtils.h"
#include "shared/XmlLoaders.h"
#include "ui/UiServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace {

// Each source character is looked at once, so an ampersand that this function has just written is
// never escaped again. Apostrophes pass unchanged, which suits the attributes written here because
// they stand in double quotes.
QString EscapeXml(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '"':
            out += QLatin1String("&quot;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

// The bytes go to a temporary file beside the target that replaces it only
// when everything was written, so a failed write keeps the old file.
bool WriteFileWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    // The result of the commit counts too: the last flush or the replacement of the target can
    // still fail after every byte was accepted.
    return file.commit();
}

// Takes a rectangle in internal lengths and converts a floating-point copy in place, so the
// definition it came from stays untouched.
CKD_RectW ToPageUnit(const RECT& rect, int unit, int dpi)
{
    CKD_RectW out(rect.left, rect.top, rect.right, rect.bottom);
    ConvertRectFromInternalLength(unit, out, dpi);
    return out;
}

// One named area of a box set. The outer rectangle decides which boxes belong to the area; the
// inner one is only passed on to the layout item.
struct SArea {
    QString name;
    CKD_RectW outer;
    CKD_RectW inner;
};

// The set's areas in the page's unit, by name: the definition keeps them
// without an order of their own.
std::vector<SArea> AreasOf(const CQVXXmlBox& group, int unit, int dpi)
{
    QStringList names = group.offsets.keys();
    // BuildLayoutFileItem takes the first area that matches, so this order decides between
    // overlapping areas. It compares text, not numbers: "A10" comes before "A2".
    names.sort();
    std::vector<SArea> areas;
    for (const QString& name : names) {
        const CQVXXmlBox::TQVXBoxRect& area = group.offsets[name];
        areas.push_back({name, ToPageUnit(area.maxRect, unit, dpi), ToPageUnit(area.rect, unit, dpi)});
    }
    return areas;
}

// Gives the smallest rectangle around all outer rectangles, or a zero rectangle for a set without
// areas. Areas spanning 0 to 100 and 80 to 200 give 0 to 200.
CKD_RectW Bounds(const std::vector<SArea>& areas)
{
    if (areas.empty())
        return CKD_RectW(0, 0, 0, 0);
    // Starting from a real area keeps the page origin out of the result when no area touches it.
    CKD_RectW bounds = areas.front().outer;
    for (const SArea& area : areas) {
        bounds.left = std::min(bounds.left, area.outer.left);
        bounds.top = std::min(bounds.top, area.outer.top);
        bounds.right = std::max(bounds.right, area.outer.right);
        bounds.bottom = std::max(bounds.bottom, area.outer.bottom);
    }
    return bounds;
}

// Disjoint rectangles are not detected: 0 to 10 and 20 to 30 give left 20 and right 10.
// BuildLayoutFileItem clips only boxes whose centre lies in one of the areas that make up the
// bounds.
CKD_RectW Intersect(const CKD_RectW& a, const CKD_RectW& b)
{
    return CKD_RectW(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                     std::min(a.bottom, b.bottom));
}

// The same rectangle turned a quarter about its centre.
CKD_RectW TurnQuarter(const CKD_RectW& r)
{
    // Width and height change places while the centre stays. A box 0, 0, 40, 20 has its centre at
    // 20, 10 and becomes 10, -10, 30, 30; a second turn gives the first rectangle back.
    const double cx = (r.left + r.right) / 2.0;
    const double cy = (r.top + r.bottom) / 2.0;
    const double halfWidth = r.Width() / 2.0;
    const double halfHeight = r.Height() / 2.0;
    return CKD_RectW(cx - halfHeight, cy - halfWidth, cx + halfHeight, cy + halfWidth);
}

bool Near(double angle, double target) { return std::fabs(angle - target) < 1e-5; }

// The box limited to the bounds as it shows on the page: upright and half
// turned boxes as they are, quarter-turned ones by their turned outline;
// other angles are left alone.
CKD_RectW ClipBox(const CKD_RectW& rect, double angle, const CKD_RectW& bounds)
{
    // The remainder keeps the sign of the angle, so -90 becomes 270 after the correction. A tiny
    // negative angle ends just below 360, which is why 360 is tested besides 0.
    double a = std::fmod(angle, 360.0);
    if (a < 0.0)
        a += 360.0;
    if (Near(a, 0.0) || Near(a, 180.0) || Near(a, 360.0))
        return Intersect(rect, bounds);
    // The outline is clipped as seen on the page and then turned back, because the stored
    // rectangle is the unturned one. At 90 degrees and with bounds from 0 to 100, the box 0, 0,
    // 40, 20 has the outline 10, -10, 30, 30; it is cut to 10, 0, 30, 30 and returned as 5, 5, 35,
    // 25.
    if (Near(a, 90.0) || Near(a, 270.0))
        return TurnQuarter(Intersect(TurnQuarter(rect), bounds));
    return rect;
}

// Both sides are rounded before comparing, so fractions left by unit conversion do not push a box
// out of an area it fills exactly. Shared edges count as inside.
bool ContainsWhole(const CKD_RectW& outer, const CKD_RectW& r)
{
    return RoundToInt(outer.left) <= RoundToInt(r.left) && RoundToInt(outer.top) <= RoundToInt(r.top)
        && RoundToInt(r.right) <= RoundToInt(outer.right) && RoundToInt(r.bottom) <= RoundToInt(outer.bottom);
}

} // namespace

// Sets are appended to the standard or the user list, which is not emptied here. A caller that
// wants a fresh list must clear it first.
void CQVXAutoLayoutEngine::LoadLayoutSets(bool user)
{
    if (!m_project)
        return;
    const QString folder = GetAppFolderPath(user ? APPFOLDER_USER_LAYOUTSET : APPFOLDER_LAYOUTSET);
    QStringList files;
    FindFilesContaining(folder, files, QStringLiteral("xml"));
    std::vector<CQVXLayoutset>& list = user ? m_userSets : m_standardSets;
    for (const QString& file : files) {
        if (!QFileInfo(file).isFile())
            continue;
        TQVXLayoutSet read;
        // The working book's type and size are filled in before reading, so ReadLayoutSet has them
        // at hand. A file with a result other than 0 is passed over silently and the remaining
        // files are still read.
        read.bookType = m_project->bookType.value;
        read.size = m_project->size.value;
        if (LoadXmlDomFile(file, [&read](CXmlDocument& document) { return ReadLayoutSet(document, &read); }) != 0)
            continue;
        CQVXLayoutset set(read);
        set.user = user ? 1 : 0;
        set.bookType = read.bookTypes;
        set.size = read.sizes;
        set.filePath = file;
        list.push_back(set);
    }
}

// The name is written only on success. A cancelled prompt and a refused name both return false,
// and the message for a refused name has already been shown when a UI is present.
bool CQVXAutoLayoutEngine::AskLayoutSetName(QString& name)
{
    QString text;
    if (!m_host.PromptLayoutSetName(&text))
        return false;
    // Only a typed xml ending is removed, in upper or lower case: "Summer.XML" becomes "Summer",
    // while "v1.2" keeps its dot. Otherwise the saved file would carry the extension twice.
    const qsizetype dot = text.lastIndexOf(u'.');
    if (dot >= 0 && text.mid(dot + 1).compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0)
        text = RemoveFileExtension(text);
    if (!IsValidFileName(text + QStringLiteral(".xml"), VALIDNAME_WITHOUT_EXTENSION)) {
        if (m_ui)
            m_ui->ShowMessageOver(m_asker, kMsgNameRefused, MB_OK);
        return false;
    }
    name = text;
    return true;
}

// Describes one page for the layout file. False means that the page has no definition, no current
// state or no box set; the item's id may already be filled in by then.
bool CQVXAutoLayoutEngine::BuildLayoutFileItem(int page, CQVXLayoutFileItem& item) const
{
    const CPageWhiteBase* spec = PageSpec(page);
    const CQVXLayerManager* state = CurrentState(page);
    if (!spec || !state)
        return false;
    item.id = spec->name;
    const int unit = state->GetUnit();
    const int dpi = spec->dpi;

    // The widest and tallest set; a later one wins a tie.
    const CQVXXmlBox* chosen = nullptr;
    std::vector<SArea> areas;
    CKD_RectW bounds;
    for (const std::unique_ptr<CQVXXmlBox>& group : spec->boxAreas) {
        if (!group)
            continue;
        std::vector<SArea> groupAreas = AreasOf(*group, unit, dpi);
        const CKD_RectW groupBounds = Bounds(groupAreas);
        // A set must be at least as large in both directions to replace the chosen one. With 300
        // by 200 chosen, 400 by 150 changes nothing, although it is wider.
        if (!chosen || (groupBounds.Width() >= bounds.Width() && groupBounds.Height() >= bounds.Height())) {
            chosen = group.get();
            areas = std::move(groupAreas);
            bounds = groupBounds;
        }
    }
    if (!chosen)
        return false;
    item.boxId = chosen->boxId;

    for (int i = 0; i < state->GetObjectCount(); ++i) {
        const CKD_LayerObjBase* object = state->GetObjectAt(i);
        if (!object || object->typeCode != LAYEROBJ_PICTURE || !dynamic_cast<const CQVX_LayerObject_Box*>(object))
            continue;
        const CKD_RectW& r = object->rect;
        // The edges are widened before adding, so two large coordinates cannot overflow an int.
        // The division drops the half: edges 10 and 25 give 17.
        const long long cx = (static_cast<long long>(RoundToInt(r.left)) + RoundToInt(r.right)) / 2;
        const long long cy = (static_cast<long long>(RoundToInt(r.top)) + RoundToInt(r.bottom)) / 2;
        const SArea* area = nullptr;
        for (const SArea& candidate : areas) {
            // Left and top edges belong to an area, right and bottom edges do not, so a centre on
            // the line between two adjoining areas falls into just one. A box whose centre is in
            // no area is left out of the file.
            if (candidate.outer.left <= cx && cx < candidate.outer.right && candidate.outer.top <= cy
                && cy < candidate.outer.bottom) {
                area = &candidate;
                break;
            }
        }
        if (!area)
            continue;
        const CKD_RectW clipped = ClipBox(object->rect, object->angle, bounds);
        // An area that holds the whole clipped box takes precedence over the one holding its
        // centre. With A from 0 to 100, B from 100 to 200 and C from 0 to 200, a box from 60 to
        // 160 has its centre in B but is filed under C. If no area holds it whole, the centre's
        // area stands.
        for (const SArea& candidate : areas) {
            if (ContainsWhole(candidate.outer, clipped)) {
                area = &candidate;
                break;
            }
        }
        item.AddObject(area->name, area->outer, area->inner, object, clipped);
    }
    return true;
}

QString CQVXAutoLayoutEngine::BuildLayoutSetText(const QString& name, const QString& bookType,
                                                 const QString& size) const
{
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<layout-set booktype=\"")
        + EscapeXml(bookType) + QStringLiteral("\" size=\"") + EscapeXml(size) + QStringLiteral("\">\n    <name>")
        + EscapeXml(name) + QStringLiteral("</name>\n");
    // Only pages with automatic layout are written, and the first page without a current state
    // ends the list. A page without a usable box set or without boxes still gets an empty item.
    for (int page = 0; m_project && page < m_project->GetPageCount(); ++page) {
        const CQVXLayerManager* state = CurrentState(page);
        if (!state)
            break;
        if (state->layout.automatic != 1)
            continue;
        CQVXLayoutFileItem item;
        const bool hasGroup = BuildLayoutFileItem(page, item);
        const CPageWhiteBase* spec = PageSpec(page);
        text += QStringLiteral("    <item id=\"") + EscapeXml(spec ? spec->name : QString()) + QStringLiteral("\">\n");
        // The item's layout text is escaped as a whole, so it is stored as character data and not
        // as child elements.
        if (hasGroup && !item.objects.empty())
            text += EscapeXml(item.ToLayoutText());
        text += QStringLiteral("    </item>\n");
    }
    return text + QStringLiteral("</layout-set>");
}

// The file is written first and the list of user sets is updated from what can be read back. False
// covers a cancelled prompt as well as a failed write or read.
bool CQVXAutoLayoutEngine::SaveLayoutSet()
{
    if (!m_project)
        return false;
    QString name;
    if (!AskLayoutSetName(name))
        return false;
    IUiServices* ui = m_ui;
    const QString folder = GetAppFolderPath(APPFOLDER_USER_LAYOUTSET);
    // Only the last folder level is created. If that fails, the write below fails and reports it.
    if (!QFileInfo(folder).isDir())
        QDir().mkdir(folder);
    const QString path = folder + u'/' + name + QStringLiteral(".xml");
    const bool overwriting = QFileInfo::exists(path);
    // Without a UI nobody can agree to the overwrite, so an existing file is kept.
    if (overwriting && (!ui || ui->ShowMessageOver(m_asker, kMsgAutoLayoutOverwrite, MB_YESNO) != IDYES))
        return false;

    // A set in use passes its own product lists on to the new file; otherwise the file is limited
    // to the working book's type and size.
    const QString bookType = m_hasLayoutSet ? m_currentSet.bookType : m_project->bookType.value;
    const QString size = m_hasLayoutSet ? m_currentSet.size : m_project->size.value;
    if (!WriteFileWhole(path, BuildLayoutSetText(name, bookType, size).toUtf8())) {
        if (ui)
            ui->ShowMessageOver(m_asker, kMsgAutoLayoutCannotWrite, MB_OK);
        return false;
    }
    // The arrangement counts as saved once the file is on disk, even if reading it back then
    // fails.
    m_layoutSetModified = 0;

    // The product lists written may name several products: the set is read
    // back for the working book, which they serve.
    TQVXLayoutSet read;
    read.bookType = m_project->bookType.value;
    read.size = m_project->size.value;
    if (LoadXmlDomFile(path, [&read](CXmlDocument& document) { return ReadLayoutSet(document, &read); }) != 0)
        return false;
    CQVXLayoutset saved(read);
    saved.filePath = path;
    saved.bookType = bookType;
    saved.size = size;
    saved.user = 1;

    bool reload = true;
    if (overwriting) {
        const auto found = std::find_if(m_userSets.begin(), m_userSets.end(),
                                         [&path](const CQVXLayoutset& set) { return set.filePath == path; });
        if (found != m_userSets.end()) {
            // This must be worked out before the erase, which invalidates the iterator. Only a set
            // at the end can be replaced by appending without changing the order; in all other
            // cases the list is read again from the folder.
            const bool wasLast = found + 1 == m_userSets.end();
            m_userSets.erase(found);
            if (wasLast) {
                m_userSets.push_back(saved);
                reload = false;
            }
        }
    }
    if (reload) {
        // Loading appends, so without clearing every user set would be listed twice.
        m_userSets.clear();
        LoadLayoutSets(true);
    }
    m_host.ShowLayoutSetName(name);
    return true;
}

// The index runs through the standard sets first and then the user sets: with 5 standard sets,
// index 6 is the second user set and index 4 is refused. Returns 1 when renamed and 0 otherwise.
int CQVXAutoLayoutEngine::RenameUserLayoutSet(int index, const QString& newName)
{
    const int userIndex = index - int(m_standardSets.size());
    if (userIndex < 0 || userIndex >= int(m_userSets.size()))
        return 0;
    CQVXLayoutset& set = m_userSets[size_t(userIndex)];
    // A set whose file is gone cannot be renamed: saying otherwise would show
    // a name that no file carries.
    if (!QFileInfo(set.filePath).isFile())
        return 0;
    if (!IsValidFileName(newName + QStringLiteral(".xml"), VALIDNAME_WITHOUT_EXTENSION))
        return 0;
    QString folder = GetAppFolderPath(APPFOLDER_USER_LAYOUTSET);
    if (!folder.endsWith(u'/'))
        folder += u'/';
    const QString newPath = folder + newName + QStringLiteral(".xml");
    // An existing target is refused, and that includes the set's present name.
    if (QFileInfo::exists(newPath))
        return 0;

    QFile old(set.filePath);
    if (!old.open(QIODevice::ReadOnly))
        return 0;
    // The file is edited as lines, so everything but the name keeps its bytes. A closing line
    // break yields an empty last piece, which is dropped because the loop ends each line with its
    // own break.
    QList<QByteArray> lines = old.readAll().split('\n');
    old.close();
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    QByteArray bytes;
    for (const QByteArray& line : lines) {
        // The whole line is replaced, so the name element needs a line to itself, as
        // BuildLayoutSetText writes it. Comparing in upper case also finds other spellings of the
        // tag.
        if (QString::fromUtf8(line).toUpper().contains(QLatin1String("<NAME>")))
            bytes += (QStringLiteral("\t<name>") + EscapeXml(newName) + QStringLiteral("</name>\n")).toUtf8();
        else
            bytes += line + '\n';
    }
    if (!WriteFileWhole(newPath, bytes))
        return 0;
    // The old file goes only after the new one is complete, so a failed write leaves the set as it
    // was. The list entry is then changed in place and keeps its index.
    QFile::remove(set.filePath);
    set.filePath = newPath;
    set.name = newName;
    return 1;
}
