#include "definitions/CQVXXmlTemplateFile.h"

#include "definitions/CQVXXmlErrorHandler.h"
#include "definitions/DefinitionFileUtilities.h"
#include "definitions/XmlChecksum.h"
#include "foundation/FoundationServices.h"
#include "foundation/ProgramMessages.h"
#include "platform/TextFormat.h"

#include <QFileInfo>

bool CQVXXmlTemplateFile::Verify(const QString& path)
{
    m_errorText.clear();
    return RunFileTest(path);
}

bool CQVXXmlTemplateFile::CheckFile(const QString& path)
{
    return RunFileTest(path);
}

void CQVXXmlTemplateFile::SetErrorMessage(int number, std::initializer_list<CFormatArg> arguments)
{
    m_errorText = FormatText(GetFoundationMessageText(number), arguments);
}

bool CQVXXmlTemplateFile::JoinDefinitionPath(const QString& definitionFolder, const QString& relativePath,
                                             QString* path)
{
    if (BuildDefinitionFilePath(definitionFolder, relativePath, path))
        return true;
    SetErrorMessage(kMsgDefinitionFileMissing, {relativePath});
    return false;
}

bool CQVXXmlTemplateFile::VerifyInFolder(const QString& definitionFolder, const QString& relativePath, QString* path)
{
    // The && keeps Verify from running on a path that was refused, which would empty the error
    // text just set.
    return JoinDefinitionPath(definitionFolder, relativePath, path) && Verify(*path);
}

unsigned CQVXXmlTemplateFile::LoadVerifiedDom(const QString& path, const XmlDomReadFunction& read)
{
    if (!Verify(path))
        return 1;
    // Clearing only after the test means that a file which fails it leaves the reader's earlier
    // content in place.
    Clear();
    return LoadXmlDomFile(path, read);
}

bool CQVXXmlTemplateFile::LoadVerifiedSaxInFolder(const QString& definitionFolder, const QString& fileName,
                                                  ISAXContentHandler* handler, QString* failureText)
{
    QString path;
    if (!VerifyInFolder(definitionFolder, fileName, &path)) {
        *failureText = FormatText(GetFoundationMessageText(kMsgDefinitionFileFailed), {fileName, m_errorText});
        return false;
    }
    m_errorText.clear();
    CQVXXmlErrorHandler errors;
    if (ParseXmlFileWithSax(path, handler, &errors) != 0) {
        m_errorText = errors.GetErrorText().isEmpty() ? GetFoundationMessageText(kMsgParseFailed)
                                                      : errors.GetErrorText();
        *failureText = FormatText(GetFoundationMessageText(kMsgDefinitionFileUnreadable), {fileName, m_errorText});
        return false;
    }
    return true;
}

bool CQVXXmlTemplateFile::RunFileTest(const QString& path)
{
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        SetErrorMessage(kMsgDefinitionFileMissing, {path});
        return false;
    }
    if (VerifyFileChecksum(path))
        return true;
    m_errorText = GetFoundationMessageText(kMsgDefinitionChecksumInvalid);
    return false;
}
