#pragma once
// What the automatic layout engine needs of the window that shows its book:
// the photos of the pool, the page strip, the page bar's texts, the prompt
// for a layout-set name and the automatic-adjustment switch; the pool access
// and the strip's rendering and progress window come as two small roles. The
// automatic layout frame implements it; a fake serves the tests.

#include <QString>
#include <QStringList>

#include <vector>

struct SAutoPoolPhoto;

// The photo pool as the fill steps use it.
class IAutoLayoutPoolAccess {
public:
    virtual ~IAutoLayoutPoolAccess() = default;
    // Copies, taken under the pool lock, of the pool items for the image
    // paths: each path takes the first item not given for an earlier path; a
    // path without an item is left out.
    virtual std::vector<SAutoPoolPhoto> SnapshotPoolPhotos(const QStringList& imagePaths) const = 0;
    // Copies, taken under the pool lock, of every pool item in pool order.
    virtual std::vector<SAutoPoolPhoto> SnapshotAllPoolPhotos() const = 0;
    // From position start on, the photos with these source paths go, in this
    // order, where the photo with firstSource stood. True when anything moved.
    virtual bool ReorderPoolSources(int start, const QString& firstSource, const QStringList& sources) = 0;
    // The photos with these image paths go just after (or before) the photo
    // with the target image path. True when anything moved.
    virtual bool MovePoolFiles(const QString& targetPath, const QStringList& imagePaths, bool after) = 0;
    // The first placedCount pool photos lose the not-placed mark, the rest
    // get it; the pool's views show it.
    virtual void MarkUnplacedPhotos(int placedCount) = 0;
};

// The page strip's rendering and the progress window.
class IAutoLayoutStripHost {
public:
    virtual ~IAutoLayoutStripHost() = default;
    // The strip renders the page's cell again (shown only for a marked page).
    virtual void RefreshPageCell(int page) = 0;
    // Stops the strip's rendering worker before the pages change.
    virtual void StopPageRendering() = 0;
    // Starts it again over the working book (after a refresh message).
    virtual void StartPageRendering() = 0;
    // Posts WM_QVX_AUTOLAYOUTREFRESH to the automatic layout's window.
    virtual void PostAutoLayoutRefresh() = 0;
    // The modeless progress window with the caption and text (text ids), its
    // bar from 0 to 1000; false when one is shown already or it cannot be made.
    virtual bool ShowProgress(int captionTextId, int messageTextId) = 0;
    virtual void SetProgressPos(int pos) = 0;
    virtual void CloseProgress() = 0;
};

class IAutoLayoutHost : public IAutoLayoutPoolAccess, public IAutoLayoutStripHost {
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
    // The one-line prompt for a new layout-set name (caption text kMsgAutoLayoutLayoutSetName,
    // labels kMsgOk and kMsgCancel), starting empty. False when the user cancelled;
    // else the text as typed.
    virtual bool PromptLayoutSetName(QString* name) = 0;
    // Whether photos larger than their page are made to fit it.
    virtual bool IsAutoAdjustOn() const = 0;
};
