#pragma once
// The frame's book state: one changed mark and the book flow. Loading a
// page is no edit: only edits mark the book changed.

#include "frame/IFrameBookState.h"
#include "frame/TFrameBookFlow.h"

class CFrameBookState final : public IFrameBookState {
public:
    void MarkChanged() override { m_changed = true; }
    void MarkSaved() override { m_changed = false; }
    bool IsChanged() const override { return m_changed; }
    TFrameBookFlow& Flow() override { return m_flow; }
    const TFrameBookFlow& Flow() const override { return m_flow; }

private:
    bool m_changed = false;
    TFrameBookFlow m_flow;
};
