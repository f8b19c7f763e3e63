/*
 * Adds a program path unless already listed, making room by dropping the oldest.
 */
#include "app/CQVXOpenWithList.h"

void CQVXOpenWithList::Add(const QString& path)
{
    if (path.isEmpty() || m_programs.contains(path))
        return;
    if (m_programs.size() >= kMaxEntries)
        m_programs.removeFirst();
    m_programs.append(path);
}
