#pragma once
// Base of every reader of a checksummed XML file. It gives each reader the
// same file test (the file exists and carries a valid checksum) and one error
// text that the caller shows when a load fails; the test itself shows nothing.
// A load runs: Verify (or CheckFile), Clear, then the parse; result 0 is
// success.

#include "definitions/CQVXXmlContentHandler.h"
#include "platform/TextFormat.h"
#include "shared/XmlLoaders.h"

#include <QString>

#include <initializer_list>

class CQVXXmlTemplateFile {
public:
    CQVXXmlTemplateFile() = default;
    virtual ~CQVXXmlTemplateFile() = default;
    CQVXXmlTemplateFile(const CQVXXmlTemplateFile&) = delete;
    CQVXXmlTemplateFile& operator=(const CQVXXmlTemplateFile&) = delete;

    // Empties the error text, then runs the file test.
    virtual bool Verify(const QString& path);
    // The same test, keeping the error text when the file passes.
    bool CheckFile(const QString& path);
    // Empties what an earlier load put into the reader.
    virtual void Clear() = 0;

    const QString& GetErrorText() const { return m_errorText; }
    void SetErrorText(const QString& text) { m_errorText = text; }
    // The error text becomes message `number` formatted with the arguments
    // (an empty text when the table lacks the number).
    void SetErrorMessage(int number, std::initializer_list<CFormatArg> arguments);

    // Joins a path that a definition file names to the definition folder. A
    // path that leaves the folder is refused like a missing file: false, and
    // the error text of a missing file.
    bool JoinDefinitionPath(const QString& definitionFolder, const QString& relativePath, QString* path);
    // Verify of such a path.
    bool VerifyInFolder(const QString& definitionFolder, const QString& relativePath, QString* path);

    // The whole load of a checksummed file that a definition file names,
    // parsed with a SAX handler. On failure `failureText` is message kMsgDefinitionFileFailed
    // (the file test failed) or 5008 (the parse failed) with the name and the
    // reader's own error text.
    bool LoadVerifiedSaxInFolder(const QString& definitionFolder, const QString& fileName,
                                 ISAXContentHandler* handler, QString* failureText);

protected:
    // The whole load of a checksummed file: Verify, Clear, then
    // LoadXmlDomFile with the read function. 1 when the file test fails.
    unsigned LoadVerifiedDom(const QString& path, const XmlDomReadFunction& read);

private:
    bool RunFileTest(const QString& path);

    // Rebuilds a document from SAX events into a digest; no reader attaches
    // it to a parser, the file test rests on VerifyFileChecksum.
    CQVXXmlContentHandler m_contentHandler;
    QString m_errorText;
};
