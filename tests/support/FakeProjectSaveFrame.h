/*
 * Gives the save workers fixed answers and keeps a trace of what they asked the frame to do,
 * without storing or reloading anything itself.
 */
#pragma once
// The main window, organizer and application as the save workers see them:
// answers from fields, calls counted, reloads recorded.

#include "project/IProjectSaveFrame.h"

#include <atomic>
#include <utility>
#include <vector>

class CFakeProjectSaveFrame : public IProjectSaveFrame {
public:
    QStringList GetFolderTabPaths() const override { return folderTabPaths; }
    int GetSavedFromOrganizerFlag() const override { return savedFromOrganizer; }
    // Indexes outside 0 to 3 give 0 instead of reading past the array: with the defaults, 1 gives
    // 30 and 4 gives 0.
    int GetProgramVersionPart(int index) const override { return index >= 0 && index < 4 ? programVersion[index] : 0; }
    void StoreOrganizerPages() override { ++organizerStores; }
    QString GetSelvaroHandOverPath() const override { return selvaroHandOverPath; }
    void ReloadPageView(const QString& pageName, bool updateAllPages) override
    {
        reloads.emplace_back(pageName, updateAllPages);
    }

    QStringList folderTabPaths;
    int savedFromOrganizer = 0;
    int programVersion[4] = {2, 30, 1, 0};
    std::atomic<int> organizerStores{0};
    QString selvaroHandOverPath;
    std::vector<std::pair<QString, bool>> reloads;
};
