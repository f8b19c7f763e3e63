#pragma once
// The material panes: mounts (page backgrounds), sloppy borders, masks and
// illustrations. One pane class; each pane is this class with its record of
// folder, patterns, resource and command numbers, messages and the frame
// message it sends. The pane lists the files of its root folder's "all"
// entry (recursively) or of one category (a subfolder), applies the selected
// material on a double click or Enter (the apply message, sent to the owner
// window with the selected paths as a QStringList), posts its remove message
// to the owner window, deletes files to the recycle bin, and follows its
// folder watch.
//
// Combo items carry their folder path; choices go by that path, so names
// with "&" or "." and a folder named like the "all" text are chosen as they are.
#include "panes/CFramePane.h"
#include "panes/CQVXMaterialThumbnailWnd.h"

#include "platform/AppMessage.h"
#include "ui/ProgramCommands.h"

#include <QStringList>

#include <vector>

class CQVXMenu;
class QComboBox;

struct TMaterialPaneRecord {
    TMaterialListRecord list;
    UINT toolBarResource = 0;
    int toolBarId = 0;
    int listId = 0;
    int rootFolderId = 0;             // GetAppFolderPath id
    QStringList patterns;             // listed by ShowFolder
    QStringList changePatterns;       // listed again on a folder change
    bool watchTree = false;           // the root with its subfolders (sloppy borders)
    std::vector<UINT> icons;          // toolbar icons in button order
    UINT categoryFirst = 0;           // first category command (1000 of them)
    int allMessage = 0;
    int deleteQuestion = 0;
    UINT applyMessage = 0;
    UINT removeCommand = 0;           // 0: none
    UINT removeMessage = 0;
    UINT sliderOpen = 0;
    UINT sliderClose = 0;
    bool colourButton = false;        // ID_QVX_MATERIALPANE_COLOR, the sloppy-border colour
    // Pane-menu texts: the commands before the category popup with their
    // messages, then the category popup's, "all"'s, open, refresh and delete.
    std::vector<std::pair<UINT, int>> leadingItems;
    int categoryText = 0;
    int allText = 0;
    int openText = 0;
    int refreshText = 0;
    int deleteText = 0;
};

class CMaterialPane : public CFramePane {
public:
    void RelabelTexts() override;

    CMaterialPane(const TMaterialPaneRecord& record, int id, int kind, const QString& caption, int thumbSize,
                  TPaneRolesRef roles, QWidget* parent);
    ~CMaterialPane() override;

    // The icons of the four kinds' bars, their resources registered.
    static std::vector<UINT> ToolBarIcons();
    static TMaterialPaneRecord MountRecord();
    static TMaterialPaneRecord SlopyBorderRecord();
    static TMaterialPaneRecord StencilRecord();
    static TMaterialPaneRecord IllustRecord();

    bool SetupToolBar() override;
    bool CreateThumbnailWnd() override;
    CQVXMaterialThumbnailWnd* GetMaterialList() const;
    const TMaterialPaneRecord& GetRecord() const { return m_record; }

    // A book was opened or created, the book converted, options applied: the
    // categories are read again and "all" is shown. Always true.
    bool ReloadCategories();
    void ShowFolder(const QString& folder);

    QString GetRootFolder() const;
    QString GetCurrentFolder() const { return m_folder; }
    const QStringList& GetCategories() const { return m_categories; }
    bool AreCategoriesReady() const { return m_categoriesReady; }
    COLORREF GetBorderColor() const { return m_borderColor; }
    int GetCurrentThumbSize() const { return GetThumbSize(); }
    // The pane menu as built for the current state (not shown).
    CQVXMenu* BuildPaneMenu() override;
    // The paths Delete removes for the selection: a sloppy border with its
    // frame image.
    QStringList PathsToDelete(const QStringList& selected) const;

    void OnCommand(UINT command) override;
    void OnCategorySelected(int index);
    void OnThumbActivate(int kind) override;
    void OnDeleteFiles();
    void OnFolderChanged() override;

private:
    void SelectFolderInCombo(const QString& folder);
    void OnSelectColor();

    TMaterialPaneRecord m_record;
    QString m_folder;
    COLORREF m_borderColor = 0;
    bool m_categoriesReady = false;
    QStringList m_categories;
    CQVXMenu* m_menu = nullptr; // a child
};

class CMountPane : public CMaterialPane {
public:
    CMountPane(int id, int kind, const QString& caption, int thumbSize, TPaneRolesRef roles, QWidget* parent)
        : CMaterialPane(MountRecord(), id, kind, caption, thumbSize, std::move(roles), parent)
    {
    }
};

class CSlopyBorder : public CMaterialPane {
public:
    CSlopyBorder(int id, int kind, const QString& caption, int thumbSize, TPaneRolesRef roles, QWidget* parent)
        : CMaterialPane(SlopyBorderRecord(), id, kind, caption, thumbSize, std::move(roles), parent)
    {
    }
};

class CStencilPane : public CMaterialPane {
public:
    CStencilPane(int id, int kind, const QString& caption, int thumbSize, TPaneRolesRef roles, QWidget* parent)
        : CMaterialPane(StencilRecord(), id, kind, caption, thumbSize, std::move(roles), parent)
    {
    }
};

class CIllustPane : public CMaterialPane {
public:
    CIllustPane(int id, int kind, const QString& caption, int thumbSize, TPaneRolesRef roles, QWidget* parent)
        : CMaterialPane(IllustRecord(), id, kind, caption, thumbSize, std::move(roles), parent)
    {
    }
};
