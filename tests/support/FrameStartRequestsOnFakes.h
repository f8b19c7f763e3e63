#pragma once
// The start requests built without a frame, over a fake of the frame's book
// and window and the open commands built on it: the fake start host, and
// M-variant commands on the fake M-variant host (the start requests only
// hand the M-variant guide and loads on to them).
#include "frame/CFrameMVariantCommands.h"
#include "frame/CFrameStartRequests.h"

#include "support/FakeFrameBookWindow.h"
#include "support/FakeFrameMVariantHost.h"
#include "support/FakeFrameStartHost.h"

class CFrameStartRequestsOnFakes {
public:
    // Nothing given is owned; all of it outlives the requests.
    CFrameStartRequestsOnFakes(CFakeFrameBookWindow& window, CFrameOpenCommands& openCommands,
                               const IFrameBookHistory& history, IFrameBookState& state)
        : start(history),
          requests(CFrameStartRequests::TRoles{window, window, start, openCommands, m_mVariant, state})
    {
    }

    CFakeFrameStartHost start;

private:
    CFakeFrameMVariantHost m_mVariantHost;
    CFrameMVariantCommands m_mVariant{m_mVariantHost};

public:
    CFrameStartRequests requests;
};
