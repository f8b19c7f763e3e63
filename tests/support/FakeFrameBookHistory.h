#pragma once
// The application's book history and book-loading flag for frame tests.
#include "frame/IFrameBookHistory.h"

class CFakeFrameBookHistory : public IFrameBookHistory {
public:
    QStringList GetBookHistory() const override { return m_history; }
    void SetBookHistory(const QStringList& paths) override { m_history = paths; }
    void SetBookLoading(int loading) override
    {
        m_loading = loading;
        if (loading)
            ++m_loadingSet;
    }

    QString GetCommandLineBookPath() const override { return m_commandLinePath; }
    QString GetSelvaroHandOverPath() const override { return m_selvaroPath; }
    bool LoadSelvaroData(const QString& path) override
    {
        m_selvaroLoads.append(path);
        return m_selvaroLoadResult;
    }
    bool IsSelvaroSet() const override { return m_selvaro; }
    void SetSelvaroSet(bool set) override { m_selvaro = set; }

    QStringList m_history;
    QString m_commandLinePath;
    QString m_selvaroPath;
    bool m_selvaroLoadResult = false; // as for a hand-over file that is not there
    bool m_selvaro = false;
    QStringList m_selvaroLoads;
    int m_loading = 0;
    int m_loadingSet = 0; // how often it was set
};
