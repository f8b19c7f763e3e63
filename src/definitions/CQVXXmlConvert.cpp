/*
 * Gathers targets per source: "A" to "x", then "A" to "y", gives "x,y".
 */
#include "definitions/CQVXXmlConvert.h"

void CQVXXmlConvert::AddRule(const QString& from, const QString& to)
{
    const auto found = rules.find(from);
    if (found == rules.end())
        rules.insert(from, to);
    else
        found.value() += QLatin1Char(',') + to;
}
