// The frame's menu 127 with the items built when a menu opens, its caption
// and the update states of its commands.
#include "foundation/ProgramMessages.h"
#include "frame/CMainFrame.h"
#include "frame/CFrameCommandGroups.h"

#include "frame/CFrameHelpCommands.h"
#include "frame/CFrameOpenCommands.h"
#include "frame/CFramePalettes.h"

#include "foundation/CFontTextWidthMeasurer.h"
#include "frame/CFrameProjectCommands.h"
#include "frame/CPageWindowSet.h"
#include "frame/FrameMenus.h"
#include "frame/FrameTexts.h"
#include "frame/IFrameOptionSettings.h"
#include "frame/IFrameOptions.h"
#include "frame/IFrameAppServices.h"
#include "frame/IFrameBookHistory.h"
#include "frame/PalettePositions.h"
#include "frame/WebLinks.h"
#include "panes/CFolderPane.h"
#include "frame/FramePanes.h"
#include "project/CProject.h"
#include "ui/ProgramCommands.h"

#include <QAction>
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <set>

namespace {

// Asked before the plain command test when the menus are filled: a placeholder id stands in the
// same field as a command and would otherwise be treated as an ordinary entry instead of a hidden
// mark.
bool IsPlaceholder(int command)
{
    return command == FRAMEMENU_HISTORY_PLACEHOLDER || command == FRAMEMENU_ZOOM_PLACEHOLDER
        || command == FRAMEMENU_PAGE_PLACEHOLDER || command == FRAMEMENU_PAGE_PLACEHOLDER_END;
}

// The commands and sub-menu titles a layout holds.
void CollectLayout(const std::vector<TFrameMenuEntry>& entries, std::set<int>& commands, std::set<int>& titles)
{
    for (const TFrameMenuEntry& e : entries) {
        // A titled entry is a sub-menu, and its children go into the same two sets however deep
        // they lie. An entry with neither title nor command is a separator and is left out.
        // Placeholder ids land among the commands too, but ApplyMenuSwitches looks up just three
        // given commands there.
        if (e.titleMessage) {
            titles.insert(e.titleMessage);
            CollectLayout(e.entries, commands, titles);
        } else if (e.command) {
            commands.insert(e.command);
        }
    }
}


} // namespace

// Builds the menu bar from the full layout and then narrows it. Entries hidden by a switch still
// exist as actions, so ApplyMenuSwitches can show them later without a rebuild. It has to run
// after the filling, because it works on finished actions and menus.
void CMainFrame::InitFrameCommands()
{
    FitMinimumSizeToScreen();
    // Every switch on: the switches hide their entries afterwards.
    TFrameMenuSwitches all;
    all.jpegExport = all.jpegReplace = all.explanation = true;
    using TEntries = std::vector<TFrameMenuEntry>;
    // Held in a std::function because the lambda calls itself for sub-menus. It captures by
    // reference and lives no longer than this call; the lambdas connected to aboutToShow outlive
    // it and therefore copy the menu pointer.
    std::function<void(QMenu*, const TEntries&)> fill = [&](QMenu* menu, const TEntries& entries) {
        for (const TFrameMenuEntry& e : entries) {
            if (e.titleMessage) {
                QMenu* sub = menu->addMenu(FrameMessageText(m_options, e.titleMessage));
                // The title message is stored negated, which keeps it apart from a positive
                // command id in an action's data: a title message of 500 is stored as -500.
                // ApplyMenuSwitches and RelabelWindow negate it again to get 500.
                sub->menuAction()->setData(-e.titleMessage);
                connect(sub, &QMenu::aboutToShow, this, [this, sub] { OnInitMenuPopup(sub); });
                fill(sub, e.entries);
            } else if (IsPlaceholder(e.command)) {
                // Stands where the built items go; never shown.
                auto* mark = new QAction(this);
                mark->setData(e.command);
                mark->setVisible(false);
                menu->addAction(mark);
                // Kept by id so that OnInitMenuPopup finds the spot again: the built items are
                // inserted in front of the mark, which itself stays in the menu between openings.
                m_menuPlaceholders.insert(e.command, mark);
            } else if (e.command) {
                menu->addAction(MakeAction(e.command, CommandLabelText(m_options, e.command)));
            } else {
                menu->addSeparator();
            }
        }
    };
    for (const TFrameMenuEntry& top : FrameMenuLayout(all)) {
        QMenu* menu = menuBar()->addMenu(FrameMessageText(m_options, top.titleMessage));
        menu->menuAction()->setData(-top.titleMessage);
        // A top menu refreshes the command states first and its built items second, so the state
        // that OnInitMenuPopup gives the restore item is the one shown. Sub-menus connect just the
        // second step, as the menu they hang from has done the first when it opened.
        connect(menu, &QMenu::aboutToShow, this, [this, menu] {
            UpdateCommands();
            OnInitMenuPopup(menu);
        });
        fill(menu, top.entries);
    }
    ApplyMenuSwitches();
    OnUpdateFrameTitle();
}

// Replaces one group's items in front of the given action; a null action puts them at the end. The
// group id is the key in m_builtMenuItems, so refilling one group leaves the others alone, and an
// empty list merely clears the group.
void CMainFrame::FillBuiltItems(QMenu* menu, QAction* before, int group, const std::vector<TFrameMenuItem>& items)
{
    // take() also removes the group's entry, so no pointer to a dying action stays behind. The
    // actions leave the menu at once but are deleted when control is back in the event loop, so
    // one that is still emitting a signal is not destroyed under it.
    for (QAction* old : m_builtMenuItems.take(group)) {
        menu->removeAction(old);
        old->deleteLater();
    }
    QList<QAction*> built;
    for (const TFrameMenuItem& item : items) {
        auto* action = new QAction(item.text, menu);
        action->setData(item.id);
        action->setEnabled(item.enabled);
        const int id = item.id;
        connect(action, &QAction::triggered, this, [this, id] {
            // The id picks the receiver. The folder tab range is half open, so the first id plus
            // FOLDER_PANE_COUNT is already outside, while the page window range includes its last
            // id. Other ids run as normal commands.
            if (id >= ID_QVX_FOLDER_TAB_FIRST && id < ID_QVX_FOLDER_TAB_FIRST + FOLDER_PANE_COUNT)
                m_palettes->OnFolderTabCommand(id);
            else if (id >= ID_QVX_PAGE_WINDOW_FIRST && id <= ID_QVX_PAGE_WINDOW_LAST)
                m_groups->ProjectCommands().OnActivatePageWindow(id);
            else
                RunCommand(UINT(id));
        });
        menu->insertAction(before, action);
        built.append(action);
    }
    m_builtMenuItems.insert(group, built);
}

void CMainFrame::ApplyMenuSwitches()
{
    // JPEG export and replace from the system settings file, the
    // explanation-objects item from the menu-description flag.
    const TFrameMenuSwitches switches = ReadFrameMenuSwitches(
        m_options, m_given.optionSettings ? m_given.optionSettings->GetOptionSetting().menuDescription : false);
    m_jpegExport = switches.jpegExport;
    m_jpegReplace = switches.jpegReplace;
    m_menuDescription = switches.explanation;
    std::set<int> commands;
    std::set<int> titles;
    // The layout is worked out again with the current switches just to learn which entries it
    // would hold; nothing is built from it. An entry missing from the sets is hidden, and it comes
    // back when a later call finds it there.
    CollectLayout(FrameMenuLayout(switches), commands, titles);
    for (int command : {ID_QVX_VIEW_DESCRIPTION, ID_QVX_REPLACE_JPEG, ID_QVX_REPLACE_ALL_JPEG})
        if (QAction* action = m_actions.value(command))
            action->setVisible(commands.count(command) != 0);
    for (QMenu* menu : menuBar()->findChildren<QMenu*>()) {
        const int title = -menu->menuAction()->data().toInt();
        if (title == kMsgMenuJpegPage || title == kMsgMenuJpegAllPages)
            menu->menuAction()->setVisible(titles.count(title) != 0);
    }
}

// Runs for each menu and sub-menu about to open. The blocks below first check that their mark or
// anchor item is in this menu, so a menu gets no group that belongs to another.
void CMainFrame::OnInitMenuPopup(QMenu* menu)
{
    if (!menu)
        return;
    m_palettes->UpdateRestoreState();
    if (QAction* restore = m_actions.value(ID_QVX_PALETTE_RESTORE))
        restore->setEnabled(m_palettes->IsRestoreOffered() && m_handlers.contains(ID_QVX_PALETTE_RESTORE));
    const auto owns = [menu](QAction* mark) { return mark && menu->actions().contains(mark); };
    const std::unique_ptr<CFontTextWidthMeasurer> measurer = std::make_unique<CFontTextWidthMeasurer>(font());

    // Page windows: the pages with an open window, in page order.
    if (QAction* mark = m_menuPlaceholders.value(FRAMEMENU_PAGE_PLACEHOLDER); owns(mark)) {
        QStringList names;
        std::vector<bool> open;
        if (CProject* book = GetProject(); book && m_groups->ProjectCommands().GetPageWindows()) {
            // The two lists run in parallel: entry k of each describes page k, the flag telling
            // whether a document window of that name is found. Without a book or page windows both
            // stay empty.
            for (int k = 0; k < book->GetPageCount(); ++k) {
                names << m_groups->ProjectCommands().GetPageWindows()->GetPageName(k);
                open.push_back(m_groups->ProjectCommands().GetPageWindows()->FindDocumentWnd(names.last()) != nullptr);
            }
        }
        std::vector<TFrameMenuItem> items = PageWindowMenuItems(names, open);
        // The leading item is added only when there are page items to divide off, so an empty list
        // leaves no stray line. FillBuiltItems makes plain actions, hence the change into a
        // separator after the fill.
        if (!items.empty())
            items.insert(items.begin(), TFrameMenuItem{0, QString(), true}); // separator
        FillBuiltItems(menu, mark, FRAMEMENU_PAGE_PLACEHOLDER, items);
        // The leading item stands for a separator.
        const QList<QAction*> built = m_builtMenuItems.value(FRAMEMENU_PAGE_PLACEHOLDER);
        if (!built.isEmpty())
            built.first()->setSeparator(true);
    }

    // Folder tabs: after the image display windows item.
    if (QAction* toggle = m_actions.value(ID_QVX_VIEW_FOLDER_TABS); toggle && menu->actions().contains(toggle)) {
        QStringList folders;
        for (int index : m_folderTabs.Entries())
            if (CFolderPane* pane = GetFolderPaneAt(index))
                folders << pane->GetFolder();
        std::vector<TFrameMenuItem> items =
            FolderTabMenuItems(folders, FrameMessageText(m_options, kMsgFolder), measurer.get());
        // Grayed when built; the range's update rule enables them while the
        // image display windows are shown.
        for (TFrameMenuItem& item : items)
            item.enabled = m_palettes->IsFolderPaneSettingOn();
        const QList<QAction*> actions = menu->actions();
        const qsizetype at = actions.indexOf(toggle) + 1;
        FillBuiltItems(menu, at < actions.size() ? actions.at(at) : nullptr, ID_QVX_FOLDER_TAB_FIRST, items);
    }

    // Recent books.
    if (QAction* mark = m_menuPlaceholders.value(FRAMEMENU_HISTORY_PLACEHOLDER); owns(mark)) {
        const QStringList history = m_groups->OpenCommands().GetBookHistory() ? m_groups->OpenCommands().GetBookHistory()->GetBookHistory() : QStringList();
        FillBuiltItems(menu, mark, FRAMEMENU_HISTORY_PLACEHOLDER,
                       HistoryMenuItems(history, FrameMessageText(m_options, kMsgMenuNoRecent), measurer.get()));
    }

    // Zoom levels.
    if (QAction* mark = m_menuPlaceholders.value(FRAMEMENU_ZOOM_PLACEHOLDER); owns(mark)) {
        const QStringList texts = m_given.optionSettings ? m_given.optionSettings->GetZoomTexts() : QStringList();
        FillBuiltItems(menu, mark, FRAMEMENU_ZOOM_PLACEHOLDER, ZoomMenuItems(texts));
    }
}

void CMainFrame::OnUpdateFrameTitle()
{
    CProject* book = GetProject();
    const QString path = book ? book->projectFilePath : QString();
    const QString caption =
        FrameCaptionText(FrameMessageText(m_options, kMsgProgramName), path, FrameMessageText(m_options, kMsgUntitled));
    // UpdateFrameCommands comes here on each update, so the window is touched only when the text
    // differs.
    if (windowTitle() != caption)
        setWindowTitle(caption);
}

void CMainFrame::OnPageViewReloaded()
{
    for (CFolderPane* pane : m_folderPanes) {
        if (!pane || pane->isHidden())
            continue;
        // The number read and the number selected differ: kind 5 is chosen again with 3 and kind 6
        // with 4, so the value read can't be handed straight back. Other kinds and hidden panes
        // are passed over.
        const int kind = pane->GetSortKind();
        // Used and unused depend on the pages: their lists are built again.
        if (kind == 5 || kind == 6) {
            pane->OnSortKindSelected(kind == 5 ? 3 : 4);
            pane->SyncSortCombo();
        }
    }
}

void CMainFrame::UpdateFrameCommands()
{
    OnUpdateFrameTitle();
    // An action is enabled only if m_handlers has something to run for it, whatever the caller
    // asks. A command without an action is skipped.
    auto enable = [this](int command, bool on) {
        if (QAction* action = m_actions.value(command))
            action->setEnabled(on && m_handlers.contains(command));
    };
    auto check = [this](int command, bool on) {
        if (QAction* action = m_actions.value(command)) {
            action->setCheckable(true);
            action->setChecked(on);
        }
    };
    m_palettes->UpdateCommands(check, enable);
    // While an update check is busy, both the check and the options are grayed. Without help
    // commands this is false, and the second condition keeps the check item off.
    const bool checking = m_groups->HelpCommands() && m_groups->HelpCommands()->IsUpdateCheckBusy();
    enable(ID_QVX_CHECK_UPDATE, !checking && m_groups->HelpCommands());
    enable(ID_QVX_OPTIONS, !checking && m_given.optionSettings);
    enable(WEBLINK_ONLINE_HELP, m_groups->HelpCommands() != nullptr);
    enable(WEBLINK_GLOBAL_SITE, m_groups->HelpCommands() != nullptr);


}
