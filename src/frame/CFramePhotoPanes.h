#pragma once
// The main frame as the organizer-files and Selvaro panes see it, and the
// organizer pane as the frame's lookups see it: the open book, the active
// page, placing photos, the page and organizer windows, the removal question,
// the Selvaro photo list and mode, the thumbnail sizes. A child of the frame,
// which hands it to both panes; it sets itself as the frame's organizer pane.
#include "frame/IFrameOrganizerPane.h"
#include "panes/IOrganizerPaneFrame.h"
#include "panes/ISelvaroPaneFrame.h"

#include <QObject>

class CMainFrame;
class COrganizerPane;
class IFramePaneSettings;
class CSelvaroFolderPane;

class CFramePhotoPanes : public QObject,
                         public IOrganizerPaneFrame,
                         public ISelvaroPaneFrame,
                         public IFrameOrganizerPane {
public:
    // options: where the panes' thumbnail sizes are kept.
    CFramePhotoPanes(CMainFrame& frame, IFramePaneSettings& options);
    ~CFramePhotoPanes() override;

    static COrganizerPane* OrganizerPaneOf(const CMainFrame& frame);
    static CSelvaroFolderPane* SelvaroPaneOf(const CMainFrame& frame);
    // The application's photo list (not owned; it outlives the frame).
    static void SetSelvaroPhotoList(const TQVXSelvaroPhotoList* list);
    static const TQVXSelvaroPhotoList* SelvaroPhotoList();

    // IOrganizerPaneFrame
    CProject* GetCurrentProject() const override;
    QString GetActivePageName() const override;
    void AddOrganizerPhotos(const QStringList& paths) override;
    void OpenPageWindow(int pageIndex) override;
    void OpenOrganizer() override;
    bool IsOrganizerWindowOpen() const override;
    bool ConfirmRemovePhotos() override;
    void SetStoredThumbSize(int size) override;

    // ISelvaroPaneFrame
    const TQVXSelvaroPhotoList* GetSelvaroPhotoList() const override;
    bool IsSelvaroMode() const override;
    void AddSelvaroPhotos(int how, const QStringList& paths) override;
    void ShowImagePreview(CQVXThumbnailWnd* list) override;
    void SetStoredSelvaroThumbSize(int size) override;

    // IFrameOrganizerPane
    int FindPageInCombo(const QString& pageName) const override;
    CKD_ThumbnailDataManager* GetThumbnailList() const override;
    void LockList() override;
    void UnlockList() override;

private:
    CMainFrame& m_frame;
    IFramePaneSettings& m_options;
};
