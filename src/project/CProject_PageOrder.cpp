// The order of the pages and the depth of a page's undo history.

#include "project/CProject.h"
#include "project/CPagePictureMaker.h"

#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "shared/CKD_ThumbnailDataManager.h"
#include "model/CQVXThumbPictInfo.h"

#include <algorithm>
#include <mutex>

namespace {

template <class List>
void ApplyOrder(List& list, const std::vector<int>& order)
{
    if (list.size() < order.size())
        return;
    List old = std::move(list);
    list = List();
    for (int c : order)
        list.push_back(std::move(old[size_t(c)]));
    for (size_t i = order.size(); i < old.size(); ++i)
        list.push_back(std::move(old[i]));
}

// A list shorter than the book holds empty entries for the pages after it.
void ApplyOrder(QStringList& list, const std::vector<int>& order)
{
    if (list.isEmpty())
        return;
    while (list.size() < qsizetype(order.size()))
        list.append(QString());
    const QStringList old = list;
    for (size_t i = 0; i < order.size(); ++i)
        list[qsizetype(i)] = old[order[i]];
}

} // namespace

bool CProject::IsPageOrderAllowed(const std::vector<int>& order) const
{
    const int count = GetPageCount();
    if (int(order.size()) != count)
        return false;
    std::vector<bool> seen(size_t(count), false);
    for (int c : order) {
        if (c < 0 || c >= count || seen[size_t(c)])
            return false;
        seen[size_t(c)] = true;
    }
    // A page only moves onto a page of its own kind: a cover never lands on an inner page.
    const auto kind = [this](int page) {
        const CQVXLayerManager* state = dynamic_cast<const CQVXLayerManager*>(GetCurrentState(page));
        const CPageWhiteBase* whiteBase = state ? state->GetPageSpec() : nullptr;
        return whiteBase ? whiteBase->name : QString();
    };
    for (int i = 0; i < count; ++i) {
        if (kind(i) != kind(order[size_t(i)]))
            return false;
    }
    return true;
}

BOOL CProject::ReorderPages(const std::vector<int>& order, bool checkOnly)
{
    if (!IsPageOrderAllowed(order))
        return 0;
    if (checkOnly)
        return 1;
    for (int c : order) {
        CQVXLayerManagerList* history = GetPageHistory(c);
        if (auto* state = dynamic_cast<CQVXLayerManager*>(
                history ? history->GetStateForChange(history->GetCurrentIndex()) : nullptr))
            state->status.modified = 1;
    }
    ApplyOrder(pages, order);
    // Pictures being made follow their pages.
    PagePictures().Reorder(order, [&] {
        std::lock_guard lock(m_pagePictureMutex);
        ApplyOrder(pagePictures, order);
    });
    ApplyOrder(guideLineSets, order);
    // A page's organizer photos and layout path go with it: left in place,
    // the organizer would lay out another page's photos on it. A list that
    // stops short holds none for the pages after it.
    if (!pageOrganizerLists.empty() && pageOrganizerLists.size() < order.size())
        pageOrganizerLists.resize(order.size());
    ApplyOrder(pageOrganizerLists, order);
    ApplyOrder(pageLayoutPaths, order);
    ApplyOrder(keptPages, order);
    ApplyOrder(proofUpdateFlags, order);
    ApplyOrder(proofTimes, order);
    ApplyOrder(proofNumbers, order);
    for (int i = 0; i < int(order.size()); ++i)
        SavePageWorkCopy(i);
    return 1;
}

BOOL CProject::ReorderPageList(const std::vector<int>& order)
{
    if (!IsPageOrderAllowed(order))
        return 0;
    ApplyOrder(pages, order);
    return 1;
}

void CProject::TrimPageUndoHistory(int page)
{
    CQVXLayerManagerList* history = GetPageHistory(page);
    if (!history)
        return;
    history->DropOldestStates(history->GetCurrentIndex());
}
