/*
 * Maps number tokens to object pointers under a mutex, and marks drag data with an identifier of
 * the running process. A source registers an object and sends its token as text; a receiver checks
 * the mark, parses the text and looks the token up with the type it expects.
 */
#include "platform/DragObjectRegistry.h"

#include <QMimeData>
#include <QUuid>

namespace {

// Present on every drag the program starts; its bytes are the origin of the
// process that started it.
constexpr const char* kOriginMimeType = "application/x-qvx-drag-origin";

} // namespace

CDragObjectRegistry& CDragObjectRegistry::Instance()
{
    static CDragObjectRegistry registry;
    return registry;
}

DragToken CDragObjectRegistry::RegisterObject(void* object, std::type_index type)
{
    if (!object)
        return 0;
    std::lock_guard lock(m_lock);
    // Counting up before use makes the first token 1, which keeps 0 free to mean none.
    const DragToken token = ++m_lastToken;
    m_entries.emplace(token, TEntry{object, type});
    return token;
}

void CDragObjectRegistry::Unregister(DragToken token)
{
    std::lock_guard lock(m_lock);
    m_entries.erase(token);
}

void* CDragObjectRegistry::FindObject(DragToken token, std::type_index type) const
{
    std::lock_guard lock(m_lock);
    const auto found = m_entries.find(token);
    // The type must match exactly, so an object registered as a derived class isn't found as its
    // base. Find casts the untyped pointer straight back, which is valid only for the type it was
    // stored from.
    if (found == m_entries.end() || found->second.type != type)
        return nullptr;
    return found->second.object;
}

QString CDragObjectRegistry::TokenText(DragToken token)
{
    return QString::number(token);
}

DragToken CDragObjectRegistry::TokenFromText(const QString& text)
{
    // toULongLong alone would take signs, spaces and a "0x" prefix.
    if (text.isEmpty() || text.size() > 20)
        return 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return 0;
    }
    // Twenty digits can still overflow: 18446744073709551615 is the largest value that fits, and
    // 99999999999999999999 clears ok and gives 0.
    bool ok = false;
    const DragToken token = text.toULongLong(&ok);
    return ok ? token : 0;
}

QString CDragObjectRegistry::ProcessOrigin()
{
    // Made once, on first use; marking and checking must see the same value for the whole run.
    static const QString origin = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return origin;
}

void CDragObjectRegistry::MarkOrigin(QMimeData* data)
{
    if (data)
        data->setData(QString::fromLatin1(kOriginMimeType), ProcessOrigin().toLatin1());
}

bool CDragObjectRegistry::IsFromThisProcess(const QMimeData* data)
{
    const QString format = QString::fromLatin1(kOriginMimeType);
    return data && data->hasFormat(format) && data->data(format) == ProcessOrigin().toLatin1();
}
