#pragma once
// What a photo pool grid's menus and drops ask of the view dialog that owns
// it (its parent window): the pool view's state and the pool operations.
// What the grid draws from is IAutoPoolPictures. The pool view's dialogs
// implement both; tests use a fake. Positions are places among the shown
// (search-matching) photos; pool indexes are places in the whole pool.

#include "autolayout/IAutoPoolPictures.h"
#include "platform/WinTypes.h"

#include <QString>
#include <QStringList>

#include <vector>

class IAutoPoolGridHost {
public:
    virtual ~IAutoPoolGridHost() = default;
    // The pool view's current view (0 list, 3 one screen).
    virtual int GetCurrentView() const = 0;
    // An addition is under way (its progress window is open): the pool is
    // not to be reordered.
    virtual bool IsPoolBusy() const = 0;
    // The shown view's chosen photos: image paths and their positions.
    virtual void GetViewSelection(QStringList& paths, std::vector<int>& positions) const = 0;
    // A menu command that acts on the pool view (turns, program choice, the
    // folder, refresh, view switches).
    virtual void RunPoolCommand(UINT command) = 0;
    // The pool index of each shown photo, in order.
    virtual std::vector<int> GetShownPoolIndexes() const = 0;
    // Moves the photos at the pool indexes (ascending) as one block before
    // insertAt of the pool without them, then has the pages filled again.
    virtual void MovePoolItems(int insertAt, const std::vector<int>& poolIndexes) = 0;
};
