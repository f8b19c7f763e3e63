#pragma once
// The two decisions the frame's window procedure makes: what a mouse press
// does while the floating text editor runs over the frame, and whether a tab
// group may switch its active tab. Plain code.

enum class ETextEditorPress {
    None,       // the press is left to the window it hit
    CommitText, // the editor commits its composition and text, and closes
    OpenMenu    // the editor's edit control opens its context menu
};

// left: a left press (else a right one); inside: within the editor's rectangle.
ETextEditorPress TextEditorPressAction(bool editorOpen, bool left, bool inside);

// A tab change is refused only while a book is open and a pane's list is busy.
bool KeepActiveTab(bool bookOpen, bool anyPaneBusy);
