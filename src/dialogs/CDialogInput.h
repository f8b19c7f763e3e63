#pragma once
// The one-line text prompt that many commands open on their stack: names of
// presets, box, guide-line and page-template files, a new folder, the zoom
// percentage. The caller constructs it with a caption, an initial text and an
// optional validator, may set m_strOkText and m_strCancelText (the two label
// texts; the buttons stay blank otherwise), runs DoModal and after IDOK reads
// m_strResult. An empty text, or one the validator refuses, shows message
// kMsgNameRefused and keeps the dialog open; a refused text also empties m_strResult.
//
// The dialog only collects text. A caller that makes a file or folder name of
// the result checks it with IsValidFileName before touching the disk.

#include "ui/CQVXDialog.h"

#include <QStringView>

class QLineEdit;
class QPushButton;

// True when the entered text is acceptable.
using PFN_VALIDATE_TEXT = bool (*)(QStringView text);

class CDialogInput : public CQVXDialog {
public:
    static constexpr int IDD = 468;

    CDialogInput(const QString& caption, const QString& initial, PFN_VALIDATE_TEXT validator,
                 QWidget* parent = nullptr);

    // IDOK or IDCANCEL.
    int DoModal();
    void setVisible(bool visible) override;
    // The OK command: checks the text and ends the dialog only when it passes.
    virtual void OnOK();
    void accept() override { OnOK(); }

    QLineEdit* m_edit = nullptr;        // control 1155, a child
    QPushButton* m_btnOk = nullptr;     // control 1, a child
    QPushButton* m_btnCancel = nullptr; // control 2, a child
    QString m_strCaption;
    QString m_strInitial;
    QString m_strResult;
    PFN_VALIDATE_TEXT m_pfnValidate = nullptr;
    QString m_strOkText;
    QString m_strCancelText;

protected:
    virtual bool OnInitDialog();

private:
    bool m_bInitialised = false;
};
