#pragma once
// The Help menu's commands: the update check (command ID_QVX_CHECK_UPDATE and the check
// the start-up runs) and the two service links. A check runs as a child of
// this group; its end arrives through the group's own message queue, so the
// busy flag clears on the GUI thread after the check's last box.

#include "frame/CFrameCommandTable.h"
#include "platform/AppMessage.h"

#include <QObject>
#include <QPointer>

#include <functional>

class IFrameMessages;
class IFrameUpdateHost;
class IFrameWebLinkSettings;
class IUiServices;

class CFrameHelpCommands : public QObject, public CAppMessageHandler, public IFrameCommandGroup {
public:
    // The roles are not owned and outlive the group; ui shows the group's
    // message boxes (null: none is shown); isBookOpen tells whether a book is
    // open, which refuses the menu's check.
    CFrameHelpCommands(IFrameUpdateHost& update, IFrameWebLinkSettings& links, const IFrameMessages& messages,
                       IUiServices* ui, std::function<bool()> isBookOpen);
    ~CFrameHelpCommands() override;

    void Register(CFrameCommandTable& table) override;

    void OnCheckUpdate();
    // Not on a worker, and silent when nothing is newer.
    void RunStartUpdateCheck();
    // From the menu's check until its end has arrived.
    bool IsUpdateCheckBusy() const { return m_updateBusy != 0; }
    bool IsUpdateCheckRunning() const;
    void OnOnlineHelp();
    void OnGlobalSite();

    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    bool event(QEvent* event) override;

private:
    void StartUpdateCheck(bool manual);
    void OpenWebLink(const QString& param);

    IFrameUpdateHost& m_update;
    IFrameWebLinkSettings& m_links;
    const IFrameMessages& m_messages;
    IUiServices* m_ui;
    std::function<bool()> m_isBookOpen;
    int m_updateBusy = 0;
    int m_manualUpdateCheck = 0;
    QPointer<QObject> m_updateRun; // a child of the group while it runs
};
