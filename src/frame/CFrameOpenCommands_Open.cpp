// CFrameOpenCommands: the open command with its template choice and the
// link list of a linked-variant book.

#include "foundation/SaveStyle.h"
#include "frame/CFrameOpenCommands.h"
#include "frame/IFrameSideWindowState.h"

#include "foundation/FileKinds.h"
#include "frame/CProjectSession.h"
#include "frame/IFrameBookWindow.h"
#include "frame/IFrameOpenHost.h"
#include "frame/IFrameBookState.h"
#include "frame/IFrameOpenDialogs.h"
#include "model/IModelLoading.h"
#include "platform/AppMessage.h"
#include "platform/AppMessageNumbers.h"
#include "project/CProject.h"
#include "project/IProjectSettings.h"
#include "ui/ProgramCommands.h"
#include "ui/UiServices.h"

#include <QFileInfo>
#include <QWidget>

namespace {

constexpr int kOpenFilterGroup = 4;

// Goes by the name alone: the text after the last dot, in upper or lower case. "a.b.QV2Template"
// counts as a template, "qv2template.bak" does not; the file is not read.
bool IsTemplatePath(const QString& path)
{
    return QFileInfo(path).suffix().compare(QStringLiteral("qv2template"), Qt::CaseInsensitive) == 0;
}

} // namespace

void CFrameOpenCommands::OnOpenProject()
{
    if (!m_openDialogs || !Session())
        return;
    const CProject* book = m_book.GetProject();
    TOpenBookNameRequest request;
    // The open book's style goes before the program's setting. With neither, the request keeps the
    // style it was constructed with.
    if (book)
        request.currentStyle = book->saveStyle;
    else if (m_settings)
        request.currentStyle = m_settings->GetCurrentSaveStyle();
    request.filter = BuildProjectFileFilter(kOpenFilterGroup, request.currentStyle, false);
    // The folder of the last successful open or recent-book open wins; the stored one serves only
    // while that is empty.
    request.startFolder = ProjectSaveRules::StartFolder(Session()->lastProjectFolder.isEmpty()
                                                            ? Session()->storedProjectFolder
                                                            : Session()->lastProjectFolder);
    request.organizerRequest = Session()->organizerRequest != 0;
    TOpenBookName chosen;
    if (!m_openDialogs->AskOpenBookName(request, &chosen))
        return;

    // A false from RunTemplateChoice means nothing has ended the command, so the template goes on
    // to the plain open below like any other book.
    if (IsTemplatePath(chosen.path) && RunTemplateChoice(chosen.path))
        return;

    // A failed or refused open changes neither the remembered folder nor the modified mark, since
    // the previous book may still be there with unsaved edits.
    if (OpenProjectFile(chosen.path)) {
        Session()->lastProjectFolder = chosen.folder;
        m_state.MarkSaved();
    }
    CheckImageLinks();
    if (!LastOpenWasTemplate() && GetProjectFileFormat() == QVXSAVESTYLE_PAGE_SET)
        PostAppMessage(&m_book.Window(), WM_QVX_MPROJECTGUIDE);
}

bool CFrameOpenCommands::RunTemplateChoice(const QString& path)
{
    if (!m_openDialogs)
        return true;
    const int choice = m_openDialogs->AskTemplateChoice();
    if (choice == IDCANCEL)
        return true;
    // Any answer but these two, 100 among them, is left to the caller, which opens the path
    // itself.
    if (choice != kTemplateChoiceAutoLayout && choice != kTemplateChoiceOrganizer)
        return false;
    // True although the open failed: the command ends here, or the caller would try the same file
    // a second time.
    if (!OpenProjectFile(path))
        return true;
    // Asked of the frame again, because the messages shown after the attach run their own loop,
    // where a quit can close the book even though the open returned 1.
    CProject* book = m_book.GetProject();
    if (!book)
        return false;
    m_state.MarkSaved();
    if (choice == kTemplateChoiceAutoLayout) {
        // A book type that converts first goes on to the automatic layout
        // after its conversion.
        if (book->bookType.convert)
            m_state.Raise(EFrameBookFlow::AutoLayoutAfterConversion);
        else
            SendAppMessage(&m_book.Window(), WM_QVX_OPENAUTOLAYOUTFILES);
    } else {
        // Posted, so the organizer opens only after this command has returned to the message loop;
        // the automatic layout above is sent and handled before the return.
        PostAppMessage(&m_book.Window(), WM_QVX_OPENORGANIZER, 1, 1);
    }
    return true;
}

void CFrameOpenCommands::CheckImageLinks()
{
    const CProject* book = m_book.GetProject();
    if (!m_openDialogs || !book || book->saveStyle != QVXSAVESTYLE_LINKED)
        return;
    if (!book->FindMissingImage().isEmpty())
        m_openDialogs->ShowImageLinkList();
}

bool CFrameOpenCommands::CanShowImageLinkList() const
{
    // Offered for a linked book of the frame; the links counted are those of
    // the current book, the automatic layout's own while that window is open.
    const CProject* book = m_book.GetProject();
    if (!m_openDialogs || !book || book->saveStyle != QVXSAVESTYLE_LINKED)
        return false;
    // While the layout window is open only its book counts: with no links there the command is
    // off, even if the frame's book has ten.
    const CProject* current = m_sideWindows.IsAutoLayoutOpen() ? m_sideWindows.GetAutoLayoutBook() : book;
    return current && current->CountLinkedImages() > 0;
}

void CFrameOpenCommands::OnImageLinkList()
{
    // The same rule that enables the command is tested again, which also keeps a null
    // m_openDialogs from being called.
    if (CanShowImageLinkList())
        m_openDialogs->ShowImageLinkList();
}

void CFrameOpenCommands::ClearPropertyToolbarRefresh()
{
    m_host.ClearPropertyToolbarRefresh();
}

void CFrameOpenCommands::PostBookConvert()
{
    // Posted, so the calling progress window gets control back before the conversion starts.
    PostAppMessage(&m_book.Window(), WM_COMMAND, ID_QVX_BOOK_CONVERT);
}

bool CFrameOpenCommands::LastOpenWasTemplate() const
{
    return m_loading && m_loading->IsLoadingTemplate();
}
