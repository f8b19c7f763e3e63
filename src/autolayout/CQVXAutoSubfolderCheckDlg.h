#pragma once
// Asks, for a subfolder met while a dropped folder is read, whether its
// photos are to be taken: this one and every further one of the same drop
// (button 1038), this one only (OK), or none of it (Cancel).

#include "ui/CQVXDialog.h"

#include <QString>

class QLabel;
class QPushButton;

class CQVXAutoSubfolderCheckDlg : public CQVXDialog {
public:
    // folderPath ends in a separator; the dialog shows it joined with the name.
    CQVXAutoSubfolderCheckDlg(const QString& folderPath, const QString& subfolderName, QWidget* parent = nullptr);

    // IDOK for button 1038 and OK, IDCANCEL for Cancel, Escape and the close box.
    int DoModal();
    // After IDOK: 1 when button 1038 ended the dialog, else 0.
    int GetIncludeSubfolders() const { return m_includeSubfolders; }

    QPushButton* GetIncludeButton() const { return m_btnInclude; }
    QPushButton* GetOkButton() const { return m_btnOk; }
    QPushButton* GetCancelButton() const { return m_btnCancel; }

    void OnInitDialog();

private:
    void OnIncludeSubfolders();

    QString m_folderText;
    int m_includeSubfolders = 0;
    QLabel* m_question = nullptr;
    QPushButton* m_btnInclude = nullptr;
    QPushButton* m_btnOk = nullptr;
    QPushButton* m_btnCancel = nullptr;
};
