/*
 * Runs the common part of a modal save dialog: a derived dialog fills its controls in OnInitDialog
 * and saves in OnSave, and the steps around these are here. The first show triggers the set-up;
 * after that the OK button, accept() and Enter on the focused OK button all lead to OnSave, and
 * their Cancel counterparts to OnCancel. AskFilePath joins a typed name to the folder selected in
 * the category list and hands the path to its caller; no file is written here.
 */
#include "dialogs/project/CQVXOutputSaveDialog.h"

#include "dialogs/CDialogInput.h"
#include "dialogs/DialogSupport.h"
#include "dialogs/project/CQVXOutputCategoryList.h"
#include "dialogs/project/OutputCategoryRules.h"
#include "foundation/ProgramMessages.h"
#include "ui/ControlIds.h"
#include "ui/UiServices.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QPushButton>

CQVXOutputSaveDialog::CQVXOutputSaveDialog(const TOutputCategoryTexts& texts, const QString& root, QWidget* parent)
    : CQVXDialog(parent),
      m_categories(new CQVXOutputCategoryList(
          this, texts, root,
          [this](int caption, int okText, int cancelText, QString* text) {
              // The list prompts through the virtual AskText, so a derived class that replaces the
              // prompt replaces it for the list as well.
              return AskText(caption, okText, cancelText, text);
          })),
      m_ok(new QPushButton(this)), m_cancel(new QPushButton(this))
{
    setModal(true);
    SetTemplateFont(9, GetDialogFont().family());
    SetDlgCtrlID(m_ok, IDOK);
    SetDlgCtrlID(m_cancel, IDCANCEL);
    // Enter reaches the dialog, which decides by the focus.
    for (QPushButton* button : {m_ok, m_cancel}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    connect(m_ok, &QPushButton::clicked, this, [this] { OnSave(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

int CQVXOutputSaveDialog::DoModal()
{
    return exec() == IDOK ? IDOK : IDCANCEL;
}

void CQVXOutputSaveDialog::setVisible(bool visible)
{
    // OnInitDialog is pure virtual and cannot run from the constructor, so it waits for the first
    // show. The flag is set before the call, so a nested show does not start it again.
    if (visible && !m_initialised) {
        m_initialised = true;
        OnInitDialog();
        ApplyDialogFont(this, GetDialogFont());
    }
    CQVXDialog::setVisible(visible);
}

void CQVXOutputSaveDialog::OnCancel()
{
    // Not reject(): that is overridden to call OnCancel and would recurse.
    done(IDCANCEL);
}

bool CQVXOutputSaveDialog::FoldersChanged() const
{
    return m_categories->FoldersChanged();
}

bool CQVXOutputSaveDialog::AskText(int caption, int okText, int cancelText, QString* text)
{
    CDialogInput input(GetDialogMessage(caption), QString(), nullptr, this);
    input.m_strOkText = GetDialogMessage(okText);
    input.m_strCancelText = GetDialogMessage(cancelText);
    if (input.DoModal() != IDOK)
        return false;
    *text = input.m_strResult;
    return true;
}

bool CQVXOutputSaveDialog::AskFilePath(int caption, int okText, int cancelText, const QString& extension,
                                       QString* path)
{
    QString typed;
    if (!AskText(caption, okText, cancelText, &typed))
        return false;
    QString title;
    const QString folder = m_categories->CurrentFolder();
    const QString chosen = MakeOutputFileTitle(typed, extension, &title)
        ? JoinUnderRoot(folder, title + u'.' + extension)
        : QString();
    if (chosen.isEmpty()) {
        ShowDialogMessageBox(kMsgNameRefused);
        return false;
    }
    if (QFileInfo::exists(chosen)) {
        IUiServices* services = GetUiServices();
        // Without UI services nobody can answer the question, which counts as a no.
        if (!services || services->ShowMessage(kMsgFileNameExistsReplace, MB_YESNO) != IDYES)
            return false;
    }
    *path = chosen;
    return true;
}

void CQVXOutputSaveDialog::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        // Accepted without reaching the base class, where Escape would reject the dialog.
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        event->accept();
        // The dialog's own focus child: the same whether or not it is active.
        const QWidget* focus = focusWidget();
        if (focus == m_ok)
            OnSave();
        else if (focus == m_cancel)
            OnCancel();
        return;
    }
    default:
        CQVXDialog::keyPressEvent(event);
    }
}
