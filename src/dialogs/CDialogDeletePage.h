#pragma once
// The choice of the pages a book conversion drops: exactly the asked number
// of pages of one kind. DoModal gives IDOK with the chosen pages' book
// indices (display order) in m_arrResult, else IDCANCEL. Without a way to
// decline the conversion only OK ends it. The frame runs it as
//     CDialogDeletePage dialog(project, kind, count, required, &list, ui);
//     if (dialog.DoModal() == IDOK) ... dialog.m_arrResult ...
// CDialogOrgDeletePage is the same choice laid out for the organizer's strip.
#include "ui/CQVXDialog.h"

#include <QFont>
#include <QString>

#include <vector>

class CProject;
class IPageChoiceList;
class QLabel;
class QPushButton;
class IUiServices;

class CDialogDeletePage : public CQVXDialog {
public:
    static constexpr int IDD = 420;

    // project and list are not owned and outlive the dialog.
    CDialogDeletePage(const CProject* project, const QString& pageKind, int count, bool conversionRequired,
                      IPageChoiceList* list, IUiServices* ui, QWidget* parent = nullptr);
    ~CDialogDeletePage() override;

    int DoModal();
    void setVisible(bool visible) override;
    // Escape and the close button.
    void reject() override;
    void OnOK();
    void OnCancel();
    void OnPageToggled(bool marked);

    QPushButton* GetOkButton() const { return m_btnOk; }
    QPushButton* GetCancelButton() const { return m_btnCancel; }
    QLabel* GetCounter() const { return m_counter; }

    std::vector<int> m_arrResult;
    int m_nRemaining;
    int m_nTotal;

protected:
    virtual bool OnInitDialog();
    virtual void Layout();
    void resizeEvent(QResizeEvent* event) override;
    void ShowCounter();

    const CProject* m_pProject;
    QString m_strPageKind;
    bool m_bConversionRequired;
    IPageChoiceList* m_pList;
    IUiServices* m_ui; // not owned; null: a cancel is not confirmed
    QLabel* m_text;           // control 1101
    QLabel* m_counter;        // control 1103
    QPushButton* m_btnOk;     // control 1
    QPushButton* m_btnCancel; // control 2
    QFont m_font;
    bool m_bInitialized = false;
};

class CDialogOrgDeletePage : public CDialogDeletePage {
public:
    static constexpr int IDD = 780;

    using CDialogDeletePage::CDialogDeletePage;

protected:
    bool OnInitDialog() override;
    void Layout() override;
};
