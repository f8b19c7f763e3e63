// CMainFrame: the open command with its template choice, the link list of
// a linked-variant book and what the open-book dialog needs of the frame.

#include "frame/CMainFrame.h"

#include "frame/CFrameMVariantCommands.h"

#include "editor/CDocumentWnd.h"
#include "foundation/FileKinds.h"
#include "frame/CProjectSession.h"
#include "frame/FrameStartPaths.h"
#include "frame/IFrameOpenDialogs.h"
#include "model/IModelLoading.h"
#include "platform/AppMessage.h"
#include "platform/AppMessageNumbers.h"
#include "project/CProject.h"
#include "project/IProjectSettings.h"
#include "ui/ProgramCommands.h"
#include "ui/UiServices.h"

#include <QAction>
#include <QFileInfo>

namespace {

constexpr int kOpenFilterGroup = 4;
constexpr int kLinkedStyle = 3;
constexpr int kPageSetStyle = 4;

// suffix() gives only the part after the last dot, and case does not count: "Album.QV2TEMPLATE" is
// a template here, while "Album.qv2template.bak" is not.
bool IsTemplatePath(const QString& path)
{
    return QFileInfo(path).suffix().compare(QStringLiteral("qv2template"), Qt::CaseInsensitive) == 0;
}

} // namespace

// The frame keeps a bare pointer and takes no ownership, so the dialogs must outlive its use of
// them. The open and link-list handlers are registered here and not earlier, because both commands
// do nothing without the dialogs.
void CMainFrame::SetOpenDialogs(IFrameOpenDialogs& dialogs)
{
    m_openDialogs = &dialogs;
    m_mVariant->SetOpenDialogs(dialogs);
    m_handlers.insert(ID_QVX_FILE_OPEN, [this] { OnOpenProject(); });
    m_handlers.insert(ID_QVX_IMAGE_LINK_LIST, [this] { OnImageLinkList(); });
}

// Asks for a book name, sends a template through RunTemplateChoice() and opens anything else, or a
// template the choice left alone, with OpenProjectFile(). The follow-up checks come last because
// they look at the book that is current after the opening.
void CMainFrame::OnOpenProject()
{
    if (!m_openDialogs || !m_session)
        return;
    const CProject* book = GetProject();
    TOpenBookNameRequest request;
    // An open book offers its own save style as the starting one; only without a book does the
    // stored setting decide.
    request.currentStyle = book ? book->saveStyle : GetProjectSettings().GetCurrentSaveStyle();
    request.filter = BuildProjectFileFilter(kOpenFilterGroup, request.currentStyle, false);
    // The folder of this session goes before the stored one, which serves only until a first
    // folder is known.
    request.startFolder = ProjectSaveRules::StartFolder(m_session->lastProjectFolder.isEmpty()
                                                            ? m_session->storedProjectFolder
                                                            : m_session->lastProjectFolder);
    request.organizerRequest = m_session->organizerRequest != 0;
    TOpenBookName chosen;
    if (!m_openDialogs->AskOpenBookName(request, &chosen))
        return;

    // The order matters: the template question is asked only for a template path. True means the
    // choice is already dealt with, also when the user cancelled, so opening again here would load
    // the book a second time.
    if (IsTemplatePath(chosen.path) && RunTemplateChoice(chosen.path))
        return;

    // The folder is remembered only after a successful open, so a failed one leaves the next
    // dialog starting where it did before. The modified mark is cleared after loading, so that a
    // fresh book does not count as changed.
    if (OpenProjectFile(chosen.path)) {
        m_session->lastProjectFolder = chosen.folder;
        m_modified = 0;
    }
    CheckImageLinks();
    if (!LastOpenWasTemplate() && GetProjectFileFormat() == kPageSetStyle)
        PostAppMessage(this, WM_QVX_MPROJECTGUIDE);
}

// Both project folders are set here because OnOpenProject() reads the pair: the last one first,
// the stored one when that is empty.
void CMainFrame::ApplyStartPaths(const TFrameStartPaths& paths)
{
    if (!m_session)
        return;
    m_session->lastProjectFolder = paths.lastProjectPath;
    m_session->lastPageDataPath = paths.lastPageDataPath;
    m_session->lastOrgAutoPath = paths.lastOrgAutoPath;
    m_session->storedProjectFolder = paths.storedProjectPath;
}

// Returns true when the caller has nothing left to do: the dialog is missing, the user cancelled,
// the file did not open, or the follow-up is under way. False sends the caller on to the plain
// open.
bool CMainFrame::RunTemplateChoice(const QString& path)
{
    if (!m_openDialogs)
        return true;
    const int choice = m_openDialogs->AskTemplateChoice();
    if (choice == IDCANCEL)
        return true;
    // Any other answer means opening the template as an ordinary book, which is left to
    // OnOpenProject().
    if (choice != kTemplateChoiceAutoLayout && choice != kTemplateChoiceOrganizer)
        return false;
    if (!OpenProjectFile(path))
        return true;
    CProject* book = GetProject();
    if (!book)
        return false;
    m_modified = 0;
    if (choice == kTemplateChoiceAutoLayout) {
        // A book type that converts first goes on to the automatic layout
        // after its conversion.
        if (book->bookType.convert)
            m_bookFlow.openAutoLayoutAfterConvert = 1;
        else
            SendAppMessage(this, WM_QVX_OPENAUTOLAYOUTFILES);
    } else {
        PostAppMessage(this, WM_QVX_OPENORGANIZER, 1, 1);
    }
    return true;
}

// Acts only on a book in the linked style. FindMissingImage() answers with a name, so a non-empty
// string means at least one image is gone and the list is shown without being asked for.
void CMainFrame::CheckImageLinks()
{
    const CProject* book = GetProject();
    if (!m_openDialogs || !book || book->saveStyle != kLinkedStyle)
        return;
    if (!book->FindMissingImage().isEmpty())
        m_openDialogs->ShowImageLinkList();
}

bool CMainFrame::CanShowImageLinkList() const
{
    // The frame's book is the current book: no automatic-layout window of
    // its own is part of the frame yet.
    const CProject* book = GetProject();
    // One linked image is enough here, missing or not, unlike CheckImageLinks(), which needs a
    // missing one.
    return m_openDialogs && book && book->saveStyle == kLinkedStyle && book->CountLinkedImages() > 0;
}

void CMainFrame::OnImageLinkList()
{
    // Tested again although the menu entry follows the same rule: the entry is only as fresh as
    // the last UpdateOpenCommands(). The test also covers the dialogs pointer used next.
    if (CanShowImageLinkList())
        m_openDialogs->ShowImageLinkList();
}

void CMainFrame::UpdateOpenCommands()
{
    // value() gives null for a command without an action, so a frame whose menu lacks the entry
    // passes through here unharmed.
    if (QAction* action = m_actions.value(ID_QVX_IMAGE_LINK_LIST))
        action->setEnabled(CanShowImageLinkList());
}

void CMainFrame::PostBookConvert()
{
    PostAppMessage(this, WM_COMMAND, ID_QVX_BOOK_CONVERT);
}

bool CMainFrame::LastOpenWasTemplate() const
{
    return GetModelLoading().IsLoadingTemplate();
}
