#pragma once
// The docking pane of the box library: the saved layouts that the page of the
// active page window allows, by category (a subfolder of the box folder, the
// Favorite folder or all), narrowed to the photos at hand (box choice by
// options, or by a box count), mirrored, dragged onto the page, deleted,
// copied into the Favorite folder.
//
// The pane owns copies of the current category's layouts; its list points at
// them and is emptied before every refill. It reaches the application's box
// library and settings through IBoxLibrary and the frame through
// IBoxPaneFrame; the list keeps the white base of the active page (not owned)
// until ClearList, and a posted refresh asks the frame for it anew.
#include "panes/BoxChoice.h"
#include "panes/CFramePane.h"
#include "panes/IBoxLibrary.h"

#include "model/CQVXLayoutBoxArray.h"
#include "platform/AppMessage.h"
#include "ui/ProgramCommands.h"

#include <QStringList>

#include <vector>

class CQVXBoxThumbnailWnd;
class CQVXMenu;
class CQVXToolBarComboBoxButton;
class QComboBox;

constexpr UINT WM_QVX_BOXPANERELOAD = WM_APP + 0x4d;

class CBoxPane : public CFramePane {
public:
    void RelabelTexts() override;
    // Its bar's icons, its resources registered.
    static const std::vector<UINT>& ToolBarIcons();
    static constexpr int kToolBarId = 1301;
    static constexpr int kListId = 1302;

    CBoxPane(int id, int kind, const QString& caption, int thumbSize, TPaneRolesRef roles, QWidget* parent);
    ~CBoxPane() override;

    bool SetupToolBar() override;
    bool CreateThumbnailWnd() override;
    CQVXBoxThumbnailWnd* GetBoxList() const;

    // Project opened or created, book converted, options applied: the
    // category and box-count combos rebuilt. True when the count combo exists.
    bool ReloadCategories();
    // A page window was activated: every allowed layout for its white base.
    void ShowBoxesForTemplate(const CPageWhiteBase* whiteBase);
    // No page window left or the project closed.
    void ClearList();
    // The box choice over the list's white base.
    void FilterBoxList();
    // The list follows the frame's active page: shown for its white base,
    // emptied when the frame has none. False when there is nothing to list.
    bool FollowActivePage();
    void UpdateOptionButtons();
    void LoadFolder(const QString& folder);

    // The subfolders as the category list holds them: element 0 the Favorite
    // folder, then the others in listing order.
    static QStringList OrderCategoryFolders(const QStringList& subfolders, const QString& favorite);

    QString GetCurrentFolder() const { return m_folder; }
    QString GetBoxFolder() const;
    QString GetFavoriteFolder() const;
    const QStringList& GetSubfolders() const { return m_subfolders; }
    int GetFlipState() const { return m_flipState; }
    const TQVXBoxState& GetState() const { return m_state; }
    const CQVXLayoutBoxArray& GetLayouts() const { return m_boxes; }
    int GetAllowedCount() const { return m_allowed; }
    int GetChosenCount() const { return m_chosen; }
    bool AreCategoriesReady() const { return m_categoriesReady; }
    QComboBox* GetCountCombo() const;
    // The pane menu as built for the current state (not shown).
    CQVXMenu* BuildPaneMenu() override;
    // The files of the selected layouts that still exist.
    QStringList GetSelectedLayoutFiles() const;

    void OnCommand(UINT command) override;
    void OnCategorySelected(int index);
    void OnDeleteBoxes(bool confirmed);
    void OnAddToFavorites();
    void OnFolderChanged() override;
    // A hint from the list lists the layouts again for the active page.
    void OnThumbActivate(int kind) override;
    // A refresh or reload from the frame; a reload answers -1 while the
    // pane does not follow the active page.
    LRESULT OnPaneMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Set by the pane before it changes the box folder itself; the folder
    // watcher's next notice then reloads only the current folder.
    static bool s_ownChange;

private:
    std::vector<const CQVXLayoutBox*> AllowedLayouts(const CPageWhiteBase* whiteBase) const;
    void RefillLayouts();
    void UpdateCaption();
    void ToggleOption(bool TQVXBoxState::*option);
    void Flip(int bit);
    void SelectCategoryInCombo();
    void ShowButton(UINT command, bool show);

    CQVXLayoutBoxArray m_boxes;
    QString m_folder;
    bool m_categoriesReady = false;
    QStringList m_subfolders;
    int m_flipState = 0;
    TQVXBoxState m_state;
    int m_maxCount = 0;
    int m_allowed = 0;
    int m_chosen = 0;
    QString m_name;
    CQVXMenu* m_menu = nullptr; // a child
};
