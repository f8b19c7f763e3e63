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
    // line's book is read from it on each call, since a second instance may
    // hand over another.
    explicit CAppBookHistory(CQuentarisZuzav2App& app) : m_app(app) {}

    QStringList GetBookHistory() const override;
    void SetBookHistory(const QStringList& paths) override;
    void SetBookLoading(int loading) override;
    QString GetCommandLineBookPath() const override;
    QString GetSelvaroHandOverPath() const override;
    bool LoadSelvaroData(const QString& path) override;
    bool IsSelvaroSet() const override;
    void SetSelvaroSet(bool set) override;

private:
    CQuentarisZuzav2App& m_app; // not owned
};
