#pragma once
// The frame's side of the update check: which offered definition files the
// first dialog handles, and the check's sequence. The requests run through a
// runner (a worker thread for the menu's check, directly at start-up); every
// dialog and message box is shown on the GUI thread between them. The end
// callback runs at every end of the sequence.

#include "definitions/STXMLUpdate.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class IFrameUpdateChecker;
class IFrameUpdateHost;

// Appends to out the entries the first dialog of kind handles; their count.
int SelectDefinitionUpdates(int kind, const std::vector<STXMLUpdate>& offered, std::vector<STXMLUpdate>& out);

// Runs a request and hands its answer to `then` on the GUI thread.
class IUpdateRequestRunner {
public:
    virtual ~IUpdateRequestRunner() = default;
    virtual void Run(QObject* context, std::function<bool()> request, std::function<void(bool)> then) = 0;
};
// Directly, on the calling thread.
std::unique_ptr<IUpdateRequestRunner> MakeDirectRequestRunner();
// On a worker thread; `then` arrives by a queued call to the context. The
// context must own the runner: its end waits for a request under way.
std::unique_ptr<IUpdateRequestRunner> MakeWorkerRequestRunner();

class CUpdateCheckRun : public QObject {
public:
    // messageBox shows an OK box with a text; messageText gives a message
    // table text by number.
    CUpdateCheckRun(IFrameUpdateHost& host, std::unique_ptr<IUpdateRequestRunner> runner, bool manual,
                    std::function<void(const QString&)> messageBox, std::function<QString(int)> messageText,
                    std::function<void()> ended);
    ~CUpdateCheckRun() override;

    void Start();
    bool IsEnded() const { return m_ended; }

private:
    void OnProgramChecked(bool newer);
    void OnDefinitionChecked(bool found);
    void Finish();

    IFrameUpdateHost& m_host;
    std::unique_ptr<IUpdateRequestRunner> m_runner;
    std::shared_ptr<IFrameUpdateChecker> m_checker;
    bool m_manual;
    bool m_programFound = false;
    bool m_ended = false;
    std::function<void(const QString&)> m_messageBox;
    std::function<QString(int)> m_messageText;
    std::function<void()> m_endedCallback;
};
