#pragma once
// Records what the frame adds to the application's lists, as the application
// keeps them: an empty or listed path changes nothing, and the sixth program
// drops the oldest.
#include "frame/IFrameUserLists.h"

#include <QStringList>

class CFakeFrameUserLists : public IFrameUserLists {
public:
    void AddFolderHistory(const QString& folder) override
    {
        if (!folder.isEmpty() && !m_folders.contains(folder))
            m_folders << folder;
    }
    void AddOpenWithProgram(const QString& program) override
    {
        if (program.isEmpty() || m_programs.contains(program))
            return;
        if (m_programs.size() >= 5)
            m_programs.removeFirst();
        m_programs << program;
    }
    void ConfirmOpenWithApplication() override { ++m_confirmations; }

    QStringList m_folders;
    QStringList m_programs;
    int m_confirmations = 0;
};
