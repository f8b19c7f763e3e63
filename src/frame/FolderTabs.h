#pragma once
// The frame's record of open folder tabs: pane indices 0 to 9 in the order
// the panes were activated (a pane may stand in it more than once), and the
// choices the frame makes from it. Plain code.

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

constexpr int FOLDER_PANE_COUNT = 10;

// Per folder pane: does it exist, is it shown (visible or hidden automatically).
struct TFolderPaneStates {
    std::array<bool, FOLDER_PANE_COUNT> exists{};
    std::array<bool, FOLDER_PANE_COUNT> open{};
};

class CFolderTabList {
public:
    void Activated(int pane);
    // Removes the first occurrence of pane.
    void Closed(int pane);
    // Appends open panes missing from the list; removes every occurrence of a free one.
    void Update(const TFolderPaneStates& states);

    const std::vector<int>& Entries() const { return m_entries; }
    int Last() const { return m_entries.empty() ? -1 : m_entries.back(); }

private:
    std::vector<int> m_entries;
};

// What the new-folder-tab command does.
struct TNewFolderTabPlan {
    int delegateTo = -1; // locked palettes: this visible pane opens the tab itself
    int pane = -1;       // the free pane shown as the new tab; -1 none
    int target = -1;     // the tab whose group it joins; -1: docks on its own
};

// list is brought up to date first, as the command does.
TNewFolderTabPlan PlanNewFolderTab(bool locked, const TFolderPaneStates& states, CFolderTabList& list);

// What a new tab's free pane does to the tab group it still belongs to
// (groupSize tabs, hidden ones counted; 0 when it is in none): hideSelf
// detaches and hides it, detachSelf only takes it out of the group, hideOther
// detaches and hides the group's other tab instead. The synchronous variant
// (addFolderTab) keeps a group of exactly two by taking the other tab out.
struct TOldGroupRelease {
    bool hideSelf = false;
    bool detachSelf = false;
    bool hideOther = false;
};
TOldGroupRelease PlanOldGroupRelease(int groupSize, bool hasTarget, bool addFolderTab);

// Folder of the first tab at start-up: the oldest history entry, else Pictures.
QString FirstFolderTabPath(const QStringList& history, const QString& pictures);

// The non-empty folders of the panes in pane order.
QStringList FolderTabPaths(const std::array<QString, FOLDER_PANE_COUNT>& folders);
