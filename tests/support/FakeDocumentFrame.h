/*
 * Plays two roles for a page window, the frame and the book it hands out, both answering from
 * public fields. The two are not linked by themselves: a test creates a book and stores its
 * address in the frame's book field, and until then GetCurrentBook gives null. Saves are logged in
 * the book, while activations and failed saves are logged in the frame.
 */
#pragma once
// The main frame and the open book as a page window sees them: activation
// notices are logged, settings and the book's answers are set by the test.

#include "editor/IQVXDocumentFrame.h"

#include <utility>
#include <vector>

class CFakeDocumentBook : public IQVXDocumentBook {
public:
    int GetPageCount() const override { return pageCount; }
    int CountLinkedImages() const override { return linkedImages; }
    QStringList GetProductNames() const override { return productNames; }
    bool SavePageWorkCopy(int pageIndex) override
    {
        // Page and material saves share one log, so their order can be checked; saving index 3
        // logs "page 3". The entry is made even when the scripted result is failure.
        calls.push_back("page " + QString::number(pageIndex));
        return pageSaveResult;
    }
    bool SaveMaterialsWorkCopy() override
    {
        calls.push_back("materials");
        return materialsSaveResult;
    }

    int pageCount = 10;
    int linkedImages = 0;
    QStringList productNames{"Type", "Size", "Pages", "Finish"};
    bool pageSaveResult = true;
    bool materialsSaveResult = true;
    QStringList calls;
};

class CFakeDocumentFrame : public IQVXDocumentFrame {
public:
    void SendPageActivated(WPARAM kind, int pageIndex) override { activations.emplace_back(kind, pageIndex); }
    CQVXImageWnd* GetActivePageView() const override { return activeView; }
    void SetActivePageView(CQVXImageWnd* view) override { activeView = view; }
    bool IsTabView() const override { return tabView; }
    TQVXDocumentDisplay GetDisplaySettings() const override { return display; }
    IQVXDocumentBook* GetCurrentBook() const override { return book; }
    void OnWorkCopySaveFailed(int pageIndex) override { failedSaves.push_back(pageIndex); }

    std::vector<std::pair<WPARAM, int>> activations;
    CQVXImageWnd* activeView = nullptr;
    bool tabView = false;
    TQVXDocumentDisplay display;
    IQVXDocumentBook* book = nullptr;  // not owned
    std::vector<int> failedSaves;
};
