#pragma once
// The choice of the layout set the automatic layout uses. The program's sets
// can only be chosen; the user's sets can also be given new names and be
// deleted here, which changes their files at once (Cancel keeps the changes).

#include "ui/CQVXDialog.h"
#include "ui/UiServices.h"

#include <QString>

class CQVXAutoLayoutEngine;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class CQVXAutoLayoutSelectDlg : public CQVXDialog {
public:
    // `current` is the name of the set in use; the rows are the engine's
    // program sets followed by its user sets.
    CQVXAutoLayoutSelectDlg(const QString& current, CQVXAutoLayoutEngine& engine, QWidget* parent = nullptr);
    ~CQVXAutoLayoutSelectDlg() override;

    // IDOK when a set was chosen with the select button; the choice (empty
    // when no row was selected) is then in chosenName.
    int DoModal();

    QString chosenName;

    int RowCount() const;
    QString RowName(int row) const;
    // User sets: an icon to delete them, a name that can be edited.
    bool IsUserRow(int row) const;
    void SelectRow(int row);

    // A new name for a user set (an ".xml" extension is dropped); false when
    // nothing changed: empty, unchanged, invalid, taken or the rename failed.
    bool RenameRow(int row, const QString& text);
    // Asks and deletes a user set; false when nothing was deleted.
    bool DeleteRow(int row);
    // The select button: the selected row's name, and the dialog ends.
    void OnSelect();

private:
    void FillRows();
    int StandardCount() const;

    QString m_current;
    CQVXAutoLayoutEngine& m_engine;
    QTreeWidget* m_list = nullptr;
    QPushButton* m_select = nullptr;
    QPushButton* m_cancel = nullptr;
    bool m_filling = false;
};
