#include "frame/FrameKeys.h"

#include <Qt>

#include <algorithm>

namespace {

// The keys carrying "+", "-", "0", "]" and "[", whatever the layout gives
// with Shift held; keypad keys arrive with the same codes.
bool IsPlus(int key) { return key == Qt::Key_Plus || key == Qt::Key_Equal; }
bool IsMinus(int key) { return key == Qt::Key_Minus || key == Qt::Key_Underscore; }
bool IsZero(int key) { return key == Qt::Key_0 || key == Qt::Key_ParenRight; }
bool IsCloseBracket(int key) { return key == Qt::Key_BracketRight || key == Qt::Key_BraceRight; }
bool IsOpenBracket(int key) { return key == Qt::Key_BracketLeft || key == Qt::Key_BraceLeft; }

constexpr double kMaxZoom = 4.0;
constexpr double kMinZoom = 0.2;
constexpr double kZoomStep = 0.2;

} // namespace

bool FrameKeyKeptByCombo(const TFrameKeyInput& in)
{
    const int key = in.key;
    // Ctrl+W, Shift or not, is the row that closes the page window, which
    // comes first.
    if (in.ctrl && key == Qt::Key_W)
        return false;
    return key == Qt::Key_Space
        || (in.shift && (key == Qt::Key_H || key == Qt::Key_A || key == Qt::Key_T || key == Qt::Key_M
                         || key == Qt::Key_W));
}

EFrameKeyResult FrameKeyDown(const TFrameKeyInput& in, IFrameKeyPageWindow& page, IFrameKeyTools& tools)
{
    const int key = in.key;
    const bool active = page.HasPageWindow();
    if (FrameKeyKeptByCombo(in) && tools.IsPropertyComboFocused())
        return EFrameKeyResult::KeepForCombo;
    if (in.ctrl && IsPlus(key)) {
        if (active)
            page.SetZoom(std::min(kMaxZoom, page.GetZoom() + kZoomStep));
    } else if (in.ctrl && IsMinus(key)) {
        if (active)
            page.SetZoom(std::max(kMinZoom, page.GetZoom() - kZoomStep));
    } else if (in.ctrl && in.alt && IsZero(key)) {
        if (active)
            page.SetZoom(1.0);
    } else if (in.ctrl && (key == Qt::Key_Insert || (in.shift && IsZero(key)))) {
        if (active)
            page.SetZoom(page.GetPreviousZoom());
    } else if (in.ctrl && key == Qt::Key_W) {
        if (active)
            page.ClosePageWindow();
    } else if (in.shift && key == Qt::Key_H) {
        tools.HandTool();
    } else if (key == Qt::Key_Space) {
        const int mode = tools.GetToolMode();
        if (mode != QVXTOOL_TEXT && mode != QVXTOOL_HAND) {
            tools.SetSavedToolMode(mode);
            tools.SetToolMode(QVXTOOL_HAND);
        }
    } else if (in.shift && IsPlus(key)) {
        if (active)
            page.StepImageScale(true);
    } else if (in.shift && IsMinus(key)) {
        if (active)
            page.StepImageScale(false);
    } else if (in.shift && key == Qt::Key_A) {
        tools.SelectTool();
    } else if (in.ctrl && key == Qt::Key_G) {
        if (active)
            page.Group(in.shift);
    } else if (in.ctrl && IsCloseBracket(key)) {
        if (active)
            page.ChangeZOrder(in.shift ? 2 : 0);
    } else if (in.ctrl && IsOpenBracket(key)) {
        if (active)
            page.ChangeZOrder(in.shift ? 3 : 1);
    }
    return EFrameKeyResult::PassOn;
}

void FrameSpaceUp(IFrameKeyTools& tools)
{
    // Only the hand that Space turned on ends here: the saved mode outlives
    // the press, and handing it back at any other time would drop a tool the
    // user picked since (a space typed with the text tool would end it).
    const int saved = tools.GetSavedToolMode();
    if (tools.GetToolMode() == QVXTOOL_HAND && saved >= 0 && saved <= 7)
        tools.SetToolMode(saved);
}

bool FrameAltChangesCursor(bool hasPageWindow, int toolMode)
{
    return hasPageWindow && (toolMode == QVXTOOL_ZOOM || toolMode == QVXTOOL_ZOOMOUT);
}
