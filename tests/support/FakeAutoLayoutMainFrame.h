/*
 * Gives window tests a main frame and a settings store that live in plain fields, which a test
 * fills beforehand and reads back afterwards. Posts and organizer steps are only appended to lists
 * in call order; nothing is delivered or carried out. The two classes share no state, so a test
 * has to set up each one it uses.
 */
#pragma once
// Records what the automatic layout's window asks of the main frame and its
// settings, and answers from prepared values. As the main frame, it keeps no
// value for a flag it does not know and keeps the last folder when given an
// empty one.

#include "autolayout/IAutoLayoutMainFrame.h"

#include <array>
#include <utility>
#include <vector>

class FakeAutoLayoutMainFrame : public IAutoLayoutMainFrame {
public:
    CProject* GetMainBook() const override { return book; }
    int GetFlag(int flag) const override { return Known(flag) ? flags[size_t(flag)] : 0; }
    void SetFlag(int flag, int value) override
    {
        // Every nonzero value is stored as 1, so setting flag 2 to 7 reads back as 1. Valid flags
        // are 0 to 5; setting 6 changes nothing.
        if (Known(flag))
            flags[size_t(flag)] = value != 0 ? 1 : 0;
    }
    void PostToMainFrame(UINT message, WPARAM wParam) override { posted.emplace_back(message, wParam); }
    QStringList GetRecentEntries() const override { return recent; }
    QString GetLastFolder() const override { return lastFolder; }
    void SetLastFolder(const QString& folder) override
    {
        if (!folder.isEmpty())
            lastFolder = folder;
    }
    void OrganizerStep(int step) override { organizerSteps.push_back(step); }

    // Counts by message alone, whatever the wParam; look into the posted list to check that.
    int CountPosted(UINT message) const
    {
        int count = 0;
        for (const auto& p : posted)
            count += p.first == message ? 1 : 0;
        return count;
    }

    bool Known(int flag) const { return flag >= 0 && size_t(flag) < flags.size(); }

    CProject* book = nullptr;
    std::array<int, 6> flags{};
    std::vector<std::pair<UINT, WPARAM>> posted;
    QStringList recent;
    QString lastFolder;
    std::vector<int> organizerSteps;
};

// Setting a window rectangle or splitter position also marks it as stored, so a later read
// succeeds; a test can preset the same state through the fields.
class FakeAutoLayoutStore : public IAutoLayoutStore {
public:
    bool GetWindowRect(QRect* rect) const override
    {
        *rect = windowRect;
        return hasWindowRect;
    }
    void SetWindowRect(const QRect& rect) override
    {
        windowRect = rect;
        hasWindowRect = true;
    }
    // Both outputs are written even when nothing is stored, and are then -1 unless a test changed
    // the fields; only the return value tells whether they count.
    bool GetSplitterPos(int* r, int* c) const override
    {
        *r = row;
        *c = column;
        return hasSplitter;
    }
    void SetSplitterPos(int r, int c) override
    {
        row = r;
        column = c;
        hasSplitter = true;
    }
    const TQVXSelvaroPhotoList* GetSelvaroList() const override { return selvaro; }
    bool IsAutoAdjustOn() const override { return autoAdjust; }
    QString GetOptionRegistryPath() const override { return optionRegistryPath; }
    QString GetSystemSettingsPath() const override { return systemSettingsPath; }
    QString optionRegistryPath;
    QString systemSettingsPath;

    bool hasWindowRect = false;
    QRect windowRect;
    bool hasSplitter = false;
    int row = -1;
    int column = -1;
    // Handed out as it is and not owned, so the list must outlive its use; null until a test sets
    // one.
    const TQVXSelvaroPhotoList* selvaro = nullptr;
    bool autoAdjust = true;
};
