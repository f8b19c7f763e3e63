#pragma once
// The bar above the photo area's views: take photos in from a folder or from
// files, rotate and remove the selection, search, sort and show captions.
// It keeps no photo data; every command goes to the photo area, its parent.
// Command states follow UpdateCommandStates (run every 250 ms).

#include "ui/ProgramCommands.h"
#include "ui/CDialogBarBase.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class CQVXCheckButton;
class CQVXEditWithButton;
class CQVXIconButton;
class CQVXSeparator;
class QComboBox;
class QMenu;
class QTimer;
class IOrgServices;

// The organizer's file and folder selection as the bar opens it.
struct TOrgFileSelectRequest {
    bool folderMode = false;
    QString caption;
    QString initialFolder;
    QStringList filters;
};
struct TOrgFileSelectResult {
    bool accepted = false;
    QString folder;
    QStringList files;
    bool includeSubfolders = false;
    QString currentFolder; // the folder the dialog last showed
};
using FOrgFileSelect = std::function<TOrgFileSelectResult(QWidget* parent, const TOrgFileSelectRequest&)>;

class COrgThumbDlgBarTop : public CDialogBarBase {
public:
    enum EControl {
        IDC_ADD_FOLDER = 1083,
        IDC_ADD_FILES = 1252,
        IDC_ROTATE_LEFT = 1253,
        IDC_ROTATE_RIGHT = 1254,
        IDC_REMOVE = 1255,
        IDC_SEARCH = 1155,
        IDC_SORT = 1037,
        IDC_SORT_DIRECTION = 1256,
        IDC_CAPTIONS = 1257,
    };

    // The services tell the Selvaro mode (not owned; null: outside it).
    explicit COrgThumbDlgBarTop(const IOrgServices* services, QWidget* parent = nullptr);
    ~COrgThumbDlgBarTop() override;

    bool OnInitDialogBar() override;
    void OnCommand(int id);
    void UpdateCommandStates();
    // Runs the search with the edit's text when there are photos.
    void OnSearchChanged();
    void ShowSearchModeMenu();
    // The file and folder selection (the program's own dialog unless replaced);
    // without one, taking in does nothing.
    void SetFileSelect(FOrgFileSelect select) { m_fileSelect = std::move(select); }

    QWidget* GetControl(int id) const;
    QComboBox* GetSortList() const { return m_sort; }
    CQVXCheckButton* GetSortDirection() const { return m_direction; }
    CQVXCheckButton* GetCaptions() const { return m_captions; }
    CQVXEditWithButton* GetSearchEdit() const { return m_search; }
    QMenu* GetSearchMenu() const { return m_searchMenu; }

    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void TakeIn(bool folderMode);
    void RemoveSelection();
    void Sort();
    void UpdateTooltips();

    CQVXIconButton* m_addFolder = nullptr;
    CQVXIconButton* m_addFiles = nullptr;
    CQVXIconButton* m_rotateLeft = nullptr;
    CQVXIconButton* m_rotateRight = nullptr;
    CQVXIconButton* m_remove = nullptr;
    CQVXEditWithButton* m_search = nullptr;
    QComboBox* m_sort = nullptr;
    CQVXCheckButton* m_direction = nullptr;
    CQVXCheckButton* m_captions = nullptr;
    CQVXSeparator* m_separators[4] = {};
    QTimer* m_stateTimer = nullptr;
    QPointer<QMenu> m_searchMenu;
    FOrgFileSelect m_fileSelect;
    const IOrgServices* m_services; // not owned; may be null
};
