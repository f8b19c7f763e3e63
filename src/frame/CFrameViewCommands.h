#pragma once
// The View menu's commands: zoom of the active page window (in, out, fit,
// the zoom list and the wheel), the display switches every page window
// shows (ruler, guide lines and their snapping, smart guides, bleed, box
// descriptions) and the ruler unit. Roles are not owned and outlive it.

#include "frame/CFrameCommandTable.h"

#include <functional>

class IFrameActivePage;
class IFrameOptions;
class QWidget;
struct TFrameEditState;
struct TQVXPageDisplaySetting;

class CFrameViewCommands : public IFrameCommandGroup {
public:
    // display: the page-display record in use; refreshPageWindows shows its
    // change in every page window; dialogParent: the zoom prompt's parent.
    CFrameViewCommands(IFrameActivePage& page, const IFrameOptions& options, TFrameEditState& state,
                       std::function<TQVXPageDisplaySetting&()> display, std::function<void()> refreshPageWindows,
                       QWidget* dialogParent);

    void Register(CFrameCommandTable& table) override;

    void OnZoomIn();
    void OnZoomOut();
    void OnZoomFit();
    // An entry of the zoom list: -1 fits, 0 asks for a percentage.
    void OnZoomListItem(int index);
    // Alt or a zoom tool with the wheel: true when the page window zoomed.
    bool OnZoomWheel(int delta, bool alt);
    void OnToggleDisplay(int command);
    void OnRulerUnit(int unit);

private:
    IFrameActivePage& m_page;
    const IFrameOptions& m_options;
    TFrameEditState& m_state;
    std::function<TQVXPageDisplaySetting&()> m_display;
    std::function<void()> m_refreshPageWindows;
    QWidget* m_dialogParent;
};
