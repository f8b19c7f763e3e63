/*
 * Turns the frame's questions into message boxes and modal dialogs and hands the answers back as
 * plain values. The message methods go through the user-interface services and answer IDCANCEL
 * when there are none, so a caller reads that as a refusal. The dialog methods return false on
 * cancel and write to the caller's result only after the dialog was accepted.
 */
#include "frame/CFrameProjectPrompts.h"

#include "dialogs/CDialogMsgBoxSaveProject.h"
#include "dialogs/CQVXFileDialog.h"
#include "foundation/FoundationServices.h"
#include "platform/TextFormat.h"
#include "ui/CQVXTemplateFileDialog.h"
#include "ui/UiServices.h"

namespace {

constexpr UINT kYesNoCancel = 0x3;
constexpr DWORD kHideReadOnly = 0x4;

} // namespace

int CFrameProjectPrompts::AskYesNoCancel(int message)
{
    return m_ui ? m_ui->ShowMessage(message, kYesNoCancel) : IDCANCEL;
}

int CFrameProjectPrompts::ShowMessage(int message, const QString& argument, UINT type)
{
    if (!m_ui)
        return IDCANCEL;
    // Without an argument the services look the text up by its number; only a text with a place to
    // fill is fetched and formatted here.
    if (argument.isEmpty())
        return m_ui->ShowMessage(message, type);
    // The argument is a path: it fills the text, never forms it.
    return m_ui->ShowMessageText(FormatText(GetFoundationMessageText(message), {argument}), type);
}

bool CFrameProjectPrompts::AskPictureFolderSave(int message, bool* checked)
{
    CDialogMsgBoxSaveProject dialog(m_parent);
    dialog.m_nMessageId = message;
    dialog.m_bShowCheck = 1;
    if (dialog.DoModal() != IDOK)
        return false;
    // On cancel the caller's value stays as it was. A caller that has no use for the check may
    // pass null.
    if (checked)
        *checked = dialog.m_nCheck != 0;
    return true;
}

bool CFrameProjectPrompts::AskSaveBookName(const TSaveBookNameRequest& request, TSaveBookName* result)
{
    const TBookFileDialogFor book{request.currentStyle, request.organizerRequest};
    CQVXFileDialog dialog(false, 1, request.defaultExtension, request.defaultName, kHideReadOnly, request.filter,
                          GetFoundationMessageText(request.captionMessage), request.startFolder, FILEDIALOG_SAVE_BOOK,
                          &book, m_ui, m_parent);
    // Accepting with an empty path counts as a cancel, so true always comes with a path.
    if (dialog.DoModal() != IDOK || dialog.m_resultPath.isEmpty())
        return false;
    result->path = dialog.m_resultPath;
    result->folder = dialog.m_folder;
    result->saveStyle = dialog.m_saveStyle;
    return true;
}

bool CFrameProjectPrompts::AskSaveTemplateName(const TSaveTemplateRequest& request, TSaveTemplateName* result)
{
    CQVXTemplateFileDialog dialog(QStringLiteral("qv2template"), request.defaultName, request.filter, m_ui, m_parent);
    if (!request.startFolder.isEmpty())
        dialog.setDirectory(request.startFolder);
    if (dialog.exec() != QDialog::Accepted || dialog.GetResultPath().isEmpty())
        return false;
    result->path = dialog.GetResultPath();
    result->title = dialog.GetComment();
    result->check = dialog.GetCheckFlag();
    return true;
}
