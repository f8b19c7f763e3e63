#pragma once
// A tab of the folder pool: one folder of the disk as a list of its image
// files, with navigation (up, subfolders, folder choice, history), sorting by
// name, size or shooting date, filtering to the images the current book uses
// or does not use, the thumbnail-size slider, the folder in the file manager
// and the selected files opened with another program. A double click or
// Enter places the selected images on the active page; Space previews them.
//
// The pane keeps its folder in the settings (UserSetting\FolderPane-<id>,
// value FolderPath) at every change. It reaches the frame through
// IFolderPaneFrame and the application through IPaneHost.
//
// Full list: after SetFolder it is the list's own data manager (not owned);
// after a sort-kind change it is a manager of clones owned by the pane, while
// the list shows clones of its shown items. The pane locks the list's data
// around every sort and every exchange of the list's manager, and does not
// filter while the loader runs (the list calls SyncSortCombo when it ends).
// A change in the folder (gathered by the list) changes both lists by the
// files that came, went or changed; the other items keep their pictures.
#include "ui/ProgramCommands.h"
#include "panes/CDockablePaneWithThumb.h"
#include "ui/CQVXThumbnailWnd.h"

#include "platform/AppMessage.h"

#include <QPointer>
#include <QStringList>

#include <memory>

#include <vector>

class CKD_ThumbnailDataManager;
class CQVXFileThumbnailWnd;
class CQVXMenu;
class CQVXToolBarComboBoxButton;

class CFolderPane : public CDockablePaneWithThumb {
public:
    void RelabelTexts() override;
    // Its bar's icons, its resources registered.
    static const std::vector<UINT>& ToolBarIcons();
    static constexpr int kFirstControlId = 1610;
    static constexpr int kToolBarId = 1401;
    static constexpr int kListId = 1402;
    static constexpr UINT kToolBarResource = 326;

    enum ECommand : UINT {
        ID_NEWTAB_FROM_FRAME = 336,
    };

    // The control id is 1610 + the pool index; -1 for a pane outside the pool.
    explicit CFolderPane(int controlId, TPaneRolesRef roles, QWidget* parent = nullptr);
    ~CFolderPane() override;

    // The image patterns every folder pane lists.
    static QStringList GetImagePatterns();
    // The caption's name of a folder: its last component up to its last dot,
    // or rootText when that is empty; every "&" doubled.
    static QString CaptionNameOfFolder(const QString& folder, const QString& rootText);
    // The settings section of the pane with the control id.
    static QString GetProfileSection(int controlId);

    int GetPoolIndex() const;
    QString GetFolder() const { return m_folder; }
    int GetSortKind() const { return m_sortKind; }
    bool IsAscending() const { return m_ascending != 0; }
    CQVXFileThumbnailWnd* GetFileList() const;
    CQVXToolBarComboBoxButton* GetSubfolderCombo() const;
    CQVXToolBarComboBoxButton* GetSortCombo() const;

    bool SetupToolBar() override;
    bool CreateThumbnailWnd() override;

    virtual void SetFolder(const QString& folder);
    // The settings read back: the stored folder made current.
    void LoadState();
    void SaveState();

    void OnSortKindSelected(int entry);
    void SyncSortCombo();
    void OnToggleSortDirection();
    // Shows the folder in the first free pane of the pool as a further tab.
    void OnOpenFolderTab(const QString& folder);
    void OnNewTab(bool post);
    void OnFolderUp();
    void OnSubfolderSelected(int index, const QString& text);
    void OnSelectFolder();
    void OnRefresh();
    void OnFolderChanged() override;
    // False (nothing changed) for a history entry that no longer exists.
    bool OnHistoryEntry(int index);
    void OnOpenReferenceFolder();
    void OnOpenWith(int index);
    void OnChooseProgram();
    void OnThumbActivate(int kind) override;
    void OnPaneMenu();

    // Starts the program on the files, each path its own argument.
    static bool StartProgramWithFiles(const QString& program, const QStringList& files);

private:
    void ReleaseOwnedFullList();
    void ResortList(bool reload);
    // Whether the current sort kind shows the image (the used and unused
    // kinds filter by the current book's uses).
    bool IsShownByUse(const QString& path) const;
    void FilterByUse();
    // A gathered folder change: only the files that came, went or changed
    // are listed anew, in the full list and in the list that shows it.
    void ApplyRelistingToFullList(const CQVXThumbnailWnd::TRelisting& relisting);
    // With an owned full list and the list's data locked: the pictures the
    // list's clones got since are given to the full list's items that wait
    // for theirs.
    void KeepShownPictures();
    void UpdateCaption();
    void FillSubfolderCombo();
    void UpdateDirectionButtons();
    void UpdateSliderButtons() override;
    int GetSliderThumbSize() const override;
    void KeepSliderThumbSize(int size) override;
    QWidget* CreateThumbSizeSlider(int thumbSize) override;
    void OnCommand(UINT command) override;
    LRESULT OnPaneMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    int m_controlId = -1;
    int m_ascending = 1;
    int m_sortKind = 0;
    bool m_fullListOwned = false;
    CKD_ThumbnailDataManager* m_fullList = nullptr; // owned when m_fullListOwned
    QString m_folder;
    CQVXMenu* m_menu = nullptr; // a child
};
