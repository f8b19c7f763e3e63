#pragma once
// The organizer-files pane: the organizer photos of one page of the book at a
// time (a page combo chooses the page), sorted by name, size or shooting
// date. The photos are placed on the active page by double click, Enter or a
// drag, removed from the page's list (never from the disk), opened with
// another program; the pane also opens the organizer window.
//
// The list shows clones of the page's organizer list; every change made here
// (removal, refresh, a folder notice) is written back into the book's list of
// that page (StorePageData). The pane reaches the frame through
// IOrganizerPaneFrame.
#include "ui/ProgramCommands.h"
#include "panes/CFramePane.h"

#include "platform/AppMessage.h"

#include <QPointer>
#include <QStringList>

#include <vector>

class CKD_ThumbnailDataManager;
class CProject;
class CQVXMenu;
class CQVXOrganizerThumbnailWnd;
class QComboBox;

class COrganizerPane : public CFramePane {
public:
    void RelabelTexts() override;
    // Its bar's icons, its resources registered.
    static const std::vector<UINT>& ToolBarIcons();
    static constexpr int kToolBarId = 1800;
    static constexpr int kListId = 1801;
    static constexpr UINT kToolBarResource = 522;

    COrganizerPane(int id, int kind, const QString& caption, int thumbSize, TPaneRolesRef roles, QWidget* parent);
    ~COrganizerPane() override;

    bool SetupToolBar() override;
    bool CreateThumbnailWnd() override;
    CQVXOrganizerThumbnailWnd* GetOrganizerList() const;
    QComboBox* GetPageCombo() const;
    QComboBox* GetSortCombo() const;

    // The book's pages into the combo, the first shown; nothing for null.
    void SetProjectPages(CProject* project);
    void ShowSelectedPage();
    // The book closed: no pages, no photos.
    void ClearList();
    // The combo entry of the page, compared without case; -1 when none.
    int FindPageInCombo(const QString& name) const;
    // The original of a work copy among the list's photos (exact compare);
    // empty when none.
    QString GetOriginalPath(const QString& copyPath) const;
    void GetWatchedFolders(QStringList& out) const;
    void WatchFolders(const QStringList& folders);
    void RemoveAllWatchers();
    // The list's photos replace the book's list of the combo's page.
    void StorePageData();
    void SortList();

    int GetSortKind() const { return m_sortKind; }
    bool IsAscending() const { return m_ascending != 0; }

    void OnPageSelected(int index);
    void OnSortKindSelected(int entry);
    void OnToggleSortDirection();
    void OnThumbActivate(int kind) override;
    // Removes the selected photos from the page after the question.
    void OnRemoveSelected();
    void OnRefresh();
    // The pane menu as built for the current state (not shown).
    CQVXMenu* BuildPaneMenu() override;
    void OnCommand(UINT command) override;

private:
    void KeepSliderThumbSize(int size) override;
    CKD_ThumbnailDataManager* PageListOfCombo() const;
    bool IsBookStyle3() const;
    bool CanOpenOrganizer() const;
    void UpdateDirectionButtons();
    QStringList SelectedPaths() const;

    int m_ascending = 1;
    int m_sortKind = 0;
    CQVXMenu* m_menu = nullptr; // a child
};
