#pragma once
// The frame's book dialogs for tests: the new-book dialog answers with the
// book the test's maker creates (a cancel without a maker) and keeps the
// folder it was shown; a load runs the real open or page-load worker (or
// answers with the result the test scripted) and is recorded; an open gives
// its book back with its result, as the progress window does.
#include "frame/IFrameBookDialogs.h"

#include "project/CProject.h"
#include "project/PageSetLoadThread.h"
#include "project/ProjectOpenThread.h"
#include "project/TQVXProjectThreadParam.h"

#include "support/FakeProjectProgress.h"
#include "support/TestWait.h"

#include <QStringList>

#include <algorithm>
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

    TProjectOpenResult RunProjectOpen(std::unique_ptr<CProject> book, const QString& path) override
    {
        m_loads.append({kProjectModeOpen, path});
        TProjectOpenResult result;
        if (m_scriptedLoad) {
            static_cast<TProjectLoadResult&>(result) = *m_scriptedLoad;
        } else {
            static_cast<TProjectLoadResult&>(result) = RunWorker(kProjectModeOpen, *book, path, {});
            if (result.done && m_importResultOverride) {
                result.resultCode = *m_importResultOverride;
                // The import names the pages it could not read with its result.
                book->unreadPages = m_unreadPagesOverride;
            }
        }
        if (m_whileOpen)
            m_whileOpen();
        result.book = std::move(book);
        return result;
    }

    // As the progress window over a begun open: its reports from where it is.
    TProjectOpenResult RunStartedProjectOpen(CProjectOpenRun& run) override
    {
        m_loads.append({kProjectModeOpen, run.GetPath()});
        m_startedOpens.append(run.GetPath());
        std::unique_ptr<CProject> book = run.TakeBook();
        const std::shared_ptr<TQVXProjectThreadParam> param = run.GetJob();
        std::thread worker = run.TakeThread();
        CFakeProjectProgress dialog;
        param->SetReceiver(&dialog);
        WaitUntil([&] {
            return std::find(dialog.results.begin(), dialog.results.end(), int(kProjectProgressWorkerEnded))
                   != dialog.results.end();
        });
        worker.join();
        param->DetachReceiver();
        book->projectWorkerRunning = 0;
        TProjectOpenResult result;
        static_cast<TProjectLoadResult&>(result) = ResultOf(dialog, *param);
        result.book = std::move(book);
        return result;
    }

    TProjectLoadResult RunPageLoad(int mode, CProject& book, const std::vector<int>& chosenPages) override
    {
        m_loads.append({mode, QString()});
        m_chosenPages = chosenPages;
        if (m_scriptedLoad)
            return *m_scriptedLoad;
        return RunWorker(mode, book, QString(), chosenPages);
    }

    // The real worker of the mode under a recording progress window.
    static TProjectLoadResult RunWorker(int mode, CProject& book, const QString& path,
                                        const std::vector<int>& chosenPages)
    {
        TProjectLoadResult result;
        book.projectWorkerRunning = 1;
        auto param = std::make_shared<TQVXProjectThreadParam>();
        param->project = &book;
        param->mode = mode;
        param->filePath = path;
        param->chosenPages = chosenPages;
        CFakeProjectProgress dialog;
        param->SetReceiver(&dialog);
        std::thread worker([&] {
            if (mode == kProjectModeOpen)
                OpenProjectThreadProc(param, 2);
            else
                LoadMultiProjectPagesThreadProc(param);
        });
        worker.join();
        WaitUntil([&] {
            return dialog.HasResult() && dialog.results.back() != kProjectProgressImportResult
                && dialog.results.back() != kProjectProgressPosition;
        });
        param->DetachReceiver();
        book.projectWorkerRunning = 0;
        return ResultOf(dialog, *param);
    }

    // The load's result from the reports, as the progress window reads them.
    static TProjectLoadResult ResultOf(const CFakeProjectProgress& dialog, const TQVXProjectThreadParam& param)
    {
        TProjectLoadResult result;
        std::vector<int> results = dialog.results;
        std::erase(results, int(kProjectProgressWorkerEnded));
        const int last = results.empty() ? -1 : results.back();
        result.done = last == kProjectProgressDone || last == kProjectProgressPagesLoaded;
        result.resultCode = result.done ? 0 : param.errorCode.load();
        for (size_t i = 0; result.done && i < dialog.results.size(); ++i)
            if (dialog.results[i] == kProjectProgressImportResult)
                result.resultCode = dialog.resultValues[i];
        result.failedPages = param.failedPages;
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
    std::vector<int> m_unreadPagesOverride;
    QList<QPair<int, QString>> m_loads;
    // The paths of the begun opens taken over.
    QStringList m_startedOpens;
    std::vector<int> m_chosenPages;
    // Runs while an open's window would still be up, before its book comes back.
    std::function<void()> m_whileOpen;
};
