// The settings command: the options dialog, its values taken into the
// program, and a new language's texts.
#include "frame/CFrameOptionCommands.h"

#include "dialogs/TQVXOptionResult.h"
#include "editor/IQVXPageViewSettings.h"
#include "frame/IFrameOptionSettings.h"
#include "frame/IFrameOptionWindow.h"
#include "frame/IFrameOptionsDialog.h"
#include "frame/OptionApply.h"
#include "ui/ProgramCommands.h"

#include <algorithm>

// Runs the options dialog and spreads its confirmed result over the system and option settings,
// the page display settings and the window. OnOptionSettings drives the run: it keeps the old
// system settings, opens the dialog, applies the result and then handles a change of language.
// Settings are changed by reading a whole record, altering some fields and writing it back.
// m_boxOptions holds the five box flags as ints; it is filled here from the stored options and
// kept in step by ApplyOptionSettings.
CFrameOptionCommands::CFrameOptionCommands(IFrameOptionSettings& settings, IFrameOptionsDialog& dialog,
                                           IQVXPageViewSettings& display, IFrameOptionWindow& window)
    : m_settings(settings), m_dialog(dialog), m_display(display), m_window(window)
{
    const TQVXOptionSetting options = settings.GetOptionSetting();
    m_boxOptions = {options.boxAutoRelocation ? 1 : 0, options.boxSelectType ? 1 : 0, options.boxOrgLinkage ? 1 : 0,
                    options.boxAspectRatio ? 1 : 0, options.boxIncludeSquare ? 1 : 0};
}

void CFrameOptionCommands::Register(CFrameCommandTable& table)
{
    table.insert(ID_QVX_OPTIONS, [this] { OnOptionSettings(); });
}

void CFrameOptionCommands::OnOptionSettings()
{
    // Taken before the dialog, since ApplyOptionSettings overwrites the system settings and
    // IsLanguageChanged needs the old ones to compare with.
    const TQVXSystemSetting before = m_settings.GetSystemSetting();
    TQVXOptionResult result;
    if (!m_dialog.RunOptionsDialog(m_window.GetDialogParent(), &result))
        return;
    ApplyOptionSettings(result);
    if (IsLanguageChanged(before, result))
        OnLanguageChanged(result);
}

void CFrameOptionCommands::ApplyOptionSettings(const TQVXOptionResult& result)
{
    TQVXSystemSetting setting = m_settings.GetSystemSetting();
    ApplyOptionIdentity(setting, result);
    m_settings.SetSystemSetting(setting);
    if (result.charset)
        m_settings.TakeCharaSet(*result.charset);

    // The toggle commands flip their setting: posted only where it differs,
    // and run after this returns.
    TQVXPageDisplaySetting display = m_display.GetPageDisplay();
    // This function does not write the toggled values into display itself: doing that as well
    // would make the posted command flip them back.
    for (unsigned command : OptionToggleCommands(result, display, m_window.IsAutoAdjust()))
        m_window.PostCommand(command);
    display.guidelineColor = result.guidelineColor;
    display.guidelineInversion = result.guidelineInversion;
    display.smartGuideColor = result.smartGuideColor;

    TQVXOptionSetting options = m_settings.GetOptionSetting();
    m_boxOptions[0] = result.autoRelocation;
    options.boxAutoRelocation = result.autoRelocation != 0;
    const std::array<int, 4> boxChoice = {result.boxSelectType, result.orgLinkage, result.aspectRatio,
                                          result.includeSquare};
    // The four options after relocation are compared and stored as a group: with {1,0,0,1} held
    // and {1,0,1,1} chosen, all four are written to both m_boxOptions and options. When they are
    // equal, options keeps the values just read.
    if (!std::equal(boxChoice.begin(), boxChoice.end(), m_boxOptions.begin() + 1)) {
        std::copy(boxChoice.begin(), boxChoice.end(), m_boxOptions.begin() + 1);
        options.boxSelectType = result.boxSelectType != 0;
        options.boxOrgLinkage = result.orgLinkage != 0;
        options.boxAspectRatio = result.aspectRatio != 0;
        options.boxIncludeSquare = result.includeSquare != 0;
    }
    options.boxMovable = result.addMovable != 0;
    m_window.SetAddMovable(options.boxMovable);

    options.limitNum = result.limitNum;
    options.showExtension = result.showExtension;
    options.giantImageWarning = result.showGiantImageWarning;
    display.showTrimArea = result.showTrimArea;
    m_display.SetPageDisplay(display);
    m_settings.SetOptionSetting(options);

    m_window.ClosePageWindowsAbove(result.limitNum);
    m_window.RefreshPanes(result.showExtension != 0);
}

void CFrameOptionCommands::OnLanguageChanged(const TQVXOptionResult& result)
{
    TQVXPageDisplaySetting display = m_display.GetPageDisplay();
    display.rulerUnit = result.office.unit;
    m_display.SetPageDisplay(display);
    // The windows are refreshed before the message table is tried, so the new ruler unit takes
    // effect even when the language's texts fail to load.
    m_window.RefreshAllPageWindows();
    // Without the language's message file the program stays without texts
    // until a later change of language.
    if (!m_settings.ReloadMessageTable(result.language.id))
        return;
    m_settings.ReloadZoomLevels();
    m_window.RelabelWindow();
}
