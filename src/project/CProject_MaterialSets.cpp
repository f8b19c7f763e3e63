// The sloppy-border and mask sets: the project's documents, the entries of
// one page for page-data files, and the references image boxes carry.

#include "foundation/SaveStyle.h"
#include "project/CProject.h"
#include "project/PageXmlFormat.h"
#include "project/PictureStorage.h"

#include "definitions/XmlChecksum.h"
#include "foundation/AppFolders.h"
#include "foundation/StringFunctions.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Box.h"
#include "shared/LayerColor.h"
#include "shared/PathUtilities.h"

#include <QFileInfo>

#include <mutex>

namespace {

// Where the entries go and how they are numbered.
struct SMaterialTarget {
    int kind = DECORATION_MASK;
    int saveStyle = QVXSAVESTYLE_INSIDE;
    int mode = PAGEXML_CONTAINER;
    // True for the entries of one page in a page-data file, false for the project-wide sets. It
    // decides which path a style 3 entry is named from, whether a template material may be stored
    // as a file in style 2, and what counts as a template entry.
    bool pageEntries = false;
    // Goes only into the texts of an entry; the copy on disk is placed by stagingFolder, so the
    // two may name different folders.
    QString pictureFolder;
    QString stagingFolder;
};

// The word is both the subfolder and the base of the numbered file names. FindMaterialReference
// builds its paths from it as well, so entries and references agree only while both take it from
// here.
QString KindWord(int kind)
{
    return kind == DECORATION_SLOPPYBORDER ? QStringLiteral("Slopy") : QStringLiteral("Mask");
}

bool BoxShowsMaterial(const CQVX_LayerObject_Box& box, const CQVXDecoration& material, int kind)
{
    // A mask matches by frame kind and path alone. A sloppy border must also match in colour, so
    // one border file used in two colours counts as two materials.
    const int frameKind = kind == DECORATION_SLOPPYBORDER ? FRAMEKIND_SLOPPYBORDER : FRAMEKIND_MASK;
    if (box.frameKind != frameKind || box.framePath != material.filePath)
        return false;
    // The box's colour is passed through GetManagedColor before the comparison, and only the RGB
    // parts are compared. The material's colour is therefore matched against the managed colour,
    // not against box.frameColor itself.
    return kind != DECORATION_SLOPPYBORDER
           || GetColorRgb(box.GetManagedColor(MakeOpaqueColor(box.frameColor))) == GetColorRgb(material.colour);
}

bool PageShowsMaterial(const CQVXLayerManager& page, const CQVXDecoration& material, int kind)
{
    for (int i = 0; i < page.GetObjectCount(); ++i) {
        const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(page.GetObjectAt(i));
        if (box && BoxShowsMaterial(*box, material, kind))
            return true;
    }
    return false;
}

// Page entries depend on the material's own flag alone. SavePageDataFile sets that flag to 1 on
// each material while it exports a page template and restores it afterwards. The project's sets
// also count every entry as a template entry when the save style is QVXSAVESTYLE_PAGE_TEMPLATE.
bool TemplateAttribute(const SMaterialTarget& target, const CQVXDecoration& material)
{
    return material.templateFlag == 1 || (!target.pageEntries && target.saveStyle == QVXSAVESTYLE_PAGE_TEMPLATE);
}

// One entry by the storage table; with `store` false only the texts are
// decided (no copy, no encoding).
bool StoreMaterial(const SMaterialTarget& target, const CQVXDecoration& material, int number, int templateNumber,
                   bool store, SStoredPicture& out)
{
    out = SStoredPicture();
    const int s = target.saveStyle;
    const bool templateMaterial = material.templateFlag == 1;
    const bool templateAttribute = TemplateAttribute(target, material);
    const bool workCopy = target.mode == PAGEXML_WORKCOPY;
    const QString word = KindWord(target.kind);
    const bool inCache = IsInCacheFolder(material.filePath);
    // With store false this still sets the name and format but leaves parts empty, so a dry run
    // never reads the picture. A negative result from EmbedPictureFile is the failure case.
    const auto embed = [&](const QString& name) {
        out.formatType = QStringLiteral("base64");
        out.name = name;
        out.value.clear();
        out.embedded = true;
        return !store || EmbedPictureFile(material.filePath, out.parts) >= 0;
    };

    bool stored = true;
    // The order of the branches matters, as each relies on what the earlier ones took. A working
    // copy writes just the path of a non-template material outside style 3, leaving name and
    // format type empty.
    if (workCopy && s != 3 && !templateMaterial) {
        out.value = material.filePath;
    } else if (s == 3 && !inCache) {
        // A style 3 material outside the cache folder is referred to where it lies: nothing is
        // copied, and the number is not used in its name.
        out.formatType = QStringLiteral("filepath");
        const QString& source = target.pageEntries ? material.filePath : material.name;
        out.name = GetFileTitleFromPath(source);
        out.value = MakeDataRelativePath(source);
    } else if (s == 3 && workCopy) {
        out.value = material.filePath;
    } else if (s == 3) {
        // Here the file lies in the cache and the target is not a working copy, so it needs a copy
        // of its own. Name and copy both come from material.name, whereas the style 2 branch uses
        // filePath.
        out.formatType = QStringLiteral("filepath");
        out.name = NumberedName(word, number, GetFileExtension(material.name));
        out.value = target.pictureFolder + QLatin1Char('/') + word + QLatin1Char('/') + out.name;
        // A template entry skips the copy because the last step embeds it and clears the value
        // written here.
        if (store && !templateAttribute)
            stored = CopyIntoStaging(material.name,
                                     target.stagingFolder + QLatin1Char('/') + word + QLatin1Char('/') + out.name);
    } else if (s == 2 && (!templateMaterial || target.pageEntries)) {
        out.formatType = QStringLiteral("filepath");
        out.name = NumberedName(word, number, GetFileExtension(material.filePath));
        // The value starts with a slash and is appended unchanged to stagingFolder for the copy.
        // With pictureFolder "Album" and a mask, both the text and the staged path end in
        // /Album/Mask/ plus the numbered name.
        out.value = QLatin1Char('/') + target.pictureFolder + QLatin1Char('/') + word + QLatin1Char('/') + out.name;
        if (store && !templateAttribute)
            stored = CopyIntoStaging(material.filePath, target.stagingFolder + out.value);
    } else {
        stored = embed(NumberedName(word, number, GetFileExtension(material.filePath)));
    }
    if (!stored)
        return false;
    // Outside working copies a template entry ends up embedded under a Temp_ name, whatever the
    // branches above chose. If it is embedded already, only the name changes, so the picture is
    // not encoded twice.
    if (templateAttribute && !workCopy) {
        const QString name =
            QStringLiteral("Temp_") + NumberedName(word, templateNumber, GetFileExtension(material.filePath));
        if (out.embedded) {
            out.name = name;
            return true;
        }
        return embed(name);
    }
    return true;
}

// The materials' entries in list order; `page` limits them to those the page
// shows. `visit` receives the candidate index, the material and the stored
// texts; false from it ends the walk with false.
template <class Visit>
bool WalkMaterials(const std::vector<std::unique_ptr<CQVXDecoration>>& list, const SMaterialTarget& target,
                   const CQVXLayerManager* page, bool store, Visit visit)
{
    int index = -1;
    int number = 0;
    int templateNumber = 0;
    for (const auto& material : list) {
        // Materials without a usable file take no index. FindMaterialReference repeats this test
        // while counting, and the two must stay the same or boxes would point at the wrong entry.
        if (!material || material->filePath.isEmpty() || !QFileInfo::exists(material->filePath))
            continue;
        // The index advances before the page filter, so it is the same for the whole project and
        // for one page, and page entries may have gaps. If a page shows only the third usable
        // mask, its entry has index 2 but number 1.
        ++index;
        if (page && !PageShowsMaterial(*page, *material, target.kind))
            continue;
        // Template entries have their own count, since their names carry the Temp_ prefix. For a
        // plain, a template and a plain material, the numbers are 1, template 1 and 2. A working
        // copy counts them all in one sequence.
        if (TemplateAttribute(target, *material) && target.mode != PAGEXML_WORKCOPY)
            ++templateNumber;
        else
            ++number;
        SStoredPicture entry;
        if (!StoreMaterial(target, *material, number, templateNumber, store, entry))
            return false;
        if (!visit(index, *material, entry))
            return false;
    }
    return true;
}

QString DataElement(const QString& indent, const SStoredPicture& entry, bool templateAttribute)
{
    QString out = indent + QStringLiteral("<data format-type=\"") + entry.formatType + QStringLiteral("\" name=\"")
                  + XmlPath(entry.name) + QStringLiteral("\" value=\"") + XmlPath(entry.value)
                  + QStringLiteral("\" template=\"") + XmlFlag(templateAttribute) + QStringLiteral("\" split-count=\"")
                  + QString::number(entry.parts.size()) + QStringLiteral("\">\n");
    // The parts of an embedded picture become value_1, value_2 and so on, matching split-count. An
    // entry stored as a path has no parts, so its count is 0 and its data element stays empty.
    for (int i = 0; i < entry.parts.size(); ++i) {
        const QString number = QString::number(i + 1);
        out += indent + QStringLiteral("  <value_") + number + QLatin1Char('>') + entry.parts[i]
               + QStringLiteral("</value_") + number + QStringLiteral(">\n");
    }
    out += indent + QStringLiteral("</data>\n");
    return out;
}

QString EntryStart(const QString& indent, int kind, int index, COLORREF colour)
{
    if (kind == DECORATION_SLOPPYBORDER)
        return indent + QStringLiteral("<sloppy-border index=\"%1\" color=\"%2\">\n").arg(index).arg(XmlColor(colour));
    return indent + QStringLiteral("<mask index=\"%1\">\n").arg(index);
}

QString EntryEnd(const QString& indent, int kind)
{
    return indent
           + (kind == DECORATION_SLOPPYBORDER ? QStringLiteral("</sloppy-border>\n") : QStringLiteral("</mask>\n"));
}

// The colour a set writes for a border: the own colour of the last matching
// box of the first page that has one, else the material's.
COLORREF SetBorderColour(const CProject& project, const CQVXDecoration& material)
{
    for (int p = 0; p < project.GetPageCount(); ++p) {
        // Each page is examined through an object obtained for this search and released at the end
        // of the pass.
        std::unique_ptr<CKD_LayerManager> copy = project.pages[size_t(p)]->GetCurrent(false);
        if (!copy)
            continue;
        bool found = false;
        COLORREF colour = material.colour;
        for (int i = 0; i < copy->GetObjectCount(); ++i) {
            const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(copy->GetObjectAt(i));
            if (box && BoxShowsMaterial(*box, material, DECORATION_SLOPPYBORDER)) {
                // No break here: a later matching box overrides an earlier one on the same page.
                // The colour taken is the box's own frameColor, although the match was made on the
                // managed colour.
                colour = box->frameColor;
                found = true;
            }
        }
        if (found)
            return colour;
    }
    return material.colour;
}

} // namespace

QString CProject::BuildMaterialSetXml(int kind, int mode, const QString& stagingFolder, const QString& pictureFolder)
{
    // The working copy's page files keep pointing at their materials by
    // index, so only the container's sets drop unused materials.
    if (mode != PAGEXML_WORKCOPY) {
        if (kind == DECORATION_SLOPPYBORDER)
            PruneUnusedSloppyBorders();
        else
            PruneUnusedMasks();
    }
    // Held until the return, so the list and the template flags, which SavePageDataFile changes
    // under the same mutex, stay put while entries are numbered and written.
    std::lock_guard lock(MaterialMutex());
    const QString root =
        kind == DECORATION_SLOPPYBORDER ? QStringLiteral("sloppy-border-set") : QStringLiteral("mask-set");
    QString text = PageXmlDeclarationLine() + QLatin1Char('<') + root + QStringLiteral(" checksum=\"")
                   + QString::fromLatin1(kChecksumMarker) + QStringLiteral("\">\n");
    SMaterialTarget target{kind, saveStyle, mode, false, pictureFolder, stagingFolder};
    const auto& list = kind == DECORATION_SLOPPYBORDER ? sloppyBorders : masks;
    const QString indent = QStringLiteral("  ");
    const bool stored = WalkMaterials(list, target, nullptr, true, [&](int index, const CQVXDecoration& material,
                                                                      const SStoredPicture& entry) {
        // EntryStart ignores the colour for masks, so 0 is just a filler.
        const COLORREF colour = kind == DECORATION_SLOPPYBORDER ? SetBorderColour(*this, material) : 0;
        text += EntryStart(indent, kind, index, colour);
        text += DataElement(QStringLiteral("    "), entry, TemplateAttribute(target, material));
        text += EntryEnd(indent, kind);
        return true;
    });
    // One material that cannot be copied or embedded fails the whole set. The caller gets an empty
    // string rather than a partial document.
    if (!stored)
        return QString();
    text += QStringLiteral("</") + root + QStringLiteral(">\n");
    // The checksum is stamped last, because the root line holds only the marker until the text is
    // complete.
    return StampMaterialSetChecksum(text);
}

QString CProject::BuildSloppyBorderSetXml(int mode, const QString& stagingFolder, const QString& pictureFolder)
{
    return BuildMaterialSetXml(DECORATION_SLOPPYBORDER, mode, stagingFolder, pictureFolder);
}

QString CProject::BuildMaskSetXml(int mode, const QString& stagingFolder, const QString& pictureFolder)
{
    return BuildMaterialSetXml(DECORATION_MASK, mode, stagingFolder, pictureFolder);
}

bool CProject::FormatPageMaterials(int kind, const QString& cacheFolder, const QString& folderText,
                                   const CQVXLayerManager& page, const QString& title, QString& out)
{
    std::lock_guard lock(MaterialMutex());
    // By default the title is the folder named in the entries and cacheFolder is the staging root.
    // Style 2 values already contain the title, so their copies land in cacheFolder/title.
    SMaterialTarget target{kind, saveStyle, PAGEXML_PAGEDATA, true, title, cacheFolder};
    // In the linked style the entries name folderText, while the copies still go below the title
    // inside cacheFolder. SavePageDataFile passes its work folder as cacheFolder and moves the
    // result to the target by copying that title folder.
    if (saveStyle == QVXSAVESTYLE_LINKED) {
        target.pictureFolder = folderText;
        target.stagingFolder = cacheFolder + QLatin1Char('/') + title;
    }
    const auto& list = kind == DECORATION_SLOPPYBORDER ? sloppyBorders : masks;
    QString entries;
    const bool stored = WalkMaterials(list, target, &page, true, [&](int index, const CQVXDecoration& material,
                                                                    const SStoredPicture& entry) {
        // Page entries write the material's colour directly, unlike the project's set, which looks
        // up a box's own colour.
        entries += EntryStart(QStringLiteral("      "), kind, index, material.colour);
        entries += DataElement(QStringLiteral("        "), entry, TemplateAttribute(target, material));
        entries += EntryEnd(QStringLiteral("      "), kind);
        return true;
    });
    if (!stored)
        return false;
    // The text is appended only after every entry succeeded, so a failure leaves out as it was,
    // though files already staged remain.
    out += entries;
    return true;
}

bool CProject::FormatPageSloppyBorders(const QString& cacheFolder, const QString& folderText,
                                       const CQVXLayerManager& page, const QString& title, QString& out)
{
    return FormatPageMaterials(DECORATION_SLOPPYBORDER, cacheFolder, folderText, page, title, out);
}

bool CProject::FormatPageMasks(const QString& cacheFolder, const QString& folderText, const CQVXLayerManager& page,
                               const QString& title, QString& out)
{
    return FormatPageMaterials(DECORATION_MASK, cacheFolder, folderText, page, title, out);
}

// Finds the set entry a box refers to and the path to write for it. False means that the box has
// no such frame or that no usable material matches; index and originalPath are then left
// untouched.
bool FindMaterialReference(CProject& project, const CQVX_LayerObject_Box& box, int mode,
                           const QString& pictureFolder, const CQVXLayerManager& page, int* index,
                           QString* originalPath)
{
    if (box.frameKind != FRAMEKIND_SLOPPYBORDER && box.frameKind != FRAMEKIND_MASK)
        return false;
    const int kind = box.frameKind == FRAMEKIND_SLOPPYBORDER ? DECORATION_SLOPPYBORDER : DECORATION_MASK;
    std::lock_guard lock(project.MaterialMutex());
    const auto& list = kind == DECORATION_SLOPPYBORDER ? project.sloppyBorders : project.masks;
    int candidate = -1;
    int found = -1;
    for (const auto& material : list) {
        if (!material || material->filePath.isEmpty() || !QFileInfo::exists(material->filePath))
            continue;
        ++candidate;
        // The first match wins, so of two equal materials the box refers to the one with the lower
        // index.
        if (BoxShowsMaterial(box, *material, kind)) {
            found = candidate;
            break;
        }
    }
    if (found < 0)
        return false;
    *index = found;
    *originalPath = box.frameName;
    if (project.saveStyle == QVXSAVESTYLE_LINKED) {
        if (!IsInCacheFolder(box.framePath)) {
            *originalPath = MakeDataRelativePath(box.frameName);
        } else {
            // The name the set entry of the same index receives.
            const bool pageEntries = mode == PAGEXML_PAGEDATA;
            // The staging folder can be empty because the walk below runs with store false and
            // copies nothing.
            SMaterialTarget target{kind, project.saveStyle, mode, pageEntries, pictureFolder, QString()};
            QString stored;
            // The name depends on how many entries precede this one, so the whole numbering is
            // replayed with the same page filter. For page data the box has to be on the given
            // page; otherwise its material is filtered out and stored remains empty.
            WalkMaterials(list, target, pageEntries ? &page : nullptr, false,
                          [&](int entryIndex, const CQVXDecoration&, const SStoredPicture& entry) {
                              if (entryIndex == found)
                                  stored = entry.name;
                              // The walk continues after the hit, as returning false would signal
                              // a failure.
                              return true;
                          });
            *originalPath = pictureFolder + QLatin1Char('/') + KindWord(kind) + QLatin1Char('/') + stored;
        }
    }
    return true;
}
