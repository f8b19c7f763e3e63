/*
 * Turns a parsed book specification into the record the book works with. Load builds the white
 * bases first, because the page list is made of raw pointers into that map, and then walks the
 * documents to fill the page list and the per-page texts. Conversion rules and previews are moved
 * out of the reader, which lives only as long as the call. The getters take any page index and
 * answer null or an empty string outside the lists.
 */
#include "project/TQVXBookSpecData.h"

#include "foundation/ProgramMessages.h"
#include "project/BookDefinitionMessages.h"

#include "definitions/CQVXXmlBookSpec.h"
#include "definitions/DefinitionServices.h"
#include "foundation/FoundationServices.h"
#include "platform/TextFormat.h"

#include <algorithm>

namespace {

QString EntryAt(const QStringList& list, int index)
{
    return index >= 0 && index < list.size() ? list.at(index) : QString();
}

} // namespace

bool TQVXBookSpecData::LoadSpecReader(CQVXXmlBookSpec& reader, const QString& folder, const QString& file)
{
    QString path;
    if (!reader.VerifyInFolder(folder, file, &path)) {
        errorText = FormatDefinitionFileMessage(kMsgDefinitionFileFailed, file, reader.GetErrorText());
        return false;
    }
    if (!reader.Load(path)) {
        // The error text is taken before the reader is cleared. Clearing leaves the caller's
        // reader without the remains of a failed parse.
        errorText = FormatDefinitionFileMessage(kMsgDefinitionFileUnreadable, file, reader.GetErrorText());
        reader.Clear();
        return false;
    }
    return true;
}

bool TQVXBookSpecData::Load(const QString& folder, const QString& file, const QString& bookType,
                            const QString& size, const QString& page, const QString& finish)
{
    // Only the error text and the sizes start afresh. The lists below are appended to, so loading
    // into a filled record adds to it unless Clear ran first.
    errorText.clear();
    largestPageWidth = 0.0;
    largestPageHeight = 0.0;
    CQVXXmlBookSpec reader(bookType, size, page, finish);
    if (!LoadSpecReader(reader, folder, file))
        return false;
    CQVXXmlBookSpecContentHandler& handler = reader.GetHandler();

    for (auto& [key, definition] : handler.whiteBases) {
        auto whiteBase = std::make_unique<CPageWhiteBase>();
        whiteBase->Build(key, definition.get());
        largestPageWidth = std::max(largestPageWidth, whiteBase->pageWidth);
        largestPageHeight = std::max(largestPageHeight, whiteBase->pageHeight);
        // Pages of an earlier load keep pointing at the white base they have.
        whiteBases.try_emplace(key, std::move(whiteBase));
    }
    // Needs its own pass, because the maximum is known only once all definitions are built: widths
    // of 210 and 297 give both white bases a reference width of 297.
    for (auto& entry : whiteBases) {
        entry.second->referenceWidth = largestPageWidth;
        entry.second->referenceHeight = largestPageHeight;
    }

    bool pagesComplete = true;
    for (const TQVXDocument& document : handler.documents) {
        rawPageNames << document.text;
        pageNames << ResolveDefinitionText(document.text);
        ioFileNames << ResolveDefinitionText(document.iofilename);
        pdfTitles << ResolveDefinitionText(document.pdftitle);
        // Once a white base is missing, later pages add only their texts, so the page list never
        // skips an index. With the third of five documents undefined, it holds 2 pages and the
        // text lists 5 entries.
        if (!pagesComplete)
            continue;
        const auto found = whiteBases.find(document.file);
        if (found == whiteBases.end()) {
            errorText = FormatText(GetFoundationMessageText(kMsgDefinitionWhiteBaseMissing), {document.file});
            pagesComplete = false;
            continue;
        }
        pageList.push_back(found->second.get());
    }

    for (auto& rule : handler.convertRules)
        convertRules.push_back(std::move(rule));
    handler.convertRules.clear();
    for (auto& preview : handler.previewSets)
        previewOverlaps.push_back(std::move(preview));
    handler.previewSets.clear();
    return true;
}

void TQVXBookSpecData::Clear()
{
    // The page list goes first, since its pointers lead into the white bases freed next.
    pageList.clear();
    whiteBases.clear();
    pageNames.clear();
    ioFileNames.clear();
    pdfTitles.clear();
    rawPageNames.clear();
    convertRules.clear();
    previewOverlaps.clear();
}

CPageWhiteBase* TQVXBookSpecData::GetPageWhiteBase(int page) const
{
    return page >= 0 && page < int(pageList.size()) ? pageList[size_t(page)] : nullptr;
}

QString TQVXBookSpecData::GetPageName(int page) const
{
    return EntryAt(pageNames, page);
}

QString TQVXBookSpecData::GetIoFileName(int page) const
{
    return EntryAt(ioFileNames, page);
}

QString TQVXBookSpecData::GetPageLabel(int page) const
{
    // The label is a copy, so the stored names keep their characters. For example, "a/b" becomes
    // "a_b" and ".." becomes "__".
    QString label = GetIoFileName(page);
    if (label.isEmpty())
        label = GetPageName(page);
    if (label == QLatin1String(".") || label == QLatin1String(".."))
        return QString(label.size(), u'_');
    for (QChar& c : label) {
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            c = u'_';
    }
    return label;
}
