#pragma once
// The box library and box-choice options for box pane tests: layouts made in
// code or read from box files (copied out as the application copies them:
// a favourite named like a box of another folder is left out of the whole
// library), the options in a field and every store counted. It installs
// itself for its lifetime.
#include "panes/IBoxLibrary.h"

#include "foundation/AppFolders.h"
#include "model/CQVXLayoutBoxArray.h"

#include <QDir>

#include <algorithm>
#include <memory>
#include <vector>

class CFakeBoxLibrary : public IBoxLibrary {
public:
    CFakeBoxLibrary() { SetBoxLibrary(this); }
    ~CFakeBoxLibrary() override { SetBoxLibrary(nullptr); }
    CFakeBoxLibrary(const CFakeBoxLibrary&) = delete;
    CFakeBoxLibrary& operator=(const CFakeBoxLibrary&) = delete;

    void GetBoxLibrary(CQVXLayoutBoxArray& out) const override
    {
        out.DeleteAll();
        const QString favourites = QDir::cleanPath(GetAppFolderPath(APPFOLDER_TEMPLATE)) + QStringLiteral("/Favorite");
        const auto favourite = [&favourites](const CQVXLayoutBox& layout) {
            return QDir::cleanPath(layout.folder) == favourites;
        };
        for (const CQVXLayoutBox& layout : layouts)
            if (!layout.folder.isEmpty() && !favourite(layout))
                out.Add(layout.Clone());
        for (const CQVXLayoutBox& layout : layouts) {
            if (layout.folder.isEmpty() || !favourite(layout))
                continue;
            const auto& held = out.Layouts();
            if (std::none_of(held.begin(), held.end(), [&layout](const std::unique_ptr<CQVXLayoutBox>& other) {
                    return other->name.compare(layout.name, Qt::CaseInsensitive) == 0;
                }))
                out.Add(layout.Clone());
        }
    }
    void GetBoxesInFolder(CQVXLayoutBoxArray& out, const QString& folder) const override
    {
        out.DeleteAll();
        QString prefix = folder;
        while (prefix.size() > 1 && prefix.endsWith(u'/'))
            prefix.chop(1);
        for (const CQVXLayoutBox& layout : layouts)
            if (!layout.folder.isEmpty() && (layout.folder == prefix || layout.folder.startsWith(prefix + u'/')))
                out.Add(layout.Clone());
    }
    void AddBoxToLibrary(const QString& path) override
    {
        RemoveBoxFilesFromLibrary({path});
        CQVXLayoutBox layout;
        if (layout.LoadFromFile(path))
            layouts.push_back(layout);
    }
    void RemoveBoxFilesFromLibrary(const QStringList& paths) override
    {
        std::erase_if(layouts, [&paths](const CQVXLayoutBox& l) { return paths.contains(l.path); });
    }
    void ReloadBoxLibrary(bool rescan) override
    {
        ++reloads;
        lastRescan = rescan;
    }
    TQVXBoxState GetBoxState() const override { return state; }
    void SetBoxState(const TQVXBoxState& s) override
    {
        state = s;
        ++stores;
    }
    int GetMaxBoxCount() const override { return maxCount; }

    std::vector<CQVXLayoutBox> layouts;
    TQVXBoxState state;
    int maxCount = 0;
    int reloads = 0;
    bool lastRescan = false;
    int stores = 0;
};
