#include "app/CAppSideWindows.h"

#include "app/CAppAutoLayoutWindow.h"
#include "app/CAppOrganizerWindow.h"
#include "app/CQuentarisZuzav2App.h"

QStringList CAppSideWindows::GetSelvaroImagePaths() const
{
    QStringList paths;
    m_app.SelvaroPhotoList().GetAllImagePaths(paths);
    return paths;
}

bool CAppSideWindows::IsSelvaroOffice() const
{
    return !m_app.GetChosenOffice().selvaroFile.isEmpty();
}

QString CAppSideWindows::GetLastOrgAutoFolder() const
{
    return m_app.GetLastOrgAutoPath();
}

// The window owns the adapter once it is open.
IOrganizerWindow* CAppSideWindows::CreateOrganizerWindow() { return new CAppOrganizerWindow(m_app, m_frame); }

IAutoLayoutWindow* CAppSideWindows::CreateAutoLayoutWindow() { return new CAppAutoLayoutWindow(m_app, m_frame); }
