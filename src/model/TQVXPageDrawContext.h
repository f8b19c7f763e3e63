#pragma once
// What one drawing of a page is for, handed down the call: the page and its
// objects read it and keep nothing of it, so a page looks the same to anyone
// else while it draws.

struct TQVXPageDrawOptions;

// What a page is drawn as.
enum EQVXPageDrawMode : int {
    QVXPAGEDRAW_PAGE = 0,    // in the editor, for output and for export
    QVXPAGEDRAW_PICTURE = 1, // as a page picture: effects drawn whole, description objects never
};

struct TQVXPageDrawContext {
    EQVXPageDrawMode mode = QVXPAGEDRAW_PAGE;
    // The page editor's options when it draws its own working copy (not
    // owned; ignored on render copies); null for every other drawing.
    TQVXPageDrawOptions* editor = nullptr;
    // Texts only, without the board or the fill areas.
    bool textsOnly = false;
    // Everything but the texts: the picture the separately rendered texts go over.
    bool noTexts = false;
};
