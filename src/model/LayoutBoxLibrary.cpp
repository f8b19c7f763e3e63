/*
 * Turns the box library's XML tree into layout objects, walking folders, then file entries, then
 * items, and handing each finished layout to the array. Damaged entries are dropped at their own
 * level, so one bad item costs neither its layout nor its neighbours. The comparison supplies the
 * folder order for sorting.
 */
#include "model/LayoutBoxLibrary.h"

#include "model/CQVXLayoutBoxArray.h"
#include "platform/Numbers.h"
#include "platform/XmlDom.h"

#include <algorithm>
#include <optional>

namespace {

// The location of one item; none when a value is missing.
std::optional<TQVXLayoutBoxLocate> ReadLocation(const CXmlElement& item)
{
    const std::optional<QString> offset = item.Attribute("offset");
    if (!offset)
        return std::nullopt;
    TQVXLayoutBoxLocate location;
    location.offset = *offset;
    // The two arrays are matched by index, so their order and length must stay the same.
    double* const numbers[] = {&location.x1, &location.y1, &location.x2, &location.y2, &location.rotate};
    const char* const names[] = {"x1", "y1", "x2", "y2", "rotate"};
    for (size_t i = 0; i < std::size(names); ++i) {
        const std::optional<QString> text = item.Attribute(names[i]);
        if (!text)
            return std::nullopt;
        *numbers[i] = Wcstod(*text);
    }
    return location;
}

} // namespace

HRESULT ReadBoxData(CXmlDocument& document, CQVXLayoutBoxArray* array)
{
    const CXmlElement root = document.Root();
    // S_FALSE still passes the SUCCEEDED macro, so a caller has to compare with S_OK to notice a
    // wrong root.
    if (root.IsNull() || root.Name() != QLatin1String("box-data"))
        return S_FALSE;
    for (const CXmlElement& folder : root.Children("folder")) {
        const std::optional<QString> folderPath = folder.Attribute("path");
        if (!folderPath)
            continue;
        for (const CXmlElement& file : folder.Children("file-name")) {
            const std::optional<QString> fileName = file.Attribute("name");
            const std::optional<QString> displayName = file.Attribute("dipName");
            if (!fileName || !displayName)
                continue;
            auto layout = std::make_unique<CQVXLayoutBox>();
            layout->folder = *folderPath;
            layout->name = *displayName;
            // The boxid element is not checked as the two attributes are; the entry is kept
            // whatever its text.
            layout->boxId = file.FirstChild("boxid").Text();
            layout->path = *folderPath + QLatin1Char('/') + *fileName;
            for (const CXmlElement& item : file.Children("item")) {
                if (std::optional<TQVXLayoutBoxLocate> location = ReadLocation(item))
                    layout->locations.push_back(*location);
            }
            // The layout is added even when no item gave a location. The pointer is empty after
            // the move.
            array->Add(std::move(layout));
        }
    }
    return S_OK;
}

int CompareLayoutBoxFolders(const CQVXLayoutBox& first, const CQVXLayoutBox& second)
{
    const QString& a = first.folder;
    const QString& b = second.folder;
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        if (a[i].unicode() != b[i].unicode())
            return a[i].unicode() < b[i].unicode() ? -1 : 1;
    }
    // One folder is a prefix of the other here, and the shorter sorts first: "ab" before "abc".
    // Case counts, so "B" (66) sorts before "a" (97).
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}
