#pragma once
// What the automatic layout engine needs of the window that shows its book:
// the photos of the pool, the page strip, the page bar's texts, the prompt
// for a layout-set name and the automatic-adjustment switch. The automatic
// layout frame implements it; a fake serves the tests.

#include <QString>
#include <QStringList>

class IAutoLayoutHost {
public:
    virtual ~IAutoLayoutHost() = default;
    // The image paths of the photos in the pool, one per pool item found.
    virtual QStringList GetPoolImagePaths() const = 0;
    // The page strip renders its cells again.
    virtual void RefreshPageCells() = 0;
    // The page bar shows the name as the layout set in use and redraws.
    virtual void ShowLayoutSetName(const QString& name) = 0;
    // The page bar describes the book again (product, page count, photos).
    virtual void UpdateBookDescription() = 0;
    // The one-line prompt for a new layout-set name (caption text 29146,
    // labels 194 and 196), starting empty. False when the user cancelled;
    // else the text as typed.
    virtual bool PromptLayoutSetName(QString* name) = 0;
    // Whether photos larger than their page are made to fit it.
    virtual bool IsAutoAdjustOn() const = 0;
};
