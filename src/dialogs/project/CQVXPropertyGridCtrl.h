#pragma once
// The grid of the proof-book dialog: one row per page kind, its name on the
// left and a read-only list of options on the right; rows can be hidden.
// When the user picks another option the grid posts WM_QVX_PROOFAREACHANGED
// to its parent with the row's index (never an address) and lParam 0.

#include "platform/AppMessage.h"

#include <QStringList>
#include <QTreeWidget>

// Posted by the grid to its parent; wParam the changed row.
constexpr UINT WM_QVX_PROOFAREACHANGED = WM_APP + 0x51;

class QComboBox;

class CQVXPropertyGridCtrl : public QTreeWidget {
public:
    explicit CQVXPropertyGridCtrl(QWidget* parent = nullptr);

    // Appends a row; its value is the option at `current` (the first one
    // when `current` is out of range). The row's index.
    int AddProperty(const QString& name, const QStringList& options, int current);
    void ShowProperty(int row, bool show);
    bool IsPropertyShown(int row) const;
    int GetPropertyCount() const { return topLevelItemCount(); }
    QString GetPropertyName(int row) const;
    QStringList GetOptions(int row) const;
    // The row's value as text; empty for a row without options.
    QString GetValue(int row) const;
    // Picks the option as the user would, which posts the change.
    void SelectOption(int row, int option);
    void SetColumnTitles(const QString& left, const QString& right);
    void RemoveAll();

private:
    QComboBox* Combo(int row) const;
};
