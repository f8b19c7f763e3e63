#pragma once
// Asks where and under which name the page of the active page window is to
// be saved as a page template: a category folder under the page-template
// folder, the template's name and option, and the file name. The dialog
// writes nothing and makes no folder but a category the user asks for; its
// caller writes the template after IDOK.
//
// Neither the page definition nor the page is owned; both outlive the
// dialog.

#include "dialogs/project/CQVXOutputSaveDialog.h"

class CQVXLayerManager;
class CQVXPageTemplatePreviewWnd;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
struct CPageWhiteBase;

class CDialogOutputPageTemplate : public CQVXOutputSaveDialog {
public:
    static constexpr int IDD = 359;

    // root: the page-template folder.
    CDialogOutputPageTemplate(const CPageWhiteBase* spec, CQVXLayerManager* page, const QString& root,
                              QWidget* parent = nullptr);

    QLineEdit* NameEdit() const { return m_nameEdit; }
    QCheckBox* OptionCheck() const { return m_option; }
    CQVXPageTemplatePreviewWnd* Preview() const { return m_preview; }

    // Read by the caller after IDOK; the name is empty after a cancel.
    QString m_strFilePath;
    QString m_strTemplateName;
    int m_nTemplateOption = 0;

protected:
    bool OnInitDialog() override;
    void OnSave() override;
    void OnCancel() override;

private:
    const CPageWhiteBase* m_spec;   // not owned
    CQVXLayerManager* m_page; // not owned
    QLabel* m_label;          // control 1184
    CQVXPageTemplatePreviewWnd* m_preview; // control 1382, a child
    QGroupBox* m_group;       // control 1299
    QCheckBox* m_option;      // control 1300
    QLabel* m_nameLabel;      // control 1301
    QLineEdit* m_nameEdit;    // control 1302
};
