#pragma once
// The main frame as the commands that replace its book see it: its window
// and the book it holds. GUI thread only.

#include "platform/WinTypes.h"

#include <span>

class CProject;
class QWidget;

class IFrameBookWindow {
public:
    virtual ~IFrameBookWindow() = default;
    // The frame's window: the parent of the commands' progress windows and
    // the receiver of their posted messages; disabled while a side window
    // works on the book.
    virtual QWidget& Window() const = 0;
    // The open book; null without one.
    virtual CProject* GetProject() const = 0;
    // Takes the book (owned from now on); null lets the open one go.
    virtual void AttachProject(CProject* book) = 0;
    virtual bool SaveProject(int* cancelled, bool askName, bool newName) = 0;
    // Opens the windows of the pages (indices into the open book) or brings
    // an open one forward; an index outside the book opens nothing.
    virtual void OpenPageWindows(std::span<const DWORD> pages) = 0;
    // False when a page window refused to close.
    virtual bool CloseAllPageWindows() = 0;
    // The panes and the title as they stand without a book.
    virtual void ShowNoBook() = 0;
};
