#pragma once
// What the automatic layout's page strip and its cells need of the window
// around them: the working book, how the window was opened, the shuffle and
// page-move requests, layouts dropped on a page, the photo pool view (its
// marks, scrolling and progress window) and the folder of the layout
// choice. The automatic layout frame implements it (the organizer's twins
// give their own); a fake serves the tests.

#include <QString>

class CProject;
class CQVXAutoWnd;
class CQVXLayoutBox;
class IAutoLayoutBoxHost;

class IAutoStripOwner {
public:
    virtual ~IAutoStripOwner() = default;
    // The working book; null when there is none. Not owned.
    virtual CProject* GetStripBook() const = 0;
    // EAutoOpeningMode (IAutoPoolSources.h).
    virtual int GetOpeningMode() const = 0;
    // Asks for arrangement number `arrangement` of the photos of the book's
    // page (posted on to the frame; the page may be -1).
    virtual void RequestShufflePage(int bookPage, int arrangement) = 0;
    // Moves the page of the book and its photos to the other place; the
    // strip's pictures are refreshed by the frame. False when nothing moved.
    virtual bool MovePageWithPhotos(int fromBookPage, int toBookPage) = 0;
    // Applies the layout (the layout choice's number with it) to the page.
    virtual void ApplyLayoutToPage(int bookPage, const CQVXLayoutBox& layout, int number) = 0;
    // Null when there is no pool view. Not owned.
    virtual CQVXAutoWnd* GetPoolView() const = 0;
    // The folder of the layouts offered by the layout choice; empty for the
    // program's own folder.
    virtual QString GetLayoutBoxFolder() const = 0;
    // What the layout choice works through; null when it cannot open. Not owned.
    virtual IAutoLayoutBoxHost* GetLayoutBoxHost() = 0;
};
