/*
 * Tells file kinds by extension and builds pattern lists and filter strings for file choosers. One
 * table ties each kind to its extensions, patterns and selecting bits, and the three kind
 * functions walk it in row order. The project filter does not read that table but keeps its own
 * extension lists, so a new book or page variant has to be entered in both places.
 */
#include "foundation/FileKinds.h"

#include "foundation/FoundationServices.h"
#include "foundation/ProgramMessages.h"
#include "platform/TextFormat.h"

#include <initializer_list>

namespace {

struct SKindRow {
    UINT kind;
    std::initializer_list<const char*> extensions; // upper case, as recognised
    const char* written;                           // what GetFileKindExtension gives
    std::initializer_list<const char*> patterns;
    // A row is chosen when the mask shares at least one bit with this value: 0x10 gives the
    // patterns of qv2, qv2l, qv2p and qv2m, while 0x400 gives qv2l alone.
    UINT testBits;
};

// In the order in which the patterns are appended.
const SKindRow kRows[] = {
    {FILEKIND_JPEG, {"JPEG", "JPG"}, "jpg", {"*.jpg", "*.jpeg"}, 0x1},
    {FILEKIND_TIFF, {"TIF", "TIFF"}, "tiff", {"*.tiff", "*.tif"}, 0x2},
    {FILEKIND_PNG, {"PNG"}, "png", {"*.png"}, 0x4},
    {FILEKIND_BMP, {"BMP"}, "bmp", {"*.bmp"}, 0x8},
    {FILEKIND_PDF, {"PDF"}, "pdf", {"*.pdf"}, 0x40},
    {FILEKIND_SLPB, {"SLPB"}, "slpb", {"*.slpb"}, 0x80},
    {FILEKIND_PSD, {"PSD"}, "psd", {"*.psd"}, 0x200},
    {FILEKIND_BOOK, {"QV2"}, "qv2", {"*.qv2"}, 0x10},
    {FILEKIND_BOOK_L, {"QV2L"}, "qv2l", {"*.qv2l"}, 0x410},
    {FILEKIND_BOOK_P, {"QV2P"}, "qv2p", {"*.qv2p"}, 0x810},
    {FILEKIND_PAGE, {"QVPAGE"}, "qvpage", {"*.qvpage"}, 0x20},
    {FILEKIND_PAGE_L, {"QVPAGEL"}, "qvpagel", {"*.qvpagel"}, 0x1020},
    {FILEKIND_PAGE_P, {"QVPAGEP"}, "qvpagep", {"*.qvpagep"}, 0x2020},
    {FILEKIND_BOOK_TEMPLATE, {"QV2TEMPLATE"}, "qv2template", {"*.qv2template"}, 0x4000},
    {FILEKIND_PAGE_TEMPLATE, {"QVPAGETPL"}, "", {"*.qvpagetpl"}, 0x8000},
    // Only the book bit selects the M variant: its own value also holds the
    // PSD bit, and a photo chooser must not offer books.
    {FILEKIND_BOOK_M, {"QV2M"}, "qv2m", {"*.qv2m"}, 0x10},
    {FILEKIND_SELVARO_DATA, {"SLX"}, "", {}, 0},
};

} // namespace

UINT GetFileKind(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    // Without a dot the whole text counts as the extension, so "photo.JPG" and a bare "jpg" both
    // give the JPEG kind.
    const QString extension = (dot < 0 ? path : path.mid(dot + 1)).toUpper();
    for (const SKindRow& row : kRows) {
        for (const char* known : row.extensions) {
            if (extension == QLatin1String(known))
                return row.kind;
        }
    }
    return FILEKIND_NONE;
}

QString GetFileKindExtension(UINT kind)
{
    for (const SKindRow& row : kRows) {
        // Kinds are compared whole, not bit by bit, so a mask that equals no row's kind gives an
        // empty string.
        if (row.kind == kind)
            return QString::fromLatin1(row.written);
    }
    return QString();
}

void GetFileKindWildcards(UINT kinds, QStringList& out)
{
    out.clear();
    // Once all bits of the M variant are set, only its book bit is kept; otherwise the shared bit
    // would also select the PSD row below.
    if ((kinds & FILEKIND_BOOK_M) == FILEKIND_BOOK_M)
        kinds &= ~(FILEKIND_BOOK_M & ~FILEKIND_BOOK);
    for (const SKindRow& row : kRows) {
        if ((kinds & row.testBits) == 0)
            continue;
        for (const char* pattern : row.patterns)
            out.append(QString::fromLatin1(pattern));
    }
}

QString BuildProjectFileFilter(int group, int variant, bool noMVariant)
{

    struct SEntry {
        int message;
        const char* extension;
    };
    std::vector<SEntry> entries;
    const bool withoutL = variant == 1 || variant == 2 || variant == 4;
    if (group == 4) {
        // Group 4 gets the full list, whatever the variant and noMVariant say.
        entries = {{kMsgFilePicturesInsideFile, "qv2"},
                   {kMsgFileOnePageDataFile, "qv2m"},
                   {kMsgFilePicturesLinkedWhereThey, "qv2l"},
                   {kMsgFilePicturesCopiedFolderBeside, "qv2p"},
                   {kMsgFileTemplateFilter, "qv2template"}};
    } else if (group == 0) {
        entries.push_back({kMsgFilePicturesInsideFile, "qv2"});
        if (!noMVariant)
            entries.push_back({kMsgFileOnePageDataFile, "qv2m"});
        if (!withoutL)
            entries.push_back({kMsgFilePicturesLinkedWhereThey, "qv2l"});
        entries.push_back({kMsgFilePicturesCopiedFolderBeside, "qv2p"});
    } else {
        // Groups other than 0 and 4 get the page files, where noMVariant has no effect.
        entries.push_back({kMsgFilePicturesInsideFile, "qvpage"});
        if (!withoutL)
            entries.push_back({kMsgFilePicturesLinkedWhereThey, "qvpagel"});
        entries.push_back({kMsgFilePicturesCopiedFolderBeside, "qvpagep"});
    }

    QString filter;
    for (const SEntry& entry : entries) {
        const QString extension = QString::fromLatin1(entry.extension);
        QString description = GetFoundationMessageText(entry.message);
        // A table without the text still gives a usable filter line.
        if (description.isEmpty())
            description = QStringLiteral("*.") + extension;
        filter += FormatText(u"%s|*.%s|", {description, extension});
    }
    // Each entry already ends in a bar, so this one closes the list with a double bar, as in
    // "text|*.qv2|text|*.qv2p||".
    filter += u'|';
    return filter;
}
