/*
 * Reads a toolbar layout from a Qt resource, checking the bytes before the caller's struct is
 * changed. LoadToolBarResource fetches them and ParseToolBarResource decodes them.
 */
#include "ui/ToolBarResource.h"

#include <QFile>

namespace {

constexpr int kHeaderWords = 4;

// The BYTE casts stop a char above 0x7F from being sign-extended into the high byte.
WORD ReadWord(const QByteArray& bytes, qsizetype offset)
{
    return WORD(BYTE(bytes[offset]) | (WORD(BYTE(bytes[offset + 1])) << 8));
}

} // namespace

bool ParseToolBarResource(const QByteArray& bytes, TQVXToolBarResource& resource)
{
    if (bytes.size() < kHeaderWords * 2)
        return false;
    if (ReadWord(bytes, 0) != 1)
        return false;
    const qsizetype count = ReadWord(bytes, 6);
    // Three items need 14 bytes; extra bytes are ignored.
    if (bytes.size() < (kHeaderWords + count) * 2)
        return false;
    TQVXToolBarResource parsed;
    parsed.imageSize = QSize(ReadWord(bytes, 2), ReadWord(bytes, 4));
    parsed.commands.reserve(size_t(count));
    for (qsizetype i = 0; i < count; ++i)
        parsed.commands.push_back(ReadWord(bytes, (kHeaderWords + i) * 2));
    resource = std::move(parsed);
    return true;
}

bool LoadToolBarResource(UINT resourceId, TQVXToolBarResource& resource)
{
    QFile file(QStringLiteral(":/res/toolbar/%1.bin").arg(resourceId));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return ParseToolBarResource(file.readAll(), resource);
}
