#pragma once
// The effect panel's check list: rows 40 pixels high with a three-state box
// in the left 16 pixels and a label broken onto two lines when it is wider
// than the row. Only the owner changes a check (SetCheck); the list never
// toggles one by itself.

#include <QListWidget>

class CQVXCheckListBox : public QListWidget {
public:
    static constexpr int ROW_HEIGHT = 40;
    // The left part of a row whose press switches the row's check.
    static constexpr int CHECK_ZONE = 16;

    explicit CQVXCheckListBox(QWidget* parent = nullptr);

    // 0 unchecked, 1 checked, 2 indeterminate.
    int GetCheck(int row) const;
    void SetCheck(int row, int state);
    int AddRow(const QString& label);
};

// The label with one line feed before the first character that no longer
// fits the width; the label unchanged when it fits.
QString BreakCheckListLabel(const QString& label, const QFontMetrics& metrics, int width);
