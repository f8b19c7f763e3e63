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
IOrganizerWindow* CAppSideWindows::CreateOrganizerWindow()
{
    auto* window = new CAppOrganizerWindow(m_app, m_frame);
    m_made.emplace_back(window);
    return window;
}

IAutoLayoutWindow* CAppSideWindows::CreateAutoLayoutWindow()
{
    auto* window = new CAppAutoLayoutWindow(m_app, m_frame);
    m_made.emplace_back(window);
    return window;
}

void CAppSideWindows::DestroyWindows()
{
    for (const QPointer<QObject>& adapter : m_made) {
        if (!adapter)
            continue;
        if (QObject* window = adapter->parent())
            delete window;
        else
            delete adapter.data();
    }
    m_made.clear();
}
