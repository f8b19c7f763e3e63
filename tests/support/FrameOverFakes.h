#pragma once
// A main frame over fakes of its options, folders and project roles, for the
// tests that need the frame itself: CreateFrame() builds its window and gives
// it the project roles. Roles given to the frame beyond these belong beside
// it, not in a class deriving from this one: the frame must go before them.
#include "frame/CFrameCommandGroups.h"
#include "frame/CMainFrame.h"

#include "support/FakeFrameAppServices.h"
#include "support/FakeFrameFolders.h"
#include "support/FakeFrameOptions.h"
#include "support/FakeFrameProjectDialogs.h"
#include "support/FakeFrameProjectSave.h"
#include "support/FakeFrameQuestions.h"

class CFrameOverFakes {
public:
    bool CreateFrame()
    {
        if (!m_frame.Create())
            return false;
        m_frame.Groups().SetProjectRoles(m_app, m_questions, m_dialogs, m_save);
        return true;
    }

    CFakeFrameOptions m_options;
    CFakeFrameFolders m_folders;
    CFakeFrameAppServices m_app;
    CFakeFrameQuestions m_questions;
    CFakeFrameProjectDialogs m_dialogs;
    CFakeFrameProjectSave m_save;
    CMainFrame m_frame{m_options, m_folders};
};
