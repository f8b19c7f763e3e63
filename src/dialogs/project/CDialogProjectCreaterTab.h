#pragma once
// The new-project dialog: a tab strip over the product page (tab 0) and the
// favourites (tab 1: the favourite list, or the favourite editor while a
// favourite is registered or changed). It ends with IDOK only after the
// product page created the project, which the caller then takes; every way
// out (OK, Cancel, Escape, the close box) writes the favourites file.
//
// Mode 0 shows the book definition page, any other mode the automatic
// layout's product page.

#include "ui/CQVXDialog.h"

#include <QString>

#include <memory>

class CDialogProjectCreater;
class CDialogProjectFavoriteCreater;
class CDialogProjectFavoriteTable;
class CProject;
class QStackedWidget;
class QTabBar;

class CDialogProjectCreaterTab : public CQVXDialog {
public:
    CDialogProjectCreaterTab(const QString& dataRoot, const QString& bookIndexPath, int mode,
                             QWidget* parent = nullptr);
    ~CDialogProjectCreaterTab() override;

    // The project created by the product page; null unless the dialog ended
    // with IDOK (ask once).
    std::unique_ptr<CProject> TakeProject();

    void OnTabSelChange(int tab);
    void OnNewFavorite();
    void OnEditFavorite();
    void OnSelectFavorite();
    void OnFavoriteEditorOK();
    void OnFavoriteEditorCancel();

    void accept() override;
    void reject() override;

    QTabBar* GetTabBar() const { return m_tabs; }
    CDialogProjectCreater* GetProductPage() const { return m_productPage; }
    CDialogProjectFavoriteTable* GetTable() const { return m_table; }
    CDialogProjectFavoriteCreater* GetEditor() const { return m_editor; }
    // The page shown: the product page, the table or the editor.
    QWidget* GetShownPage() const;

private:
    void ShowPage(QWidget* page);

    int m_mode;
    QString m_dataRoot;
    QString m_bookIndexPath;
    QTabBar* m_tabs = nullptr;
    QStackedWidget* m_stack = nullptr;
    CDialogProjectCreater* m_productPage = nullptr; // child widgets, owned by Qt
    CDialogProjectFavoriteCreater* m_editor = nullptr;
    CDialogProjectFavoriteTable* m_table = nullptr;
    int m_editedIndex = -1;
    bool m_editorOpen = false;
};
