/*
 * A test sets the mode flags, caption option and window base, lets the bar act through the two
 * interfaces, then reads the counters and recorded values. Calls meant for the main frame land in
 * the fake one held here, which keeps its own log.
 */
#pragma once
// The organizer frame as its page-window bar sees it: its flags as plain
// members, the values the bar sets recorded, and its closes counted.

#include "autolayout/TQVXCaptionOption.h"
#include "organizer/OrgPageBarHost.h"
#include "organizer/OrgPageBarRequests.h"
#include "support/organizer/FakeOrgMainFrame.h"

#include <QCloseEvent>
#include <QWidget>

#include <vector>

class CFakeOrgPageBarHost : public QWidget, public IOrgPageBarHost, public IOrgPageBarRequests {
public:
    bool IsAutoMode() const override { return m_autoMode; }
    bool IsOpenedWithProject() const override { return m_openedWithProject; }
    void SetAutoLayoutSwitch(int value) override { m_switchValues.push_back(value); }
    void SetConfirmOnClose(int value) override { m_confirmOnClose = value; }
    TQVXCaptionOption GetCaptionOption() const override { return m_captionOption; }
    IOrgMainFrame& GetMainFrame() const override { return m_mainFrame; }
    CQVXOrgWindowBase* GetOrgWindowBase() const override { return m_windowBase; }
    void SetPagesApplied() override { ++m_pagesApplied; }
    void SetBookConverting() override { ++m_converting; }
    void OnOrganizerOptions() override { ++m_optionCommands; }

    bool m_autoMode = false;
    bool m_openedWithProject = false;
    std::vector<int> m_switchValues;
    // Stays -1 until the bar sets a value, so a test can tell a stored 0 from no call.
    int m_confirmOnClose = -1;
    TQVXCaptionOption m_captionOption;
    CQVXOrgWindowBase* m_windowBase = nullptr; // not owned
    // Mutable because the const GetMainFrame hands out a reference that can be changed.
    mutable CFakeOrgMainFrame m_mainFrame;
    int m_pagesApplied = 0;
    int m_converting = 0;
    int m_optionCommands = 0;
    int m_closes = 0;

protected:
    // Ignoring the event keeps the window open, so one test can count several closes.
    void closeEvent(QCloseEvent* event) override
    {
        ++m_closes;
        event->ignore();
    }
};
