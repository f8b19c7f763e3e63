#pragma once
// The keys the frame looks at before its windows (an application-wide
// filter): the tool keys, the held space and Alt, the zoom and page-window
// keys, and the keys a focused property combo keeps from the shortcuts.
// The frame, its state and its tools outlive the filter.

#include "frame/IFrameKeyTools.h"

#include <functional>

class CDocumentWnd;
class CFrameToolCommands;
class QEvent;
class QKeyEvent;
class QObject;
class QWidget;
struct TFrameEditState;

class CFrameKeys : public IFrameKeyTools {
public:
    // activeWindow: the active page window or null; comboFocused: a property
    // combo has the focus; updateCommands: the commands' states brought up
    // to date before a shortcut acts.
    CFrameKeys(QWidget& frame, TFrameEditState& state, CFrameToolCommands& tools,
               std::function<CDocumentWnd*()> activeWindow, std::function<bool()> comboFocused,
               std::function<void()> updateCommands);

    // True when the event is not to go on.
    bool PreTranslateMessage(QObject* watched, QEvent* event);

    // IFrameKeyTools
    bool IsPropertyComboFocused() const override;
    int GetToolMode() const override;
    void SetToolMode(int mode) override;
    int GetSavedToolMode() const override;
    void SetSavedToolMode(int mode) override;
    void SelectTool() override;
    void HandTool() override;

private:
    // The frame and its floating panes and bars, whose keys the frame sees.
    bool IsOwnKeyWindow(const QWidget* top) const;
    // A key about to be tried as a shortcut: true when it stays with the
    // focused widget.
    bool KeepsKeyFromShortcuts(const QWidget& widget, const QKeyEvent& key) const;

    QWidget& m_frame;
    TFrameEditState& m_state;
    CFrameToolCommands& m_tools;
    std::function<CDocumentWnd*()> m_activeWindow;
    std::function<bool()> m_comboFocused;
    std::function<void()> m_updateCommands;
};
