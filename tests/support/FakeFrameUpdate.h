/*
 * Lets a test script an update check and see afterwards what it did. The host hands out one shared
 * checker, whose fields decide whether a program or definition update is offered; the host's own
 * fields answer the dialogs that follow. Host calls that matter for order go through Log as short
 * texts, and checker requests are only counted. Both classes also note whether their calls ran on
 * the GUI thread.
 */
#pragma once
// The update check's roles for tests: a checker whose answers the test sets
// and a host that records, in order, every dialog, question and file call,
// with the thread each ran on.
#include "frame/IFrameUpdateChecker.h"
#include "frame/IFrameUpdateHost.h"

#include <QCoreApplication>
#include <QStringList>
#include <QThread>

#include <atomic>

class CFakeFrameUpdateChecker : public IFrameUpdateChecker {
public:
    bool CheckProgramUpdate() override
    {
        // Once one request runs off the GUI thread this stays false, whatever thread later
        // requests use.
        m_requestsOnGuiThread = m_requestsOnGuiThread && OnGuiThread();
        ++m_requests;
        return m_program;
    }
    bool CheckDefinitionUpdate() override
    {
        m_requestsOnGuiThread = m_requestsOnGuiThread && OnGuiThread();
        ++m_requests;
        // A kind of -1 stands for no definition update; any other value, 0 included, reports one.
        return m_kind != -1;
    }
    int GetUpdateKind() const override { return m_kind; }
    std::vector<STXMLUpdate> GetOfferedEntries() const override { return m_offered; }
    QString GetErrorText() const override { return m_error; }

    // Needs a living application object, since the instance is dereferenced.
    static bool OnGuiThread() { return QThread::currentThread() == QCoreApplication::instance()->thread(); }

    bool m_program = false;
    int m_kind = -1;
    std::vector<STXMLUpdate> m_offered;
    QString m_error;
    // Atomic, so requests may run on another thread while the test reads the results.
    std::atomic<int> m_requests{0};
    std::atomic<bool> m_requestsOnGuiThread{true};
};

class CFakeFrameUpdateHost : public IFrameUpdateHost {
public:
    std::shared_ptr<IFrameUpdateChecker> CreateUpdateChecker() override { return m_checker; }
    bool HasLanguageAndOffice() const override { return m_settingsChosen; }
    std::vector<STXMLUpdate> GetInstalledVersions() const override { return {}; }
    void ReloadInstalledVersions() override { Log(QStringLiteral("reload")); }
    void DeleteDownloadFile(const QString& name) override { Log(QStringLiteral("delete ") + name); }
    bool RunProgramUpdateDialog(IFrameUpdateChecker&) override
    {
        Log(QStringLiteral("program"));
        return m_takeProgram;
    }
    bool RunDefinitionUpdateDialog(const std::vector<STXMLUpdate>& entries, const std::vector<STXMLUpdate>&,
                                   int kind, int count) override
    {
        QStringList ids;
        for (const STXMLUpdate& e : entries)
            ids << e.id;
        // Kind 2 with entries a and b and count 1 logs "definitions 2 [a,b] 1". The installed
        // versions passed in are not logged.
        Log(QStringLiteral("definitions %1 [%2] %3").arg(kind).arg(ids.join(u',')).arg(count));
        // Each dialog uses up one answer; with none left it counts as declined.
        return m_definitionAnswers.isEmpty() ? false : m_definitionAnswers.takeFirst();
    }
    bool AskUserSettings() override
    {
        Log(QStringLiteral("ask"));
        return m_settingsCompleted;
    }

    void Log(const QString& entry)
    {
        m_log << entry;
        m_allOnGuiThread = m_allOnGuiThread && CFakeFrameUpdateChecker::OnGuiThread();
    }

    // Shared ownership keeps the checker alive for a caller that still holds it after the host is
    // gone.
    std::shared_ptr<CFakeFrameUpdateChecker> m_checker = std::make_shared<CFakeFrameUpdateChecker>();
    bool m_settingsChosen = true;
    bool m_takeProgram = false;
    bool m_settingsCompleted = true;
    QList<bool> m_definitionAnswers;
    QStringList m_log;
    bool m_allOnGuiThread = true;
};
