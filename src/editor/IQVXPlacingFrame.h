#pragma once
// What placing photos changes outside the page: the main frame's tool and
// the folders the active project watches. The frame implements it; tests
// install a fake.

#include <QString>

class IQVXPlacingFrame {
public:
    virtual ~IQVXPlacingFrame() = default;

    // The main frame goes back to the select tool.
    virtual void SetSelectTool() = 0;
    // The active project watches the folder (save style 3 keeps photos in place).
    virtual void WatchFolders(const QString& folder) = 0;
};
