#pragma once
// The Selvaro folder pane: every photo of the Selvaro photo list in use,
// grouped by its Selvaro folder with rating and colour label, sorted by name,
// size or shooting date or narrowed to the photos the book does (not) use.
// Double click or Enter places the selection on the active page, Space
// previews it; the selection opens with another program. The pictures load on
// the list's loader thread, turned by each photo's Selvaro angle while Selvaro
// mode is on; the frame counts the pane busy while it runs.
//
// The pane owns all items; the list shows a subset of the same items
// (shared). It can be shown only in Selvaro mode. It reaches the frame and the
// photo list through ISelvaroPaneFrame.
#include "ui/ProgramCommands.h"
#include "panes/CFramePane.h"

#include "platform/AppMessage.h"

#include <QPointer>
#include <QStringList>

#include <memory>

#include <vector>

class CKD_ThumbnailDataManager;
class CQVXMenu;
class CQVXSelvaroThumbWnd;
class QComboBox;

class CSelvaroFolderPane : public CFramePane {
public:
    void RelabelTexts() override;
    // Its bar's icons, its resources registered.
    static const std::vector<UINT>& ToolBarIcons();
    static constexpr int kToolBarId = 1450;
    static constexpr int kListId = 1451;
    static constexpr UINT kToolBarResource = 970;

    CSelvaroFolderPane(int id, int kind, const QString& caption, int thumbSize, TPaneRolesRef roles, QWidget* parent);
    ~CSelvaroFolderPane() override;

    bool SetupToolBar() override;
    bool CreateThumbnailWnd() override;
    CQVXSelvaroThumbWnd* GetSelvaroList() const;
    QComboBox* GetSortCombo() const;
    // All photos of the loaded list; null before the first load.
    const CKD_ThumbnailDataManager* GetItems() const { return m_items.get(); }

    // Shows the photo list in use again.
    virtual void Reload();
    // (Re)starts the picture loader over the shown photos.
    virtual void StartLoader();
    // Each path with its own record of the photo list (same position).
    void LoadPhotos(const QStringList& paths);
    void ApplySortFilter();
    bool IsLoaderRunning() const;
    // Shown only in Selvaro mode.
    void setVisible(bool visible) override;

    int GetSortKind() const { return m_sortKind; }
    bool IsAscending() const { return m_ascending != 0; }

    void OnSortKindSelected(int entry);
    void OnToggleSortDirection();
    void OnThumbActivate(int kind) override;
    CQVXMenu* BuildPaneMenu() override;
    void OnCommand(UINT command) override;

private:
    int GetSliderThumbSize() const override { return m_storedSize; }
    void KeepSliderThumbSize(int size) override;
    void UpdateDirectionButtons();
    QStringList SelectedFiles() const;

    int m_ascending = 1;
    int m_sortKind = 0;
    int m_storedSize = 0;
    CQVXMenu* m_menu = nullptr; // a child
    std::unique_ptr<CKD_ThumbnailDataManager> m_items;
};
