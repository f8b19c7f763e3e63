#pragma once
// Base of every reader of a checksummed XML file. It gives each reader the
// same file test (the file exists and carries a valid checksum) and one error
// text that the caller shows when a load fails; the test itself shows nothing.
// A load runs: Verify (or CheckFile), Clear, then the parse; result 0 is
// success.

#include <QString>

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
    // The error text becomes message `number` with `argument` as its one
    // string argument (an empty text when the table lacks the number).
    void SetErrorMessage(int number, const QString& argument);

    // Verify of a file that a definition file names below the definition
    // folder. A path that leaves the folder fails like a missing file.
    bool VerifyInFolder(const QString& definitionFolder, const QString& relativePath, QString* path);

private:
    bool RunFileTest(const QString& path);

    QString m_errorText;
};
