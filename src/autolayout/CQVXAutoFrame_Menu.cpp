// CQVXAutoFrame: menu 770, built from actions whose shortcuts are the
// window's accelerators, and its commands.

#include "autolayout/CQVXAutoFrame.h"

#include "autolayout/AutoPoolMessages.h"
#include "autolayout/CQVXAutoLayoutEngine.h"
#include "autolayout/CQVXAutoThumbBaseDlg.h"
#include "autolayout/CQVXAutoWindowBase.h"
#include "autolayout/CQVXAutoWnd.h"
#include "autolayout/IAutoLayoutMainFrame.h"
#include "autolayout/SideWindowMenus.h"
#include "definitions/DefinitionServices.h"
#include "foundation/FoundationServices.h"
#include "foundation/ProgramMessages.h"
#include "platform/AppMessageNumbers.h"
#include "ui/ProgramCommands.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <initializer_list>

namespace {

// Builds the window's menu bar from a static table and carries out the commands chosen from it.
// Menu clicks, shortcuts, recent entries and posted WM_COMMAND messages meet in OnMenuCommand,
// which acts on the pool or the engine, or posts the command on to the main frame. Check marks and
// enabled states are worked out just before a popup opens. A shortcut can therefore fire on an
// older state, and the editing commands test for a busy pool again themselves.
constexpr int kNoStringText = -1;
// Zero-based and counting separators: in the File table below, the recent placeholder follows
// twelve entries, numbers 0 to 11. Adding or removing a line above it means changing this number
// too.
constexpr int kRecentPosition = 12;

enum EAutoFrameCommand : int {
    // Marks a separator line in the table, so no real command may have the number 0.
    CMD_SEPARATOR = 0,
};

// `text` is a message number or kNoStringText; `shortcut` is a Latin-1 key sequence, or null for
// none.
struct SMenuItem {
    int id;
    int text;
    const char* shortcut;
};

struct SMenu {
    int caption;
    std::vector<SMenuItem> items;
};

// The menu in order; a text of kNoStringText finds none ("No String").
const std::vector<SMenu>& MenuTable()
{
    // Built on the first call and shared afterwards. The File menu has to stay first, because
    // BuildMenu takes the first popup as m_fileMenu.
    static const std::vector<SMenu> menus = {
        {kMsgOrgFile,
         {{ID_QVX_FILE_NEW, kMsgOrgNewBook, "Ctrl+N"},
          {ID_QVX_FILE_NEW_FOR_ORGANIZER, kMsgOrgNewBookOrganizer, nullptr},
          {ID_QVX_AUTO_LAYOUT, kMsgOrgAutomaticLayout, nullptr},
          {ID_QVX_FILE_OPEN, kMsgOrgOpen, "Ctrl+O"},
          {CMD_SEPARATOR, 0, nullptr},
          {ID_QVX_FILE_SAVE, kMsgOrgMenuSave, nullptr},
          {ID_QVX_FILE_SAVE_AS, kMsgOrgMenuSaveAs, nullptr},
          {ID_QVX_FILE_SAVE_TEMPLATE, kMsgOrgSaveTemplate, nullptr},
          {ID_QVX_FILE_CLOSE, kMsgOrgCloseBook, "Ctrl+Shift+W"},
          {CMD_SEPARATOR, 0, nullptr},
          {ID_QVX_FILE_PROPERTIES, kMsgOrgBookInformation, "Ctrl+I"},
          {CMD_SEPARATOR, 0, nullptr},
          {ID_QVX_FILE_RECENT, kNoStringText, nullptr},
          {CMD_SEPARATOR, 0, nullptr},
          {ID_QVX_APP_EXIT, kMsgOrgExit, "Ctrl+Q"}}},
        {kMsgOrgEdit,
         {{ID_QVX_EDIT_DELETE, kMsgOrgDeleteItem, "Del"},
          {CMD_SEPARATOR, 0, nullptr},
          {ID_QVX_EDIT_SELECT_ALL, kMsgOrgSelectAll, "Ctrl+A"}}},
        {kMsgOrgTools, {{ORGCMD_SETTINGS, kMsgOrgSettings, nullptr}}},
        {kMsgOrgView,
         {{ORGCMD_LISTVIEW, kMsgOrgMenuList, nullptr}, {ORGCMD_LARGEVIEW, kMsgOrgMenuEnlargedView, nullptr}}},
        {kMsgOrgHelp,
         {{ID_QVX_APP_ABOUT, kMsgOrgAboutQuentarisZuzav2, nullptr},
          {CMD_SEPARATOR, 0, nullptr},
          {ID_QVX_ONLINE_HELP, kMsgOrgOnlineHelp, nullptr},
          {ID_QVX_GLOBAL_SITE, kMsgOrgWebSite, nullptr}}},
    };
    return menus;
}

// A number whose message text is empty gets the same fallback, so no entry is left without a
// label.
QString MenuText(int number)
{
    const QString text = number == kNoStringText ? QString() : GetFoundationMessageText(number);
    return text.isEmpty() ? QStringLiteral("No String") : text;
}

} // namespace

void CQVXAutoFrame::BuildMenu()
{
    QMenuBar* bar = menuBar();
    bar->clear();
    for (const SMenu& menu : MenuTable()) {
        QMenu* popup = bar->addMenu(MenuText(menu.caption));
        if (!m_fileMenu)
            m_fileMenu = popup;
        for (const SMenuItem& item : menu.items) {
            if (item.id == CMD_SEPARATOR) {
                popup->addSeparator();
                continue;
            }
            QAction* action = popup->addAction(MenuText(item.text));
            // FindAction looks entries up by number, so every real entry has to carry its id.
            action->setData(item.id);
            if (item.shortcut) {
                action->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
                action->setShortcutContext(Qt::WindowShortcut);
                // The action also belongs to the frame itself, so its shortcut works while the
                // window is active and no menu is open.
                addAction(action);
            }
            // Save, save as and save as template have no handler here.
            const bool handled =
                item.id != ID_QVX_FILE_SAVE && item.id != ID_QVX_FILE_SAVE_AS && item.id != ID_QVX_FILE_SAVE_TEMPLATE;
            // UpdateCommands does not touch the three unhandled entries, so the disabled state set
            // here lasts.
            action->setEnabled(handled);
            if (item.id == ORGCMD_LISTVIEW || item.id == ORGCMD_LARGEVIEW)
                action->setCheckable(true);
            // Unhandled entries get no connection at all. For the others the id is captured by
            // value and outlives the loop.
            if (handled) {
                const int id = item.id;
                connect(action, &QAction::triggered, this, [this, id] { OnMenuCommand(id); });
            }
        }
        // The recent entries are rebuilt first, so that UpdateCommands works on the finished menu.
        connect(popup, &QMenu::aboutToShow, this, [this, popup] {
            if (popup == m_fileMenu)
                RebuildRecentEntries();
            UpdateCommands();
        });
    }
}

QAction* CQVXAutoFrame::FindAction(int id) const { return FindMenuBarAction(menuBar(), id); }

// Chosen entries come back through OnMenuCommand, where the first test handles their range of
// numbers.
void CQVXAutoFrame::RebuildRecentEntries()
{
    if (m_fileMenu)
        FillRecentBookEntries(m_fileMenu, kRecentPosition, m_main.GetRecentEntries(),
                              [this](int id) { OnMenuCommand(id); });
}

void CQVXAutoFrame::UpdateCommands()
{
    // Commands that would open, close or change a book wait until the pool has finished adding
    // photos.
    const bool busy = IsPoolBusy();
    for (int id : std::initializer_list<int>{ID_QVX_FILE_NEW, ID_QVX_FILE_NEW_FOR_ORGANIZER, ID_QVX_AUTO_LAYOUT,
                                             ID_QVX_FILE_OPEN, ID_QVX_FILE_CLOSE, ID_QVX_FILE_PROPERTIES,
                                             ID_QVX_APP_EXIT, ORGCMD_SETTINGS}) {
        if (QAction* action = FindAction(id))
            action->setEnabled(!busy);
    }
    CQVXAutoWnd* pool = m_base ? m_base->GetPoolView() : nullptr;
    // Without a pool view the value is AUTOVIEW_NONE, and neither view entry is checked.
    const int view = pool ? pool->GetCurrentView() : AUTOVIEW_NONE;
    const CQVXAutoThumbBaseDlg* shown = pool ? pool->GetShownDlg() : nullptr;
    if (QAction* action = FindAction(ORGCMD_LISTVIEW))
        action->setChecked(pool && view == AUTOVIEW_LIST);
    if (QAction* action = FindAction(ORGCMD_LARGEVIEW))
        action->setChecked(pool && view == AUTOVIEW_LARGE);
    // Deleting needs a shown list with something chosen in it, while selecting all only needs a
    // list that is not empty.
    if (QAction* action = FindAction(ID_QVX_EDIT_DELETE))
        action->setEnabled(!busy && shown && !shown->GetChosenPositions().empty());
    if (QAction* action = FindAction(ID_QVX_EDIT_SELECT_ALL))
        action->setEnabled(!busy && shown && shown->GetItemCount() > 0);
}

void CQVXAutoFrame::OnMenuCommand(int id)
{
    // The number is moved into the main frame's own range with its offset kept:
    // ID_QVX_SIDE_RECENT_FIRST + 2 becomes ID_QVX_HISTORY_FIRST + 2. The upper bound is exclusive.
    if (id >= ID_QVX_SIDE_RECENT_FIRST && id < ID_QVX_SIDE_RECENT_FIRST + kSideRecentCount) {
        if (ConfirmClose())
            m_main.PostToMainFrame(WM_COMMAND, WPARAM(ID_QVX_HISTORY_FIRST + id - ID_QVX_SIDE_RECENT_FIRST));
        return;
    }
    CQVXAutoWnd* pool = m_base ? m_base->GetPoolView() : nullptr;
    switch (id) {
    case ID_QVX_AUTO_LAYOUT: RunAutoLayout(); break;
    case ID_QVX_FILE_NEW:
    case ID_QVX_FILE_NEW_FOR_ORGANIZER:
        // The new book follows only a close the user agreed to: flags left set
        // by a refused close would start a new book at the next, unrelated one.
        if (IsPoolBusy() || !ConfirmClose())
            break;
        m_main.SetFlag(AUTOMAIN_NEWPROJECTAFTER, 1);
        if (id == ID_QVX_FILE_NEW_FOR_ORGANIZER)
            m_main.SetFlag(AUTOMAIN_ORGANIZERAFTERNEW, 1);
        // ConfirmClose has already set m_leavingConfirmed, so the posted close asks nothing more.
        PostClose();
        break;
    case ID_QVX_FILE_OPEN:
        if (ConfirmClose())
            m_main.PostToMainFrame(WM_COMMAND, ID_QVX_FILE_OPEN);
        break;
    // No question here, because closeEvent asks what is needed when the posted close arrives.
    case ID_QVX_FILE_CLOSE: PostClose(); break;
    case ID_QVX_FILE_PROPERTIES: {
        QString text;
        const std::vector<TQVXXMLValue>& options = m_engine->GetPageCountOptions();
        const int chosen = m_engine->GetChosenPageCount();
        // The text stays empty without a book or with an index outside the options.
        if (m_engine->GetProject() && chosen >= 0 && chosen < int(options.size()))
            text = ResolveDefinitionText(options[size_t(chosen)].text);
        ShowPropertiesDialog(text);
        break;
    }
    case ID_QVX_APP_EXIT: m_main.PostToMainFrame(WM_COMMAND, ID_QVX_APP_EXIT); break;
    case ID_QVX_EDIT_DELETE:
        if (pool && !IsPoolBusy()) {
            if (CQVXAutoThumbBaseDlg* shown = pool->GetShownDlg()) {
                // Paths and positions are both copied before the removal, which changes the list
                // they come from. The selection notice follows it, so the panes go by what is
                // left.
                const QStringList paths = shown->GetChosenPaths();
                const std::vector<int> positions = shown->GetChosenPositions();
                if (!paths.isEmpty()) {
                    pool->OnRemovePoolImages(paths, positions);
                    pool->OnPoolSelChanged();
                }
            }
        }
        break;
    case ID_QVX_EDIT_SELECT_ALL:
        if (pool && !IsPoolBusy()) {
            if (CQVXAutoThumbBaseDlg* shown = pool->GetShownDlg()) {
                // Chooses every position: three items give 0, 1 and 2, and an empty list gives an
                // empty choice.
                std::vector<int> all(size_t(shown->GetItemCount()));
                for (size_t i = 0; i < all.size(); ++i)
                    all[i] = int(i);
                shown->ChoosePositions(all);
                pool->OnPoolSelChanged();
            }
        }
        break;
    // The check marks are not set here; UpdateCommands reads the pool's current view the next time
    // a popup opens.
    case ORGCMD_LISTVIEW:
        if (pool)
            pool->SwitchView(AUTOVIEW_LIST);
        break;
    case ORGCMD_LARGEVIEW:
        if (pool)
            pool->SwitchView(AUTOVIEW_LARGE);
        break;
    // The menu's own number is exchanged for the one posted to the main frame, unlike the help
    // commands below, which go on unchanged.
    case ORGCMD_SETTINGS: m_main.PostToMainFrame(WM_COMMAND, ID_QVX_OPTIONS); break;
    case ID_QVX_APP_ABOUT: // the application's about box, through the main frame
    case ID_QVX_ONLINE_HELP:
    case ID_QVX_GLOBAL_SITE: m_main.PostToMainFrame(WM_COMMAND, WPARAM(id)); break;
    default: break;
    }
}
