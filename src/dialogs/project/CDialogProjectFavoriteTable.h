#pragma once
// The favourites page of the new-project dialog: the list of favourite books
// (name and product text), with buttons to register, change, delete, move and
// select one. It owns the favourites; the file is read when the page opens
// and written when the dialog ends (SaveFavorites). Register, change and
// select are handed to the owning dialog through the callbacks.

#include "dialogs/project/FavoriteBookFile.h"

#include <QWidget>

#include <functional>

class CQVXFavoriteListCtrl;
class QLabel;
class QPushButton;

class CDialogProjectFavoriteTable : public QWidget {
public:
    static constexpr int kMaxFavorites = 100;

    explicit CDialogProjectFavoriteTable(QWidget* parent = nullptr);

    void OnInitDialog();
    void LoadFavorites();
    // Shows message kMsgWriteFailed when the file cannot be written (the old one stays).
    bool SaveFavorites();
    // Takes the favourite: appended for index -1, else it replaces that one.
    void SetFavorite(std::unique_ptr<_tagFavorite> favorite, int index);
    // The selected row's index with its copy in `favorite`; -1 (untouched).
    int GetSelectedFavorite(_tagFavorite* favorite) const;
    const FavoriteList& GetFavorites() const { return m_favorites; }

    void OnRegister();
    void OnChange();
    void OnDelete();
    void OnMoveUp();
    void OnMoveDown();
    void OnSelect();

    // The product text of column 1.
    static QString ProductText(const _tagFavorite& favorite);

    std::function<void()> onRegister;
    std::function<void()> onChange;
    std::function<void()> onSelect;

    CQVXFavoriteListCtrl* GetList() const { return m_list; }

private:
    void RefreshRows(int from = 0);
    void UpdateButtons();
    void SelectRow(int row);
    int SelectedRow() const;

    FavoriteList m_favorites;
    QString m_filePath;
    CQVXFavoriteListCtrl* m_list = nullptr;
    QPushButton* m_register = nullptr;
    QPushButton* m_change = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_up = nullptr;
    QPushButton* m_down = nullptr;
    QPushButton* m_select = nullptr;
};
