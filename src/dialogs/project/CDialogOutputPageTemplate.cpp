/*
 * Lays out and runs the dialog that collects a category folder, a template name, an option and a
 * file path for saving a page as a template. The constructor gives the controls their ids and
 * places, and OnInitDialog fills in their texts, the category list and the preview. OnSave copies
 * the input into the public result members and ends with IDOK only once every step succeeded, so
 * the caller may read them then.
 */
#include "dialogs/project/CDialogOutputPageTemplate.h"

#include "dialogs/DialogSupport.h"
#include "dialogs/project/CQVXOutputCategoryList.h"
#include "foundation/ProgramMessages.h"
#include "ui/ControlIds.h"
#include "ui/CQVXPageTemplatePreviewWnd.h"
#include "ui/UiServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The shared category list takes its wording from this set, so its questions and errors speak of
// page templates here.
TOutputCategoryTexts PageTemplateCategoryTexts()
{
    TOutputCategoryTexts texts;
    texts.rootItem = kMsgTemplateLibraryAllPageTemplates;
    texts.favoriteItem = kMsgTemplateFavorites;
    texts.newCaption = kMsgTemplateLibraryCategoryFolderName;
    texts.okText = kMsgTemplateLibraryInputOk;
    texts.cancelText = kMsgTemplateLibraryInputCancel;
    texts.exists = kMsgTemplateLibraryExistsAlready;
    texts.createFailed = kMsgTemplateLibraryCategoryCannotMade;
    texts.deleteQuestion = kMsgTemplateLibraryDeleteCategory;
    texts.deleteFailed = kMsgTemplateLibraryCategoryCannotDeleted;
    return texts;
}

} // namespace

CDialogOutputPageTemplate::CDialogOutputPageTemplate(const CPageWhiteBase* spec, CQVXLayerManager* page,
                                                     const QString& root, QWidget* parent)
    : CQVXOutputSaveDialog(PageTemplateCategoryTexts(), root, parent), m_spec(spec), m_page(page),
      m_label(new QLabel(this)), m_preview(new CQVXPageTemplatePreviewWnd(this)), m_group(new QGroupBox(this)),
      m_option(new QCheckBox(this)), m_nameLabel(new QLabel(this)), m_nameEdit(new QLineEdit(this))
{
    // The size and all rectangles below use the same template units; a control moved past 236 by
    // 252 would fall outside the dialog.
    SetTemplateSize(236, 252);
    SetDlgCtrlID(m_label, 1184);
    SetDlgCtrlID(m_preview, CQVXPageTemplatePreviewWnd::kControlId);
    SetDlgCtrlID(m_group, 1299);
    SetDlgCtrlID(m_option, 1300);
    SetDlgCtrlID(m_nameLabel, 1301);
    SetDlgCtrlID(m_nameEdit, 1302);
    PlaceControl(m_label, 7, 7, 150, 8);
    PlaceControl(m_categories->Combo(), 7, 17, 166, 12);
    PlaceControl(m_preview, 7, 35, 222, 140);
    PlaceControl(m_group, 7, 181, 222, 46);
    PlaceControl(m_option, 14, 193, 200, 10);
    PlaceControl(m_nameLabel, 14, 209, 40, 8);
    PlaceControl(m_nameEdit, 56, 207, 166, 12);
    PlaceControl(m_ok, 125, 233, 50, 14);
    PlaceControl(m_cancel, 179, 233, 50, 14);
    m_categories->PlaceButtons();
    m_preview->setFrameShape(QFrame::Box);
}

bool CDialogOutputPageTemplate::OnInitDialog()
{
    setWindowTitle(GetDialogMessage(kMsgTemplateLibraryTitle));
    m_label->setText(GetDialogMessage(kMsgTemplateLibraryCategoryFolderName));
    m_ok->setText(GetDialogMessage(kMsgTemplateLibraryOk));
    m_cancel->setText(GetDialogMessage(kMsgTemplateLibraryCancel));
    m_group->setTitle(GetDialogMessage(kMsgTemplateLibraryTemplate));
    m_option->setText(GetDialogMessage(kMsgTemplateLibrarySavePicturesToo));
    m_nameLabel->setText(GetDialogMessage(kMsgTemplateLibraryName));
    m_nameEdit->setText(GetDialogMessage(kMsgTemplateLibraryNewTemplate));
    m_categories->Fill(m_startFolder);
    m_preview->SetShownPage(m_page);
    return true;
}

void CDialogOutputPageTemplate::OnSave()
{
    // Without a chosen category there is no folder to save into, so the button does nothing and
    // the dialog stays open.
    if (m_categories->CurrentItem() < 0)
        return;
    // Stored before the checks; if the user gives up at the file name, the dialog stays open and
    // the next attempt reads the field again.
    m_strTemplateName = m_nameEdit->text();
    if (m_strTemplateName.isEmpty()) {
        ShowDialogMessageBox(kMsgTemplateLibraryEnterTemplateName);
        return;
    }
    m_nTemplateOption = m_option->isChecked() ? 1 : 0;
    QString path;
    // The path goes through a local variable, so m_strFilePath changes only when a file name was
    // really given.
    if (!AskFilePath(kMsgTemplateLibraryTemplateName, kMsgTemplateLibraryInputOk, kMsgTemplateLibraryInputCancel,
                     QStringLiteral("qvpagetpl"), &path))
        return;
    m_strFilePath = path;
    done(IDOK);
}

void CDialogOutputPageTemplate::OnCancel()
{
    // An earlier save attempt may have left a name here, and an empty name is how the caller
    // recognises a cancel.
    m_strTemplateName.clear();
    CQVXOutputSaveDialog::OnCancel();
}
