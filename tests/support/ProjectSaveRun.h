#pragma once
// One run of a save or open worker as the progress dialog drives it: the
// worker on its own thread, the fake dialog on the test's, the result
// awaited.

#include "project/CProject.h"
#include "project/PageSetLoadThread.h"
#include "project/ProjectOpenThread.h"
#include "project/ProjectSaveThread.h"
#include "project/TQVXProjectThreadParam.h"

#include "support/FakeProjectProgress.h"
#include "support/TestWait.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

struct SSaveRun {
    std::vector<int> positions;
    std::vector<int> results;
    int errorCode = 0;
    int returned = 0;
    int Result() const { return results.empty() ? 0 : results.back(); }
};

// Saves the book to the target in the style (4 runs the page-set worker).
inline SSaveRun RunProjectSave(CProject& project, const QString& target, int style, int previousStyle,
                               int mode = kProjectModeSave, std::function<void()> onCancelCheck = {})
{
    project.saveStyle = style;
    project.projectWorkerRunning = 1;
    auto param = std::make_shared<TQVXProjectThreadParam>();
    param->project = &project;
    param->mode = mode;
    param->filePath = target;
    param->previousStyle = previousStyle;
    param->onCancelCheck = std::move(onCancelCheck);
    CFakeProjectProgress dialog;
    param->SetReceiver(&dialog);
    SSaveRun run;
    std::thread worker(
        [&] { run.returned = style == 4 ? SaveMultiProjectThreadProc(param) : SaveProjectThreadProc(param); });
    worker.join();
    EXPECT_TRUE(WaitUntil([&] { return dialog.HasResult(); }));
    param->DetachReceiver();
    run.positions = dialog.positions;
    run.results = dialog.results;
    run.errorCode = param->errorCode;
    return run;
}

// Opens the file into the book as the open command does; the results the
// dialog received (the import result first, the final report last).
inline std::vector<int> RunProjectOpen(CProject& project, const QString& path)
{
    project.projectWorkerRunning = 1;
    auto param = std::make_shared<TQVXProjectThreadParam>();
    param->project = &project;
    param->mode = kProjectModeOpen;
    param->filePath = path;
    CFakeProjectProgress dialog;
    param->SetReceiver(&dialog);
    std::thread worker([&] { OpenProjectThreadProc(param, 4); });
    worker.join();
    EXPECT_TRUE(
        WaitUntil([&] { return dialog.HasResult() && dialog.results.back() != kProjectProgressImportResult; }));
    param->DetachReceiver();
    return dialog.results;
}

// Reads every page of a page-set book from its page-data files; the results.
inline std::vector<int> RunPageSetLoad(CProject& project)
{
    project.projectWorkerRunning = 1;
    auto param = std::make_shared<TQVXProjectThreadParam>();
    param->project = &project;
    param->mode = kProjectModeLoadAllPages;
    CFakeProjectProgress dialog;
    param->SetReceiver(&dialog);
    std::thread worker([&] { LoadMultiProjectPagesThreadProc(param); });
    worker.join();
    EXPECT_TRUE(WaitUntil([&] { return dialog.HasResult(); }));
    param->DetachReceiver();
    return dialog.results;
}
