#include "frame/CFrameOutputPrompts.h"

#include "dialogs/CDialogFileSelectWithThumb.h"
#include "foundation/FoundationServices.h"
#include "platform/WinTypes.h"
#include "ui/UiServices.h"

#include <QFileDialog>

bool CFrameOutputPrompts::AskThumbFile(const TThumbFileRequest& request, TThumbFileChoice* choice)
{
    CDialogFileSelectWithThumb dialog(request.open, request.showKinds, request.defaultExtension, request.patterns,
                                      GetFoundationMessageText(request.captionMessage),
                                      request.mode == 7 || request.mode == 9, request.startFolder, 0, request.mode,
                                      m_dialogFrame, m_parent);
    dialog.m_arrNames = request.names;
    if (!request.fileName.isEmpty())
        dialog.SetPathText(request.fileName);
    if (dialog.DoModal() != IDOK)
        return false;
    choice->path = dialog.m_strResultPath;
    choice->folder = dialog.m_strFolder;
    choice->saveStyle = dialog.m_nFileFormat;
    return !choice->path.isEmpty() || !choice->folder.isEmpty();
}

bool CFrameOutputPrompts::AskPlainFile(const TPlainFileRequest& request, QString* path)
{
    QFileDialog dialog(m_parent, GetFoundationMessageText(request.captionMessage), request.startFolder,
                       request.filter);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    *path = dialog.selectedFiles().first();
    return true;
}
