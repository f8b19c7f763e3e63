/*
 * Keeps the library of layout boxes in m_boxes and mirrors it in an XML index. Loading takes the
 * boxes from the index, or scans the template folder when a rescan is asked for or the index is
 * missing. The add, remove and clear methods change only the memory; SaveBoxLibrary must follow
 * for the index to show it. The two Get methods fill the caller's array with clones, so later
 * changes to the library do not touch it.
 */
#include "app/CQVXBoxLibrary.h"

#include "foundation/AppFolders.h"
#include "model/LayoutBoxLibrary.h"
#include "platform/FileReplacing.h"
#include "shared/XmlLoaders.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

QString TemplateFolder()
{
    // Cleaned to forward slashes without one at the end, the form IsInside and the favourites path
    // rely on.
    return QDir::cleanPath(GetAppFolderPath(APPFOLDER_TEMPLATE));
}

// Names and ids may hold any text; escaped, the index stays readable.
QString Escape(const QString& text)
{
    // Covers the double quote too, which would otherwise end an attribute value early.
    return text.toHtmlEscaped();
}

QString Number(double value, int decimals)
{
    // Written with a decimal point whatever the system's locale: 0.5 with five decimals becomes
    // 0.50000.
    return QString::number(value, 'f', decimals);
}

bool IsInside(const QString& path, const QString& folder)
{
    // Cleaning resolves any ".." first, so a path that starts in the folder but climbs out of it
    // is judged by where it ends up.
    const QString clean = QDir::cleanPath(path);
    return !folder.isEmpty() && (clean == folder || clean.startsWith(folder + QLatin1Char('/')));
}

void AppendBox(QString& text, const CQVXLayoutBox& box)
{
    const QString name = Escape(box.name);
    // Both values go into one arg call, so a name that itself holds %2 is not filled in a second
    // time.
    text += QStringLiteral("        <file-name name=\"%1.txt\" dipName=\"%2\">\n").arg(name, name);
    text += QStringLiteral("            <boxid>%1</boxid>\n").arg(Escape(box.boxId));
    for (const TQVXLayoutBoxLocate& location : box.locations) {
        text += QStringLiteral("            <item offset=\"%1\" x1=\"%2\" y1=\"%3\" x2=\"%4\" y2=\"%5\" rotate=\"%6\"/>\n")
                    .arg(Escape(location.offset), Number(location.x1, 5), Number(location.y1, 5),
                         Number(location.x2, 5), Number(location.y2, 5), Number(location.rotate, 2));
    }
    text += QStringLiteral("        </file-name>\n");
}

} // namespace

QString CQVXBoxLibrary::GetIndexPath()
{
    return GetAppFolderPath(APPFOLDER_DATA) + QStringLiteral("/boxData.xml");
}

void CQVXBoxLibrary::LoadBoxLibrary(bool rescan, ILayoutFolderProgress* progress)
{
    const QString index = GetIndexPath();
    if (rescan || !QFileInfo(index).isFile()) {
        m_boxes.LoadFolder(GetAppFolderPath(APPFOLDER_TEMPLATE), progress);
        return;
    }
    // Read into a separate array first, so that no box reaches m_boxes before its paths are
    // checked. This branch does not empty m_boxes beforehand.
    CQVXLayoutBoxArray read;
    LoadXmlDomFile(index, [&read](CXmlDocument& document) { return ReadBoxData(document, &read); });
    // An index edited by hand must not make the box commands work outside
    // the template folder.
    const QString templateFolder = TemplateFolder();
    for (std::unique_ptr<CQVXLayoutBox>& box : read.Layouts()) {
        // Path and folder are checked separately, as either could point elsewhere. A box with an
        // empty one fails the test.
        if (IsInside(box->path, templateFolder) && IsInside(box->folder, templateFolder))
            m_boxes.Add(std::move(box));
    }
}

void CQVXBoxLibrary::GetBoxLibrary(CQVXLayoutBoxArray& out) const
{
    out.DeleteAll();
    const QString favourites = TemplateFolder() + QStringLiteral("/Favorite");
    // Favourites are held back until the other boxes are in, so the name check sees them all
    // wherever they stand in the library.
    std::vector<const CQVXLayoutBox*> favourite;
    for (const std::unique_ptr<CQVXLayoutBox>& box : m_boxes.Layouts()) {
        if (box->folder.isEmpty())
            continue;
        // Only boxes directly in the Favorite folder count as favourites; those in its sub-folders
        // are added like the rest.
        if (QDir::cleanPath(box->folder) == favourites)
            favourite.push_back(box.get());
        else
            out.Add(box->Clone());
    }
    for (const CQVXLayoutBox* box : favourite) {
        const auto& held = out.Layouts();
        // Compared with everything added so far, earlier favourites included: with Oval already
        // there, a favourite OVAL is left out. Boxes outside the favourites are not checked
        // against each other.
        const bool named = std::any_of(held.begin(), held.end(), [box](const std::unique_ptr<CQVXLayoutBox>& other) {
            return other->name.compare(box->name, Qt::CaseInsensitive) == 0;
        });
        if (!named)
            out.Add(box->Clone());
    }
}

void CQVXBoxLibrary::GetBoxesInFolder(CQVXLayoutBoxArray& out, const QString& folder) const
{
    out.DeleteAll();
    QString prefix = folder;
    // Trailing slashes go, so C:/T/Box// becomes C:/T/Box and can equal a stored folder; a lone
    // slash is kept.
    while (prefix.size() > 1 && prefix.endsWith(QLatin1Char('/')))
        prefix.chop(1);
    for (const std::unique_ptr<CQVXLayoutBox>& box : m_boxes.Layouts()) {
        if (box->folder.isEmpty())
            continue;
        // Takes the folder and its sub-folders, but not a neighbour whose name merely starts the
        // same. The stored text is compared as it is, with case.
        if (box->folder == prefix || box->folder.startsWith(prefix + QLatin1Char('/')))
            out.Add(box->Clone());
    }
}

void CQVXBoxLibrary::RemoveFirstWithPath(const QString& path)
{
    auto& boxes = m_boxes.Layouts();
    // The path must match exactly, with case; a second box with the same path would stay.
    const auto found = std::find_if(boxes.begin(), boxes.end(),
                                    [&path](const std::unique_ptr<CQVXLayoutBox>& box) { return box->path == path; });
    if (found != boxes.end())
        boxes.erase(found);
}

void CQVXBoxLibrary::AddBoxToLibrary(const QString& path)
{
    // Removing first means a file added again replaces its old entry. If the file cannot be
    // loaded, the old entry is still gone.
    RemoveFirstWithPath(path);
    auto box = std::make_unique<CQVXLayoutBox>();
    if (box->LoadFromFile(path))
        m_boxes.Add(std::move(box));
}

void CQVXBoxLibrary::RemoveBoxFilesFromLibrary(const QStringList& paths)
{
    for (const QString& path : paths)
        RemoveFirstWithPath(path);
}

void CQVXBoxLibrary::RemoveBoxFolderFromLibrary(const QString& folder)
{
    auto& boxes = m_boxes.Layouts();
    // Matches the exact folder only. Boxes in sub-folders stay, unlike in GetBoxesInFolder, which
    // includes them.
    boxes.erase(std::remove_if(boxes.begin(), boxes.end(),
                               [&folder](const std::unique_ptr<CQVXLayoutBox>& box) { return box->folder == folder; }),
                boxes.end());
}

void CQVXBoxLibrary::ClearBoxLibrary()
{
    m_boxes.DeleteAll();
}

QByteArray CQVXBoxLibrary::FormatIndex(std::vector<std::unique_ptr<CQVXLayoutBox>>& boxes)
{
    // The grouping below needs boxes of one folder side by side, or a folder would be opened
    // twice. The sort works in place, so saving also reorders the library; boxes that compare
    // equal keep their order.
    std::stable_sort(boxes.begin(), boxes.end(),
                     [](const std::unique_ptr<CQVXLayoutBox>& a, const std::unique_ptr<CQVXLayoutBox>& b) {
                         return CompareLayoutBoxFolders(*a, *b) < 0;
                     });
    QByteArray bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<box-data>\n";
    QString current;
    size_t i = 0;
    while (i < boxes.size()) {
        QString group;
        // As current starts empty, boxes without a folder at the head are written outside any
        // folder element. Folders in the order empty, A, A, B give one bare box, then A with two
        // boxes and B with one.
        const bool opened = boxes[i]->folder != current;
        if (opened) {
            current = boxes[i]->folder;
            group += QStringLiteral("    <folder path=\"%1\">\n").arg(Escape(current));
        }
        // Takes at least one box each time, since current now equals the folder of box i; that is
        // what ends the outer loop.
        for (; i < boxes.size() && boxes[i]->folder == current; ++i)
            AppendBox(group, *boxes[i]);
        if (opened)
            group += QStringLiteral("    </folder>\n");
        // Converted to UTF-8 to match the encoding named in the XML head.
        bytes += group.toUtf8();
    }
    bytes += "</box-data>\n";
    return bytes;
}

bool CQVXBoxLibrary::SaveBoxLibrary()
{
    // The whole index is built in memory before the file is touched; the result tells whether the
    // write succeeded.
    const QByteArray bytes = FormatIndex(m_boxes.Layouts());
    return WriteFileReplacing(GetIndexPath(), bytes);
}
