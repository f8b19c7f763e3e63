#pragma once
// A page list for the page-choice dialogs: items set by the test, toggled
// with Toggle as a user click would.
#include "dialogs/IPageChoiceList.h"

#include <QWidget>

#include <vector>

class CFakePageChoiceList : public IPageChoiceList {
public:
    QWidget* GetWidget() override { return &m_widget; }
    void FillPages(const CProject*, const QString& pageKind) override { m_filledKind = pageKind, ++m_fills; }
    int GetItemCount() const override { return int(m_pages.size()); }
    bool IsItemMarked(int item) const override { return m_marks.at(size_t(item)); }
    int GetItemPageIndex(int item) const override { return m_pages.at(size_t(item)); }
    int GetClickedItem() const override { return m_clicked; }
    void ClearItemMark(int item) override { m_marks.at(size_t(item)) = false; }
    void SetToggleNotice(std::function<void(bool)> notice) override { m_notice = std::move(notice); }

    // Sets the book page of each item, all unmarked.
    void SetPages(const std::vector<int>& pages)
    {
        m_pages = pages;
        m_marks.assign(pages.size(), false);
    }
    void Toggle(int item)
    {
        m_marks.at(size_t(item)) = !m_marks.at(size_t(item));
        m_clicked = item;
        if (m_notice)
            m_notice(m_marks[size_t(item)]);
    }

    QWidget m_widget;
    std::vector<int> m_pages;
    std::vector<bool> m_marks;
    int m_clicked = -1;
    QString m_filledKind;
    int m_fills = 0;
    std::function<void(bool)> m_notice;
};
