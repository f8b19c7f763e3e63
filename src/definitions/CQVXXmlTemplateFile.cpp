#include "definitions/CQVXXmlTemplateFile.h"

#include "definitions/DefinitionFileUtilities.h"
#include "definitions/XmlChecksum.h"
#include "foundation/FoundationServices.h"
#include "platform/TextFormat.h"

#include <QFileInfo>

namespace {

constexpr int kMessageFileMissing = 42400;
constexpr int kMessageChecksumInvalid = 42401;

} // namespace

bool CQVXXmlTemplateFile::Verify(const QString& path)
{
    m_errorText.clear();
    return RunFileTest(path);
}

bool CQVXXmlTemplateFile::CheckFile(const QString& path)
{
    return RunFileTest(path);
}

void CQVXXmlTemplateFile::SetErrorMessage(int number, const QString& argument)
{
    m_errorText = FormatText(GetFoundationMessageText(number), {argument});
}

bool CQVXXmlTemplateFile::VerifyInFolder(const QString& definitionFolder, const QString& relativePath, QString* path)
{
    if (!BuildDefinitionFilePath(definitionFolder, relativePath, path)) {
        SetErrorMessage(kMessageFileMissing, relativePath);
        return false;
    }
    return Verify(*path);
}

bool CQVXXmlTemplateFile::RunFileTest(const QString& path)
{
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        SetErrorMessage(kMessageFileMissing, path);
        return false;
    }
    if (VerifyFileChecksum(path))
        return true;
    m_errorText = GetFoundationMessageText(kMessageChecksumInvalid);
    return false;
}
