/*
 * Keeps the activation order of the folder panes and derives from it where a new tab goes.
 * PlanNewFolderTab first reconciles the list with the real pane states, then takes its last entry
 * as the group to join. The remaining functions depend only on their arguments.
 */
#include "frame/FolderTabs.h"

#include <algorithm>

// Repeats are kept, so a pane activated twice is still listed after one Closed call.
void CFolderTabList::Activated(int pane)
{
    if (pane >= 0 && pane < FOLDER_PANE_COUNT)
        m_entries.push_back(pane);
}

void CFolderTabList::Closed(int pane)
{
    const auto it = std::find(m_entries.begin(), m_entries.end(), pane);
    if (it != m_entries.end())
        m_entries.erase(it);
}

void CFolderTabList::Update(const TFolderPaneStates& states)
{
    for (int i = 0; i < FOLDER_PANE_COUNT; ++i) {
        if (!states.exists[size_t(i)])
            continue;
        if (states.open[size_t(i)]) {
            if (std::find(m_entries.begin(), m_entries.end(), i) == m_entries.end())
                m_entries.push_back(i);
        } else {
            // Every occurrence goes, or Last could name a pane that is no longer shown.
            m_entries.erase(std::remove(m_entries.begin(), m_entries.end(), i), m_entries.end());
        }
    }
}

TNewFolderTabPlan PlanNewFolderTab(bool locked, const TFolderPaneStates& states, CFolderTabList& list)
{
    TNewFolderTabPlan plan;
    // Delegating returns before the list is updated; with no open pane, a locked layout continues
    // like an unlocked one.
    if (locked) {
        for (int i = 0; i < FOLDER_PANE_COUNT; ++i) {
            if (states.exists[size_t(i)] && states.open[size_t(i)]) {
                plan.delegateTo = i;
                return plan;
            }
        }
    }
    // Must precede Last: entries 0, 3, 0 with only pane 3 open shrink to 3, giving target 3 and
    // free pane 0.
    list.Update(states);
    plan.target = list.Last();
    for (int i = 0; i < FOLDER_PANE_COUNT; ++i) {
        if (states.exists[size_t(i)] && !states.open[size_t(i)]) {
            plan.pane = i;
            break;
        }
    }
    return plan;
}

// Sets at most one flag, and none when the pane is in no group.
TOldGroupRelease PlanOldGroupRelease(int groupSize, bool hasTarget, bool addFolderTab)
{
    TOldGroupRelease release;
    if (groupSize <= 0)
        return release;
    if (hasTarget) {
        if (groupSize < 2)
            release.hideSelf = true;
        else
            release.detachSelf = true;
    } else if (addFolderTab && groupSize == 2) {
        release.hideOther = true;
    } else {
        release.hideSelf = true;
    }
    return release;
}

QString FirstFolderTabPath(const QStringList& history, const QString& pictures)
{
    return history.isEmpty() ? pictures : history.front();
}

// Empty folders are dropped, so a position in the result need not equal the pane index.
QStringList FolderTabPaths(const std::array<QString, FOLDER_PANE_COUNT>& folders)
{
    QStringList paths;
    for (const QString& f : folders)
        if (!f.isEmpty())
            paths << f;
    return paths;
}
