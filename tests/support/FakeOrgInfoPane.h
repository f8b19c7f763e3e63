#pragma once
// The organizer's information pane as its tabs see it: every answer is a
// field, refresh requests are recorded.

#include "organizer/OrganizerWindows.h"

class CFakeOrgInfoPane : public IOrgInfoPane {
public:
    QString GetCurrentPath() const override { return currentPath; }
    void RefreshAfterKeywordWrite(const QString& path) override { refreshed.append(path); }
    QStringList GetOrganizerKeywords() const override { return keywords; }
    int GetChosenTab() const override { return chosenTab; }

    QString currentPath;
    QStringList keywords;
    int chosenTab = 0;
    QStringList refreshed;
};
