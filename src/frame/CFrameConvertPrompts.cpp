/*
 * Runs the modal dialogs that convert the open book and show the active book's properties. Attach
 * has to come first: it creates the active-book object both dialogs are built on and binds the
 * properties command to the frame. A conversion fills the caller's choice only after the dialog
 * ends with IDOK, so a cancelled one leaves it as it was.
 */
#include "frame/CFrameConvertPrompts.h"

#include "dialogs/project/CDialogProjectConvert.h"
#include "dialogs/project/CDialogProperty.h"
#include "foundation/AppFolders.h"
#include "frame/CFrameActiveBook.h"
#include "frame/CMainFrame.h"
#include "frame/IFrameSideWindows.h"
#include "project/CProject.h"
#include "ui/ProgramCommands.h"
#include "ui/UiServices.h"

namespace {


} // namespace

CFrameConvertPrompts::CFrameConvertPrompts() = default;
CFrameConvertPrompts::~CFrameConvertPrompts() = default;

void CFrameConvertPrompts::Attach(CMainFrame* frame, std::function<QString()> bookIndexPath)
{
    m_frame = frame;
    m_bookIndexPath = std::move(bookIndexPath);
    m_activeBook = std::make_unique<CFrameActiveBook>(frame);
    if (frame)
        frame->SetCommandHandler(ID_QVX_FILE_PROPERTIES, [this] { ShowProperties(); });
}

void CFrameConvertPrompts::ShowProperties()
{
    CDialogProperty dialog(m_activeBook.get(), m_frame);
    dialog.DoModal();
}

bool CFrameConvertPrompts::AskProjectConvert(CProject& book, TProjectConvertChoice* choice)
{
    if (!m_activeBook)
        return false;
    // The index path is asked for at each conversion, never stored; with no function set the
    // dialog gets an empty path.
    CDialogProjectConvert dialog(&book, m_activeBook.get(), GetAppFolderPath(APPFOLDER_DATA_ROOT),
                                 m_bookIndexPath ? m_bookIndexPath() : QString(),
                                 m_frame ? m_frame->GetEditUi() : nullptr, m_frame);
    if (dialog.DoModal() != IDOK)
        return false;
    choice->pageValue = dialog.GetChosenPageCount();
    choice->bookTypeDisplayName = dialog.GetBookTypeDisplayName();
    choice->book = dialog.TakeNewBook();
    return true;
}
