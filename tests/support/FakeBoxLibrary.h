#pragma once
// The box library and box-choice options for box pane tests: layouts made in
// code (copied out as the application copies them), the options in a field
// and every store counted. It installs itself for its lifetime.
#include "panes/IBoxLibrary.h"

#include "model/CQVXLayoutBoxArray.h"

#include <QDir>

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
        for (const CQVXLayoutBox& layout : layouts)
            out.Add(layout.Clone());
    }
    void GetBoxesInFolder(CQVXLayoutBoxArray& out, const QString& folder) const override
    {
        out.DeleteAll();
        for (const CQVXLayoutBox& layout : layouts)
            if (layout.folder == folder || layout.folder.startsWith(folder + u'/'))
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
