#pragma once
// Stand-ins around the photo area's bars: a photo area that also records
// the bars' commands, inside an organizer frame with a last photo folder.

#include "support/organizer/FakeOrgPhotoArea.h"

#include "project/CProject.h"

#include <utility>
#include <vector>

class CFakeOrgFrame : public QWidget, public IOrgFrame {
public:
    QString GetLastPhotoFolder() const override { return m_lastFolder; }
    void SetLastPhotoFolder(const QString& folder) override { m_lastFolder = folder; }
    bool IsAutoMode() const override { return m_autoMode; }
    void SetModified() override { ++m_modified; }
    // With a book, a page outside it is not moved, as the book refuses it.
    bool MovePage(int from, int to) override
    {
        m_moves.emplace_back(from, to);
        if (m_project && !(IsPage(from) && IsPage(to)))
            return false;
        return m_takesMoves;
    }
    const CProject* GetOrgProject() const override { return m_project; }
    QString GetSystemSettingsPath() const override { return m_systemPath; }
    bool IsPage(int page) const { return page >= 0 && page < m_project->GetPageCount(); }

    QString m_lastFolder;
    bool m_autoMode = false;
    int m_modified = 0;
    std::vector<std::pair<int, int>> m_moves;
    bool m_takesMoves = true;
    const CProject* m_project = nullptr; // not owned
    QString m_systemPath;
};

class CFakeOrgBarArea : public CFakeOrgPhotoArea, public IOrgPhotoAreaCommands {
public:
    using CFakeOrgPhotoArea::CFakeOrgPhotoArea;
    void AddFolder(const QString& folder, bool includeSubfolders) override
    {
        m_folders.emplace_back(folder, includeSubfolders);
    }
    void SortViews(int entry, bool ascending) override { m_sorts.emplace_back(entry, ascending); }
    void SetShowThumbInfo(bool show) override { m_captions.push_back(show); }
    void ApplySearch(const QString& filter) override { m_searches.append(filter); }
    int GetSearchMode() const override { return m_searchMode; }
    void SetSearchMode(int mode) override { m_searchMode = mode; }
    void SetViewGridSize(int size) override { m_gridSizes.push_back(size); }
    // Unless set, a shown view holds every photo taken in.
    int GetViewItemCount() const override
    {
        if (m_viewItems >= 0)
            return m_viewItems;
        return GetCurrentView() < 0 ? 0 : int(m_master.size());
    }

    std::vector<std::pair<QString, bool>> m_folders;
    std::vector<std::pair<int, bool>> m_sorts;
    std::vector<bool> m_captions;
    QStringList m_searches;
    int m_searchMode = 0;
    std::vector<int> m_gridSizes;
    int m_viewItems = -1; // -1: as the photos taken in
};
