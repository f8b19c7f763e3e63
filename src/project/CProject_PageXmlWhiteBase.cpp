// The page XML's white base, guide lines, proof and book elements, and the
// page ids of the .idset files.

#include "foundation/SaveStyle.h"
#include "project/CProject.h"
#include "project/PageXmlFormat.h"
#include "project/PictureStorage.h"

#include "foundation/XmlText.h"
#include "model/CQVXLayerManager.h"

#include <QDateTime>

namespace {

// A date-time field: two digits below 10 ("0%d"), with -1 written "0-1".
QString TimeField(int value)
{
    // Integer division cuts toward zero, so 7 / 10 and -1 / 10 are both 0 and take the padded
    // branch, giving 07 and 0-1, while 12 stays 12.
    return value / 10 != 0 ? QString::number(value) : QStringLiteral("0") + QString::number(value);
}

} // namespace

// Only the opening tag is produced; the working-copy writers add the closing one. Passing all
// values to a single arg call fills the places in one pass, so a percent sign followed by a digit
// inside a value is not taken for another place.
QString CProject::FormatBookElement() const
{
    return QStringLiteral(
               "<book fileID=\"%1\" booktype=\"%2\" size=\"%3\" page=\"%4\" finish=\"%5\" colorspace=\"%6\">\n")
        .arg(EscapeXmlText(GetFileId()), EscapeXmlText(bookType.value), EscapeXmlText(size.value),
             EscapeXmlText(pageCount.value), EscapeXmlText(finish.value), EscapeXmlText(colorSpace.value));
}

QString CProject::FormatWhiteBaseContent(CQVXLayerManager& page, int mode, int pageIndex,
                                         const QString& pictureFolder, const QString& stagingFolder)
{
    const QString indent = PageXmlIndent(mode);
    QString out = indent;
    if (!page.board.originalPath.isEmpty()) {
        SStoredPicture board;
        if (!StoreBoardPicture(*this, page, mode, pageIndex, pictureFolder, stagingFolder, board))
            return QString();
        const bool templateFlag = page.board.fromTemplate != 0 || saveStyle == QVXSAVESTYLE_PAGE_TEMPLATE;
        out += QStringLiteral("<board format-type=\"") + board.formatType + QStringLiteral("\" original-path=\"")
               + XmlPath(board.originalPath) + QStringLiteral("\" name=\"") + XmlPath(board.name)
               + QStringLiteral("\" value=\"") + XmlPath(board.value) + QStringLiteral("\" template=\"")
               + XmlFlag(templateFlag) + QStringLiteral("\" split-count=\"")
               + (board.embedded ? QString::number(board.parts.size()) : QString()) + QStringLiteral("\">\n");
        for (int i = 0; i < board.parts.size(); ++i) {
            const QString number = QString::number(i + 1);
            out += QStringLiteral("         <value_") + number + QLatin1Char('>') + board.parts[i]
                   + QStringLiteral("</value_") + number + QStringLiteral(">\n");
        }
        out += QStringLiteral("        </board>\n");
    }
    for (size_t i = 0; i < page.fillAreas.colors.size(); ++i) {
        out += indent
               + QStringLiteral("<fill-area index=\"%1\" bkcolor=\"%2\"/>\n")
                     .arg(int(i))
                     .arg(XmlColor(page.fillAreas.colors[i]));
    }
    return out;
}

QString CProject::FormatGuideLines(int pageIndex, int mode) const
{
    if (pageIndex < 0 || size_t(pageIndex) >= guideLineSets.size() || !guideLineSets[size_t(pageIndex)])
        return QString();
    const TQVXGuideLineSet& set = *guideLineSets[size_t(pageIndex)];
    const QString indent = PageXmlIndent(mode);
    QString out;
    for (const TQVXGuideLine& line : set.lines) {
        out += indent
               + QStringLiteral("<guideline type=\"%1\" locate=\"%2\"/>\n")
                     .arg(line.orientation == 0 ? QStringLiteral("vertical") : QStringLiteral("horizontal"))
                     .arg(line.position);
    }
    // Only the working copy records the origin; the other modes carry the lines alone.
    if (mode == PAGEXML_WORKCOPY)
        out += indent + QStringLiteral("<origin X=\"%1\" Y=\"%2\"/>\n").arg(set.originX).arg(set.originY);
    return out;
}

// This is not const because the first call may size proofOptions. Each of the three proof lists is
// checked by itself, so a page beyond the end of one still uses its values from the others.
QString CProject::FormatProof(int pageIndex)
{
    if (pageIndex < 0)
        return QString();
    const size_t page = size_t(pageIndex);
    // A page the proof lists do not reach yet is written as a new page.
    const bool update = page < proofUpdateFlags.size() ? proofUpdateFlags[page] != 0 : true;
    const int number = page < proofNumbers.size() ? proofNumbers[page] : pageIndex;
    const QDateTime time = page < proofTimes.size() ? proofTimes[page] : QDateTime();

    // The kinds are the white bases' display names in page order.
    QStringList kinds;
    int kind = -1;
    // Pages whose names differ only in case share a kind, numbered by first appearance. With
    // Cover, Inner, inner, Back the kinds are Cover, Inner, Back, and the page at index 2 gets
    // kind 1.
    for (int i = 0; i < bookSpec.GetPageCount(); ++i) {
        const CPageWhiteBase* whiteBase = bookSpec.GetPageWhiteBase(i);
        const QString name = whiteBase ? whiteBase->displayName : QString();
        qsizetype at = -1;
        for (qsizetype k = 0; k < kinds.size(); ++k) {
            if (kinds[k].compare(name, Qt::CaseInsensitive) == 0) {
                at = k;
                break;
            }
        }
        if (at < 0) {
            kinds.append(name);
            at = kinds.size() - 1;
        }
        if (i == pageIndex)
            kind = int(at);
    }
    // The options are sized once, while empty, and values already present are kept. A kind beyond
    // their end, or a page index past the last page, gets option 0.
    if (proofOptions.empty())
        proofOptions.assign(size_t(kinds.size()), 0);
    const int option = kind >= 0 && size_t(kind) < proofOptions.size() ? proofOptions[size_t(kind)] : 0;

    int fields[6] = {-1, -1, -1, -1, -1, -1};
    if (time.isValid()) {
        const QDate date = time.date();
        const QTime clock = time.time();
        fields[0] = date.year();
        fields[1] = date.month();
        fields[2] = date.day();
        fields[3] = clock.hour();
        fields[4] = clock.minute();
        fields[5] = clock.second();
    }
    // The year is written unpadded and the five other fields through TimeField. 5 March 2024,
    // 09:07:30 becomes 20240305090730; without a valid time the text is -10-10-10-10-10-1.
    QString stamp = QString::number(fields[0]);
    for (int i = 1; i < 6; ++i)
        stamp += TimeField(fields[i]);
    return QStringLiteral("      <proof update=\"%1\" proof-num=\"%2\" proof-time=\"%3\" option=\"%4\"/>\n")
        .arg(XmlFlag(update))
        .arg(number)
        .arg(stamp)
        .arg(option);
}

QString CProject::ReadIdSetPageId(const QString& name, int pageIndex) const
{
    // The page count and the raw name list are checked separately, since the index has to be valid
    // in both before the raw name can serve as the lookup key.
    if (name.isEmpty() || pageIndex < 0 || pageIndex >= bookSpec.GetPageCount()
        || pageIndex >= bookSpec.rawPageNames.size())
        return QString();
    return ReadIdSetValue(name, bookSpec.rawPageNames[pageIndex]);
}
