#pragma once
// The settings command (ID_QVX_OPTIONS): the options dialog, its values
// taken into the program and the window, and a new language's texts. Keeps
// the five box options the box pane's filter reads.

#include "frame/CFrameCommandTable.h"

#include <array>

class IFrameOptionSettings;
class IFrameOptionWindow;
class IFrameOptionsDialog;
class IQVXPageViewSettings;
struct TQVXOptionResult;

class CFrameOptionCommands : public IFrameCommandGroup {
public:
    // The roles are not owned and outlive the group; the box options are
    // read from the settings now.
    CFrameOptionCommands(IFrameOptionSettings& settings, IFrameOptionsDialog& dialog, IQVXPageViewSettings& display,
                         IFrameOptionWindow& window);

    void Register(CFrameCommandTable& table) override;

    void OnOptionSettings();
    // The values of a dialog confirmed here or elsewhere.
    void ApplyOptionSettings(const TQVXOptionResult& result);
    // Relocation, choice by options, linkage, aspect ratio, include square.
    const std::array<int, 5>& GetBoxOptions() const { return m_boxOptions; }

private:
    void OnLanguageChanged(const TQVXOptionResult& result);

    IFrameOptionSettings& m_settings;
    IFrameOptionsDialog& m_dialog;
    IQVXPageViewSettings& m_display;
    IFrameOptionWindow& m_window;
    std::array<int, 5> m_boxOptions{};
};
