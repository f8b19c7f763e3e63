// CQVXOrganizerFrame: menu 358 and its commands. Project commands go to the
// main frame; the photo commands to the photo area.

#include "organizer/CQVXOrganizerFrame.h"
#include "ui/ProgramCommands.h"

#include "autolayout/SideWindowMenus.h"
#include "foundation/FoundationServices.h"
#include "organizer/CQVXOrgWindowBase.h"
#include "organizer/IOrgMainFrame.h"
#include "organizer/IOrgRecentBooks.h"
#include "organizer/IOrgPhotoViews.h"
#include "organizer/OrgFrameRules.h"
#include "platform/AppMessageNumbers.h"
#include "project/CProject.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

// Builds the menu bar from the table of GetOrgMenus, refreshes it each time a popup opens, and
// carries out the chosen commands. Every action carries its command id as data: UpdateCommands
// reads it to enable and check entries, and triggering the action passes the same id to
// OnMenuCommand. From there a command goes to the main frame, to the recent books, to the photo
// area or page bar, or is handled by the frame itself. Flags the main frame needs for a command
// are set before the message goes out.
constexpr int kRecentPosition = 12;

QString MenuText(int number)
{
    // A negative number skips the lookup. It and an empty text both give the placeholder, so an
    // entry never appears blank.
    const QString text = number < 0 ? QString() : GetFoundationMessageText(number);
    return text.isEmpty() ? QStringLiteral("No String") : text;
}

} // namespace

void CQVXOrganizerFrame::BuildMenu()
{
    QMenuBar* bar = menuBar();
    bar->clear();
    const std::vector<TOrgMenu>& menus = GetOrgMenus();
    for (int m = 0; m < int(menus.size()); ++m) {
        QMenu* popup = bar->addMenu(MenuText(GetOrgMenuTitleText(m)));
        // The first menu of the table becomes the file menu, the one that receives the recent
        // books.
        if (!m_fileMenu)
            m_fileMenu = popup;
        for (int id : menus[size_t(m)].commands) {
            if (id == ORGCMD_SEPARATOR) {
                popup->addSeparator();
                continue;
            }
            QAction* action = popup->addAction(MenuText(GetOrgMenuItemText(m, id)));
            action->setData(id);
            // Relies on the view ids being consecutive, as does the subtraction in OnMenuCommand.
            if (id >= ORGCMD_LISTVIEW && id <= ORGCMD_LARGEVIEW)
                action->setCheckable(true);
            connect(action, &QAction::triggered, this, [this, id] { OnMenuCommand(id); });
        }
        connect(popup, &QMenu::aboutToShow, this, [this, popup] {
            // The recent entries are rebuilt first, so that UpdateCommands also sets the state of
            // the new ones.
            if (popup == m_fileMenu)
                RebuildRecentEntries();
            UpdateCommands();
        });
    }
}

QAction* CQVXOrganizerFrame::FindAction(int id) const { return FindMenuBarAction(menuBar(), id); }

void CQVXOrganizerFrame::RebuildRecentEntries()
{
    if (m_fileMenu)
        FillRecentBookEntries(m_fileMenu, kRecentPosition, m_recentBooks.GetRecentEntries(),
                              [this](int id) { OnMenuCommand(id); });
}

void CQVXOrganizerFrame::UpdateCommands()
{
    TOrgCommandState state;
    state.started = m_started;
    state.templateMode = m_templateMode;
    state.organizerModified = m_organizerModified;
    state.mainModified = m_main.GetFlag(ORGMAIN_MODIFIED);
    // Asks the main frame rather than m_currentProject, which stays null until
    // WM_QVX_ORGANIZERINIT has been handled.
    state.hasProject = m_main.GetMainBook() ? 1 : 0;
    // Without a window base or photo views, the view fields keep the defaults of TOrgCommandState.
    if (IOrgPhotoViews* views = m_base ? m_base->GetPhotoArea().views : nullptr) {
        state.photoView = views->GetCurrentView();
        state.viewSelection = int(views->GetViewSelection().size());
        if (auto* commands = dynamic_cast<IOrgPhotoAreaCommands*>(views))
            state.viewItems = commands->GetViewItemCount();
    }
    for (QAction* top : menuBar()->actions()) {
        if (!top->menu())
            continue;
        for (QAction* action : top->menu()->actions()) {
            // An action without data gives 0 and is left alone, as is the placeholder for an empty
            // recent list.
            const int id = action->data().toInt();
            if (action->isSeparator() || id == 0 || id == ID_QVX_SIDE_RECENT_NONE)
                continue;
            action->setEnabled(IsOrgCommandEnabled(id, state));
            if (action->isCheckable())
                action->setChecked(IsOrgViewChecked(id, state));
        }
    }
}

void CQVXOrganizerFrame::OnMenuCommand(int id)
{
    // Recent entries are filtered out before the switch; 0 means the id is not one of them.
    if (const int recent = GetOrgMainRecentCommand(id)) {
        m_recentBooks.OpenRecentProject(UINT(recent));
        return;
    }
    IOrgPhotoViews* views = m_base ? m_base->GetPhotoArea().views : nullptr;
    switch (id) {
    case ID_QVX_FILE_NEW:
    case ID_QVX_FILE_OPEN:
        // ConfirmClose passes this flag to DecideOrgClose, so it must be cleared before the main
        // frame gets the command.
        m_askOnClose = 0;
        m_main.PostToMainFrame(WM_COMMAND, WPARAM(id), 0);
        break;
    case ID_QVX_FILE_NEW_FOR_ORGANIZER:
        m_main.SetFlag(ORGMAIN_ORGANIZERAFTERNEW, 1);
        m_askOnClose = 0;
        // The main frame gets the ordinary new command; only the flag set above tells the two
        // apart.
        m_main.PostToMainFrame(WM_COMMAND, ID_QVX_FILE_NEW, 0);
        break;
    case ID_QVX_AUTO_LAYOUT:
        // Set before close(), which runs the whole close decision before it returns. When the user
        // keeps the organizer open the flag is taken back, or a later ordinary close would still
        // carry it. Using m_main after close() works because Qt defers the deletion of a
        // WA_DeleteOnClose window.
        m_main.SetFlag(ORGMAIN_AUTOLAYOUTAFTERCLOSE, 1);
        // The main frame opens the automatic layout only once the organizer
        // has really gone.
        if (close())
            m_main.SendToMainFrame(WM_QVX_AUTOLAYOUTCLOSED, 0, 0);
        else
            m_main.SetFlag(ORGMAIN_AUTOLAYOUTAFTERCLOSE, 0);
        break;
    case ID_QVX_FILE_SAVE:
        // The book must hold the current photo list and layout choices before the posted save is
        // handled. Unlike StoreForSave, this does not apply the cells' photos.
        if (m_base && m_currentProject) {
            m_base->CopyImageListToProject(m_currentProject);
            m_base->StoreLayoutBoxPaths(m_currentProject, m_currentProject->GetPageCount());
        }
        m_main.SetFlag(ORGMAIN_SAVEFROMORGANIZER, 1);
        m_main.PostToMainFrame(WM_COMMAND, WPARAM(id), 0);
        break;
    case ID_QVX_FILE_SAVE_AS:
    case ID_QVX_FILE_SAVE_TEMPLATE:
        m_main.SetFlag(ORGMAIN_SAVEFROMORGANIZER, 1);
        m_main.PostToMainFrame(WM_COMMAND, WPARAM(id), 0);
        break;
    case ID_QVX_FILE_CLOSE:
    case ID_QVX_APP_EXIT:
    case ID_QVX_ONLINE_HELP:
    case ID_QVX_GLOBAL_SITE:
    case ID_QVX_APP_ABOUT: m_main.PostToMainFrame(WM_COMMAND, WPARAM(id), 0); break;
    case ORGCMD_SETTINGS: m_main.PostToMainFrame(WM_COMMAND, ID_QVX_OPTIONS, 0); break;
    case ID_QVX_FILE_PROPERTIES: ShowPropertiesDialog(); break;
    case ID_QVX_EDIT_DELETE:
        if (views && m_photoAreaWindow && views->GetCurrentView() >= 0) {
            const QStringList paths = views->GetViewSelection();
            if (!paths.isEmpty()) {
                // Two posts in this order, so the photo area handles the removal before it hears
                // that the selection changed. An empty selection posts nothing.
                PostAppMessageRecord(m_photoAreaWindow, WM_QVX_REMOVEPOOLIMAGES, 0, paths);
                PostAppMessage(m_photoAreaWindow, WM_QVX_ORGSELECTIONCHANGED);
            }
        }
        break;
    case ID_QVX_EDIT_SELECT_ALL:
        // The photo area's current view selects all its photos.
        if (views && m_photoAreaWindow && views->GetCurrentView() >= 0) {
            // Sent, so the selection is complete before the change notice is posted.
            SendAppMessage(m_photoAreaWindow, WM_COMMAND, ID_QVX_EDIT_SELECT_ALL, 0);
            PostAppMessage(m_photoAreaWindow, WM_QVX_ORGSELECTIONCHANGED);
        }
        break;
    case ID_QVX_BOOK_CONVERT:
        m_askOnClose = 0;
        if (m_pageBar)
            PostAppMessage(m_pageBar, WM_COMMAND, kOrgPageBarConvertCommand, 0);
        break;
    case ORGCMD_LISTVIEW:
    case ORGCMD_KEYWORDVIEW:
    case ORGCMD_FOLDERVIEW:
    case ORGCMD_LARGEVIEW:
        if (views)
            views->SwitchView(id - ORGCMD_LISTVIEW);
        break;
    default: break;
    }
}
