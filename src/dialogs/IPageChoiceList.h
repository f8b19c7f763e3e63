#pragma once
// The page list the page-choice dialogs embed (the thumbnail list of the
// main window, the organizer's strip of page cells, the thumbnail list of an
// M-variant book): items in display order, each with the user's mark and
// the index of its page in the book. The list tells the dialog each time
// the user toggles a mark. The lists implement it; tests use a fake.
#include <QString>

#include <functional>

class CProject;
class QWidget;

class IPageChoiceList {
public:
    virtual ~IPageChoiceList() = default;
    // The list's window, owned by the list: a dialog places it while it runs
    // and gives it back (no parent) when it ends.
    virtual QWidget* GetWidget() = 0;
    // Fills the list with the book's pages of the kind (its white-base name,
    // without case); an empty kind takes every page.
    virtual void FillPages(const CProject* project, const QString& pageKind) = 0;
    virtual int GetItemCount() const = 0;
    virtual bool IsItemMarked(int item) const = 0;
    virtual int GetItemPageIndex(int item) const = 0;
    // The item the user toggled last; -1 before any.
    virtual int GetClickedItem() const = 0;
    // Clears the mark and repaints the item, without a toggle notice.
    virtual void ClearItemMark(int item) = 0;
    // Called with the item's new mark after each toggle by the user.
    virtual void SetToggleNotice(std::function<void(bool marked)> notice) = 0;
};
