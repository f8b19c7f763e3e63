#pragma once
// Asks for the gap used to space the selected objects evenly. The edit starts
// with a zero in the ruler unit the caller hands over; after IDOK the caller
// reads m_strValue (a number with an optional unit) and converts it. Cancel
// and Escape leave m_strValue as it was.

#include "dialogs/CValueEntryDialog.h"

// The zero the edit starts with in a ruler unit: 1 "0.0 mm", 2 "0.000 inch",
// 3 "0 pixel", 5 "0.00 %"; empty for any other unit.
QString GetIntervalStartText(int rulerUnit);

class CDialogInterval : public CValueEntryDialog {
public:
    static constexpr int IDD = 525;

    // Direction: 1 when spacing vertically, 0 horizontally; kept for the
    // caller. The ruler unit is the program's current one.
    CDialogInterval(int direction, int rulerUnit, QWidget* parent = nullptr);

    // m_label is control 1262, m_edit control 1155.
    int m_nDirection = 0;
    int m_nRulerUnit = 1;

protected:
    bool OnInitDialog() override;
};
