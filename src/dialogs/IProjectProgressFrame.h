#pragma once
// What the project progress dialog needs of the main frame after a book's
// worker has finished. The opened book is not among it: the dialog keeps it
// until its caller takes it (CDialogProgressProject::TakeOpenBook). GUI
// thread only.

class IProjectProgressFrame {
public:
    virtual ~IProjectProgressFrame() = default;

    // The frame skips its next property-toolbar refresh.
    virtual void ClearPropertyToolbarRefresh() = 0;
    // Posts the book-conversion command to the frame.
    virtual void PostBookConvert() = 0;
    // Whether the last book file opened was a template.
    virtual bool LastOpenWasTemplate() const = 0;
};
