#pragma once
// One run of a save worker as the progress dialog drives it: the worker on
// its own thread, the fake dialog on the test's, the result awaited.

#include "project/CProject.h"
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
