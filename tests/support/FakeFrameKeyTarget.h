/*
 * Two independent fakes hold the state that key handling reads and changes, one for zoom, the
 * other for tool modes. Setters store into plain fields that the getters read back. Commands
 * append a short word to their own class's m_calls, so a test can check the order of calls as well
 * as the final state.
 */
#pragma once
// The frame's key roles for tests: a page window with a zoom and a record of
// the calls it received, and the tool state with the combo focus the test sets.
#include "frame/FrameKeys.h"

#include <QStringList>

class CFakeFrameKeyPageWindow : public IFrameKeyPageWindow {
public:
    bool HasPageWindow() const override { return m_open; }
    double GetZoom() const override { return m_zoom; }
    double GetPreviousZoom() const override { return m_previousZoom; }
    void SetZoom(double zoom) override
    {
        // Saved before the overwrite: from the initial 1.0, SetZoom(2.0) leaves 2.0 current and
        // 1.0 previous.
        m_previousZoom = m_zoom;
        m_zoom = zoom;
        m_calls << QStringLiteral("zoom");
    }
    // Logs only; m_open is unchanged, so HasPageWindow answers as before.
    void ClosePageWindow() override { m_calls << QStringLiteral("close"); }
    void StepImageScale(bool up) override { m_calls << (up ? QStringLiteral("scale+") : QStringLiteral("scale-")); }
    void Group(bool ungroup) override { m_calls << (ungroup ? QStringLiteral("ungroup") : QStringLiteral("group")); }
    void ChangeZOrder(int kind) override { m_calls << QStringLiteral("zorder%1").arg(kind); }

    bool m_open = true;
    double m_zoom = 1.0;
    double m_previousZoom = 0.5;
    QStringList m_calls;
};

class CFakeFrameKeyTools : public IFrameKeyTools {
public:
    bool IsPropertyComboFocused() const override { return m_comboFocused; }
    int GetToolMode() const override { return m_mode; }
    void SetToolMode(int mode) override { m_mode = mode; }
    int GetSavedToolMode() const override { return m_saved; }
    void SetSavedToolMode(int mode) override { m_saved = mode; }
    void SelectTool() override
    {
        m_mode = 0;
        m_calls << QStringLiteral("select");
    }
    void HandTool() override
    {
        m_mode = 8;
        // SelectTool leaves the saved mode alone, so hand then select ends with mode 0 and saved
        // mode 8.
        m_saved = 8;
        m_calls << QStringLiteral("hand");
    }

    bool m_comboFocused = false;
    int m_mode = 0;
    int m_saved = 0;
    QStringList m_calls;
};
