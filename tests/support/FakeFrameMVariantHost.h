#pragma once
// The frame as its M-variant commands see it, without a frame: the book the
// test gives, the page windows opened and the page list's veils, the
// requests left for the frame (recorded, never run) and the error boxes.
#include "frame/IFrameMVariantHost.h"

#include "project/CProject.h"

#include <QStringList>

#include <algorithm>
#include <utility>
#include <vector>

class CFakeFrameMVariantHost : public IFrameMVariantHost {
public:
    CProject* GetProject() const override { return m_book; }
    // As the frame's page windows: only a page of the open book gets one.
    void OpenPageWindow(int page) override
    {
        if (HasPage(page))
            m_opened.push_back(page);
    }
    void PostFrameRequest(UINT message) override { m_requests.push_back(message); }
    // As the page list: only a page of the open book is veiled.
    void MarkPageNotLoaded(int page, bool notLoaded) override
    {
        if (HasPage(page))
            m_marks.push_back({page, notLoaded});
    }

    void ShowErrorText(const QString& text) override { m_errors.append(text); }

    bool IsPageWindowOpen(int page) const { return std::find(m_opened.begin(), m_opened.end(), page) != m_opened.end(); }
    // The page's last veil.
    bool IsPageVeiled(int page) const
    {
        for (auto mark = m_marks.rbegin(); mark != m_marks.rend(); ++mark)
            if (mark->first == page)
                return mark->second;
        return false;
    }

    CProject* m_book = nullptr; // not owned
    std::vector<int> m_opened; // the page windows asked for, in order
    std::vector<UINT> m_requests;
    std::vector<std::pair<int, bool>> m_marks; // the veils set, in order
    QStringList m_errors; // the texts of the error boxes, in order

private:
    bool HasPage(int page) const { return m_book && page >= 0 && page < m_book->GetPageCount(); }
};
