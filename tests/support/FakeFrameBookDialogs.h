#pragma once
// The frame's book dialogs for tests: the new-book dialog answers with the
// book the test's maker creates (a cancel without a maker) and keeps the
// folder it was shown; a load runs the real open worker (or answers with
// the result the test scripted) and is recorded.
#include "frame/IFrameBookDialogs.h"

#include "project/CProject.h"
#include "project/ProjectOpenThread.h"
#include "project/TQVXProjectThreadParam.h"

#include "support/FakeProjectProgress.h"
#include "support/TestWait.h"

#include <QStringList>

#include <functional>
#include <optional>
#include <thread>

class CFakeFrameBookDialogs : public IFrameBookDialogs {
public:
    std::unique_ptr<CProject> AskNewProject(const QString& dataRoot) override
    {
        m_newProjectRoots.append(dataRoot);
        return m_makeBook ? m_makeBook(dataRoot) : nullptr;
    }

    TProjectLoadResult RunProjectLoad(int mode, CProject& book, const QString& path) override
    {
        m_loads.append({mode, path});
        if (m_scriptedLoad)
            return *m_scriptedLoad;
        TProjectLoadResult result;
        book.projectWorkerRunning = 1;
        auto param = std::make_shared<TQVXProjectThreadParam>();
        param->project = &book;
        param->mode = mode;
        param->filePath = path;
        CFakeProjectProgress dialog;
        param->SetReceiver(&dialog);
        std::thread worker([&] { OpenProjectThreadProc(param, 2); });
        worker.join();
        WaitUntil([&] { return dialog.HasResult() && dialog.results.back() != kProjectProgressImportResult; });
        param->DetachReceiver();
        book.projectWorkerRunning = 0;
        result.done = dialog.HasResult() && dialog.results.back() == kProjectProgressDone;
        result.resultCode = result.done ? 0 : param->errorCode.load();
        for (size_t i = 0; result.done && i < dialog.results.size(); ++i)
            if (dialog.results[i] == kProjectProgressImportResult)
                result.resultCode = dialog.resultValues[i];
        result.failedPages = param->failedPages;
        if (result.done && m_importResultOverride)
            result.resultCode = *m_importResultOverride;
        return result;
    }

    int AskStartGuide() override { return m_guideChoice; }
    int AskSelvaroChoice() override { return m_selvaroChoice; }

    std::function<std::unique_ptr<CProject>(const QString& dataRoot)> m_makeBook;
    int m_guideChoice = -1;
    int m_selvaroChoice = -1;
    QStringList m_newProjectRoots;
    std::optional<TProjectLoadResult> m_scriptedLoad;
    // Replaces the page import's result after a real load succeeded.
    std::optional<int> m_importResultOverride;
    QList<QPair<int, QString>> m_loads;
};
