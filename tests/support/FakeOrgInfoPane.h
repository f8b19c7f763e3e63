#pragma once
// The organizer's information pane as its tabs see it: every answer is a
// field, refresh requests are recorded.

#include "organizer/OrganizerWindows.h"

class CFakeOrgInfoPane : public IOrgInfoPane {
public:
    QString GetCurrentPath() const override { return currentPath; }
    // The shown photo first, then the chosen ones, as the real pane answers.
    QStringList GetChosenPaths() const override
    {
        if (currentPath.isEmpty())
            return {};
        if (!chosen.contains(currentPath))
            return {currentPath};
        QStringList paths{currentPath};
        for (const QString& path : chosen)
            if (path != currentPath)
                paths << path;
        return paths;
    }
    void RefreshAfterKeywordWrite(const QString& path) override { refreshed.append(path); }
    QStringList GetOrganizerKeywords() const override { return keywords; }
    int GetChosenTab() const override { return chosenTab; }

    QString currentPath;
    QStringList chosen; // the photo area's current choice
    QStringList keywords;
    int chosenTab = 0;
    QStringList refreshed;
};
