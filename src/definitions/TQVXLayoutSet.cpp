#include "definitions/TQVXLayoutSet.h"

#include "definitions/DefinitionDomReading.h"
#include "definitions/DefinitionServices.h"
#include "foundation/AppFolders.h"
#include "foundation/FolderOperations.h"
#include "foundation/FoundationServices.h"
#include "foundation/ProgramMessages.h"
#include "platform/TextFormat.h"

#include <optional>

namespace {

// Only the letters a to z: the product names are compared as the files write
// them, whatever the user's language makes of other letters.
QString UpperAscii(QString text)
{
    for (QChar& c : text) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return text;
}

// Pieces keep their blanks, so "A, B" holds " B" and not "B".
bool ListHolds(const QString& list, const QString& value)
{
    const QString upperValue = UpperAscii(value);
    const QStringList pieces = UpperAscii(list).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& piece : pieces) {
        if (piece == QLatin1String("ALL") || piece == upperValue)
            return true;
    }
    return false;
}

void SetRefusal(TQVXLayoutSet* set, int number, const CXmlElement& element)
{
    set->errorText = FormatText(GetFoundationMessageText(number), {element.ToXml()});
}

// The item's layout text in a box file of its own; false when no file could
// be made or written.
bool StoreLayoutText(const QString& text, QString* path)
{
    const QString folder = GetAppFolderPath(APPFOLDER_LAYOUTSETCACHE);
    if (folder.isEmpty())
        return false;
    QString file;
    if (!CreateTempFileName(folder, QStringLiteral("BOX_"), file) || !WriteUtf8TextFile(file, text))
        return false;
    *path = file;
    return true;
}

} // namespace

void TQVXLayoutSet::Clear()
{
    name.clear();
    custom = 0;
    items.clear();
}

HRESULT ReadLayoutSet(CXmlDocument& document, TQVXLayoutSet* set)
{
    const CXmlElement root = SelectDefinitionRoot(document, "layout-set");
    if (root.IsNull())
        return S_FALSE;

    const std::optional<QString> bookTypes = root.Attribute("booktype");
    const std::optional<QString> sizes = root.Attribute("size");
    if (!bookTypes || !sizes) {
        SetRefusal(set, bookTypes ? kMsgOfficeNoType : kMsgOfficeNoId, root);
        return S_FALSE;
    }
    set->bookTypes = *bookTypes;
    set->sizes = *sizes;
    if (!ListHolds(set->bookTypes, set->bookType) || !ListHolds(set->sizes, set->size))
        return S_FALSE;

    for (const CXmlElement& element : root.Children("item")) {
        TQVXLayoutItem item;
        const std::optional<QString> id = element.Attribute("id");
        if (!id) {
            SetRefusal(set, kMsgOfficeNoId, element);
            return S_FALSE;
        }
        item.id = *id;
        item.idMatching = element.Attribute("id-matching").value_or(QString());
        item.noRepeat = element.Attribute("norepeat") == QStringLiteral("true") ? 1 : 0;
        const QString layoutText = element.Text();
        if (!layoutText.isEmpty() && !StoreLayoutText(layoutText, &item.layoutFile))
            return S_FALSE;
        set->items.push_back(item);
    }

    const QString name = root.FirstChild("name").Text();
    if (name.isEmpty()) {
        set->Clear();
        return S_FALSE;
    }
    set->name = ResolveDefinitionText(name);

    // The type is an attribute of the root; sets written as a child element
    // of it are read the same way.
    const CXmlElement typeElement = root.FirstChild("type");
    const QString type = typeElement.IsNull() ? root.Attribute("type").value_or(QString()) : typeElement.Text();
    set->custom = type.compare(QLatin1String("Custom"), Qt::CaseInsensitive) == 0 ? 1 : 0;
    return S_OK;
}
