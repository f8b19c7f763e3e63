/*
 * Takes the output commands' settings from the application object and passes files and messages to
 * the desktop and the UI services, without telling the caller of a failure.
 */
#include "app/CAppFrameOutputServices.h"

#include "app/CQuentarisZuzav2App.h"
#include "ui/UiServices.h"

#include <QDesktopServices>
#include <QUrl>

bool CAppFrameOutputServices::IsTestMode() const
{
    return m_app.Options().testMode;
}

QString CAppFrameOutputServices::GetPreviousPageDataPath() const
{
    return m_app.GetLastPageDataPath();
}

QString CAppFrameOutputServices::GetPdfOutputFolder() const
{
    return m_app.GetPdfOutputFolder();
}

void CAppFrameOutputServices::SetPdfOutputFolder(const QString& folder)
{
    m_app.SetPdfOutputFolder(folder);
}

void CAppFrameOutputServices::OpenWithShell(const QString& path)
{
    // fromLocalFile keeps characters such as # and % as part of the file name.
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void CAppFrameOutputServices::ShowText(const QString& text)
{
    // Without UI services the text is dropped.
    if (IUiServices* services = GetUiServices())
        services->ShowMessageText(text, MB_OK);
}
