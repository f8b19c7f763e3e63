#pragma once
// The category list of the box, guide-line and page-template save dialogs:
// a drop-down list of the folders under one root (item 0 the root, item 1 its
// Favorite folder, then its other sub-folders), with two icon buttons beside
// it that make a new category folder and delete the selected one. Each
// dialog hands over its message numbers; the list owns no file but the
// folders it makes or deletes under the root. The widgets are children of
// the owner dialog.

#include <QObject>
#include <QString>

#include <functional>

class CQVXIconButton;
class QComboBox;
class QWidget;

// The message numbers one dialog shows for its category list.
struct TOutputCategoryTexts {
    int rootItem = 0;       // item 0
    int favoriteItem = 0;   // item 1
    int newCaption = 0;     // the new-folder prompt
    int okText = 0;         // its buttons
    int cancelText = 0;
    int exists = 0;         // each formatted with the folder's name
    int createFailed = 0;
    int deleteQuestion = 0;
    int deleteFailed = 0;
};

class CQVXOutputCategoryList : public QObject {
public:
    // Asks a one-line text with the caption and button texts (message
    // numbers); false when cancelled.
    using AskText = std::function<bool(int caption, int okText, int cancelText, QString* text)>;

    CQVXOutputCategoryList(QWidget* owner, const TOutputCategoryTexts& texts, QString root, AskText askText);

    QComboBox* Combo() const { return m_combo; }
    CQVXIconButton* DeleteButton() const { return m_delete; }

    // Lists the items and selects the start folder's (an empty start is the
    // root); the delete button follows the selection.
    void Fill(const QString& startFolder);
    // The buttons to the right of the list at its top (pixels of the owner).
    void PlaceButtons();

    int CurrentItem() const;
    QString CurrentText() const;
    // The selected item's folder; empty without a selection.
    QString CurrentFolder() const;
    const QString& Root() const { return m_root; }
    bool FoldersChanged() const { return m_foldersChanged; }

    void OnNewFolder();
    void OnDeleteFolder();
    void OnCategoryChanged();

    // Told the path of a category folder after it was deleted.
    std::function<void(const QString& folder)> onFolderDeleted;

private:
    QString Text(int number) const;

    QWidget* m_owner; // not owned
    TOutputCategoryTexts m_texts;
    QString m_root;
    AskText m_askText;
    QComboBox* m_combo;
    CQVXIconButton* m_new;
    CQVXIconButton* m_delete;
    bool m_foldersChanged = false;
};
