/*
 * Loads the page matches through the DOM: Load empties the reader, resolves the path and hands the
 * document to the free read function, which appends one match per "page-match" element below the
 * root.
 */
#include "definitions/CQVXXmlSelvaroPageMatch.h"

#include "definitions/DefinitionDomReading.h"

void CQVXXmlSelvaroPageMatch::Clear()
{
    m_matches.clear();
}

unsigned CQVXXmlSelvaroPageMatch::Load(const QString& definitionFolder, const QString& selvaroFile)
{
    Clear();
    SetErrorText(QString());
    QString path;
    // JoinDefinitionPath has set the error text by then, so only the result is left to return.
    if (!JoinDefinitionPath(definitionFolder, selvaroFile, &path))
        return 1;
    return LoadXmlDomFile(path, [this](CXmlDocument& document) { return ReadSelvaroPageMatch(document, this); });
}

HRESULT ReadSelvaroPageMatch(CXmlDocument& document, CQVXXmlSelvaroPageMatch* reader)
{
    const CXmlElement root = SelectDefinitionRoot(document, "selvaro");
    if (root.IsNull())
        return 1;
    for (const CXmlElement& element : root.Children("page-match")) {
        TQVXSelvaroPageMatch match;
        // A missing attribute becomes an empty string, and a match without folder names is still
        // stored.
        match.bookType = element.Attribute("booktype").value_or(QString());
        match.pageName = element.Attribute("qvx-page-name").value_or(QString());
        for (const CXmlElement& folder : element.Children("slw-folder-name"))
            match.folderNames.append(folder.Text());
        reader->m_matches.push_back(match);
    }
    return 0;
}
