#pragma once
// The docking pane of saved guide-line sets: the sets of the chosen category
// (a subfolder of the guide-line folder, the Favorite folder or all) whose
// guide-line type fits the page of the active page window. A double click or
// Enter applies the selected set to the active page (WM_QVX_APPLYGUIDELINES
// sent to the owner window, lParam a TQVXGuideLineSet converted for the
// page, valid during the call); sets are dragged, copied into the Favorite
// folder and deleted.
//
// The pane owns the sets; its list points at them and is emptied before every
// reload. Combo items carry their folder path.
#include "panes/CFramePane.h"

#include "model/CQVXLayoutGuideLine.h"
#include "platform/AppMessage.h"
#include "ui/ProgramCommands.h"

#include <QStringList>

#include <vector>

class CQVXGuideLineThumbnailWnd;
class CQVXMenu;
class QComboBox;
struct CPageWhiteBase;

class CGuideLinePane : public CFramePane {
public:
    void RelabelTexts() override;
    // Its bar's icons, its resources registered.
    static const std::vector<UINT>& ToolBarIcons();
    static constexpr int kToolBarId = 1365;
    static constexpr int kListId = 1366;

    CGuideLinePane(int id, int kind, const QString& caption, int thumbSize, TPaneRolesRef roles, QWidget* parent);
    ~CGuideLinePane() override;

    bool SetupToolBar() override;
    bool CreateThumbnailWnd() override;
    CQVXGuideLineThumbnailWnd* GetGuideList() const;

    // A book was opened or created, converted, options applied: the sets of
    // the current folder and the categories read again. True when the
    // category combo exists.
    bool ReloadCategories();
    // A page window was activated: the matching sets for its white base.
    void ShowGuideLinesForTemplate(const CPageWhiteBase* whiteBase);
    // The book was closed.
    void ClearList();
    void LoadFolder(const QString& folder);
    void RefreshMatchedList();

    QString GetGuideLineFolder() const;
    QString GetFavoriteFolder() const;
    bool IsFavoriteFolder(const QString& folder) const;
    QString GetCurrentFolder() const { return m_folder; }
    const QStringList& GetCategories() const { return m_categories; }
    const CQVXLayoutGuideLineArray& GetSets() const { return m_sets; }
    bool AreCategoriesReady() const { return m_categoriesReady; }
    CQVXMenu* BuildPaneMenu() override;

    void OnCommand(UINT command) override;
    void OnCategorySelected(int index);
    void OnThumbActivate(int kind) override;
    void OnFolderChanged() override;
    void OnDeleteSets();
    void OnAddToFavorites();

private:
    std::vector<CQVXLayoutGuideLine*> MatchingSets(const CPageWhiteBase* whiteBase) const;
    void ReadSets();
    void UpdateCaption();
    void ChooseFolder(const QString& folder);
    QStringList SelectedSetFiles() const;

    CQVXLayoutGuideLineArray m_sets;
    QString m_folder;
    bool m_categoriesReady = false;
    QStringList m_categories;
    int m_matched = 0;
    int m_shown = 0;
    QString m_name;
    CQVXMenu* m_menu = nullptr; // a child
};
