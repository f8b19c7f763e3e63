#pragma once
// What the project progress dialog needs of the main frame after a book's
// worker has finished. GUI thread only.

#include <memory>

class CProject;

class IProjectProgressFrame {
public:
    virtual ~IProjectProgressFrame() = default;

    // An opened book is handed over: the frame attaches it and, unless it is
    // a page-set book (save style 4), opens its first page.
    virtual void OnProjectLoaded(std::unique_ptr<CProject> book) = 0;
    // The frame skips its next property-toolbar refresh.
    virtual void ClearPropertyToolbarRefresh() = 0;
    // Posts the book-conversion command to the frame.
    virtual void PostBookConvert() = 0;
    // Whether the last book file opened was a template.
    virtual bool LastOpenWasTemplate() const = 0;
};
