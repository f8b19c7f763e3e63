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

    QStringList m_history;
    QString m_commandLinePath;
    int m_loading = 0;
    int m_loadingSet = 0; // how often it was set
};
