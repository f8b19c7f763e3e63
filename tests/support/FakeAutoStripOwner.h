/*
 * Stands in for the window that holds the page strip. The strip's requests to shuffle, move or lay
 * out pages are noted with their arguments and not carried out, so the book stays as the test made
 * it. The strip's questions are answered from fields set in advance.
 */
#pragma once
// Records what the automatic layout's page strip asks of its window.

#include "autolayout/IAutoPoolSources.h"
#include "autolayout/IAutoStripOwner.h"
#include "model/CQVXLayoutBox.h"

#include <QString>

#include <utility>
#include <vector>

class FakeAutoStripOwner : public IAutoStripOwner {
public:
    struct TApplied {
        int page = -1;
        QString layoutPath;
        int number = -1;
    };

    CProject* GetStripBook() const override { return book; }
    int GetOpeningMode() const override { return openingMode; }
    void RequestShufflePage(int bookPage, int arrangement) override { shuffles.emplace_back(bookPage, arrangement); }
    bool MovePageWithPhotos(int fromBookPage, int toBookPage) override
    {
        // Noted before the prepared result is returned, so a refused move appears in the list as
        // well.
        moves.emplace_back(fromBookPage, toBookPage);
        return moveResult;
    }
    void ApplyLayoutToPage(int bookPage, const CQVXLayoutBox& layout, int number) override
    {
        // Keeps the layout's path, which tells apart two layouts that share a name.
        applied.push_back(TApplied{bookPage, layout.path, number});
    }
    CQVXAutoWnd* GetPoolView() const override { return poolView; }
    QString GetLayoutBoxFolder() const override { return layoutFolder; }
    IAutoLayoutBoxHost* GetLayoutBoxHost() override { return boxHost; }

    CProject* book = nullptr;
    int openingMode = AUTOOPEN_SELF;
    std::vector<std::pair<int, int>> shuffles;
    std::vector<std::pair<int, int>> moves;
    bool moveResult = true;
    std::vector<TApplied> applied;
    CQVXAutoWnd* poolView = nullptr;
    QString layoutFolder;
    // Borrowed like the other pointers here: the test owns the objects and keeps them alive while
    // the strip may ask for them.
    IAutoLayoutBoxHost* boxHost = nullptr;
};
