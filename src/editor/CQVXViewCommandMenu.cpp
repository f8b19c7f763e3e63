// The page view's context menu and tooltips as the widget shows them: the
// click's place (rulers, guide lines) and the page's state go to the menu
// builder, the chosen command to the page's command groups; tooltip texts
// come from the object tooltips.

#include "editor/CQVXViewCommandMenu.h"

#include "editor/CQVXContextMenuBuilder.h"
#include "editor/CQVXGuideCommands.h"
#include "editor/CQVXGuideDrag.h"
#include "editor/CQVXImageWnd.h"
#include "editor/CQVXObjectToolTips.h"
#include "editor/CQVXOpenWithCommands.h"
#include "editor/IQVXContextMenuHost.h"
#include "editor/IQVXObjectCommandHost.h"
#include "editor/TQVXPageViewRoles.h"
#include "editor/IQVXPageViewSettings.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"
#include "ui/CQVXMenu.h"

#include <QAction>
#include <QHelpEvent>
#include <QToolTip>

namespace {

// AddActions stores the command on the action under this key and OnContextMenu reads it back, so
// both must use the same name.
constexpr char kCommandProperty[] = "qvxCommand";

// Looks at the direct children only; deeper submenus are judged when AddActions reaches them.
bool HasOwnerDrawnItem(const SQVXMenuItem& model)
{
    for (const SQVXMenuItem& item : model.items) {
        if (item.ownerDrawn)
            return true;
    }
    return false;
}

// Turns the model into actions and calls itself for each submenu. The same programs list goes down
// unchanged, since any level may hold the drawn items.
void AddActions(QWidget* owner, QMenu& menu, const SQVXMenuItem& model, const QStringList& programs)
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
                drawn->SetOpenWithPrograms(programs);
                drawn->setTitle(item.text);
                // QMenu::addMenu does not take ownership of a menu passed to it; drawn is freed
                // because it was created as a child of menu.
                menu.addMenu(drawn);
                sub = drawn;
            } else {
                sub = menu.addMenu(item.text);
            }
            AddActions(owner, *sub, item, programs);
        } else {
            // Owner-drawn items need a CQVXMenu. In a plain QMenu the cast gives null and the item
            // becomes an ordinary text action.
            auto* drawn = dynamic_cast<CQVXMenu*>(&menu);
            QAction* action = item.ownerDrawn && drawn ? drawn->AddOwnerDrawnItem(item.itemData)
                                                       : menu.addAction(item.text);
            if (!item.ownerDrawn)
                action->setText(item.text);
            action->setProperty(kCommandProperty, QVariant::fromValue(item.command));
            action->setEnabled(item.enabled);
            // A radio item is checkable even while unchecked. No action group is made, so which
            // item of a set is checked comes from the model alone.
            if (item.checked || item.radio) {
                action->setCheckable(true);
                action->setChecked(item.checked);
            }
        }
    }
}

} // namespace

// Template editing is read from the settings once, here; a later change of the setting does not
// reach this object.
CQVXViewCommandMenu::CQVXViewCommandMenu(CQVXImageWnd& view, CQVXGuideDrag& guideDrag, IQVXViewFrame& frame,
                                         IQVXPageViewSettings& settings, const TQVXPageViewRoles& roles,
                                         std::vector<IQVXPageCommands*> groups)
    : m_view(view), m_guideDrag(guideDrag), m_menuHost(roles.contextMenuHost),
      m_builder(std::make_unique<CQVXContextMenuBuilder>(roles.contextMenuHost, settings)),
      m_toolTips(std::make_unique<CQVXObjectToolTips>(roles.contextMenuHost)),
      m_openWithCommands(std::make_unique<CQVXOpenWithCommands>(view, settings, roles.contextMenuHost, roles.openWithLauncher)),
      m_guideCommands(std::make_unique<CQVXGuideCommands>(view, frame, settings)), m_groups(std::move(groups)),
      m_templateEditing(settings.IsTemplateEditing())
{
    // The menu's own groups go last, so the page's groups are asked first. These are raw pointers
    // into the two unique_ptr members, which must not be replaced while m_groups holds them.
    m_groups.push_back(m_openWithCommands.get());
    m_groups.push_back(m_guideCommands.get());
}

// Defined here because the header only forward-declares the types held by unique_ptr, and deleting
// them needs the full definitions.
CQVXViewCommandMenu::~CQVXViewCommandMenu() = default;

// The first group that returns true ends the walk, so when two groups know a command the earlier
// one gets it.
bool CQVXViewCommandMenu::OnCmdMsg(UINT command)
{
    for (IQVXPageCommands* group : m_groups) {
        if (group->OnCmdMsg(command))
            return true;
    }
    return false;
}

const TQVXGuideLineSet* CQVXViewCommandMenu::Guides() const
{
    // The set the view draws and hit-tests, with the lines added since the
    // page opened; the copy taken then lacks them.
    return m_view.GetGuideLines() ? m_view.GetGuideLines() : m_view.GetWorkingGuideLines();
}

// Takes a fresh snapshot for each menu or state query. It holds pointers into the page and a
// callback bound to this object, so it should be used at once and not kept.
SQVXContextMenuPage CQVXViewCommandMenu::ContextMenuPage() const
{
    SQVXContextMenuPage state;
    const CQVXPageSession& session = m_view.Session();
    const CQVXLayerManager* page = m_view.GetWorkingPage();
    state.page = page;
    state.selection = m_view.Session().GetSelection();
    state.current = m_view.Session().GetCurrentObjectIndex();
    // Without a page or a current object this is null, and currentTrackedWhole then stays false.
    const CKD_LayerObjBase* current = page ? page->GetObjectAt(state.current) : nullptr;
    state.currentTrackedWhole = current && session.IsGroupTrackedAsWhole(current);
    state.guides = Guides();
    state.pageSpec = session.GetPageSpec();
    IQVXObjectCommandHost* host = session.Roles().objectCommandHost;
    state.book = host ? host->GetCurrentBook() : nullptr;
    state.templateEditing = m_templateEditing;
    state.groupState = [this](UINT command, TQVXCommandUpdate* update) { return OnUpdateCommand(command, update); };
    return state;
}

// Walks the groups in the same order as OnCmdMsg, so a command's state is asked of the groups in
// the order they would be offered the command.
bool CQVXViewCommandMenu::OnUpdateCommand(UINT command, TQVXCommandUpdate* update) const
{
    for (const IQVXPageCommands* group : m_groups) {
        if (group->OnUpdateCommand(command, update))
            return true;
    }
    return false;
}

TQVXCommandUpdate CQVXViewCommandMenu::GetContextCommandState(UINT command) const
{
    return m_builder->CommandState(ContextMenuPage(), command);
}

bool CQVXViewCommandMenu::BuildContextMenuModel(POINT client, SQVXMenuItem* menu)
{
    SQVXContextMenuClick click;
    click.client = client;
    const QSize ruler = m_view.GetRulerSize();
    // The rulers are the strips along the top and left edges, their last pixel included. With a
    // ruler 20 high and 20 wide, (300, 20) is on it and (300, 21) is not.
    click.onRuler = m_view.IsRulerShown() && (client.y <= ruler.height() || client.x <= ruler.width());
    int guide = -1;
    // A guide line can be picked only off the rulers and while guide lines are shown; otherwise
    // guide stays -1 and the click carries no line.
    if (!click.onRuler && m_view.Display().showGuideLines) {
        guide = m_guideDrag.HitTest(client, false);
        const TQVXGuideLineSet* guides = Guides();
        // The hit test and the set come from different objects, so the index is checked against
        // the set before it is used.
        if (guide >= 0 && guides && guide < int(guides->lines.size()))
            click.guideOrientation = guides->lines[size_t(guide)].orientation;
    }
    // A refused menu returns before the guide commands are told of the line.
    if (!m_builder->Build(ContextMenuPage(), click, menu))
        return false;
    // The position and erase commands act on the line the click picked.
    if (guide >= 0)
        m_guideCommands->SetLineUnderCursor(guide);
    return true;
}

void CQVXViewCommandMenu::OnContextMenu(POINT client, POINT screen)
{
    SQVXMenuItem model;
    if (!BuildContextMenuModel(client, &model))
        return;
    // The popup is created once and kept as a child of the view; each click initializes and fills
    // it again.
    if (!m_popup)
        m_popup = new CQVXMenu(&m_view);
    m_popup->Initialize(&m_view);
    const QStringList programs = m_menuHost ? m_menuHost->GetOpenWithPrograms() : QStringList();
    m_popup->SetOpenWithPrograms(programs);
    AddActions(&m_view, *m_popup, model, programs);
    // exec runs until the menu closes and gives null when the user dismisses it without choosing.
    QAction* chosen = m_popup->exec(QPoint(screen.x, screen.y));
    if (!chosen)
        return;
    const UINT command = chosen->property(kCommandProperty).value<UINT>();
    // An action without the property reads as 0, and 0 is not routed to the groups.
    if (command)
        OnCmdMsg(command);
}

void CQVXViewCommandMenu::OnRightButtonUp(POINT client)
{
    const QPoint global = m_view.mapToGlobal(QPoint(client.x, client.y));
    OnContextMenu(client, POINT{global.x(), global.y()});
}

bool CQVXViewCommandMenu::HandleContextEvent(QEvent* event)
{
    // Every tooltip event is taken, even when there is nothing to show; all other events are left
    // to the caller.
    if (event->type() != QEvent::ToolTip)
        return false;
    auto* help = static_cast<QHelpEvent*>(event);
    QRect toolRect;
    const QString text = GetToolTipAt(POINT{help->pos().x(), help->pos().y()}, &toolRect);
    // Hiding matters when the pointer moves from an object to an empty place, as the old text
    // could otherwise stay up.
    if (text.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), text, &m_view, toolRect);
    }
    return true;
}

QString CQVXViewCommandMenu::GetToolTipAt(POINT client, QRect* toolRect) const
{
    // The guide drag's tip comes before any object text. Its rectangle is the whole view, so
    // moving within the view does not take the pointer out of the tip's area.
    if (!m_guideDrag.Tip().isEmpty()) {
        *toolRect = m_view.rect();
        return m_guideDrag.Tip();
    }
    const int index = m_view.FindObjectIndexAtPoint(client);
    if (index < 0) {
        *toolRect = QRect();
        return QString();
    }
    const CQVXPageSession& session = m_view.Session();
    SQVXToolTipPage place;
    place.page = m_view.GetWorkingPage();
    place.rulerUnit = m_view.GetRulerUnit();
    // The page specification's dpi comes first, then the page's own, and 0 when there is neither.
    place.dpi = session.GetPageSpec() ? session.GetPageSpec()->dpi : (place.page ? place.page->GetPageDpi() : 0);
    place.guides = Guides();
    place.origin = m_view.PageOrigin();
    *toolRect = m_toolTips->ToolRect(place, index);
    return m_toolTips->TextAt(place, index, client);
}
