/*
 * Passes the information tabs' requests on to the pane; with a null pane the queries answer empty
 * or false and a keyword write does nothing.
 */
#include "organizer/COrgInfoTabHost.h"

#include "organizer/OrganizerWindows.h"

QString COrgInfoTabHost::GetCurrentPath() const { return m_pane ? m_pane->GetCurrentPath() : QString(); }

// Compares the tab number given at construction; the widget argument isn't used.
bool COrgInfoTabHost::IsTabChosen(const QWidget*) const { return m_pane && m_pane->GetChosenTab() == m_tab; }

QStringList COrgInfoTabHost::GetChosenPaths() const { return m_pane ? m_pane->GetChosenPaths() : QStringList(); }

QStringList COrgInfoTabHost::GetKnownKeywords() const
{
    return m_pane ? m_pane->GetOrganizerKeywords() : QStringList();
}

void COrgInfoTabHost::OnKeywordsWritten(const QString& path, bool rowsChanged)
{
    if (m_pane && rowsChanged)
        m_pane->RefreshAfterKeywordWrite(path);
}
