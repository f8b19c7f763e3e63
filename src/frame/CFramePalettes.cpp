// The Window menu's palette and folder-tab commands on the frame's panes.

#include "frame/CFramePalettes.h"

#include "frame/CFrameFolderPanes.h"
#include "frame/DockState.h"
#include "frame/FolderTabs.h"
#include "frame/FrameMenus.h"
#include "frame/FramePanes.h"
#include "frame/IFrameAppServices.h"
#include "frame/IFrameFolders.h"
#include "frame/IFrameOptionSettings.h"
#include "frame/IFrameOptions.h"
#include "frame/PaneGeometry.h"
#include "frame/PaneLayout.h"
#include "frame/PalettePositions.h"
#include "panes/CFolderPane.h"
#include "panes/CFramePane.h"
#include "platform/AppMessage.h"
#include "platform/AppMessageNumbers.h"
#include "platform/Registry.h"
#include "ui/ProgramCommands.h"

#include <QDockWidget>
#include <QPointer>
#include <QMainWindow>
#include <QMap>
#include <QScreen>
#include <QToolBar>

#include <vector>

namespace {

// The dock state lies in the section's own key, while each pane's visibility lies in a subkey
// named by the pane's object name. Save and restore share these two names, and a change to either
// makes arrangements stored earlier unreadable.
const QString kStateValue = QStringLiteral("DockingState");
const QString kVisibleValue = QStringLiteral("IsVisible");

// Panes and bars whose stored "IsVisible" the restore follows.
constexpr int kFixedPaletteIds[] = {1100, 335, 1300, 1364, 1200, 1500, 1620, 925, 1385};

// The Window menu's pane commands and their kinds.
constexpr std::pair<int, int> kPaneCommands[] = {
    {ID_QVX_PANE_PAGE, PANEKIND_PAGE}, {ID_QVX_PANE_BOX, PANEKIND_BOX}, {ID_QVX_PANE_SLOPY, PANEKIND_SLOPY},
    {ID_QVX_PANE_STENCIL, PANEKIND_STENCIL}, {ID_QVX_PANE_MOUNT, PANEKIND_MOUNT}, {ID_QVX_PANE_ILLUST, PANEKIND_ILLUST},
    {ID_QVX_PANE_ORGANIZER, PANEKIND_ORGANIZER}, {ID_QVX_PANE_GUIDE_LINE, PANEKIND_GUIDE_LINE},
    {ID_QVX_PANE_PAGE_TEMPLATE, PANEKIND_PAGE_TEMPLATE}};

// A side outside the four gives NoDockWidgetArea. OpenNewFolderTab tests for that value and docks
// on the right instead.
Qt::DockWidgetArea AreaOf(DWORD side)
{
    switch (side) {
    case PANESIDE_LEFT: return Qt::LeftDockWidgetArea;
    case PANESIDE_RIGHT: return Qt::RightDockWidgetArea;
    case PANESIDE_BOTTOM: return Qt::BottomDockWidgetArea;
    case PANESIDE_TOP: return Qt::TopDockWidgetArea;
    default: return Qt::NoDockWidgetArea;
    }
}

// Redrawing stops while the panes move, so that the user sees one repaint.
class CFreezeUpdates {
public:
    // The widget must outlive this object, which works through a plain pointer. The callers hold
    // it in an inner block, so the thaw comes at the closing brace.
    explicit CFreezeUpdates(QWidget* widget) : m_widget(widget)
    {
        // The list has to be taken before the freeze, because switching off the parent's updates
        // switches off its children's too and the test would then find none. Children whose
        // updates were off already stay out of the list, so the thaw does not turn them on.
        for (QWidget* child : widget->findChildren<QWidget*>())
            if (child->updatesEnabled())
                m_painting.push_back(child);
        m_widget->setUpdatesEnabled(false);
    }
    ~CFreezeUpdates()
    {
        // The widget is thawed before the recorded children, since Qt ignores enabling a child
        // while its parent is still off. The same rule makes the parents-first order of the list
        // necessary. A child deleted meanwhile reads as null through its QPointer and is passed
        // over.
        m_widget->setUpdatesEnabled(true);
        // A bar or pane floated meanwhile is a window of its own now, which
        // the frame's thaw passes by: it would go on showing whatever lay
        // beneath it, and take it along when docked again.
        for (const QPointer<QWidget>& child : m_painting)
            if (child && !child->updatesEnabled())
                child->setUpdatesEnabled(true);
        m_widget->update();
    }

private:
    QWidget* m_widget;
    // Parents come before their children.
    std::vector<QPointer<QWidget>> m_painting;
};

} // namespace

CFramePalettes::CFramePalettes(TRoles roles) : m_roles(std::move(roles)) {}

// The handlers keep a pointer to this object, so it must live as long as the table can run them.
// They look up the panes, bars and options when they run, not when they are registered.
void CFramePalettes::Register(CFrameCommandTable& table)
{
    table.insert(ID_QVX_PALETTE_LOCK, [this] {
        const bool lock = !m_roles.options.IsPaletteLocked();
        m_roles.options.SetPaletteLocked(lock);
        LockPalettePositions(lock);
    });
    table.insert(ID_QVX_NEW_FOLDER_TAB, [this] { OnNewFolderTab(); });
    // The kind is copied into the handler by an init capture, because C++17 does not let a lambda
    // capture a structured binding by name. Where several panes share a kind, the command acts on
    // the first one, the same pane whose state UpdateCommands shows.
    for (const auto& [command, kind] : kPaneCommands)
        table.insert(command, [this, kind = kind] {
            const QList<CDockablePaneWithThumb*> panes = PanesOfKind(kind);
            if (!panes.isEmpty())
                TogglePane(panes.first());
        });
    table.insert(ID_QVX_VIEW_TOOLBAR, [this] { OnToggleToolButtons(); });
    table.insert(ID_QVX_VIEW_FOLDER_TABS, [this] { OnToggleFolderTabs(); });
    table.insert(ID_QVX_PALETTE_SAVE, [this] { OnSavePalettePositions(); });
    table.insert(ID_QVX_PALETTE_RESTORE, [this] { OnRestorePalettePositions(); });
    table.insert(ID_QVX_PALETTE_RESET, [this] { OnResetPalettePositions(); });
}

void CFramePalettes::UpdateCommands(const std::function<void(int, bool)>& check,
                                    const std::function<void(int, bool)>& enable) const
{
    check(ID_QVX_PALETTE_LOCK, m_roles.options.IsPaletteLocked());
    for (const auto& [command, kind] : kPaneCommands) {
        const QList<CDockablePaneWithThumb*> panes = PanesOfKind(kind);
        // isHidden reports an explicit hide and not whether the pane can be seen, so the check
        // mark stays when the frame itself is not on screen.
        check(command, !panes.isEmpty() && !panes.first()->isHidden());
    }
    const QToolBar* tools = m_roles.toolBar();
    // The bar sits inside a dock, and it is the dock that gets shown and hidden; the bar's own
    // flag would not tell.
    check(ID_QVX_VIEW_TOOLBAR, tools && tools->parentWidget() && !tools->parentWidget()->isHidden());
    const bool folderPanes = IsFolderPaneSettingOn();
    check(ID_QVX_VIEW_FOLDER_TABS, folderPanes);
    const TFolderPaneStates states = m_roles.folderPanes.States();
    bool anyFree = false;
    // A folder pane is free when it exists but is not open. With every existing pane open, or with
    // folder tabs switched off, the new-tab command is disabled.
    for (int i = 0; i < FOLDER_PANE_COUNT; ++i)
        anyFree = anyFree || (states.exists[size_t(i)] && !states.open[size_t(i)]);
    enable(ID_QVX_NEW_FOLDER_TAB, anyFree && folderPanes);
    // This is the remembered answer, not a look into the registry. UpdateRestoreState refreshes
    // it, and a save sets it to true.
    enable(ID_QVX_PALETTE_RESTORE, m_canRestore);
}

void CFramePalettes::UpdateRestoreState()
{
    m_canRestore = CanRestorePalettePositions();
}

// Empty folder slots are left out, so a position in this list is not a slot number; PaneOfRef
// indexes the slots directly for that reason. The fixed panes are used without a test and must not
// be null.
QList<CDockablePaneWithThumb*> CFramePalettes::PanesOfKind(int kind) const
{
    QList<CDockablePaneWithThumb*> panes;
    if (kind == PANEKIND_FOLDER) {
        for (CFolderPane* p : m_roles.folderPanes.Panes())
            if (p)
                panes.append(p);
        return panes;
    }
    for (CFramePane* p : m_roles.fixedPanes)
        if (p->GetPaneKind() == kind)
            panes.append(p);
    return panes;
}

// Fixed panes come before folder panes. LockPalettePositions depends on this order: the first
// docked, shown pane it meets on a side becomes the one that others are tabbed onto.
QList<CDockablePaneWithThumb*> CFramePalettes::Panes() const
{
    QList<CDockablePaneWithThumb*> panes;
    for (CFramePane* p : m_roles.fixedPanes)
        panes.append(p);
    for (CFolderPane* p : m_roles.folderPanes.Panes())
        if (p)
            panes.append(p);
    return panes;
}

// This changes the panes only; storing the option is left to the caller. Unlocking releases the
// panes where they are and does not float again what a lock docked.
void CFramePalettes::LockPalettePositions(bool lock)
{
    if (lock) {
        // Every floating pane goes to the nearest side, as a tab of the
        // first pane already docked there.
        QMap<Qt::DockWidgetArea, QDockWidget*> anchors;
        const QList<CDockablePaneWithThumb*> panes = Panes();
        for (CDockablePaneWithThumb* pane : panes) {
            const Qt::DockWidgetArea area = m_roles.window.dockWidgetArea(pane);
            // The contains test keeps the first pane found for each side. Hidden and floating
            // panes do not count as anchors.
            if (!pane->isFloating() && !pane->isHidden() && area != Qt::NoDockWidgetArea && !anchors.contains(area))
                anchors.insert(area, pane);
        }
        for (CDockablePaneWithThumb* pane : panes) {
            if (!pane->isFloating() || pane->isHidden())
                continue;
            // The side must be worked out while the pane still floats, because docking it changes
            // the geometry that is measured.
            const Qt::DockWidgetArea area = AreaOf(NearestFrameSide(pane->frameGeometry(), m_roles.window.frameGeometry()));
            pane->setFloating(false);
            if (QDockWidget* anchor = anchors.value(area)) {
                m_roles.window.tabifyDockWidget(anchor, pane);
            } else {
                m_roles.window.addDockWidget(area, pane);
                // The pane becomes the anchor of a side that had none. With two floating panes
                // nearest to an empty left side, the first is docked there and the second becomes
                // its tab.
                anchors.insert(area, pane);
            }
        }
    }
    // Hidden panes get the lock state as well, so one shown later already has it.
    for (CDockablePaneWithThumb* pane : Panes())
        CDockablePaneWithThumb::SetPaneLock(pane, lock);
}

// The choice goes by the hidden flag, so a pane that is merely behind another tab is hidden by the
// command and not brought to the front.
void CFramePalettes::TogglePane(QDockWidget* pane)
{
    if (!pane)
        return;
    if (pane->isHidden()) {
        pane->show();
        pane->raise();
        // The pane may come back floating, which a locked arrangement does not allow; running the
        // lock again docks it.
        if (m_roles.options.IsPaletteLocked())
            LockPalettePositions(true);
    } else {
        // Docked, tabbed or floating: hidden alike; a hidden tab leaves its
        // group's tab bar.
        pane->hide();
    }
    if (auto* thumbPane = dynamic_cast<CDockablePaneWithThumb*>(pane))
        thumbPane->AdjustLayout();
}

// The dock around the bar is switched, not the bar, which matches what UpdateCommands and the
// saved visibility read.
void CFramePalettes::OnToggleToolButtons()
{
    if (!m_roles.toolBar() || !m_roles.toolBar()->parentWidget())
        return;
    QWidget* dock = m_roles.toolBar()->parentWidget();
    dock->setVisible(dock->isHidden());
}

// Without a restorable state the old value is deleted, so a later restore finds none and does not
// apply a state from an earlier save.
void CFramePalettes::SaveDockingStateTo(CRegistry& registry, const QString& section) const
{
    // Stored as the next start can restore it.
    if (const std::optional<QByteArray> state = RestorableDockState(m_roles.window.saveState()))
        registry.SetBinary(section, kStateValue, *state);
    else
        registry.DeleteValue(section, kStateValue);
    for (const CDockablePaneWithThumb* pane : Panes())
        registry.SetInt(section + u'\\' + pane->objectName(), kVisibleValue, pane->isHidden() ? 0 : 1);
    // A bar that does not exist is stored as visible: the condition before the question mark is
    // then false, which selects 1.
    registry.SetInt(PaneStateKey(section, 132), kVisibleValue,
                    m_roles.toolBar() && m_roles.toolBar()->parentWidget()->isHidden() ? 0 : 1);
    registry.SetInt(PaneStateKey(section, 1700), kVisibleValue,
                    m_roles.alignToolBar() && m_roles.alignToolBar()->parentWidget()->isHidden() ? 0 : 1);
}

void CFramePalettes::OnSavePalettePositions()
{
    if (!m_roles.app())
        return;
    CRegistry& registry = m_roles.app()->GetRegistry();
    // Both keys are emptied first, so nothing from an earlier save, such as the subkey of a pane
    // no longer present, mixes with the new one.
    registry.DeleteKey(PaletteSectionName());
    registry.DeleteKey(RecentFolderInfoName());
    // Saved unlocked, so that the arrangement holds what the user placed.
    const bool locked = m_roles.options.IsPaletteLocked();
    if (locked) {
        m_roles.options.SetPaletteLocked(false);
        LockPalettePositions(false);
    }
    SaveDockingStateTo(registry, PaletteSectionName());
    m_canRestore = true;
    if (locked) {
        m_roles.options.SetPaletteLocked(true);
        LockPalettePositions(true);
    }
}

// Having the key is enough; whether a usable dock state lies in it is found out during the
// restore.
bool CFramePalettes::CanRestorePalettePositions() const
{
    return m_roles.app() && m_roles.app()->GetRegistry().KeyExists(PaletteSectionName());
}

// For folder panes the second argument is a slot number, and one outside the range, such as -1,
// gives null. For the other kinds it is ignored. The result can also be null for an empty slot.
QDockWidget* CFramePalettes::PaneOfRef(int kind, int folder) const
{
    if (kind == PANEKIND_FOLDER)
        return folder >= 0 && folder < FOLDER_PANE_COUNT ? m_roles.folderPanes.Panes()[size_t(folder)] : nullptr;
    const QList<CDockablePaneWithThumb*> panes = PanesOfKind(kind);
    return panes.isEmpty() ? nullptr : panes.first();
}

void CFramePalettes::OnRestorePalettePositions()
{
    if (!CanRestorePalettePositions())
        return;
    CRegistry& registry = m_roles.app()->GetRegistry();
    // The lock is not put back: the restored arrangement may float panes.
    if (m_roles.options.IsPaletteLocked()) {
        m_roles.options.SetPaletteLocked(false);
        LockPalettePositions(false);
    }
    // The folders of the shown panes have to be collected before the restore, which shows every
    // pane and so loses which ones were open. RedistributeFolderPanes deals them out again at the
    // end.
    m_paletteFolders.clear();
    registry.DeleteKey(RecentFolderInfoName());
    for (CFolderPane* pane : m_roles.folderPanes.Panes()) {
        if (!pane || pane->isHidden())
            continue;
        m_paletteFolders << pane->GetFolder();
        registry.SetString(RecentFolderInfoName() + u'\\' + pane->objectName() + QStringLiteral("\\FolderPane"),
                           QStringLiteral("FolderPath"), pane->GetFolder());
    }
    // Read now for the same reason: after the panes are all shown, the flag would be true whatever
    // the user had before.
    QDockWidget* selvaro = PaneOfRef(PANEKIND_SELVARO_FOLDER, -1);
    const bool selvaroShown = selvaro && !selvaro->isHidden();

    {
        CFreezeUpdates freeze(&m_roles.window);
        // Everything is shown first, then the dock state is applied, then the panes stored as
        // invisible are hidden. A pane with no stored wish to be hidden therefore ends up with
        // what the first two steps gave it.
        for (CDockablePaneWithThumb* pane : Panes())
            pane->show();
        for (QToolBar* bar : {m_roles.toolBar(), m_roles.alignToolBar()})
            if (bar && bar->parentWidget())
                bar->parentWidget()->show();

        QByteArray state;
        if (registry.GetBinary(PaletteSectionName(), kStateValue, state) && m_roles.restoreDockState)
            m_roles.restoreDockState(state);

        // Only the listed numbers are looked up. A fixed pane with another number keeps the
        // visibility it got from the steps above.
        for (int id : kFixedPaletteIds)
            if (!IsPalettePaneVisible(registry, id))
                for (CFramePane* pane : m_roles.fixedPanes)
                    if (pane->GetPaneId() == id)
                        pane->hide();
        if (m_roles.toolBar() && !IsPalettePaneVisible(registry, 132))
            m_roles.toolBar()->parentWidget()->hide();
        if (m_roles.alignToolBar() && !IsPalettePaneVisible(registry, 1700))
            m_roles.alignToolBar()->parentWidget()->hide();
        // Folder panes are numbered from 1610 by slot, so slot 0 reads the entry for 1610 and slot
        // 1 the one for 1611.
        for (int i = 0; i < FOLDER_PANE_COUNT; ++i)
            if (CFolderPane* pane = m_roles.folderPanes.Panes()[size_t(i)]; pane && !IsPalettePaneVisible(registry, 1610 + i))
                pane->hide();
        // The Selvaro folder pane stays as the start-up left it: shown only
        // when the program was started with a photo list.
        if (selvaro)
            selvaro->setVisible(selvaroShown);
        // This comes last because its plan starts from the folder panes that are visible after the
        // hiding above.
        RedistributeFolderPanes();
    }
}

// The visibility of each slot and the folders remembered by the restore go into a plan, which is
// then carried out pane by pane. An empty slot counts as not visible.
void CFramePalettes::RedistributeFolderPanes()
{
    std::array<bool, FOLDER_PANE_COUNT> visible{};
    for (int i = 0; i < FOLDER_PANE_COUNT; ++i)
        visible[size_t(i)] = m_roles.folderPanes.Panes()[size_t(i)] && !m_roles.folderPanes.Panes()[size_t(i)]->isHidden();
    const TFolderRedistribution plan = PlanFolderRedistribution(m_paletteFolders, visible);
    if (plan.hideAllThenShowFolderPanes) {
        for (CFolderPane* pane : m_roles.folderPanes.Panes())
            if (pane)
                pane->hide();
        ShowFolderPanes();
        return;
    }
    // Without a first pane this is null, and the moves that ask for a tab then just show their
    // pane where it is.
    CFolderPane* first = plan.first >= 0 ? m_roles.folderPanes.Panes()[size_t(plan.first)] : nullptr;
    for (const TFolderPaneMove& move : plan.moves) {
        CFolderPane* pane = m_roles.folderPanes.Panes()[size_t(move.pane)];
        if (!pane)
            continue;
        if (move.what == TFolderPaneMove::Hide) {
            pane->hide();
            continue;
        }
        // An empty folder in a move leaves the pane on the folder it has.
        if (!move.folder.isEmpty())
            pane->SetFolder(move.folder);
        if (move.what == TFolderPaneMove::ShowAsTab && first && first != pane)
            m_roles.window.tabifyDockWidget(first, pane);
        pane->show();
    }
}

void CFramePalettes::OnResetPalettePositions()
{
    // The lock, the folder setting and the state of the Selvaro pane are read before anything
    // moves, because the steps below change them or what they are read from.
    const bool locked = m_roles.options.IsPaletteLocked();
    const bool folderSetting = IsFolderPaneSettingOn();
    QDockWidget* selvaro = PaneOfRef(PANEKIND_SELVARO_FOLDER, -1);
    const bool selvaroShown = selvaro && !selvaro->isHidden();
    {
        CFreezeUpdates freeze(&m_roles.window);
        // Unlocking has to come before the folder tabs are toggled, as TogglePane docks floating
        // panes while the lock option is set.
        if (locked) {
            m_roles.options.SetPaletteLocked(false);
            LockPalettePositions(false);
        }
        // Switched-off folder tabs take part too.
        if (!folderSetting)
            for (int index : m_roles.folderTabs.Entries())
                if (CFolderPane* pane = m_roles.folderPanes.GetFolderPaneAt(index); pane && pane->isHidden())
                    TogglePane(pane);
        // The folder tabs open now stay open, in the folder panes' first place.
        std::vector<CFolderPane*> open;
        // Collected after the switched-off tabs were opened and before the panes are rearranged,
        // so the list also holds those tabs.
        for (CFolderPane* pane : m_roles.folderPanes.Panes())
            if (pane && !pane->isHidden())
                open.push_back(pane);

        // The panes as a first start arranges them: every fixed pane shown
        // where it first docks, at its first size.
        if (m_roles.dockAtFirstPlaces)
            m_roles.dockAtFirstPlaces();
        for (CFolderPane* pane : open)
            pane->show();
        if (open.empty())
            ShowFirstFolderTab();
        // The Selvaro folder pane stays as the start-up left it: shown only
        // when the program was started with a photo list.
        if (selvaro)
            selvaro->setVisible(selvaroShown);

        // This is the fallback for a frame that gave no placing function of its own; otherwise the
        // bars are placed after the freeze has ended.
        if (!m_roles.placeFloatingBars) {
            // A window without a screen gives an empty rectangle, whose left edge is 0.
            const QRect work = m_roles.window.screen() ? m_roles.window.screen()->availableGeometry() : QRect();
            const TToolBarPlacement place = FloatingToolBarPlacement(
                m_roles.options.GetLanguageId(), m_roles.options.GetToolBarLines(), work.left());
            auto floatBar = [](QToolBar* bar, QPoint at, int length) {
                auto* dock = bar ? qobject_cast<QDockWidget*>(bar->parentWidget()) : nullptr;
                if (!dock)
                    return;
                dock->show();
                // A bar that floats already keeps its place and size. A docked one is floated
                // first and then given its geometry, with the width from the bar's own hint and
                // the planned length as height.
                if (!dock->isFloating()) {
                    dock->setFloating(true);
                    dock->setGeometry(QRect(at, QSize(bar->sizeHint().width(), length)));
                }
            };
            floatBar(m_roles.toolBar(), place.toolBar, place.toolBarLength);
            floatBar(m_roles.alignToolBar(), place.alignBar, place.alignBarLength);
        }
    }
    // The bars go where a first start puts them, once the panes have their
    // places again and the page window area its size.
    if (m_roles.placeFloatingBars)
        m_roles.placeFloatingBars();
    // The lock returns only after all panes are placed, so that it docks whatever the reset left
    // floating.
    if (locked) {
        m_roles.options.SetPaletteLocked(true);
        LockPalettePositions(true);
    }
    // Undoes the temporary opening from the start of the reset, so the tabs are hidden again while
    // the setting is off. Only shown panes are toggled, since toggling a hidden one would open it.
    if (!folderSetting)
        for (int index : m_roles.folderTabs.Entries())
            if (CFolderPane* pane = m_roles.folderPanes.GetFolderPaneAt(index); pane && !pane->isHidden())
                TogglePane(pane);
}

bool CFramePalettes::ShowFolderPanes()
{
    for (CFolderPane* pane : m_roles.folderPanes.Panes()) {
        if (!pane)
            continue;
        if (!pane->isHidden()) {
            pane->show();
            SendAppMessage(&m_roles.window, WM_QVX_FOLDERPANEACTIVATED, WPARAM(pane));
        } else {
            pane->hide();
        }
    }
    return true;
}

void CFramePalettes::ShowFirstFolderTab()
{
    const TFolderPaneStates states = m_roles.folderPanes.States();
    // One open folder pane is enough to leave everything as it is.
    for (int i = 0; i < FOLDER_PANE_COUNT; ++i)
        if (states.open[size_t(i)])
            return;
    CFolderPane* first = m_roles.folderPanes.Panes()[0];
    if (!first)
        return;
    SendAppMessage(&m_roles.window, WM_QVX_FOLDERPANEACTIVATED, WPARAM(first));
    const QString folder = FirstFolderTabPath(m_roles.folders.GetFolderHistory(), m_roles.folders.GetPicturesFolder());
    if (folder.isEmpty())
        return;
    first->SetFolder(folder);
    first->show();
    first->raise();
}

// A slot without a pane contributes an empty string, so each path stays at the index of its slot.
QStringList CFramePalettes::GetFolderTabPaths() const
{
    std::array<QString, FOLDER_PANE_COUNT> folders;
    for (int i = 0; i < FOLDER_PANE_COUNT; ++i)
        if (m_roles.folderPanes.Panes()[size_t(i)])
            folders[size_t(i)] = m_roles.folderPanes.Panes()[size_t(i)]->GetFolder();
    return FolderTabPaths(folders);
}

// The plan has three outcomes: a pane of a locked group is told to open the tab itself, there is
// no free pane and nothing happens, or a free pane is taken out of its old group, given a folder
// and docked.
void CFramePalettes::OpenNewFolderTab(bool synchronous)
{
    const TNewFolderTabPlan plan = PlanNewFolderTab(m_roles.options.IsPaletteLocked(), m_roles.folderPanes.States(), m_roles.folderTabs);
    if (plan.delegateTo >= 0) {
        // A locked group opens its own tab on the Pictures folder.
        CFolderPane* owner = m_roles.folderPanes.Panes()[size_t(plan.delegateTo)];
        if (synchronous)
            SendAppMessage(owner, WM_COMMAND, CFolderPane::ID_NEWTAB_FROM_FRAME);
        else
            PostAppMessage(owner, WM_COMMAND, ID_QVX_FOLDERPANE_NEW_TAB);
        return;
    }
    if (plan.pane < 0)
        return;
    CFolderPane* pane = m_roles.folderPanes.Panes()[size_t(plan.pane)];
    CFolderPane* target = plan.target >= 0 ? m_roles.folderPanes.Panes()[size_t(plan.target)] : nullptr;

    // The free pane may still sit in the tab group it was closed in. Qt
    // names a hidden dock's group only to its shown members.
    QList<QDockWidget*> group;
    // Each shown dock is asked for its tab companions until one names the free pane. The list
    // leaves out the dock that was asked, so that one is put in front and the free pane removed:
    // if A is shown and answers B and the pane, the group becomes A, B.
    for (QDockWidget* dock : m_roles.window.findChildren<QDockWidget*>())
        if (dock != pane && !dock->isHidden() && m_roles.window.tabifiedDockWidgets(dock).contains(pane)) {
            group = m_roles.window.tabifiedDockWidgets(dock);
            group.removeAll(pane);
            group.prepend(dock);
            break;
        }
    // The count includes the free pane itself, so the group A, B is passed as 3. No group is
    // passed as 0, and 1 never occurs.
    const TOldGroupRelease release =
        PlanOldGroupRelease(group.isEmpty() ? 0 : int(group.size()) + 1, target != nullptr, synchronous);
    // Qt takes the dock out of the layout and hides it without deleting it, so the same pane can
    // be docked afresh and shown below.
    if (release.hideSelf || release.detachSelf)
        m_roles.window.removeDockWidget(pane);
    if (release.hideOther) {
        // The first entry is the shown dock that named the group. The plan may ask for this only
        // when a group was found, because first() needs a list that is not empty.
        QDockWidget* other = group.first();
        m_roles.window.removeDockWidget(other);
        other->hide();
    }

    const QString pictures = m_roles.folders.GetPicturesFolder();
    // Without a Pictures folder the pane keeps the folder it had before.
    if (!pictures.isEmpty())
        pane->SetFolder(pictures);
    SendAppMessage(&m_roles.window, WM_QVX_FOLDERPANEACTIVATED, WPARAM(pane));
    if (target) {
        m_roles.window.tabifyDockWidget(target, pane);
    } else {
        // The layout may give no usable side for folder panes; the right side is used then.
        const Qt::DockWidgetArea area = AreaOf(m_roles.layout.SideOf(PANEKIND_FOLDER));
        m_roles.window.addDockWidget(area == Qt::NoDockWidgetArea ? Qt::RightDockWidgetArea : area, pane);
    }
    pane->show();
    pane->raise();
}

// The command's distance from the first tab command is a zero-based position among the entries
// that have a pane. With entries 3, 0, 2 and no pane for 0, position 1 is the pane of entry 2. A
// position past the end does nothing.
void CFramePalettes::OnFolderTabCommand(int command)
{
    const int k = command - ID_QVX_FOLDER_TAB_FIRST;
    int n = 0;
    for (int index : m_roles.folderTabs.Entries()) {
        CFolderPane* pane = m_roles.folderPanes.GetFolderPaneAt(index);
        if (!pane)
            continue;
        if (n++ != k)
            continue;
        pane->show();
        pane->raise();
        pane->setFocus();
        return;
    }
}

// The option settings decide if they were given, otherwise the application, and without either the
// folder panes count as switched on.
bool CFramePalettes::IsFolderPaneSettingOn() const
{
    return m_optionSettings ? m_optionSettings->GetOptionSetting().folderPane
                            : (m_roles.app() ? m_roles.app()->IsFolderPaneShown() : true);
}

void CFramePalettes::SetFolderPaneSetting(bool on)
{
    if (!m_optionSettings)
        return;
    // The whole record is read, changed in one field and written back, which keeps the other
    // options as they are.
    TQVXOptionSetting options = m_optionSettings->GetOptionSetting();
    options.folderPane = on;
    m_optionSettings->SetOptionSetting(options);
}

void CFramePalettes::OnToggleFolderTabs()
{
    const bool shown = IsFolderPaneSettingOn();
    SetFolderPaneSetting(!shown);
    for (int index : m_roles.folderTabs.Entries()) {
        CFolderPane* pane = m_roles.folderPanes.GetFolderPaneAt(index);
        // Only panes that still have the old state are toggled. When switching off, shown is true
        // and the shown panes match; when switching on, the hidden ones do. A pane already in the
        // wanted state would otherwise be flipped the wrong way.
        if (pane && pane->isHidden() == !shown)
            TogglePane(pane);
    }
}
