#include "app/CAppOrganizerWindow.h"

#include "organizer/CQVXOrgAutoPageScrollWnd.h"
#include "organizer/CQVXOrgWindowBase.h"
#include "organizer/CQVXOrganizerFrame.h"
#include "organizer/CQVXOrganizerWnd.h"
#include "app/CAppModelServices.h"
#include "app/CQuentarisZuzav2App.h"
#include "frame/CMainFrame.h"
#include "panes/IBoxLibrary.h"
#include "panes/IPaneHost.h"
#include "ui/OwnedWindow.h"
#include "ui/UiServices.h"
#include "platform/AppMessage.h"
#include "platform/AppMessageNumbers.h"

CAppOrganizerWindow::CAppOrganizerWindow(CQuentarisZuzav2App& app, CMainFrame& frame)
    : m_main(app, frame), m_services(app.OrgServices()), m_model(app.ModelServices()), m_owner(frame), m_activeBook(&frame)
{
}

CAppOrganizerWindow::~CAppOrganizerWindow() = default;

bool CAppOrganizerWindow::Open(const TOrganizerOpening& opening, const QRect& rect)
{
    auto* window = new CQVXOrganizerFrame(
        m_main, m_main, m_main, TOrgFrameRoles{GetUiServices(), GetBoxLibraryService(), GetPaneHost(), &m_services,
                                         &m_model.GetColourProfiles(), &m_model.GetWorkFiles()});
    // The adapter goes with its window.
    setParent(window);
    m_window = window;
    MakeWindowOwnedBy(*window, m_owner);
    window->SetCreationProject(opening.book);
    window->SetActiveBookView(&m_activeBook);
    // A template opened for the organizer may always be edited.
    window->SetStarted(opening.templateMode ? 1 : opening.startFlag);
    window->SetTemplateMode(opening.templateMode);
    if (!opening.lastFolder.isEmpty())
        window->SetLastPhotoFolder(opening.lastFolder);
    window->Initialize(rect);
    window->show();
    return true;
}

bool CAppOrganizerWindow::Close()
{
    // True means no window remains in the way: there was none, or it accepted the close. A window
    // that refuses gives false, and the caller must then treat it as still open.
    return !m_window || m_window->close();
}

void CAppOrganizerWindow::SetEnabled(bool enabled)
{
    if (m_window)
        m_window->setEnabled(enabled);
}

void CAppOrganizerWindow::Activate()
{
    if (m_window)
        m_window->activateWindow();
}

int CAppOrganizerWindow::GetStartFlag() const { return m_window ? m_window->GetStarted() : 0; }

void CAppOrganizerWindow::SetBook(CProject* book)
{
    if (!m_window)
        return;
    // The window holds the book in two places, and both must change together or one would still
    // point at the old book.
    m_window->SetCreationProject(book);
    m_window->SetCurrentProject(book);
    // The panes that keep the book follow it, so a close after a conversion
    // never reaches the book that was replaced.
    if (CQVXOrganizerWnd* area = m_window->GetPhotoArea())
        area->SetProject(book);
    if (CQVXOrgAutoPageScrollWnd* strip = m_window->GetAutoStripWindow()) {
        // The context is read, changed in one field and set back whole, so the strip's other
        // values survive the change of book.
        TOrgAutoStripContext context = strip->GetContext();
        context.creationProject = book;
        strip->SetContext(context);
    }
}

int CAppOrganizerWindow::GetFlag(int which) const
{
    if (!m_window)
        return 0;
    // Any number other than kOrganizerFlagConverting is taken as the modified flag, here and in
    // SetFlag alike.
    return which == kOrganizerFlagConverting ? m_window->GetConverting() : m_window->GetOrganizerModified();
}

void CAppOrganizerWindow::SetFlag(int which, int value)
{
    if (!m_window)
        return;
    if (which == kOrganizerFlagConverting)
        m_window->SetConverting(value);
    else
        m_window->SetOrganizerModified(value);
}

TQVXCaptionOption CAppOrganizerWindow::GetCaptionOption() const
{
    return m_window ? m_window->captionOption : TQVXCaptionOption();
}

void CAppOrganizerWindow::PostSelvaroMatch()
{
    // Posted, so this returns before the match has run; ApplyPages sends instead and returns after
    // the pages are handled.
    if (m_window)
        PostAppMessage(m_window.data(), WM_QVX_SELVAROMATCH);
}

void CAppOrganizerWindow::ApplyPages(WPARAM closeAfter)
{
    if (m_window && m_window->GetWindowBase())
        SendAppMessage(m_window->GetWindowBase(), WM_QVX_ORGAPPLYPAGES, closeAfter, 0);
}

void CAppOrganizerWindow::StoreCellImages()
{
    if (m_window && m_window->GetPageWindow())
        m_window->GetPageWindow()->StoreCellImages();
}

bool CAppOrganizerWindow::HasPageStrip() const { return m_window && m_window->GetPageWindow(); }

void CAppOrganizerWindow::AddImageFiles(const QStringList& paths)
{
    // The photo area can be missing even when the window exists, so both are tested before the
    // paths are passed on.
    if (CQVXOrganizerWnd* area = m_window ? m_window->GetPhotoArea() : nullptr)
        area->AddImageFiles(paths);
}

void CAppOrganizerWindow::SwitchView(int view)
{
    if (CQVXOrganizerWnd* area = m_window ? m_window->GetPhotoArea() : nullptr)
        area->SwitchView(view);
}

bool CAppOrganizerWindow::CopyPhotoList(CKD_ThumbnailDataManager& list) const
{
    // Without a window the result is false and the caller's list is not touched.
    return m_window && m_window->CopyPhotoList(list);
}

void CAppOrganizerWindow::StoreForSave()
{
    if (m_window)
        m_window->StoreForSave();
}
