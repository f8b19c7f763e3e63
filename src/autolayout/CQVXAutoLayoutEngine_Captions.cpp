// Captions and key lines of the automatic layout's pages.

#include "autolayout/CQVXAutoLayoutEngine.h"

#include "autolayout/AutoLayoutCaptions.h"
#include "definitions/DefinitionServices.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Text.h"
#include "model/LengthUnits.h"
#include "project/CProject.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/NumericUtils.h"

#include <algorithm>

// Lays out captions and applies key lines by way of each page's state history, and keeps photo
// previews with the current state. Both book-wide passes follow the same order: note the page's
// current state, let a new one be pushed, then call CarryPreviews with the noted pointer. That
// pointer is null when there is no book, no history or an empty one, and CarryPreviews then does
// nothing.
const CKD_LayerManager* CQVXAutoLayoutEngine::CurrentStateObject(int page) const
{
    const CQVXLayerManagerList* history = m_project ? m_project->GetPageHistory(page) : nullptr;
    return history && history->GetStateCount() > 0 ? history->GetState(history->GetCurrentIndex()) : nullptr;
}

void CQVXAutoLayoutEngine::CarryPreviews(int page, const CKD_LayerManager* previous)
{
    CQVXLayerManagerList* history = m_project ? m_project->GetPageHistory(page) : nullptr;
    // An unchanged current state means nothing was pushed, so there is nothing to move. Here and
    // in the search below, previous is only compared, never dereferenced, because the state may be
    // gone.
    if (!history || !previous || CurrentStateObject(page) == previous)
        return;
    // The previous state may have been dropped from a full history.
    int fromIndex = -1;
    for (int i = 0; i < history->GetStateCount() && fromIndex < 0; ++i)
        fromIndex = history->GetState(i) == previous ? i : -1;
    if (fromIndex < 0)
        return;
    CKD_LayerManager* from = history->GetStateForChange(fromIndex);
    CKD_LayerManager* to = history->GetStateForChange(history->GetCurrentIndex());
    if (!from || !to)
        return;
    std::vector<CQVX_LayerObject_Box*> fromBoxes;
    std::vector<CQVX_LayerObject_Box*> toBoxes;
    // Only boxes are collected, so other objects between them do not shift the pairing: box, text,
    // box against box, box, text still pairs first with first and second with second.
    for (int i = 0; i < from->GetObjectCount(); ++i) {
        if (auto* box = dynamic_cast<CQVX_LayerObject_Box*>(from->GetObjectAt(i)))
            fromBoxes.push_back(box);
    }
    for (int i = 0; i < to->GetObjectCount(); ++i) {
        if (auto* box = dynamic_cast<CQVX_LayerObject_Box*>(to->GetObjectAt(i)))
            toBoxes.push_back(box);
    }
    // Boxes are matched by position alone, which means nothing once their numbers differ.
    if (fromBoxes.size() != toBoxes.size())
        return;
    for (size_t i = 0; i < toBoxes.size(); ++i) {
        // The path must match too, so a box that now holds another photo does not get the old
        // preview. The preview is moved, which takes it from the earlier state.
        if (!toBoxes[i]->picture && fromBoxes[i]->picture && toBoxes[i]->path == fromBoxes[i]->path)
            toBoxes[i]->picture = std::move(fromBoxes[i]->picture);
    }
}

bool CQVXAutoLayoutEngine::PlaceCaptions()
{
    if (!m_project)
        return false;
    std::vector<const CKD_LayerManager*> before;
    for (int page = 0; page < m_project->GetPageCount(); ++page)
        before.push_back(CurrentStateObject(page));
    // The leading :: selects the free function; the bare name would find this member, which takes
    // no arguments.
    const bool placed = ::PlaceCaptions(*m_project, captionOption);
    for (int page = 0; page < int(before.size()); ++page)
        CarryPreviews(page, before[size_t(page)]);
    return placed;
}

int CQVXAutoLayoutEngine::CalcAutoCaptionSize(const QString& fontFace, const QString& sampleText,
                                              int heightMillimetres)
{
    CQVXLayerManager* page = nullptr;
    // The first page with a current state serves for measuring; without one, null is passed on.
    for (int i = 0; m_project && i < m_project->GetPageCount() && !page; ++i)
        page = CurrentStateForMarks(i);
    return MeasureAutoCaptionSize(page, fontFace, sampleText, heightMillimetres);
}

bool CQVXAutoLayoutEngine::ApplyKeyLineToPage(CQVXLayerManager* page) const
{
    return ApplyKeyLine(page, keyLineOn != 0, keyLine);
}

void CQVXAutoLayoutEngine::ApplyKeyLineToAllPages()
{
    if (!m_project)
        return;
    for (int page = 0; page < m_project->GetPageCount(); ++page) {
        CQVXLayerManagerList* history = m_project->GetPageHistory(page);
        if (!history || history->GetStateCount() == 0)
            return;
        std::unique_ptr<CQVXLayerManager> state = CopyCurrentState(page);
        if (!state)
            continue;
        // A second, untouched copy to compare with, since the key line is applied to the first in
        // place.
        const std::unique_ptr<CQVXLayerManager> before = CopyCurrentState(page);
        ApplyKeyLineToPage(state.get());
        bool changed = false;
        for (int i = 0; i < state->GetObjectCount() && !changed; ++i) {
            const auto* after = dynamic_cast<const CQVX_LayerObject_Box*>(state->GetObjectAt(i));
            const auto* was = dynamic_cast<const CQVX_LayerObject_Box*>(before->GetObjectAt(i));
            changed = after && was
                && (after->keyLineWidth != was->keyLineWidth || after->keyLineColor != was->keyLineColor
                    || after->keyLinePixelWidth != was->keyLinePixelWidth || after->frameKind != was->frameKind);
        }
        // A page whose key lines stay the same gets no new state in its history.
        if (changed) {
            // Must be read before the push, which replaces the current state.
            const CKD_LayerManager* previous = CurrentStateObject(page);
            PushState(page, *state);
            CarryPreviews(page, previous);
        }
    }
}
