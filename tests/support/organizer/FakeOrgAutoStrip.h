#pragma once
// A stand-in for the organizer's automatic-layout strip: records the pages
// marked for a layout, the refreshes, the layouts and the in-step scrolls.

#include "organizer/OrganizerWindows.h"

#include <vector>

class CFakeOrgAutoStrip : public IOrgAutoStrip {
public:
    void MarkPageForLayout(int page) override { m_marked.push_back(page); }
    void RefreshPage(int page) override { m_refreshed.push_back(page); }
    void LayoutCells(int from) override { m_layouts.push_back(from); }
    void ScrollInStep(int position) override { m_scrolls.push_back(position); }

    std::vector<int> m_marked;
    std::vector<int> m_refreshed;
    std::vector<int> m_layouts;
    std::vector<int> m_scrolls;
};
