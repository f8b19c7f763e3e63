#pragma once
// Records what the frame adds to the application's lists.
#include "frame/IFrameUserLists.h"

#include <QStringList>

class CFakeFrameUserLists : public IFrameUserLists {
public:
    void AddFolderHistory(const QString& folder) override { m_folders << folder; }
    void AddOpenWithProgram(const QString& program) override { m_programs << program; }
    void ConfirmOpenWithApplication() override { ++m_confirmations; }

    QStringList m_folders;
    QStringList m_programs;
    int m_confirmations = 0;
};
