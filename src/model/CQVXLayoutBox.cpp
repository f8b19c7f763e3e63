/*
 * Reads one box file into a layout. The path supplies folder, name and path, the "information"
 * section the box id, and the sections num1, num2 and so on one location each, until the first
 * without an offset. A missing box id or value ends the read with false, and the caller decides
 * what becomes of the partly filled object.
 */
#include "model/CQVXLayoutBox.h"

#include "foundation/StringFunctions.h"
#include "platform/Numbers.h"
#include "platform/ProfileFile.h"

namespace {

// Box files are read with the buffer the layouts were always read with.
constexpr int kBoxValueBuffer = 1024;

// Changes A to Z only; a letter such as "É" stays as it is.
QString LowerAscii(QString text)
{
    for (QChar& c : text) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() - 'A' + 'a');
    }
    return text;
}

} // namespace

bool CQVXLayoutBox::LoadFromFile(const QString& filePath)
{
    const qsizetype separator = filePath.lastIndexOf(QLatin1Char('/'));
    folder = separator < 0 ? QString() : filePath.left(separator);
    name = GetFileTitleFromPath(filePath);
    path = filePath;

    CProfileFile file;
    file.Load(filePath);
    const auto value = [&file](const QString& section, const char* key, const QString& defaultValue) {
        return file.GetString(section, QString::fromLatin1(key), defaultValue, kBoxValueBuffer);
    };

    boxId = value(QStringLiteral("information"), "boxid", QString());
    if (boxId.isEmpty())
        return false;

    // Numbering must have no gaps: with num1 and num3 present, only num1 is read. A file without
    // num1 still loads, with no locations.
    for (int n = 1;; ++n) {
        const QString section = QStringLiteral("num%1").arg(n);
        const QString offset = value(section, "offset", QString());
        if (offset.isEmpty())
            return true;
        TQVXLayoutBoxLocate location;
        // Area names are later compared case-sensitively with "a", "b" and "c", so "A" must become
        // "a" here.
        location.offset = LowerAscii(offset);
        // Both arrays run in parallel; keep their order the same.
        double* const numbers[] = {&location.x1, &location.y1, &location.x2, &location.y2, &location.rotate};
        const char* const keys[] = {"x1", "y1", "x2", "y2", "rotate"};
        for (size_t i = 0; i < std::size(keys); ++i) {
            const QString text = value(section, keys[i], QString());
            if (text.isEmpty())
                return false;
            *numbers[i] = Wcstod(text);
        }
        const QString fit = value(section, "fit", QStringLiteral("false"));
        if (fit.isEmpty())
            return false;
        // Any text other than "true", such as "1", gives 0.
        location.fit = fit.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ? 1 : 0;
        locations.push_back(location);
    }
}

std::unique_ptr<CQVXLayoutBox> CQVXLayoutBox::Clone() const
{
    return std::make_unique<CQVXLayoutBox>(*this);
}
