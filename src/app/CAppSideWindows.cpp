/*
 * Makes the frame's organizer and automatic-layout windows and answers its questions about the
 * Selvaro photos and folders. Each adapter made is remembered in m_made through a QPointer, which
 * turns null by itself when the adapter is deleted. That list serves both to find an open
 * organizer as owner for a new window and to tear everything down in DestroyWindows.
 */
#include "app/CAppSideWindows.h"

#include "app/CAppAutoLayoutWindow.h"
#include "app/CAppOrganizerWindow.h"
#include "app/CQuentarisZuzav2App.h"
#include "frame/CMainFrame.h"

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
    // Only a watch on the adapter, not ownership; until a window has become its parent,
    // DestroyWindows is what deletes it.
    m_made.emplace_back(window);
    return window;
}

QWidget& CAppSideWindows::NewWindowOwner() const
{
    // The frame waits while the organizer is open: an automatic layout
    // opened then is the organizer's.
    for (const QPointer<QObject>& adapter : m_made)
        if (adapter && dynamic_cast<CAppOrganizerWindow*>(adapter.data()))
            if (auto* window = qobject_cast<QWidget*>(adapter->parent()); window && window->isVisible())
                return *window;
    // No visible organizer window was found: entries whose adapter is gone, has no window yet or
    // has a hidden one do not count.
    return m_frame;
}

IAutoLayoutWindow* CAppSideWindows::CreateAutoLayoutWindow()
{
    auto* window = new CAppAutoLayoutWindow(m_app, m_frame, NewWindowOwner());
    m_made.emplace_back(window);
    return window;
}

void CAppSideWindows::DestroyWindows()
{
    for (const QPointer<QObject>& adapter : m_made) {
        // An adapter may have gone with its window earlier, or through a delete in a previous
        // round of this loop.
        if (!adapter)
            continue;
        // Deleting the window also deletes the adapter, which is its child; deleting both would
        // free the adapter twice. An adapter that never opened a window has no parent and is
        // deleted itself.
        if (QObject* window = adapter->parent())
            delete window;
        else
            delete adapter.data();
    }
    m_made.clear();
}
