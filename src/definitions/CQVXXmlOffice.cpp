#include "definitions/CQVXXmlOffice.h"

#include "definitions/DefinitionDomReading.h"
#include "foundation/ProgramMessages.h"

#include <optional>

namespace {

// The length unit an office's "unit" names; none for an unknown name.
std::optional<int> UnitFromName(const QString& name)
{
    struct Unit {
        const char* name;
        int unit;
    };
    // The numbers go into the record as they stand and are not consecutive, so a unit cannot be
    // derived from its position in this table.
    static const Unit units[] = {{"mm", 1}, {"inch", 2}, {"pixel", 3}, {"percent", 5}};
    for (const Unit& u : units) {
        if (name.compare(QLatin1String(u.name), Qt::CaseInsensitive) == 0)
            return u.unit;
    }
    // There is no default unit: a name such as "cm" makes ReadOfficeItem refuse the item with
    // MSG_OFFICE_BAD_UNIT.
    return std::nullopt;
}

// Fills the record from one item; the message number of the first refusal,
// or 0.
int ReadOfficeItem(const CXmlElement& item, TQVXXmlOffeceContent* office)
{
    const std::optional<QString> id = item.Attribute("id");
    if (!id)
        return kMsgOfficeNoId;
    office->id = *id;

    const std::optional<QString> type = item.Attribute("type");
    if (!type)
        return kMsgOfficeNoType;
    if (type->compare(QLatin1String("A"), Qt::CaseInsensitive) == 0)
        office->type = 0;
    else if (type->compare(QLatin1String("B"), Qt::CaseInsensitive) == 0)
        office->type = 1;
    else
        return kMsgDefinitionOfficeBadType;

    office->userIdPrefix = item.Attribute("userid-prefix").value_or(QString());

    const std::optional<QString> bookIndex = item.Attribute("bookindex");
    if (!bookIndex)
        return kMsgDefinitionOfficeNoBookindex;
    office->bookIndex = *bookIndex;

    const std::optional<QString> unitName = item.Attribute("unit");
    if (!unitName)
        return kMsgDefinitionOfficeNoUnit;
    const std::optional<int> unit = UnitFromName(*unitName);
    if (!unit)
        return kMsgDefinitionOfficeBadUnit;
    office->unit = *unit;

    const std::optional<QString> connect = item.Attribute("connect-server");
    office->connectServer = connect && connect->compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ? 1 : 0;

    office->text = item.Text();
    office->selvaroFile = item.Attribute("selvaro").value_or(QString());
    return 0;
}

} // namespace

void CQVXXmlOffice::Clear()
{
    m_offices.clear();
}

unsigned CQVXXmlOffice::Load(const QString& path)
{
    return LoadVerifiedDom(path, [this](CXmlDocument& document) { return ReadOffice(document, this); });
}

HRESULT ReadOffice(CXmlDocument& document, CQVXXmlOffice* reader)
{
    return ReadDefinitionItems(document, "office", "item", ReadOfficeItem, reader, &reader->m_offices);
}
