#pragma once
// Asks for the position of a guide line of the page editor. The caller puts
// the current position as text into m_strValue, runs DoModal and after IDOK
// parses m_strValue; Cancel and Escape leave it as it was.

#include "dialogs/CValueEntryDialog.h"

class CDialogGuideLine : public CValueEntryDialog {
public:
    static constexpr int IDD = 464;

    // Orientation 0 or 1 chooses the label; the parent is the page view.
    explicit CDialogGuideLine(int orientation, QWidget* parent = nullptr);

    // m_edit is control 1113, m_label control 1114.
    int m_nOrientation = 0;

protected:
    bool OnInitDialog() override;
};
