#pragma once
// Asked when a book template file is opened: make a book of it in the main
// window, use it in the automatic layout, or use it in the organizer. The
// dialog only answers; the main frame carries the choice out.

#include "ui/CQVXDialog.h"

class QLabel;
class QPushButton;

class CDialogTemplateEditSelect : public CQVXDialog {
public:
    static constexpr int IDD = 931;
    static constexpr int kEdit = 100;       // button 1355, top
    static constexpr int kAutoLayout = 101; // button 1356, bottom
    static constexpr int kOrganizer = 102;  // button 1364, middle

    explicit CDialogTemplateEditSelect(QWidget* parent = nullptr);

    // 100, 101 or 102 for the buttons; IDCANCEL for Escape or the close box.
    int DoModal();
    void setVisible(bool visible) override;

    QPushButton* GetEditButton() const { return m_edit; }
    QPushButton* GetOrganizerButton() const { return m_organizer; }
    QPushButton* GetAutoLayoutButton() const { return m_autoLayout; }
    QLabel* GetText() const { return m_text; }

protected:
    bool OnInitDialog();

private:
    QLabel* m_icon;
    QLabel* m_text;            // control 1354
    QPushButton* m_edit;       // control 1355
    QPushButton* m_organizer;  // control 1364
    QPushButton* m_autoLayout; // control 1356
    bool m_initialized = false;
};
