#pragma once
// The start requests built without a frame, over a fake of the frame's book
// and window and the open commands built on it: the fake start host, and
// M-variant commands whose host reads the fake's book and sends and posts to
// its window, as the frame's host does to the frame (there is no page pane
// to mark pages in).
#include "frame/CFrameMVariantCommands.h"
#include "frame/CFrameStartRequests.h"
#include "frame/IFrameMVariantHost.h"
#include "platform/AppMessage.h"
#include "platform/AppMessageNumbers.h"

#include "support/FakeFrameBookWindow.h"
#include "support/FakeFrameStartHost.h"

#include <vector>

class CFrameStartRequestsOnFakes {
public:
    // Nothing given is owned; all of it outlives the requests.
    CFrameStartRequestsOnFakes(CFakeFrameBookWindow& window, CFrameOpenCommands& openCommands,
                               const IFrameBookHistory& history, TFrameBookFlow& flow, int& modified)
        : start(history), m_mVariantHost(window),
          requests(CFrameStartRequests::SRoles{window, window, start, openCommands, m_mVariant, flow, modified})
    {
    }

    CFakeFrameStartHost start;

private:
    class CMVariantHost : public IFrameMVariantHost {
    public:
        explicit CMVariantHost(CFakeFrameBookWindow& window) : m_window(window) {}
        CProject* GetProject() const override { return m_window.GetProject(); }
        void OpenPageWindow(int page) override
        {
            std::vector<DWORD> pages{DWORD(page)};
            SendAppMessage(&m_window.Window(), WM_QVX_PAGEWINDOWS, 0, LPARAM(&pages));
        }
        void PostFrameRequest(UINT message) override { PostAppMessage(&m_window.Window(), message); }
        void MarkPageNotLoaded(int, bool) override {}

    private:
        CFakeFrameBookWindow& m_window;
    };

    CMVariantHost m_mVariantHost;
    CFrameMVariantCommands m_mVariant{m_mVariantHost};

public:
    CFrameStartRequests requests;
};
