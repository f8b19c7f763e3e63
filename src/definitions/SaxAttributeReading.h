#pragma once
// Attribute values as the SAX readers of the definition files take them: a
// missing attribute reads as an empty text, numbers as decimal integers with
// the C library's leading-number rules (empty or non-numeric gives 0), and
// product selectors as comma lists where a missing or empty list is "ALL".

#include "platform/Numbers.h"
#include "platform/XmlSax.h"

#include <QString>
#include <QStringView>

inline QString SaxAttribute(const CSAXAttributes& attributes, QStringView name)
{
    return attributes.Find(name).value_or(QString());
}

inline int SaxIntAttribute(const CSAXAttributes& attributes, QStringView name)
{
    return Wtoi(SaxAttribute(attributes, name));
}

inline QString SaxSelectorAttribute(const CSAXAttributes& attributes, QStringView name)
{
    const QString list = SaxAttribute(attributes, name);
    return list.isEmpty() ? QStringLiteral("ALL") : list;
}
