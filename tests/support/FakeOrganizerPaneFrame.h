#pragma once
// The organizer-files pane's frame for tests: a book the test sets, the
// active page's name, the removal answer, and a record of what the pane
// asked.
#include "panes/IOrganizerPaneFrame.h"

#include <QStringList>

#include <vector>

class CFakeOrganizerPaneFrame : public IOrganizerPaneFrame {
public:

    CProject* GetCurrentProject() const override { return m_book; }
    QString GetActivePageName() const override { return m_activePage; }
    void AddOrganizerPhotos(const QStringList& paths) override { m_placed.push_back(paths); }
    void OpenPageWindow(int pageIndex) override { m_openedPages.push_back(pageIndex); }
    void OpenOrganizer() override { ++m_organizerOpens; }
    bool IsOrganizerWindowOpen() const override { return m_organizerOpen; }
    bool ConfirmRemovePhotos() override
    {
        ++m_questions;
        return m_answerOk;
    }
    void SetStoredThumbSize(int size) override { m_storedSize = size; }

    CProject* m_book = nullptr;
    QString m_activePage;
    bool m_organizerOpen = false;
    bool m_answerOk = true;
    std::vector<QStringList> m_placed;
    std::vector<int> m_openedPages;
    int m_organizerOpens = 0;
    int m_questions = 0;
    int m_storedSize = 0;
};
