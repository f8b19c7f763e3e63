#include "definitions/CQVXXmlCharaSet.h"

#include "definitions/DefinitionDomReading.h"
#include "definitions/DefinitionServices.h"
#include "foundation/FoundationServices.h"
#include "foundation/ProgramMessages.h"

#include <optional>
#include <utility>

namespace {

bool IsQuotationMark(QChar c)
{
    return c == QLatin1Char('\'') || c == QLatin1Char('"');
}

} // namespace

void CQVXXmlCharaSet::Clear()
{
    // Declared before the lock and so destroyed after it: the old entries are freed once the mutex
    // is released.
    QHash<QString, QString> old;
    std::lock_guard lock(m_mutex);
    old.swap(m_table);
}

QHash<QString, QString> CQVXXmlCharaSet::Snapshot() const
{
    std::lock_guard lock(m_mutex);
    return m_table;
}

unsigned CQVXXmlCharaSet::Load(const QString& path)
{
    return LoadVerifiedDom(path, [this](CXmlDocument& document) { return ReadCharaSet(document, this); });
}

void CQVXXmlCharaSet::TakeEntries(CQVXXmlCharaSet& source)
{
    // Going on with the same object would leave the table empty between the two locks, where a
    // lookup could meet it.
    if (&source == this)
        return;
    QHash<QString, QString> taken;
    {
        // The two mutexes are never held together, so two transfers in opposite directions cannot
        // block each other.
        std::lock_guard lock(source.m_mutex);
        taken.swap(source.m_table);
    }
    // The old table is freed after the lock is left.
    std::lock_guard lock(m_mutex);
    taken.swap(m_table);
}

void CQVXXmlCharaSet::AddText(const QString& id, const QString& text)
{
    const QString key = QLatin1Char('#') + id;
    std::lock_guard lock(m_mutex);
    m_table.insert(key, text);
}

void CQVXXmlCharaSet::AddListEntry(const QString& listId, const QString& key, const QString& text)
{
    const QString entry = QLatin1Char('#') + listId + QLatin1Char('[') + key + QLatin1Char(']');
    std::lock_guard lock(m_mutex);
    m_table.insert(entry, text);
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
        // A "%" key names a text variable, and its value becomes the key without any check for
        // quotation marks: "#list[%name]" asks for "name".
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
    // The iterator found below points into this local copy, so it stays valid while another thread
    // replaces the table.
    const QHash<QString, QString> table = Snapshot();
    const auto found = table.constFind(key);
    if (found == table.constEnd()) {
        *text = key;
        return false;
    }
    *text = found.value();
    return true;
}

HRESULT ReadCharaSet(CXmlDocument& document, CQVXXmlCharaSet* reader)
{
    const CXmlElement root = SelectDefinitionRoot(document, "charset");
    if (root.IsNull())
        return 1;
    for (const CXmlElement& list : root.Children("item-list")) {
        const std::optional<QString> listId = list.Attribute("id");
        if (!listId) {
            reader->SetErrorText(GetFoundationMessageText(kMsgDefinitionCharsetListNoId));
            return 1;
        }
        for (const CXmlElement& value : list.Children("item-value")) {
            const std::optional<QString> key = value.Attribute("key");
            if (!key) {
                reader->SetErrorMessage(kMsgDefinitionCharsetValueNoKey, {*listId});
                return 1;
            }
            reader->AddListEntry(*listId, *key, value.Text());
        }
    }
    for (const CXmlElement& item : root.Children("item")) {
        const std::optional<QString> id = item.Attribute("id");
        if (!id) {
            reader->SetErrorText(GetFoundationMessageText(kMsgDefinitionCharsetItemNoId));
            return 1;
        }
        reader->AddText(*id, item.Text());
    }
    return 0;
}
