#pragma once
// The main frame's recent books as the organizer's file menu lists them and
// opens one. The application implements it over its main frame's list of
// recent files; fakes serve the tests. GUI thread only.

#include "platform/WinTypes.h"

#include <QStringList>

class IOrgRecentBooks {
public:
    virtual ~IOrgRecentBooks() = default;
    // The recent books, most recent first.
    virtual QStringList GetRecentEntries() const = 0;
    // Opens one of them (its command: ID_QVX_HISTORY_FIRST + index).
    virtual void OpenRecentProject(UINT command) = 0;
};
