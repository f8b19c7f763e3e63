// The pool grid's context menus and their commands.
#include "autolayout/CQVXAutoThumbnailBase.h"
#include "foundation/ProgramMessages.h"
#include "ui/ProgramCommands.h"

#include "autolayout/AutoPoolGridRules.h"
#include "autolayout/AutoPoolMessages.h"
#include "autolayout/IAutoPoolGridHost.h"

#include "panes/IPaneHost.h"
#include "ui/CQVXMenu.h"
#include "ui/UiServices.h"

#include "foundation/AppFolders.h"
#include "foundation/FoundationServices.h"
#include "platform/OpenWithLauncher.h"

namespace {

// Builds the pool grid's two context menus and carries out their commands. Each menu entry is tied
// to a command number and ends in OnCommand, which checks again that the command is allowed and
// then posts a removal to the parent, starts a remembered program, or hands the command to the
// host dialog. The menus are shown with popup, which returns at once, so the entries capture their
// command by value and the open menu is tracked in m_menu. The limit below bounds both the program
// entries and the range of command numbers OnCommand accepts for them.
constexpr int kMaxOpenWithPrograms = 5;

// Passed as the test to both the menu state and the list of files to open, so the two judge a
// photo alike.
bool InCache(const QString& path)
{
    return IsInCacheFolder(path);
}

// A fresh menu in the slot, closing the one still open.
CQVXMenu* NewPoolMenu(QWidget* owner, QPointer<CQVXMenu>& slot)
{
    // The slot is a QPointer and turns null once Qt deletes the menu, so a menu that is already
    // gone is not touched.
    if (slot) {
        slot->close();
        slot->deleteLater();
    }
    auto* menu = new CQVXMenu(owner);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->Initialize(owner);
    slot = menu;
    return menu;
}

} // namespace

QMenu* CQVXAutoThumbnailBase::GetOpenMenu() const
{
    // Null again by itself once the closed menu has been deleted.
    return m_menu.data();
}

void CQVXAutoThumbnailBase::ShowBackgroundMenu(POINT point)
{
    CQVXMenu* menu = NewPoolMenu(this, m_menu);
    const IAutoPoolGridHost* host = GetHost();
    // Without a host the value is -1, which matches neither 0 nor 3, so neither entry is checked.
    const int current = host ? host->GetCurrentView() : -1;
    const struct {
        UINT command;
        int text;
        int view;
    } entries[] = {{ID_QVX_ORG_VIEW_LIST, kMsgOrgLargeThumbnails, 0}, {ID_QVX_ORG_VIEW_LARGE, kMsgOrgListItem, 3}};
    for (const auto& entry : entries) {
        QAction* action = menu->addAction(GetFoundationMessageText(entry.text));
        action->setData(entry.command);
        action->setCheckable(true);
        action->setChecked(entry.view == current);
        connect(action, &QAction::triggered, this, [this, c = entry.command] { OnCommand(c); });
    }
    menu->popup(viewport()->mapToGlobal(QPoint(int(point.x), int(point.y))));
}

void CQVXAutoThumbnailBase::ShowItemMenu(POINT point)
{
    CQVXMenu* menu = NewPoolMenu(this, m_menu);
    const auto add = [this](QMenu* into, UINT command, int text) {
        QAction* action = into->addAction(GetFoundationMessageText(text));
        action->setData(command);
        // The state is fixed when the menu is built; OnCommand asks again at the click, in case
        // the pool became busy while the menu was open.
        action->setEnabled(IsCommandEnabled(command));
        connect(action, &QAction::triggered, this, [this, command] { OnCommand(command); });
        return action;
    };
    IAutoPoolGridHost* host = GetHost();
    QStringList paths;
    std::vector<int> positions;
    if (host)
        host->GetViewSelection(paths, positions);
    const TAutoItemMenuState state = GetAutoItemMenuState(paths, InCache);

    add(menu, ID_QVX_ORG_ROTATE_RIGHT, kMsgOrgRotateRightItem);
    add(menu, ID_QVX_ORG_ROTATE_LEFT, kMsgOrgRotateLeftItem);
    menu->addSeparator();
    add(menu, ID_QVX_ORG_DELETE, kMsgOrgRemove);
    // Photos in the cache folder are the program's own copies: nothing to
    // open elsewhere, no folder to show.
    if (!state.cacheOnly) {
        menu->addSeparator();
        auto* openWith = new CQVXMenu(menu);
        openWith->Initialize(this);
        openWith->setTitle(GetFoundationMessageText(kMsgOrgOpenWithItem));
        const QStringList programs = m_openWithUi ? m_openWithUi->GetOpenWithPrograms() : QStringList();
        // With 7 programs only the entries 0 to 4 are made; a sixth would get a command number
        // outside the range OnCommand takes for programs.
        const int shown = std::min(int(programs.size()), kMaxOpenWithPrograms);
        for (int k = 0; k < shown; ++k) {
            QAction* action = openWith->AddOwnerDrawnItem(k);
            const UINT command = ID_QVX_ORG_OPENWITH_FIRST + UINT(k);
            action->setData(command);
            connect(action, &QAction::triggered, this, [this, command] { OnCommand(command); });
        }
        openWith->addSeparator();
        // Numbered from the full list, not from the entries shown: 7 programs give 8, and an empty
        // list gives 1.
        QAction* choose = openWith->AddOwnerDrawnItem(int(programs.size()) + 1);
        choose->setData(UINT(ID_QVX_ORG_CHOOSE_PROGRAM));
        connect(choose, &QAction::triggered, this, [this] { OnCommand(ID_QVX_ORG_CHOOSE_PROGRAM); });
        menu->addMenu(openWith);
        QAction* folder = add(menu, ID_QVX_ORG_OPEN_FOLDER, kMsgOrgOpenFolder);
        // Replaces the state add gave it, since IsCommandEnabled knows nothing of the chosen
        // photos and would leave the entry enabled.
        folder->setEnabled(host && state.openFolderEnabled);
        add(menu, ID_QVX_ORG_REFRESH, kMsgOrgRefreshItem);
    }
    // Must follow NewPoolMenu: closing an item menu that is still open clears the flag through its
    // aboutToHide handler, which would undo an earlier setting.
    m_itemMenuOpen = true;
    connect(menu, &QMenu::aboutToHide, this, [this] { m_itemMenuOpen = false; });
    menu->popup(viewport()->mapToGlobal(QPoint(int(point.x), int(point.y))));
}

// Commands that change or reload pool photos wait while the pool is busy; viewing and opening stay
// possible. Without a host nothing counts as busy.
bool CQVXAutoThumbnailBase::IsCommandEnabled(UINT command) const
{
    switch (command) {
    case ID_QVX_ORG_ROTATE_RIGHT:
    case ID_QVX_ORG_ROTATE_LEFT:
    case ID_QVX_ORG_DELETE:
    case ID_QVX_ORG_REFRESH: {
        const IAutoPoolGridHost* host = GetHost();
        return !host || !host->IsPoolBusy();
    }
    default:
        return true;
    }
}

void CQVXAutoThumbnailBase::OnCommand(UINT command)
{
    if (!IsCommandEnabled(command))
        return;
    if (command == ID_QVX_ORG_DELETE) {
        // The removal is posted ahead of the selection notice. Nothing is removed here, so the
        // grid's items are unchanged when this returns.
        PostToParent(WM_QVX_AUTOREMOVEPOOLIMAGES);
        PostToParent(WM_QVX_POOLSELCHANGED);
        return;
    }
    // The offset from the first number is the program's place in the list: the first number plus 2
    // means program 2, the third one.
    if (command >= ID_QVX_ORG_OPENWITH_FIRST && command < ID_QVX_ORG_OPENWITH_FIRST + kMaxOpenWithPrograms) {
        OpenWith(int(command - ID_QVX_ORG_OPENWITH_FIRST));
        return;
    }
    switch (command) {
    case ID_QVX_ORG_ROTATE_RIGHT:
    case ID_QVX_ORG_ROTATE_LEFT:
    case ID_QVX_ORG_CHOOSE_PROGRAM:
    case ID_QVX_ORG_OPEN_FOLDER:
    case ID_QVX_ORG_REFRESH:
    case ID_QVX_ORG_VIEW_LIST:
    case ID_QVX_ORG_VIEW_LARGE:
        // Without a host these commands do nothing.
        if (IAutoPoolGridHost* host = GetHost())
            host->RunPoolCommand(command);
        return;
    default:
        return;
    }
}

void CQVXAutoThumbnailBase::OpenWith(int program)
{
    // Asked before the selection is read, so the photos are those chosen once the question is
    // done.
    if (m_paneHost)
        m_paneHost->ConfirmOpenWithApplication();
    QStringList paths;
    std::vector<int> indexes;
    GetSelectedFilesAndIndexes(paths, indexes);
    // The list is read anew at the click. If it shrank from 3 programs to 2 while the menu was
    // open, entry 2 is now out of range and nothing starts.
    const QStringList programs = m_openWithUi ? m_openWithUi->GetOpenWithPrograms() : QStringList();
    if (paths.isEmpty() || program < 0 || program >= programs.size())
        return;
    // One argument per photo, never a command line; nothing starts when only
    // the program's own copies were chosen.
    const QStringList files = AutoOpenWithFiles(paths, InCache);
    if (!files.isEmpty())
        StartOpenWith(m_launcher ? *m_launcher : DefaultOpenWithLauncher(), programs.at(program), files);
}
