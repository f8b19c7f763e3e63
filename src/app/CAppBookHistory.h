#pragma once
// The frame's book history over the application: the recent-books list is
// the application's project history, the book-loading flag is the loading
// record the page model's loading role answers from, and the command-line
// book is the path the start-up keeps (replaced by a handed-over book).
// GUI thread only.

#include "frame/IFrameBookHistory.h"

class CQuentarisZuzav2App;

class CAppBookHistory : public IFrameBookHistory {
public:
    // The application is not owned and outlives this object; the command
    // line's book path is read through `commandLinePath` on each call, since
    // a second instance may replace it.
    CAppBookHistory(CQuentarisZuzav2App& app, const QString& commandLinePath)
        : m_app(app), m_commandLinePath(commandLinePath)
    {
    }

    QStringList GetBookHistory() const override;
    void SetBookHistory(const QStringList& paths) override;
    void SetBookLoading(int loading) override;
    QString GetCommandLineBookPath() const override { return m_commandLinePath; }
    QString GetSelvaroHandOverPath() const override;
    bool LoadSelvaroData(const QString& path) override;
    bool IsSelvaroSet() const override;
    void SetSelvaroSet(bool set) override;

private:
    CQuentarisZuzav2App& m_app; // not owned
    const QString& m_commandLinePath; // the start-up's; outlives this object
};
