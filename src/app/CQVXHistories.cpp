/*
 * Adds a path to the folder history, trimming before the duplicate check.
 */
#include "app/CQVXHistories.h"

void CQVXHistories::AddFolder(const QString& path)
{
    if (path.isEmpty())
        return;
    if (m_folders.size() >= kMaxEntries)
        m_folders.removeFirst();
    if (!m_folders.contains(path))
        m_folders.append(path);
}
