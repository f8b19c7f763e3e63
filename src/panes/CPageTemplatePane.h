#pragma once
// The docking pane of page templates: the saved single pages that fit the
// page of the active page window, by category folder under the
// page-template folder (with a Favorite folder into which templates are
// copied). Double click or Enter applies the selected templates through the
// frame; a template can also be dragged onto a page view. The template list
// (every template file, read once) belongs to the frame; the pane reaches it
// through IPageTemplatePaneFrame and changes it only while no listing runs.
#include "panes/CFramePane.h"

#include "platform/AppMessage.h"
#include "ui/ProgramCommands.h"

#include <QStringList>

#include <vector>

class CQVXMenu;
class CQVXPageTemplateThumbnailWnd;
class QComboBox;

class CPageTemplatePane : public CFramePane {
public:
    void RelabelTexts() override;
    // Its bar's icons, its resources registered.
    static const std::vector<UINT>& ToolBarIcons();
    static constexpr int kToolBarId = 1383;
    static constexpr int kListId = 1382;

    CPageTemplatePane(int id, int kind, const QString& caption, int thumbSize, TPaneRolesRef roles, QWidget* parent);
    ~CPageTemplatePane() override;

    bool SetupToolBar() override;
    bool CreateThumbnailWnd() override;
    CQVXPageTemplateThumbnailWnd* GetTemplateList() const;

    // True when a listing was started.
    bool ReloadCategories();
    bool RefreshList();
    // Stops the listing, empties the list and forgets the page it was
    // listed for.
    void ClearList();
    // Vanished files leave the template list, new files of the current
    // folder join it, then the categories are read again.
    void OnRefresh();
    void OnDeleteTemplates(bool confirmed);
    void OnAddToFavorites();
    void OnCommand(UINT command) override;
    // A double click or Enter applies the selected templates.
    void OnThumbActivate(int kind) override;
    void OnFolderChanged() override;
    LRESULT OnPaneMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnCategorySelected(int index);

    QString GetCurrentFolder() const { return m_folder; }
    void SetCurrentFolder(const QString& folder) { m_folder = folder; }
    QString GetTemplateFolder() const;
    QString GetFavoriteFolder() const;
    const QStringList& GetSubfolders() const { return m_subfolders; }

private:
    void SelectCategoryInCombo();
    void SetFolderAndRelist(const QString& folder);
    CQVXMenu* BuildPaneMenu() override;

    QString m_folder;
    bool m_categoriesReady = false;
    QStringList m_subfolders;
    CQVXMenu* m_menu = nullptr; // a child
};
