#pragma once
// The frame's book dialogs for tests: the new-book dialog answers with the
// book the test's maker creates (a cancel without a maker) and keeps the
// folder it was shown.
#include "frame/IFrameBookDialogs.h"

#include "project/CProject.h"

#include <QStringList>

#include <functional>

class CFakeFrameBookDialogs : public IFrameBookDialogs {
public:
    std::unique_ptr<CProject> AskNewProject(const QString& dataRoot) override
    {
        m_newProjectRoots.append(dataRoot);
        return m_makeBook ? m_makeBook(dataRoot) : nullptr;
    }

    std::function<std::unique_ptr<CProject>(const QString& dataRoot)> m_makeBook;
    QStringList m_newProjectRoots;
};
