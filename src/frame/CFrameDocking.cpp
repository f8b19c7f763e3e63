#include "frame/CFrameDocking.h"

#include "foundation/ProgramMessages.h"
#include "frame/CFramePalettes.h"
#include "frame/CFrameTabOrder.h"
#include "frame/DockState.h"
#include "frame/FrameTexts.h"
#include "frame/FrameWindowRules.h"
#include "frame/IFrameOptions.h"
#include "frame/PaneGeometry.h"
#include "panes/CFolderPane.h"
#include "panes/CFramePane.h"
#include "platform/Registry.h"

#include <QApplication>
#include <QDockWidget>
#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMdiArea>
#include <QScreen>
#include <QToolBar>

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

namespace {

const QString kWorkspaceKey = QStringLiteral("Workspace");
const QString kStateValue = QStringLiteral("DockingState");
const QString kGeometryValue = QStringLiteral("WindowGeometry");
const QString kVisibleValue = QStringLiteral("IsVisible");

QString PaneKey(int id)
{
    return QStringLiteral("Workspace\\BasePane-%1").arg(id);
}

// Panes and bars whose "IsVisible" 0 hides them at start-up.
constexpr int kSavedVisibilityIds[] = {1100, 335, 1300, 1364, 1200, 1500, 132, 1700, 1620, 925, 1385};

Qt::DockWidgetArea AreaOfSide(DWORD side)
{
    switch (side) {
    case PANESIDE_LEFT:
        return Qt::LeftDockWidgetArea;
    case PANESIDE_RIGHT:
        return Qt::RightDockWidgetArea;
    case PANESIDE_BOTTOM:
        return Qt::BottomDockWidgetArea;
    case PANESIDE_TOP:
        return Qt::TopDockWidgetArea;
    default:
        return Qt::NoDockWidgetArea;
    }
}

} // namespace

CFrameDocking::CFrameDocking(SParts parts)
    : m_frame(parts.frame), m_options(parts.options), m_palettes(parts.palettes), m_layout(parts.layout),
      m_fixedPanes(parts.fixedPanes), m_folderPanes(parts.folderPanes)
{
}

void CFrameDocking::FloatBars(QMdiArea* area, QToolBar* toolBar, QToolBar* alignBar)
{
    m_mdiArea = area;
    m_toolBar = toolBar;
    m_alignToolBar = alignBar;
    const QRect work = m_frame.screen() ? m_frame.screen()->availableGeometry() : QRect();
    const TToolBarPlacement place =
        FloatingToolBarPlacement(m_options.GetLanguageId(), m_options.GetToolBarLines(), work.left());
    auto floatBar = [this](QToolBar* bar, const QString& name, QPoint at, int length) {
        FitBarTo(*bar, Qt::Vertical);
        auto* dock = new QDockWidget(&m_frame);
        dock->setObjectName(name);
        dock->setWidget(bar);
        // Docked, a bar lies along the edge it docks to.
        QObject::connect(dock, &QDockWidget::dockLocationChanged, bar, [bar](Qt::DockWidgetArea area) {
            if (area != Qt::NoDockWidgetArea)
                FitBarTo(*bar, area == Qt::TopDockWidgetArea || area == Qt::BottomDockWidgetArea ? Qt::Horizontal
                                                                                               : Qt::Vertical);
        });
        m_frame.addDockWidget(Qt::LeftDockWidgetArea, dock);
        dock->setFloating(true);
        dock->setGeometry(QRect(at, QSize(bar->sizeHint().width(), length)));
        // A floating bar is a window of its own, which would show at once,
        // blank, beside the splash: the frame's first showing places and
        // shows it, or a restored docking state does.
        dock->hide();
    };
    floatBar(m_toolBar, QStringLiteral("ToolBarDock-132"), place.toolBar, place.toolBarLength);
    floatBar(m_alignToolBar, QStringLiteral("ToolBarDock-1700"), place.alignBar, place.alignBarLength);
    TitleFloatingBars();
}

void CFrameDocking::OnFrameShown()
{
    if (!m_floatingBarsPlaced) {
        m_floatingBarsPlaced = true;
        PlaceFloatingBars();
    }
}

void CFrameDocking::RememberFirstSize(QDockWidget* pane, QSize size)
{
    m_firstPaneSizes.insert(pane, size);
}

void CFrameDocking::TitleFloatingBars()
{
    for (const auto& [bar, message] :
         {std::pair{m_toolBar, kMsgMenuToolButtons}, std::pair{m_alignToolBar, kMsgMenuAlignmentBar}})
        if (bar && bar->parentWidget())
            bar->parentWidget()->setWindowTitle(FrameMessageText(m_options, message).remove(u'&'));
}

QSize CFrameDocking::ScreenRoom() const
{
    const QScreen* on = m_frame.screen();
    return on ? on->availableGeometry().size() : QSize();
}

void CFrameDocking::FitBarTo(QToolBar& bar, Qt::Orientation orientation)
{
    bar.setOrientation(orientation);
    // Qt fixes a bar's thickness, and a docked column is never wider than
    // its narrowest member allows: docked beside a pane, the bar would
    // squeeze it and pin the column's edge. Along its length the bar keeps
    // room for every button, which it would otherwise hide behind an arrow.
    bar.setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    bar.setMinimumSize(0, 0);
    const QSize whole = bar.sizeHint();
    bar.setMinimumSize(orientation == Qt::Horizontal ? QSize(whole.width(), 0) : QSize(0, whole.height()));
}

void CFrameDocking::NoteBarReported(const QObject* window)
{
    constexpr int kTolerance = 40;
    for (const auto& [bar, place, seen] : {std::tuple{m_toolBar, m_toolBarPlace, &m_toolBarSeen},
                                           std::tuple{m_alignToolBar, m_alignBarPlace, &m_alignBarSeen}}) {
        const QWidget* dock = bar ? bar->parentWidget() : nullptr;
        if (dock && dock == window && (dock->frameGeometry().topLeft() - place).manhattanLength() <= kTolerance)
            *seen = true;
    }
}

void CFrameDocking::FollowPageWindowArea()
{
    if (!m_barsFollowArea)
        return;
    // A bar the user moved or docked stays where the user put it; the window
    // manager may shift a frame by its border. Until the window system has
    // once reported a bar at a place it was given, a report of another place
    // is where it put the bar's new window before the bar was moved (the
    // report of the move comes after), not a move of the user's.
    constexpr int kTolerance = 40;
    for (const auto& [bar, place, seen] : {std::tuple{m_toolBar, m_toolBarPlace, m_toolBarSeen},
                                           std::tuple{m_alignToolBar, m_alignBarPlace, m_alignBarSeen}}) {
        auto* dock = bar ? qobject_cast<QDockWidget*>(bar->parentWidget()) : nullptr;
        if (!dock || !dock->isFloating() || dock->isHidden() ||
            (seen && (dock->frameGeometry().topLeft() - place).manhattanLength() > kTolerance)) {
            m_barsFollowArea = false;
            return;
        }
    }
    // After the layout that resized the area has settled.
    QMetaObject::invokeMethod(&m_frame, [this] {
        if (m_barsFollowArea)
            PlaceFloatingBars();
    }, Qt::QueuedConnection);
}

void CFrameDocking::PlaceFloatingBars()
{
    auto* toolDock = m_toolBar ? qobject_cast<QDockWidget*>(m_toolBar->parentWidget()) : nullptr;
    auto* alignDock = m_alignToolBar ? qobject_cast<QDockWidget*>(m_alignToolBar->parentWidget()) : nullptr;
    if (!toolDock || !alignDock || !m_mdiArea)
        return;
    // Floating a bar again makes its window anew, which takes the activation
    // (and so the keyboard focus) from the frame: only what is not yet
    // floating and shown is changed.
    for (QDockWidget* dock : {toolDock, alignDock}) {
        if (dock->isHidden())
            dock->show();
        if (!dock->isFloating())
            dock->setFloating(true);
    }
    const QRect area(m_mdiArea->mapToGlobal(QPoint(0, 0)), m_mdiArea->size());
    // The window's title and borders come on top of the bar's own thickness;
    // a bar that was docked has none yet to measure.
    constexpr int kLeastDecoration = 24;
    const QSize decoration = toolDock->frameGeometry().size() - toolDock->size();
    const QSize hint = m_toolBar->sizeHint();
    const int thickness = (m_toolBar->orientation() == Qt::Vertical ? hint.width() : hint.height()) +
                          std::max(decoration.height(), kLeastDecoration);
    // The panes docked right above and below the area, over which the bars
    // may lie where the area is too low for them.
    int roomAbove = 0;
    int roomBelow = 0;
    for (CDockablePaneWithThumb* pane : m_palettes.Panes()) {
        if (pane->isFloating() || !IsPaneShown(pane))
            continue;
        const QRect on(pane->mapToGlobal(QPoint(0, 0)), pane->size());
        if (on.right() < area.left() || on.left() > area.right())
            continue;
        if (on.bottom() < area.top())
            roomAbove = std::max(roomAbove, area.top() - on.top());
        else if (on.top() > area.bottom())
            roomBelow = std::max(roomBelow, on.bottom() - area.bottom());
    }
    const TToolBarPlacement place =
        FirstToolBarPlacement(area, m_options.GetToolBarLines(), thickness, roomAbove, roomBelow);
    const Qt::Orientation orientation = place.horizontal ? Qt::Horizontal : Qt::Vertical;
    for (const auto& [bar, dock, at, length, placed] :
         {std::tuple{m_toolBar, toolDock, place.toolBar, place.toolBarLength, &m_toolBarPlace},
          std::tuple{m_alignToolBar, alignDock, place.alignBar, place.alignBarLength, &m_alignBarPlace}}) {
        FitBarTo(*bar, orientation);
        // The window's limits follow the bar's new shape before it is sized.
        if (QLayout* layout = dock->layout()) {
            layout->invalidate();
            layout->activate();
        }
        const QSize whole = bar->sizeHint();
        // A window's move places its frame, its resize the inside.
        dock->resize(place.horizontal ? QSize(std::max(length, whole.width()), whole.height())
                                      : QSize(whole.width(), std::max(length, whole.height())));
        // A bar longer than the area it goes along stays inside the window.
        const QRect window = m_frame.frameGeometry();
        const int width = dock->frameGeometry().width();
        *placed = QPoint(std::max(window.left(), std::min(at.x(), window.right() + 1 - width)), at.y());
        dock->move(*placed);
    }
    // Until the user moves them, the bars go along with the area as the
    // window manager and the panes settle its size after the frame is up.
    m_barsFollowArea = true;
}

void CFrameDocking::DockOne(const TPaneDockStep& step)
{
    const Qt::DockWidgetArea area = AreaOfSide(step.side);
    QDockWidget* target = nullptr;
    if (step.asTab) {
        const QList<CDockablePaneWithThumb*> targets = m_palettes.PanesOfKind(step.tabTarget);
        target = targets.isEmpty() ? nullptr : targets.first();
    }
    for (CDockablePaneWithThumb* pane : m_palettes.PanesOfKind(step.kind)) {
        if (target) {
            m_frame.tabifyDockWidget(target, pane);
        } else {
            // The first pane of a side opens at the size worked out for it;
            // the layout would otherwise share the side out evenly.
            const QSize initial = pane->size();
            m_frame.addDockWidget(area, pane);
            const bool vertical = area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea;
            m_frame.resizeDocks({pane}, {FirstDockExtent(vertical ? initial.width() : initial.height(), vertical, ScreenRoom())},
                        vertical ? Qt::Horizontal : Qt::Vertical);
            // The other folder panes join the first one as tabs.
            if (step.kind == PANEKIND_FOLDER)
                target = pane;
        }
        if (step.kind == PANEKIND_FOLDER)
            pane->hide();
    }
}

void CFrameDocking::DockPanes()
{
    std::vector<Qt::DockWidgetArea> sidesInOrder;
    for (const TPaneDockStep& step : PlanPaneDocking(DockingOrder(m_layout.records))) {
        DockOne(step);
        const Qt::DockWidgetArea area = AreaOfSide(step.side);
        if (area != Qt::NoDockWidgetArea && std::find(sidesInOrder.begin(), sidesInOrder.end(), area) == sidesInOrder.end())
            sidesInOrder.push_back(area);
    }
    // A side docked before its neighbour runs the frame's whole length and
    // takes the corner they share, as a docking frame lays out its panes.
    const auto rank = [&](Qt::DockWidgetArea area) {
        return std::find(sidesInOrder.begin(), sidesInOrder.end(), area) - sidesInOrder.begin();
    };
    const struct {
        Qt::Corner corner;
        Qt::DockWidgetArea vertical;
        Qt::DockWidgetArea horizontal;
    } corners[] = {{Qt::TopLeftCorner, Qt::LeftDockWidgetArea, Qt::TopDockWidgetArea},
                   {Qt::TopRightCorner, Qt::RightDockWidgetArea, Qt::TopDockWidgetArea},
                   {Qt::BottomLeftCorner, Qt::LeftDockWidgetArea, Qt::BottomDockWidgetArea},
                   {Qt::BottomRightCorner, Qt::RightDockWidgetArea, Qt::BottomDockWidgetArea}};
    for (const auto& c : corners)
        m_frame.setCorner(c.corner, rank(c.vertical) < rank(c.horizontal) ? c.vertical : c.horizontal);
}

void CFrameDocking::DockPanesAtFirstPlaces()
{
    const QList<CDockablePaneWithThumb*> panes = m_palettes.Panes();
    // A floating pane goes back into its place first: taken out and docked
    // again while floating, it would not take the size it docks at.
    for (CDockablePaneWithThumb* pane : panes)
        if (pane->isFloating())
            pane->setFloating(false);
    for (CDockablePaneWithThumb* pane : panes) {
        m_frame.removeDockWidget(pane);
        if (const auto first = m_firstPaneSizes.constFind(pane); first != m_firstPaneSizes.constEnd())
            pane->resize(*first);
    }
    DockPanes();
    for (CDockablePaneWithThumb* pane : panes) {
        if (m_frame.dockWidgetArea(pane) == Qt::NoDockWidgetArea) {
            // The layout gives it no side: it floats.
            m_frame.addDockWidget(Qt::LeftDockWidgetArea, pane);
            pane->setFloating(true);
        }
        // Shown once every pane has its place, as the frame's first showing does.
        if (!dynamic_cast<CFolderPane*>(pane))
            pane->show();
    }
    // Each group shows the tab that joined it last, as at a first start, and
    // each side takes its first size again now that its panes are shown.
    const std::vector<TPaneDockStep> steps = PlanPaneDocking(DockingOrder(m_layout.records));
    for (const TPaneDockStep& step : steps)
        if (step.asTab)
            for (CDockablePaneWithThumb* pane : m_palettes.PanesOfKind(step.kind))
                if (!pane->isHidden())
                    pane->raise();
    for (const TPaneDockStep& step : steps) {
        const QList<CDockablePaneWithThumb*> kind = m_palettes.PanesOfKind(step.kind);
        const auto first = kind.isEmpty() ? m_firstPaneSizes.constEnd() : m_firstPaneSizes.constFind(kind.first());
        if (step.asTab || first == m_firstPaneSizes.constEnd())
            continue;
        const Qt::DockWidgetArea area = AreaOfSide(step.side);
        const bool vertical = area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea;
        m_frame.resizeDocks({kind.first()}, {FirstDockExtent(vertical ? first->width() : first->height(), vertical, ScreenRoom())},
                    vertical ? Qt::Horizontal : Qt::Vertical);
    }
}

void CFrameDocking::SaveDockingState(CRegistry& registry) const
{
    // The window's own place goes with the workspace only: the palette
    // arrangements the user saves leave the window where it is.
    registry.SetBinary(kWorkspaceKey, kGeometryValue, m_frame.saveGeometry());
    m_palettes.SaveDockingStateTo(registry, kWorkspaceKey);
    for (CFolderPane* pane : m_folderPanes)
        if (pane)
            pane->SaveState();
}

bool CFrameDocking::LoadDockingState(const CRegistry& registry)
{
    QByteArray geometry;
    if (registry.GetBinary(kWorkspaceKey, kGeometryValue, geometry))
        m_frame.restoreGeometry(geometry);
    QByteArray state;
    if (!registry.GetBinary(kWorkspaceKey, kStateValue, state))
        return false;
    if (!RestoreDockState(state))
        return false;
    m_floatingBarsPlaced = true;
    // Shown or hidden, every folder pane lists the folder it had.
    for (CFolderPane* pane : m_folderPanes)
        if (pane)
            pane->LoadState();
    return true;
}

bool CFrameDocking::RestoreDockState(const QByteArray& state)
{
    // A state Qt could not lay out leaves the panes where they are.
    const std::optional<QByteArray> restorable = RestorableDockState(state);
    if (!restorable)
        return false;
    // A floating bar's own shape is no part of the state: unbound while the
    // state gives its window the stored size, the bar then lies along that
    // window's longer side, as it lay when it was stored.
    std::vector<std::pair<QToolBar*, Qt::Orientation>> bars;
    for (QToolBar* bar : {m_toolBar, m_alignToolBar})
        if (bar) {
            bars.emplace_back(bar, bar->orientation());
            bar->setMinimumSize(0, 0);
        }
    const bool restored = m_frame.restoreState(*restorable);
    const TToolBarPlacement first =
        FloatingToolBarPlacement(m_options.GetLanguageId(), m_options.GetToolBarLines(), 0);
    for (const auto& [bar, before] : bars) {
        auto* dock = qobject_cast<QDockWidget*>(bar->parentWidget());
        const Qt::DockWidgetArea area = dock ? m_frame.dockWidgetArea(dock) : Qt::NoDockWidgetArea;
        Qt::Orientation orientation = before;
        if (restored && dock && dock->isFloating())
            orientation = dock->width() > dock->height() ? Qt::Horizontal : Qt::Vertical;
        else if (restored && area != Qt::NoDockWidgetArea)
            orientation = area == Qt::TopDockWidgetArea || area == Qt::BottomDockWidgetArea ? Qt::Horizontal : Qt::Vertical;
        FitBarTo(*bar, orientation);
        if (dock && dock->isFloating()) {
            // The window keeps its length, as far as its bar fills it, takes
            // the bar's thickness and lies on the screen.
            if (QLayout* layout = dock->layout()) {
                layout->invalidate();
                layout->activate();
            }
            const QScreen* on = QGuiApplication::screenAt(dock->geometry().center());
            if (!on)
                on = m_frame.screen();
            const QRect room = on ? on->availableGeometry() : QRect();
            const QSize decoration = (dock->frameGeometry().size() - dock->size()).expandedTo(QSize(0, 0));
            const int firstLength = bar == m_toolBar ? first.toolBarLength : first.alignBarLength;
            dock->resize(RestoredFloatingBarSize(dock->size(), bar->sizeHint(), firstLength,
                                                 orientation == Qt::Horizontal, room.size() - decoration));
            if (!room.isEmpty()) {
                const QSize outer = dock->size() + decoration;
                const QPoint at = dock->frameGeometry().topLeft();
                dock->move(std::clamp(at.x(), room.left(), std::max(room.left(), room.left() + room.width() - outer.width())),
                           std::clamp(at.y(), room.top(), std::max(room.top(), room.top() + room.height() - outer.height())));
            }
        }
    }
    return restored;
}

void CFrameDocking::ApplySavedPaneVisibility(const CRegistry& registry)
{
    for (int id : kSavedVisibilityIds) {
        if (registry.GetInt(PaneKey(id), kVisibleValue, -1) != 0)
            continue;
        if (id == 132 && m_toolBar)
            m_toolBar->parentWidget()->hide();
        else if (id == 1700 && m_alignToolBar)
            m_alignToolBar->parentWidget()->hide();
        for (CFramePane* pane : m_fixedPanes)
            if (pane->GetPaneId() == id)
                pane->hide();
    }
}

QStringList CFrameDocking::ListVisibleFolderPanePaths(const CRegistry& registry, const QStringList& folders)
{
    QStringList paths;
    for (int i = 0; i < FOLDER_PANE_COUNT && i < folders.size(); ++i)
        if (registry.GetInt(PaneKey(1610 + i), kVisibleValue, 0) == 1 && !folders[i].isEmpty())
            paths << folders[i];
    return paths;
}
