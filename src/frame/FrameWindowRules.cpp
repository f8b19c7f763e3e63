/*
 * Decides from plain flags, with no state kept, what a mouse press does to the text editor and
 * whether the active tab stays.
 */
#include "frame/FrameWindowRules.h"

ETextEditorPress TextEditorPressAction(bool editorOpen, bool left, bool inside)
{
    if (!editorOpen)
        return ETextEditorPress::None;
    if (left)
        return inside ? ETextEditorPress::None : ETextEditorPress::CommitText;
    return inside ? ETextEditorPress::OpenMenu : ETextEditorPress::None;
}

bool KeepActiveTab(bool bookOpen, bool anyPaneBusy)
{
    return bookOpen && anyPaneBusy;
}
