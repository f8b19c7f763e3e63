#pragma once
// What a folder pane needs of the main frame: the pool of ten folder panes
// with their stored thumbnail sizes, the placing of images on the active
// page, the tab bookkeeping, the image preview, the folder choice and the
// thumbnail-size slider. The frame hands its implementation to its panes (TPaneRoles); tests
// hand in a fake. Without one a pane works alone: no pool, no placing, no dialogs.
#include <QString>
#include <QStringList>

class CFolderPane;
class CQVXThumbnailWnd;
class QRect;
class QWidget;

class IFolderPaneFrame {
public:
    static constexpr int kPoolSize = 10;

    virtual ~IFolderPaneFrame() = default;
    // The pane at a pool index (0 to 9); null when none.
    virtual CFolderPane* GetFolderPaneAt(int index) const = 0;
    virtual int GetStoredThumbSize(int index) const = 0;
    virtual void SetStoredThumbSize(int index, int size) = 0;
    // Places the images on the active page; how is the activation kind
    // (1 double click, 2 Enter).
    virtual void AddFolderImages(int how, const QStringList& paths) = 0;
    // A pane has become a tab (the frame's list of folder tabs).
    virtual void FolderPaneActivated(CFolderPane* pane) = 0;
    // The modal image preview over the list's items.
    virtual void ShowImagePreview(CQVXThumbnailWnd* list) = 0;
    // The modal folder choice (with thumbnails) starting in start; true with
    // the folder when the user confirmed.
    virtual bool ChooseFolder(QWidget* parent, const QString& start, QString* chosen) = 0;
    // Opens the size-slider popup below the button rectangle (screen
    // coordinates) at the size; it sends the pane WM_QVX_DOCZOOMSLIDER as it
    // moves and WM_QVX_SLIDERCLOSED when it closes. The popup is a child of
    // the pane; null when it cannot be made.
    virtual QWidget* OpenSizeSlider(CFolderPane* pane, int size, const QRect& button) = 0;
};
