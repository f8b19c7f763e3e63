/*
 * Stands in for the window behind the layout-box choice. What the choice asks is answered from
 * public fields that a test fills in beforehand, and what it orders is only written down, so no
 * book or page changes.
 */
#pragma once
// Records what the layout-box choice asks of the window it works for.

#include "autolayout/IAutoLayoutBoxHost.h"
#include "model/CQVXLayoutBox.h"
#include "shared/CKD_RectW.h"

#include <QString>

#include <vector>

class FakeAutoLayoutBoxHost : public IAutoLayoutBoxHost {
public:
    struct TApplied {
        int page = -1;
        QString layoutName;
        int area = -1;
    };

    CProject* GetBoxChoiceBook() const override { return book; }
    bool ApplyLayoutToArea(int page, const CQVXLayoutBox& layout, int area) override
    {
        // The name is copied out, so the record does not depend on the layout object after the
        // call.
        applied.push_back(TApplied{page, layout.name, area});
        return true;
    }
    void RemoveBoxesInRect(int page, const CKD_RectW& rect) override
    {
        // Holds the page of the latest call only, while the rectangles pile up over all calls.
        removedPage = page;
        removedRects.push_back(rect);
    }
    int CountPhotoBoxes(int) const override { return photoBoxes; }
    bool IsProgressOpen() const override { return progressOpen; }
    void RememberBoxFolder(const QString& folder) override { rememberedFolder = folder; }
    void RestorePageAfterCancel(int page) override { restoredPages.push_back(page); }
    int GetMaxBoxCount() const override { return maxBoxCount; }

    // Not owned; null until the test sets it.
    CProject* book = nullptr;
    std::vector<TApplied> applied;
    int removedPage = -1;
    std::vector<CKD_RectW> removedRects;
    int photoBoxes = 0;
    bool progressOpen = false;
    QString rememberedFolder;
    std::vector<int> restoredPages;
    int maxBoxCount = 0;
};
