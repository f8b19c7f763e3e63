#pragma once
// The question whether a sub-folder of a dropped folder is taken in: OK
// takes it, "all" (button 1038) takes it and every further sub-folder of the
// listing, Cancel skips it.
#include "ui/CQVXDialog.h"

#include <QString>

class QPushButton;

class CQVXOrgSubfolderCheckDlg : public CQVXDialog {
public:
    static constexpr int kAllButtonId = 1038;

    // The sub-folder's path fills the question (message kMsgOrgTakePicturesAndSubfolders).
    explicit CQVXOrgSubfolderCheckDlg(const QString& subfolderPath, QWidget* parent = nullptr);

    bool IsAllSubfolders() const { return m_allSubfolders; }
    QPushButton* GetAllButton() const { return m_allButton; }
    QPushButton* GetOkButton() const { return m_okButton; }
    QPushButton* GetCancelButton() const { return m_cancelButton; }
    QString GetQuestionText() const;

private:
    QString m_path;
    bool m_allSubfolders = false;
    QPushButton* m_allButton;    // Qt children
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;
    class QLabel* m_text;
};
