#pragma once
// Assembles whole page documents from the project's page XML writers, in the
// way the savers do: the body is staged in memory while it is hashed, then
// the declaration, the root line with the digits and the body follow.
//
// Header only: the project test programs and benchmarks link what it uses.

#include "project/CProject.h"
#include "project/PageXmlFormat.h"

#include "foundation/Base64AndDigests.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "shared/Sha256Context.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>

#include <functional>

// The body of one document being written: every piece goes to the buffer and
// into the checksum.
class CPageXmlBody {
public:
    explicit CPageXmlBody(bool bookData = false) : m_bookData(bookData)
    {
        m_buffer.open(QIODevice::WriteOnly);
        BeginPageXmlChecksum(m_context, bookData);
    }

    bool Write(const QString& text) { return WritePageXmlText(m_buffer, m_context, text); }
    QBuffer& Device() { return m_buffer; }
    Sha256Context& Context() { return m_context; }

    // The whole document with its checksum.
    QByteArray Finish()
    {
        const QString digits = Sha256FinalHex(m_context);
        m_digits = digits;
        const QString root = m_bookData ? BookDataRootLine(digits) : PageXmlRootLine(digits);
        return (PageXmlDeclarationLine() + root).toUtf8() + m_buffer.data();
    }
    const QString& Digits() const { return m_digits; }

private:
    QBuffer m_buffer;
    Sha256Context m_context;
    bool m_bookData;
    QString m_digits;
};

// The options the savers pass, by mode (no page template, no template editing).
inline int PageXmlOptionBits(int mode)
{
    return mode == PAGEXML_CONTAINER || mode == PAGEXML_PAGEDATA || mode == PAGEXML_PAGECOPY
               ? PAGEXML_SKIP_DESCRIPTIONS
               : 0;
}

// A page document of mode 0, 2 or 3 (the body lines of the page writers in
// their order), or of mode 1 with the book element and the two page material
// sets. False when a writer fails.
inline bool WritePageDocument(CProject& project, int page, CQVXLayerManager& state, int mode, const QString& name,
                              const QString& pictureFolder, const QString& stagingFolder, QByteArray& out)
{
    CPageXmlBody body;
    const QString label = project.bookSpec.GetPageLabel(page);
    const int objectPage = mode == PAGEXML_WORKCOPY || mode == PAGEXML_PAGECOPY ? -1 : page;
    const int options = PageXmlOptionBits(mode);
    const QString whiteBase = project.FormatWhiteBaseContent(state, mode, page, pictureFolder, stagingFolder);
    const QString pageStart = FormatPageElement(project, project.GetPageHistory(page), page, mode, name);
    if (mode == PAGEXML_PAGEDATA) {
        body.Write(QStringLiteral("  ") + project.FormatBookElement());
        body.Write(QStringLiteral("    ") + pageStart);
        body.Write(QStringLiteral("      <whitebase>\n") + whiteBase + QStringLiteral("      </whitebase>\n"));
        body.Write(QStringLiteral("      <object-set>\n"));
        if (!project.WriteObjectElements(body.Context(), body.Device(), state, mode, pictureFolder, stagingFolder,
                                         label, objectPage, options))
            return false;
        body.Write(QStringLiteral("      </object-set>\n"));
        body.Write(QStringLiteral("      <guideline-set>\n") + project.FormatGuideLines(page, mode)
                   + QStringLiteral("      </guideline-set>\n"));
        body.Write(QStringLiteral("      <group-set>\n") + FormatGroupElements(state, mode, options)
                   + QStringLiteral("      </group-set>\n"));
        body.Write(QStringLiteral("    </page>\n"));
        QString borders;
        QString masks;
        if (!project.FormatPageSloppyBorders(stagingFolder, pictureFolder, state, name, borders)
            || !project.FormatPageMasks(stagingFolder, pictureFolder, state, name, masks))
            return false;
        body.Write(QStringLiteral("    <sloppy-border-set>\n") + borders + QStringLiteral("    </sloppy-border-set>\n"));
        body.Write(QStringLiteral("    <mask-set>\n") + masks + QStringLiteral("    </mask-set>\n"));
        body.Write(QStringLiteral("  </book>\n"));
    } else {
        body.Write(QStringLiteral("  ") + pageStart);
        body.Write(QStringLiteral("    <whitebase>\n") + whiteBase + QStringLiteral("    </whitebase>\n"));
        body.Write(QStringLiteral("    <object-set>\n"));
        if (!project.WriteObjectElements(body.Context(), body.Device(), state, mode, pictureFolder, stagingFolder,
                                         label, objectPage, options))
            return false;
        body.Write(QStringLiteral("    </object-set>\n"));
        if (mode == PAGEXML_CONTAINER) {
            body.Write(QStringLiteral("    <organizer-set>\n"));
            body.Write(QStringLiteral("        <layout layout-path=\"") + XmlPath(project.GetPageLayoutPath(page))
                       + QStringLiteral("\"/>\n"));
            if (!project.WriteOrganizerEntries(body.Context(), body.Device(), pictureFolder, stagingFolder, label,
                                               page))
                return false;
            body.Write(QStringLiteral("    </organizer-set>\n"));
        }
        body.Write(QStringLiteral("    <guideline-set>\n") + project.FormatGuideLines(page, mode)
                   + QStringLiteral("    </guideline-set>\n"));
        if (mode == PAGEXML_CONTAINER)
            body.Write(QStringLiteral("    <proof-set>\n") + project.FormatProof(page) + QStringLiteral("    </proof-set>\n"));
        if (mode == PAGEXML_CONTAINER || mode == PAGEXML_PAGECOPY)
            body.Write(QStringLiteral("    <group-set>\n") + FormatGroupElements(state, mode, options)
                       + QStringLiteral("    </group-set>\n"));
        body.Write(QStringLiteral("  </page>\n"));
    }
    body.Write(QStringLiteral("</QuentarisZuzav>\n"));
    out = body.Finish();
    return true;
}

// The book-data file of the working copy.
inline QByteArray WriteBookDataDocument(CProject& project)
{
    CPageXmlBody body(true);
    body.Write(QStringLiteral("  ") + project.FormatBookElement());
    body.Write(QStringLiteral("  </book>\n"));
    body.Write(QStringLiteral("</book-data>\n"));
    return body.Finish();
}
