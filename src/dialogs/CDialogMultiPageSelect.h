#pragma once
// The choice of the pages of an M-variant book to load. After DoModal,
// whatever it returned, m_arrSelected and m_arrUnselected hold the page
// indices, ascending; a confirmed Cancel leaves every page unselected.
#include "ui/CQVXDialog.h"

#include <QFont>

#include <vector>

class CProject;
class IPageChoiceList;
class QLabel;
class QPushButton;
class IUiServices;

class CDialogMultiPageSelect : public CQVXDialog {
public:
    static constexpr int IDD = 992;

    // project and list are not owned and outlive the dialog.
    // ui shows the dialog's boxes (not owned; null: none, a cancel is not confirmed).
    CDialogMultiPageSelect(const CProject* project, IPageChoiceList* list, IUiServices* ui, QWidget* parent = nullptr);
    ~CDialogMultiPageSelect() override;

    int DoModal();
    void setVisible(bool visible) override;
    void reject() override { OnCancel(); }
    void OnOK();
    void OnCancel();

    std::vector<int> m_arrUnselected;
    std::vector<int> m_arrSelected;

protected:
    bool OnInitDialog();
    void resizeEvent(QResizeEvent* event) override;

private:
    void Layout();

    const CProject* m_pProject;
    IPageChoiceList* m_pPageList;
    IUiServices* m_ui;
    QFont m_font;
    QPushButton* m_btnOk;     // control 1
    QPushButton* m_btnCancel; // control 2
    QLabel* m_text;           // control 1101
    bool m_bInitialized = false;
};
