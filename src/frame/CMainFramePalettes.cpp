// The Window menu's palette commands: save the arrangement, go back to the
// saved one, reset to the layout file's default.
#include "frame/CMainFrame.h"

#include "frame/FramePanes.h"
#include "frame/IFrameAppServices.h"
#include "frame/IFrameOptions.h"
#include "frame/PaneGeometry.h"
#include "frame/PalettePositions.h"
#include "panes/CFolderPane.h"
#include "platform/Registry.h"

#include <QDockWidget>
#include <QScreen>
#include <QToolBar>

namespace {

// SaveDockingStateTo() writes these two values and OnRestorePalettePositions() reads the state
// back by the same name, so renaming one makes saved arrangements unreadable.
const QString kStateValue = QStringLiteral("DockingState");
const QString kVisibleValue = QStringLiteral("IsVisible");

// Panes and bars whose stored "IsVisible" the restore follows.
constexpr int kFixedPaletteIds[] = {1100, 335, 1300, 1364, 1200, 1500, 1620, 925, 1385};

Qt::DockWidgetArea AreaOf(DWORD side)
{
    switch (side) {
    case PANESIDE_LEFT: return Qt::LeftDockWidgetArea;
    case PANESIDE_RIGHT: return Qt::RightDockWidgetArea;
    case PANESIDE_BOTTOM: return Qt::BottomDockWidgetArea;
    case PANESIDE_TOP: return Qt::TopDockWidgetArea;
    // A side that is none of the four gives no area, which the reset takes as the sign to let the
    // pane float.
    default: return Qt::NoDockWidgetArea;
    }
}

// Redrawing stops while the panes move, so that the user sees one repaint.
class CFreezeUpdates {
public:
    // The widget must not be null and must outlive this object, whose destructor uses it again.
    explicit CFreezeUpdates(QWidget* widget) : m_widget(widget) { m_widget->setUpdatesEnabled(false); }
    ~CFreezeUpdates()
    {
        m_widget->setUpdatesEnabled(true);
        m_widget->update();
    }

private:
    QWidget* m_widget;
};

} // namespace

// Writes Qt's own layout state as one value and, next to it, a visible mark for each pane under
// its object name. The restore needs both: the first for places, the second for what to hide.
void CMainFrame::SaveDockingStateTo(CRegistry& registry, const QString& section) const
{
    registry.SetBinary(section, kStateValue, saveState());
    // isHidden() tells whether the pane itself was hidden; isVisible() would also be false for an
    // open pane whenever the frame is not on screen.
    for (const CDockablePaneWithThumb* pane : Panes())
        registry.SetInt(section + u'\\' + pane->objectName(), kVisibleValue, pane->isHidden() ? 0 : 1);
    // The bar sits in a dock widget, so the parent's state is the one that counts. A bar that does
    // not exist is written as visible.
    registry.SetInt(PaneStateKey(section, 132), kVisibleValue,
                    m_toolBar && m_toolBar->parentWidget()->isHidden() ? 0 : 1);
    registry.SetInt(PaneStateKey(section, 1700), kVisibleValue,
                    m_alignToolBar && m_alignToolBar->parentWidget()->isHidden() ? 0 : 1);
}

void CMainFrame::OnSavePalettePositions()
{
    if (!m_appServices)
        return;
    CRegistry& registry = m_appServices->GetRegistry();
    // The old section is removed first, so no entry of a pane that is gone survives beside the new
    // ones.
    registry.DeleteKey(PaletteSectionName());
    registry.DeleteKey(RecentFolderInfoName());
    // Saved unlocked, so that the arrangement holds what the user placed.
    const bool locked = m_options.IsPaletteLocked();
    // Option and panes are unlocked together and locked again together after saving; doing only
    // one would leave the setting and the panes at odds.
    if (locked) {
        m_options.SetPaletteLocked(false);
        LockPalettePositions(false);
    }
    SaveDockingStateTo(registry, PaletteSectionName());
    m_canRestorePalettes = 1;
    if (locked) {
        m_options.SetPaletteLocked(true);
        LockPalettePositions(true);
    }
}

bool CMainFrame::CanRestorePalettePositions() const
{
    return m_appServices && m_appServices->GetRegistry().KeyExists(PaletteSectionName());
}

// The folder index counts only for the folder kind, where an index outside the slots gives null.
// For other kinds it is ignored, so callers pass -1 and get the first pane of that kind. Callers
// must expect null.
QDockWidget* CMainFrame::PaneOfRef(int kind, int folder) const
{
    if (kind == PANEKIND_FOLDER)
        return folder >= 0 && folder < FOLDER_PANE_COUNT ? m_folderPanes[size_t(folder)] : nullptr;
    const QList<CDockablePaneWithThumb*> panes = PanesOfKind(kind);
    return panes.isEmpty() ? nullptr : panes.first();
}

// Shows everything, applies the stored layout, then hides what was stored as hidden. The folder
// panes come last, matched to the folders that were open before.
void CMainFrame::OnRestorePalettePositions()
{
    if (!CanRestorePalettePositions())
        return;
    CRegistry& registry = m_appServices->GetRegistry();
    // The lock is not put back: the restored arrangement may float panes.
    if (m_options.IsPaletteLocked()) {
        m_options.SetPaletteLocked(false);
        LockPalettePositions(false);
    }
    // The open folders are noted before anything moves, because the layout changes which folder
    // panes are shown. RedistributeFolderPanes() works from this list.
    m_paletteFolders.clear();
    registry.DeleteKey(RecentFolderInfoName());
    for (CFolderPane* pane : m_folderPanes) {
        if (!pane || pane->isHidden())
            continue;
        m_paletteFolders << pane->GetFolder();
        registry.SetString(RecentFolderInfoName() + u'\\' + pane->objectName() + QStringLiteral("\\FolderPane"),
                           QStringLiteral("FolderPath"), pane->GetFolder());
    }
    QDockWidget* selvaro = PaneOfRef(PANEKIND_SELVARO_FOLDER, -1);
    // Must be read before all panes are shown below, or the answer would be yes for any existing
    // pane.
    const bool selvaroShown = selvaro && !selvaro->isHidden();

    {
        CFreezeUpdates freeze(this);
        // The later steps only hide, so each pane and bar has to start out shown for the stored
        // marks to take full effect.
        for (CDockablePaneWithThumb* pane : Panes())
            pane->show();
        for (QToolBar* bar : {m_toolBar, m_alignToolBar})
            if (bar && bar->parentWidget())
                bar->parentWidget()->show();

        QByteArray state;
        // Without a stored state the places stay as they are, and only the visible marks are
        // applied.
        if (registry.GetBinary(PaletteSectionName(), kStateValue, state))
            restoreState(state);

        for (int id : kFixedPaletteIds)
            if (!IsPalettePaneVisible(registry, id))
                for (CFramePane* pane : m_fixedPanes)
                    if (pane->GetPaneId() == id)
                        pane->hide();
        if (m_toolBar && !IsPalettePaneVisible(registry, 132))
            m_toolBar->parentWidget()->hide();
        if (m_alignToolBar && !IsPalettePaneVisible(registry, 1700))
            m_alignToolBar->parentWidget()->hide();
        // Folder panes are stored by 1610 plus their slot, so slot 2 is looked up as 1612.
        for (int i = 0; i < FOLDER_PANE_COUNT; ++i)
            if (CFolderPane* pane = m_folderPanes[size_t(i)]; pane && !IsPalettePaneVisible(registry, 1610 + i))
                pane->hide();
        // The Selvaro folder pane stays as the start-up left it: shown only
        // when the program was started with a photo list.
        if (selvaro)
            selvaro->setVisible(selvaroShown);
        // Comes last because it reads which folder panes are still shown after the hiding above.
        RedistributeFolderPanes();
    }
}

// Gives the remembered folders to the folder panes that are visible now.
// PlanFolderRedistribution() decides, and this method only carries the plan out.
void CMainFrame::RedistributeFolderPanes()
{
    std::array<bool, FOLDER_PANE_COUNT> visible{};
    // An empty slot counts as not visible, so the plan sees a plain yes or no for every slot.
    for (int i = 0; i < FOLDER_PANE_COUNT; ++i)
        visible[size_t(i)] = m_folderPanes[size_t(i)] && !m_folderPanes[size_t(i)]->isHidden();
    const TFolderRedistribution plan = PlanFolderRedistribution(m_paletteFolders, visible);
    if (plan.hideAllThenShowFolderPanes) {
        for (CFolderPane* pane : m_folderPanes)
            if (pane)
                pane->hide();
        ShowFolderPanes();
        return;
    }
    // A negative index means that no pane leads the tabs; panes to be shown as tabs are then shown
    // without being joined to one.
    CFolderPane* first = plan.first >= 0 ? m_folderPanes[size_t(plan.first)] : nullptr;
    for (const TFolderPaneMove& move : plan.moves) {
        CFolderPane* pane = m_folderPanes[size_t(move.pane)];
        if (!pane)
            continue;
        if (move.what == TFolderPaneMove::Hide) {
            pane->hide();
            continue;
        }
        // An empty folder name in the plan leaves the pane with the folder it already has.
        if (!move.folder.isEmpty())
            pane->SetFolder(move.folder);
        // The first pane may itself be marked as a tab, and it cannot be tabbed onto itself.
        if (move.what == TFolderPaneMove::ShowAsTab && first && first != pane)
            tabifyDockWidget(first, pane);
        pane->show();
    }
}

// Takes the panes out of the frame and docks them again step by step from the layout file's
// records. Lock and switched-off folder tabs are lifted for the time of the work and put back at
// the end.
void CMainFrame::OnResetPalettePositions()
{
    const bool locked = m_options.IsPaletteLocked();
    const bool folderSetting = IsFolderPaneSettingOn();
    QDockWidget* selvaro = PaneOfRef(PANEKIND_SELVARO_FOLDER, -1);
    // Read before any pane is moved, since the plan needs to know what the user had on screen.
    const bool selvaroShown = selvaro && !selvaro->isHidden();
    {
        CFreezeUpdates freeze(this);
        if (locked) {
            m_options.SetPaletteLocked(false);
            LockPalettePositions(false);
        }
        // removeDockWidget() also hides the pane, so each one depends on its step below to be
        // shown again.
        for (CFramePane* pane : m_fixedPanes)
            removeDockWidget(pane);
        // Switched-off folder tabs take part too.
        if (!folderSetting)
            for (int index : m_folderTabs.Entries())
                if (CFolderPane* pane = GetFolderPaneAt(index); pane && pane->isHidden())
                    TogglePane(pane);
        // Only visible folder panes take part, at most ten, and their slots are collected in
        // rising order. With slots 0, 1 and 3 open, the plan gets 0, 1, 3.
        std::vector<int> folders;
        for (int i = 0; i < FOLDER_PANE_COUNT && int(folders.size()) < 10; ++i)
            if (CFolderPane* pane = m_folderPanes[size_t(i)]; pane && !pane->isHidden()) {
                folders.push_back(i);
                removeDockWidget(pane);
            }

        const TPaletteResetPlan plan = PlanPaletteReset(m_layout.records, folders, selvaroShown);
        // The steps must run in the plan's order: a tab step can only join a target that already
        // has its place in the frame.
        for (const TPaneResetStep& step : plan.steps) {
            QDockWidget* pane = PaneOfRef(step.pane.kind, step.pane.folder);
            if (!pane)
                continue;
            QDockWidget* target = step.asTab ? PaneOfRef(step.tabOf.kind, step.tabOf.folder) : nullptr;
            // Docked again after it has its place: a pane floated by the
            // user stays floating when it is only added back to an area.
            if (target && dockWidgetArea(target) != Qt::NoDockWidgetArea) {
                tabifyDockWidget(target, pane);
                pane->setFloating(false);
            } else if (AreaOf(step.side) != Qt::NoDockWidgetArea) {
                addDockWidget(AreaOf(step.side), pane);
                pane->setFloating(false);
            } else {
                // No place: the pane floats where it is.
                addDockWidget(Qt::LeftDockWidgetArea, pane);
                pane->setFloating(true);
            }
            pane->show();
            // A pane meant to be closed is still placed first, so that it has its position when
            // the user opens it later.
            if (step.hideAfter)
                pane->hide();
        }

        // Without a screen the rectangle is empty and its left edge is 0, so the bars are still
        // given a position.
        const QRect work = screen() ? screen()->availableGeometry() : QRect();
        const TToolBarPlacement place =
            FloatingToolBarPlacement(m_options.GetLanguageId(), m_options.GetToolBarLines(), work.left());
        auto floatBar = [](QToolBar* bar, QPoint at, int length) {
            auto* dock = bar ? qobject_cast<QDockWidget*>(bar->parentWidget()) : nullptr;
            if (!dock)
                return;
            dock->show();
            // A bar that floats already keeps its position and size; only a docked one is set
            // loose and moved to the default place.
            if (!dock->isFloating()) {
                dock->setFloating(true);
                dock->setGeometry(QRect(at, QSize(bar->sizeHint().width(), length)));
            }
        };
        floatBar(m_toolBar, place.toolBar, place.toolBarLength);
        floatBar(m_alignToolBar, place.alignBar, place.alignBarLength);
    }
    // Locked again only now, after panes and bars have their places.
    if (locked) {
        m_options.SetPaletteLocked(true);
        LockPalettePositions(true);
    }
    // The counterpart of the toggling at the start: with the setting off, the folder tabs that are
    // showing are toggled back.
    if (!folderSetting)
        for (int index : m_folderTabs.Entries())
            if (CFolderPane* pane = GetFolderPaneAt(index); pane && !pane->isHidden())
                TogglePane(pane);
}
