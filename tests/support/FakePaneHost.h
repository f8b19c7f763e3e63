#pragma once
// The docking panes' host for tests: the palette lock, a folder table by pane
// title, the folder history added to, and a frame object that records the
// closings it is sent. Installs itself for its lifetime.
#include "panes/IPaneHost.h"

#include "platform/AppMessage.h"
#include "platform/AppMessageNumbers.h"

#include <QMap>
#include <QStringList>
#include <vector>

class CFakePaneFrame : public CAppMessageObject {
public:
    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM) override
    {
        if (message == WM_QVX_FOLDERPANECLOSED)
            m_closed.push_back(wParam);
        return 0;
    }
    std::vector<WPARAM> m_closed;
};

class CFakePaneHost : public IPaneHost {
public:
    CFakePaneHost() { SetPaneHost(this); }
    ~CFakePaneHost() override { SetPaneHost(nullptr); }

    bool IsPaletteLocked() const override { return m_locked; }
    QString GetFolderPanePath(const QString& title) const override { return m_folders.value(title); }
    void AddFolderHistory(const QString& folder) override { m_history.append(folder); }
    QObject* GetFrameWindow() const override { return const_cast<CFakePaneFrame*>(&m_frame); }
    QStringList GetFolderHistory() const override { return m_history; }
    void AddOpenWithProgram(const QString& program) override { m_programsAdded.append(program); }
    void ConfirmOpenWithApplication() override { ++m_openWithNotices; }

    bool m_locked = false;
    QMap<QString, QString> m_folders;
    QStringList m_history;
    QStringList m_programsAdded;
    int m_openWithNotices = 0;
    CFakePaneFrame m_frame;
};
