// The page view's context menu and tooltips as the widget shows them: the
// click's place (rulers, guide lines) and the page's state go to the menu
// builder, the chosen command to the view's routing; tooltip texts come from
// the object tooltips.

#include "editor/CQVXImageWnd.h"

#include "editor/CQVXContextMenuBuilder.h"
#include "editor/CQVXGuideCommands.h"
#include "editor/CQVXGuideDrag.h"
#include "editor/CQVXObjectToolTips.h"
#include "editor/IQVXObjectCommandHost.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"
#include "ui/CQVXMenu.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCursor>
#include <QHelpEvent>
#include <QToolTip>

namespace {

// Ties an action to its command: AddActions writes the property and OnContextMenu reads it back
// from the chosen action.
constexpr char kCommandProperty[] = "qvxCommand";

// Looks at the direct children alone. AddActions asks again for each submenu as it descends.
bool HasOwnerDrawnItem(const SQVXMenuItem& model)
{
    for (const SQVXMenuItem& item : model.items) {
        if (item.ownerDrawn)
            return true;
    }
    return false;
}

// Turns the model into Qt actions, calling itself for submenus. Each submenu is owned by the menu
// above it, and model order is display order.
void AddActions(QWidget* owner, QMenu& menu, const SQVXMenuItem& model)
{
    for (const SQVXMenuItem& item : model.items) {
        if (item.kind == SQVXMenuItem::Separator) {
            menu.addSeparator();
        } else if (item.kind == SQVXMenuItem::SubMenu) {
            QMenu* sub = nullptr;
            if (HasOwnerDrawnItem(item)) {
                // The open-with programs are drawn with their icons.
                auto* drawn = new CQVXMenu(&menu);
                drawn->Initialize(owner);
                drawn->setTitle(item.text);
                menu.addMenu(drawn);
                sub = drawn;
            } else {
                sub = menu.addMenu(item.text);
            }
            AddActions(owner, *sub, item);
        } else {
            auto* drawn = dynamic_cast<CQVXMenu*>(&menu);
            // An owner-drawn item needs a CQVXMenu to hold it. In a plain menu it becomes an
            // ordinary text action instead.
            QAction* action = item.ownerDrawn && drawn ? drawn->AddOwnerDrawnItem(item.itemData)
                                                       : menu.addAction(item.text);
            if (!item.ownerDrawn)
                action->setText(item.text);
            action->setProperty(kCommandProperty, QVariant::fromValue(item.command));
            action->setEnabled(item.enabled);
            // Radio items become checkable even when unmarked. No action group is made, so which
            // one is marked depends on the model alone.
            if (item.checked || item.radio) {
                action->setCheckable(true);
                action->setChecked(item.checked);
            }
        }
    }
}

} // namespace

// Gathers a snapshot for the menu builder. It holds raw pointers and a callback bound to this
// view, so it is meant for immediate use and must not outlive the page or the view.
SQVXContextMenuPage CQVXImageWnd::ContextMenuPage() const
{
    SQVXContextMenuPage state;
    const CQVXLayerManager* page = Page();
    state.page = page;
    state.selection = m_selection;
    state.current = m_nCurrentObject;
    const CKD_LayerObjBase* current = page ? page->GetObjectAt(m_nCurrentObject) : nullptr;
    state.currentTrackedWhole = current && m_session.IsGroupTrackedAsWhole(current);
    // The working guide lines win over the bound set, so the menu reflects guide edits that have
    // not been committed.
    state.guides = m_pGuideLinesWork ? m_pGuideLinesWork.get() : m_pGuideLines;
    state.pageSpec = m_session.GetPageSpec();
    IQVXObjectCommandHost* host = m_session.Roles().objectCommandHost;
    state.book = host ? host->GetCurrentBook() : nullptr;
    state.templateEditing = m_bTestMode;
    state.groupState = [this](UINT command, TQVXCommandUpdate* update) { return OnUpdateCommand(command, update); };
    return state;
}

// The first group that answers decides, so the order of the groups matters when two know the same
// command. False means that none of them knew it.
bool CQVXImageWnd::OnUpdateCommand(UINT command, TQVXCommandUpdate* update) const
{
    for (const IQVXPageCommands* group : m_commandGroups) {
        if (group->OnUpdateCommand(command, update))
            return true;
    }
    return false;
}

TQVXCommandUpdate CQVXImageWnd::GetContextCommandState(UINT command) const
{
    return m_contextMenu->CommandState(ContextMenuPage(), command);
}

bool CQVXImageWnd::BuildContextMenuModel(POINT client, SQVXMenuItem* menu)
{
    SQVXContextMenuClick click;
    click.client = client;
    // The ruler edge counts as ruler: with a height of 20, y = 20 is on it and y = 21 is not. A
    // click there is not tested against guide lines.
    click.onRuler = IsRulerShown() && (client.y <= m_nRulerHeight || client.x <= m_nRulerWidth);
    int guide = -1;
    if (!click.onRuler && m_display.showGuideLines) {
        guide = m_guideDrag->HitTest(client, false);
        const TQVXGuideLineSet* guides = m_pGuideLinesWork ? m_pGuideLinesWork.get() : m_pGuideLines;
        // The hit index is checked against the set before the orientation is read, so a missing or
        // shorter set leaves the click's default.
        if (guide >= 0 && guides && guide < int(guides->lines.size()))
            click.guideOrientation = guides->lines[size_t(guide)].orientation;
    }
    // When no menu is built, the line under the cursor stays as it was, because it is recorded
    // only after this succeeds.
    if (!m_contextMenu->Build(ContextMenuPage(), click, menu))
        return false;
    // The position and erase commands act on the line the click picked.
    if (guide >= 0)
        m_guideCommands->SetLineUnderCursor(guide);
    return true;
}

void CQVXImageWnd::OnContextMenu(POINT client, POINT screen)
{
    SQVXMenuItem model;
    if (!BuildContextMenuModel(client, &model))
        return;
    if (!m_menuPopup)
        m_menuPopup = new CQVXMenu(this);
    m_menuPopup->Initialize(this);
    AddActions(this, *m_menuPopup, model);
    // Runs until the menu closes and gives null when the user dismisses it. The command is then
    // read from the action, where 0 means there is nothing to route.
    QAction* chosen = m_menuPopup->exec(QPoint(screen.x, screen.y));
    if (!chosen)
        return;
    const UINT command = chosen->property(kCommandProperty).value<UINT>();
    if (command)
        OnCmdMsg(command);
}

void CQVXImageWnd::OnRightButtonUp(POINT client)
{
    const QPoint global = mapToGlobal(QPoint(client.x, client.y));
    OnContextMenu(client, POINT{global.x(), global.y()});
}

void CQVXImageWnd::contextMenuEvent(QContextMenuEvent* event)
{
    // Accepted even for the mouse case that is skipped below; otherwise Qt would offer the event
    // to the parent widget.
    event->accept();
    // The mouse opens the menu at the right button's release; the context
    // event some platforms send at the press would open it too early.
    if (event->reason() == QContextMenuEvent::Mouse)
        return;
    const POINT client{event->pos().x(), event->pos().y()};
    OnContextMenu(client, POINT{event->globalPos().x(), event->globalPos().y()});
}

// Handles tooltip requests alone. It returns true even when there is no text, after hiding a tip
// that may still be showing.
bool CQVXImageWnd::HandleContextEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return false;
    auto* help = static_cast<QHelpEvent*>(event);
    QRect toolRect;
    const QString text = GetToolTipAt(POINT{help->pos().x(), help->pos().y()}, &toolRect);
    if (text.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        // Qt hides the tip once the cursor leaves `toolRect`, so the rectangle decides how long
        // the text stays.
        QToolTip::showText(help->globalPos(), text, this, toolRect);
    }
    return true;
}

QString CQVXImageWnd::GetToolTipAt(POINT client, QRect* toolRect) const
{
    // A guide drag's tip goes before object tips and covers the whole widget, so it does not
    // vanish as the cursor moves.
    if (!m_guideDrag->Tip().isEmpty()) {
        *toolRect = rect();
        return m_guideDrag->Tip();
    }
    const int index = FindObjectIndexAtPoint(client);
    if (index < 0) {
        *toolRect = QRect();
        return QString();
    }
    SQVXToolTipPage place;
    place.page = Page();
    place.rulerUnit = m_nRulerUnit;
    // The dpi falls back from the page spec to the page, and to 0 when there is neither.
    place.dpi = m_session.GetPageSpec() ? m_session.GetPageSpec()->dpi : (place.page ? place.page->GetPageDpi() : 0);
    place.guides = m_pGuideLinesWork ? m_pGuideLinesWork.get() : m_pGuideLines;
    place.origin = PageOrigin();
    *toolRect = m_toolTips->ToolRect(place, index);
    return m_toolTips->TextAt(place, index, client);
}
