#pragma once
// What the application object needs of the main window while it exists. The
// start-up attaches an adapter over the main frame once the frame is created
// and detaches it before the frame is destroyed; tests attach a fake. Called on
// the main thread only.

#include "definitions/TQVXBookSpecKey.h"

#include <QString>

#include <optional>

class IAppFrameHooks {
public:
    virtual ~IAppFrameHooks() = default;

    // The main window's book folder (also the folder of the last PDF output).
    virtual QString GetProjectFolder() const = 0;
    virtual void SetProjectFolder(const QString& folder) = 0;

    // The product values of the active book (the automatic-layout window's
    // while that window exists, else the main window's); none without a book.
    virtual std::optional<TQVXBookSpecKey> GetActiveBookKey() const = 0;
    // Gives the active book the finish value and its display text; nothing
    // without one.
    virtual void SetActiveBookFinish(const QString& value, const QString& text) = 0;

    // The source file that the organizer's photo list knows for a copy in the
    // work folder; empty when it knows none.
    virtual QString GetOrganizerOriginalPath(const QString& copyPath) const = 0;
};
