#pragma once
// The dialogs of the frame's open command for tests: each answers what the
// test scripted and counts how often it was shown.
#include "frame/IFrameOpenDialogs.h"

#include "project/CProject.h"

#include <QList>

class CFakeFrameOpenDialogs : public IFrameOpenDialogs {
public:
    bool AskOpenBookName(const TOpenBookNameRequest& request, TOpenBookName* result) override
    {
        m_openRequests.append(request);
        if (m_chosenPath.isEmpty())
            return false;
        result->path = m_chosenPath;
        result->folder = m_chosenFolder;
        return true;
    }
    int AskTemplateChoice() override
    {
        ++m_templateChoices;
        return m_templateChoice;
    }
    void ShowImageLinkList() override { ++m_linkLists; }
    int AskMultiGuide() override
    {
        ++m_guides;
        return m_guideChoice;
    }
    void AskMultiPages(const CProject& book, std::vector<int>* chosen, std::vector<int>* remaining) override
    {
        ++m_pageChoices;
        *chosen = m_chosenPages;
        remaining->clear();
        for (int page = 0; page < book.GetPageCount(); ++page)
            if (std::find(m_chosenPages.begin(), m_chosenPages.end(), page) == m_chosenPages.end())
                remaining->push_back(page);
    }

    QString m_chosenPath; // empty: the open dialog is cancelled
    QString m_chosenFolder;
    int m_templateChoice = 2; // IDCANCEL
    int m_guideChoice = -1;
    std::vector<int> m_chosenPages;
    QList<TOpenBookNameRequest> m_openRequests;
    int m_templateChoices = 0;
    int m_linkLists = 0;
    int m_guides = 0;
    int m_pageChoices = 0;
};
