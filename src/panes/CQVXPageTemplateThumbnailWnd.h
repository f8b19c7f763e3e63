#pragma once
// The page-template pane's list: the templates of the pane's folder that fit
// the page of the active page window, chosen by a listing worker
// (CPageTemplateListing) that posts each kept template; a drag source for
// one template at a time (its path) and a drop target for template files.
// It remembers the page it was listed for, so a second page window on a page
// of the same name does not list again.
#include "panes/CPageTemplateListing.h"

#include "panes/TPaneRoles.h"
#include "ui/CQVXThumbnailWnd.h"

class CQVXPageTemplateThumbnailWnd : public CQVXThumbnailWnd {
public:
    // The roles are its pane's.
    explicit CQVXPageTemplateThumbnailWnd(TPaneRolesRef roles, QWidget* parent = nullptr);
    ~CQVXPageTemplateThumbnailWnd() override;

    void InitializeList();
    // Starts the listing of the folder for the active page; false when one
    // runs, or without template list, book, page or a loadable book index.
    bool StartListing(const QString& folder);
    void StopListing();
    void PauseListing() { m_listing.Pause(); }
    bool IsListing() const { return m_listing.IsRunning(); }
    // The page listed for is the active page.
    bool IsListedForActivePage() const;
    void ForgetListedPage() { m_listedPage.clear(); }

    void StartLoading() override {}
    bool DragSelectedFiles(bool leftButton, DROPEFFECT* effect) override;
    DROPEFFECT OnDragEnterFiles(QWidget* window, QStringList* files, DWORD keyState, POINT point) override;
    DROPEFFECT OnDragOverFiles(QWidget* window, QStringList* files, DWORD keyState, POINT point) override;
    DROPEFFECT OnDropExFiles(QWidget* window, QStringList* files, DROPEFFECT defaultEffect,
                             DROPEFFECT allowedEffects, POINT point) override;
    void SyncWithFolder() override;
    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The folder the pane lists (set by the pane).
    QString m_targetFolder;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Delete is the pane's delete command.
    bool KeepsKey(int key, Qt::KeyboardModifiers modifiers) const override;

private:
    TPaneRolesRef m_roles;
    static QString PageNameOf(const CProject* project, int page);

    CPageTemplateListing m_listing;
    QString m_listedPage;
};
