#pragma once
// The frame's book state: one changed mark and the book flow. Loading a
// page is no edit: only edits mark the book changed.

#include "frame/IFrameBookState.h"

#include <bitset>

class CFrameBookState final : public IFrameBookState {
public:
    void MarkChanged() override { m_changed = true; }
    void MarkSaved() override { m_changed = false; }
    bool IsChanged() const override { return m_changed; }

    bool IsUp(EFrameBookFlow flag) const override { return m_flags.test(size_t(flag)); }
    void Raise(EFrameBookFlow flag) override { m_flags.set(size_t(flag)); }
    void Lower(EFrameBookFlow flag) override { m_flags.reset(size_t(flag)); }
    int GetStartGuideChoice() const override { return m_startGuideChoice; }
    void SetStartGuideChoice(int choice) override { m_startGuideChoice = choice; }
    TQVXCaptionOption GetCaptionOption() const override { return m_captionOption; }
    void SetCaptionOption(const TQVXCaptionOption& option) override { m_captionOption = option; }

private:
    bool m_changed = false;
    std::bitset<size_t(EFrameBookFlow::TemplateInOrganizer) + 1> m_flags;
    int m_startGuideChoice = -1;
    TQVXCaptionOption m_captionOption;
};
