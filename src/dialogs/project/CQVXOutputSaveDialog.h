#pragma once
// What the box, guide-line and page-template save dialogs share: the
// category list with its folder buttons, the OK and Cancel buttons, the name
// prompt with its checks, and the keys: Escape never closes the dialog and
// Enter acts only on a focused OK or Cancel button. The dialog only reads
// the page it is given; the files and folders it touches lie under its root.

#include "ui/CQVXDialog.h"

#include <QString>

class CQVXOutputCategoryList;
class QPushButton;
struct TOutputCategoryTexts;

class CQVXOutputSaveDialog : public CQVXDialog {
public:
    // IDOK after a save, IDCANCEL otherwise.
    int DoModal();
    void setVisible(bool visible) override;
    void accept() override { OnSave(); }
    void reject() override { OnCancel(); }

    // Whether a category folder was made while the dialog was open.
    bool FoldersChanged() const;
    // The folder the category list starts in; empty is the root. Set before
    // the dialog opens.
    void SetStartFolder(const QString& folder) { m_startFolder = folder; }

    CQVXOutputCategoryList* Categories() const { return m_categories; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }

protected:
    CQVXOutputSaveDialog(const TOutputCategoryTexts& texts, const QString& root, QWidget* parent);

    virtual bool OnInitDialog() = 0;
    virtual void OnSave() = 0;
    virtual void OnCancel();
    // The one-line prompt (CDialogInput) titled and labelled by message
    // numbers; false when cancelled.
    virtual bool AskText(int caption, int okText, int cancelText, QString* text);

    // Asks a file name for the selected category: a final ".extension" in
    // any case is dropped, a bad name shows 40004, an existing file asks
    // 30003. False, with the dialog to stay open, unless a path was chosen.
    bool AskFilePath(int caption, int okText, int cancelText, const QString& extension, QString* path);

    void keyPressEvent(QKeyEvent* event) override;

    QString m_startFolder;
    CQVXOutputCategoryList* m_categories; // a child
    QPushButton* m_ok;                    // a child
    QPushButton* m_cancel;                // a child

private:
    bool m_initialised = false;
};
