#pragma once
// The main frame as a page view sees it: every notice is logged in order with
// whether it was sent or posted, and the records are kept.

#include "editor/IQVXViewFrame.h"

#include <functional>
#include <memory>
#include <vector>

class CFakeViewFrame : public IQVXViewFrame {
public:
    enum class Call { Send, Post, ImageCounts, PageReloaded, RefreshAll, BookModified, WorkCopy };

    struct Entry {
        Call call = Call::Send;
        int kind = -1;
        std::shared_ptr<TQVXSelChangeInfo> info;
    };

    void SendViewChanged(int kind, std::unique_ptr<TQVXSelChangeInfo> info) override
    {
        log.push_back({Call::Send, kind, std::move(info)});
    }
    void PostViewChanged(int kind, std::unique_ptr<TQVXSelChangeInfo> info) override
    {
        log.push_back({Call::Post, kind, std::move(info)});
    }
    void UpdateImageCountPanes() override { log.push_back({Call::ImageCounts, -1, nullptr}); }
    void SendPageViewReloaded() override { log.push_back({Call::PageReloaded, -1, nullptr}); }
    void RefreshAllPageWindows() override
    {
        log.push_back({Call::RefreshAll, -1, nullptr});
        if (onRefreshAll)
            onRefreshAll();
    }
    void SetBookModified() override { log.push_back({Call::BookModified, -1, nullptr}); }
    // Logged with the page index as its kind.
    void StorePageWorkCopy(int pageIndex, const CQVXLayerManagerList&) override
    {
        log.push_back({Call::WorkCopy, pageIndex, nullptr});
    }

    int Count(Call call, int kind = -1) const
    {
        int n = 0;
        for (const Entry& e : log)
            n += e.call == call && (kind == -1 || e.kind == kind) ? 1 : 0;
        return n;
    }

    std::vector<Entry> log;
    // What the frame does for the page windows when asked to refresh them.
    std::function<void()> onRefreshAll;
};
