/*
 * Reads a message file into a list of entries and answers lookups from it. Load decodes the bytes
 * to text, lets ParseMessageText build a complete new list and only then exchanges the shared
 * pointer under the mutex. Readers take their own pointer through Snapshot, so a list stays alive
 * until its last reader lets go of it. The two path functions choose which language's file is to
 * be loaded.
 */
#include "app/CQVXMessageTable.h"

#include "foundation/AppFolders.h"
#include "foundation/SystemSettingsFile.h"
#include "platform/Numbers.h"
#include "platform/TextFormat.h"
#include "shared/PathUtilities.h"

#include <QFile>
#include <QFileInfo>

namespace {

constexpr qsizetype kNumberWidth = 5;

// 16-bit characters from the bytes; an odd last byte is no character.
QString DecodeUtf16(const QByteArray& bytes, qsizetype start, bool bigEndian)
{
    // QString holds UTF-16 units itself, so surrogate pairs survive being appended one unit at a
    // time. The bytes 41 00 give U+0041 in little-endian order and U+4100 in big-endian order.
    QString text;
    text.reserve((bytes.size() - start) / 2);
    for (qsizetype i = start; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        const char16_t unit = bigEndian ? char16_t((first << 8) | second) : char16_t((second << 8) | first);
        text += QChar(unit);
    }
    return text;
}

} // namespace

CQVXMessageTable::CQVXMessageTable()
    : m_items(std::make_shared<const std::vector<CStringItem>>())
{
}

bool CQVXMessageTable::Load(const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (bytes.size() < 2)
        return false;
    const bool littleMark = bytes.startsWith("\xFF\xFE");
    const bool bigMark = bytes.startsWith("\xFE\xFF");
    // A byte order mark is skipped, not decoded as text. Without a mark the bytes count as
    // little-endian from the first one.
    const QString text = DecodeUtf16(bytes, littleMark || bigMark ? 2 : 0, bigMark);
    auto items = std::make_shared<const std::vector<CStringItem>>(ParseMessageText(text));
    // Reading and parsing are done by now, so lookups wait for the pointer exchange alone.
    std::lock_guard lock(m_mutex);
    m_items = std::move(items);
    return true;
}

void CQVXMessageTable::Clear()
{
    // The pointer is set to an empty list, not to null, because GetMessageText dereferences it
    // unchecked.
    auto empty = std::make_shared<const std::vector<CStringItem>>();
    std::lock_guard lock(m_mutex);
    m_items = std::move(empty);
}

bool CQVXMessageTable::GetMessageText(int number, QString& text) const
{
    const auto items = Snapshot();
    for (const CStringItem& item : *items) {
        if (item.number == number) {
            text = item.text;
            return true;
        }
    }
    return false;
}

std::shared_ptr<const std::vector<CStringItem>> CQVXMessageTable::Snapshot() const
{
    std::lock_guard lock(m_mutex);
    return m_items;
}

std::vector<CStringItem> ParseMessageText(QStringView text)
{
    std::vector<CStringItem> items;
    for (QStringView line : text.split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        // "00042", a tab and "Hello" give number 42 and text "Hello". Further tabs in the line
        // stay in the text.
        if (line.indexOf(u'\t') != kNumberWidth)
            continue;
        CStringItem item;
        item.number = int(Wcstol(line.left(kNumberWidth)));
        item.text = line.mid(kNumberWidth + 1).toString();
        item.text.replace(QStringLiteral("\\t"), QStringLiteral("\t"));
        item.text.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
        items.push_back(std::move(item));
    }
    return items;
}

QString GetStringTablePath(const QString& languageId)
{
    if (!IsPlainLanguageId(languageId))
        return QString();
    const QString folder = GetAppFolderPath(APPFOLDER_PROGRAM);
    if (folder.isEmpty())
        return QString();
    return folder + kPathSeparator + FormatText(u"String_%s.txt", {languageId});
}

QString GetSessionLanguageId(const QString& languageId)
{
    const QString path = GetStringTablePath(languageId);
    return !path.isEmpty() && QFileInfo::exists(path) ? languageId : QStringLiteral("EN");
}
