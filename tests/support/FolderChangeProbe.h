#pragma once
// A watch of its own on a folder, for checks that a change was NOT reported
// elsewhere: make the change, wait until the probe has seen it, then check. A
// report that was on its way would have arrived by then as well.

#include "shared/CKD_DirectoryWatcher.h"

#include "platform/AppMessage.h"

#include "support/TestWait.h"

class CFolderChangeProbe : public CAppMessageObject {
public:
    explicit CFolderChangeProbe(const QString& folder) { m_watcher.StartWatch(folder, false, this, kMessage); }
    ~CFolderChangeProbe() override { m_watcher.StopWatch(); }
    CFolderChangeProbe(const CFolderChangeProbe&) = delete;
    CFolderChangeProbe& operator=(const CFolderChangeProbe&) = delete;

    LRESULT OnAppMessage(UINT message, WPARAM, LPARAM) override
    {
        if (message == kMessage)
            ++m_changes;
        return 0;
    }
    // True once the probe has seen a change since it started.
    bool WaitForChange() { return WaitUntil([this] { return m_changes > 0; }); }

private:
    static constexpr UINT kMessage = WM_APP + 0x3F0;
    int m_changes = 0;
    CKD_DirectoryWatcher m_watcher;
};
