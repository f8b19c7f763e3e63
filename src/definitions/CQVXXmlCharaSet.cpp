#include "definitions/CQVXXmlCharaSet.h"

#include "definitions/DefinitionServices.h"

namespace {

bool IsQuotationMark(QChar c)
{
    return c == QLatin1Char('\'') || c == QLatin1Char('"');
}

} // namespace

void CQVXXmlCharaSet::Clear()
{
    m_table.clear();
}

void CQVXXmlCharaSet::AddText(const QString& id, const QString& text)
{
    m_table.insert(QLatin1Char('#') + id, text);
}

void CQVXXmlCharaSet::AddListEntry(const QString& listId, const QString& key, const QString& text)
{
    m_table.insert(QLatin1Char('#') + listId + QLatin1Char('[') + key + QLatin1Char(']'), text);
}

bool CQVXXmlCharaSet::ResolveReference(const QString& reference, QString* text) const
{
    QString key = reference;
    const qsizetype open = reference.indexOf(QLatin1Char('['));
    if (open >= 0) {
        const qsizetype close = reference.size() - 1;
        if (!reference.endsWith(QLatin1Char(']')) || close <= open)
            return false;
        const QString name = reference.left(open);
        QString keyPart;
        if (open + 1 < close && reference[open + 1] == QLatin1Char('%')) {
            keyPart = GetDefinitionTextVariable(reference.mid(open + 2, close - open - 2));
        } else {
            // Either kind of quotation mark on either side: both forms of a
            // key meet the entries the reader stored.
            if (close - open < 3 || !IsQuotationMark(reference[open + 1]) || !IsQuotationMark(reference[close - 1]))
                return false;
            keyPart = reference.mid(open + 2, close - open - 3);
        }
        key = name + QLatin1Char('[') + keyPart + QLatin1Char(']');
    }
    const auto found = m_table.constFind(key);
    if (found == m_table.constEnd()) {
        *text = key;
        return false;
    }
    *text = found.value();
    return true;
}
