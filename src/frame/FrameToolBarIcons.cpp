/*
 * Supplies the pictures and tooltips of the tool bar buttons. kButtonIcons ties commands to icon
 * resources and serves both the drawing ahead and the later lookup. PrepareFrameToolBarIcons hands
 * the icons to CQVXToolBarIcon early; DecorateFrameToolBarAction later fills in one action, whose
 * data must already hold its command number. Both ways register the frame's resources first.
 */
#include "frame/FrameToolBarIcons.h"

#include "editor/EditorResources.h"
#include "editor/PropertyToolbarRules.h"
#include "frame/FrameTexts.h"
#include "panes/CBoxPane.h"
#include "panes/CFolderPane.h"
#include "panes/CGuideLinePane.h"
#include "panes/CMaterialPane.h"
#include "panes/COrganizerPane.h"
#include "panes/CPagePane.h"
#include "panes/CPageTemplatePane.h"
#include "panes/CSelvaroFolderPane.h"
#include "ui/CQVXToolBarIcon.h"
#include "ui/ProgramCommands.h"
#include "ui/ToolBarToolTips.h"

#include <QAction>
#include <QIcon>
#include <QPixmap>

#include <utility>
#include <vector>

// Outside any namespace: the registration function is declared where it is called.
static void RegisterFrameResources()
{
    // The initializer of a local static runs once, even when several threads call, so the
    // resources are registered on first use and later calls do nothing more.
    static const bool registered = [] {
        Q_INIT_RESOURCE(FrameResources);
        return true;
    }();
    (void)registered;
}

namespace {

// Command and icon resource, in the bars' button order.
constexpr std::pair<int, int> kButtonIcons[] = {
    // tool bar
    {ID_QVX_EDIT_UNDO, 366}, {ID_QVX_EDIT_REDO, 373}, {ID_QVX_TOOL_SELECT, 378}, {ID_QVX_TOOL_HAND, 524}, {ID_QVX_TOOL_DELETE, 365}, {ID_QVX_TOOL_SHAPE, 363}, {ID_QVX_TOOL_TEXT, 364},
    {ID_QVX_ROTATE_LEFT, 376}, {ID_QVX_ROTATE_RIGHT, 377}, {ID_QVX_TOOL_BACKCOLOR, 370}, {ID_QVX_TOOL_ZOOM, 367}, {ID_QVX_ZOOM_IN, 369}, {ID_QVX_ZOOM_OUT, 368}, {ID_QVX_PREVIEW, 372},
    {ID_QVX_BOOK_CONVERT, 960}, {ID_QVX_ORDER_PDF, 371},
    // align tool bar
    {ID_QVX_ALIGN_LEFT, 502}, {ID_QVX_ALIGN_HCENTER, 503}, {ID_QVX_ALIGN_RIGHT, 504}, {ID_QVX_ALIGN_TOP, 505}, {ID_QVX_ALIGN_VCENTER, 506}, {ID_QVX_ALIGN_BOTTOM, 507}, {ID_QVX_MATCH_WIDTH, 500},
    {ID_QVX_MATCH_HEIGHT, 501}, {ID_QVX_MATCH_SIZE, 499}, {ID_QVX_INTERVAL_VERT, 521}, {ID_QVX_INTERVAL_HORZ, 520}, {ID_QVX_DISTRIBUTE_HORZ, 532}, {ID_QVX_DISTRIBUTE_VERT, 533}};

constexpr int kButtonImageSize = 30;
// Both the plain and the doubled density, so that a high-density screen gets
// sharp buttons too.
constexpr qreal kButtonImageRatios[] = {1.0, 2.0};

QIcon IconOf(int iconId)
{
    RegisterFrameResources();
    // An icon that does not load gives a null QIcon, so the button merely has no picture.
    const auto source = CQVXToolBarIcon::Load(UINT(iconId));
    if (!source)
        return {};
    // QIcon keeps the pixmaps of both densities and picks the one that suits the screen it is
    // painted on.
    QIcon icon;
    for (const qreal ratio : kButtonImageRatios)
        icon.addPixmap(QPixmap::fromImage(source->Render(QSize(kButtonImageSize, kButtonImageSize), ratio)));
    return icon;
}

} // namespace

void PrepareFrameToolBarIcons()
{
    // Both registrations have to come before Prepare, because the icons are read from these
    // resources.
    RegisterFrameResources();
    InitEditorResources();
    // These must stay the sizes and densities that IconOf asks for, or the images drawn ahead
    // would not be the ones the buttons use.
    std::vector<std::pair<QSize, qreal>> sizes;
    for (const qreal ratio : kButtonImageRatios)
        sizes.emplace_back(QSize(kButtonImageSize, kButtonImageSize), ratio);
    std::vector<CQVXToolBarIcon::SAhead> icons;
    for (const auto& [command, iconId] : kButtonIcons)
        icons.push_back({UINT(iconId), sizes});
    // The property bar's and the panes' icons are drawn at their buttons'
    // sizes when they paint.
    for (const TQVXPropertySpec& spec : PropertyToolbarLayout())
        if (spec.icon != 0)
            icons.push_back({UINT(spec.icon), {}});
    // An id that several panes share is not filtered out here; the list is handed over with its
    // repeats.
    for (const std::vector<UINT>& pane :
         {CFolderPane::ToolBarIcons(), CMaterialPane::ToolBarIcons(), CBoxPane::ToolBarIcons(),
          CGuideLinePane::ToolBarIcons(), CPagePane::ToolBarIcons(), COrganizerPane::ToolBarIcons(),
          CPageTemplatePane::ToolBarIcons(), CSelvaroFolderPane::ToolBarIcons()})
        for (const UINT id : pane)
            icons.push_back({id, {}});
    CQVXToolBarIcon::Prepare(std::move(icons));
}

int FrameToolBarIconId(int command)
{
    for (const auto& [buttonCommand, iconId] : kButtonIcons)
        if (buttonCommand == command)
            return iconId;
    return 0;
}

QString FrameToolBarToolTip(const IFrameMessages& options, int command)
{
    QString text;
    if (const int tip = FindToolBarToolTipMessage(UINT(command)); tip > 0)
        text = FrameMessageText(options, tip);
    // Reached both for a command without a tooltip number and for one whose tooltip message has no
    // text, so either falls back to the menu label.
    if (text.isEmpty())
        if (const int message = CommandLabelMessage(command))
            text = FrameMessageText(options, message);
    // Menu texts carry accelerator marks and key names a tooltip does not show.
    text = text.section(QLatin1Char('\t'), 0, 0);
    // A doubled "&" stands for a real one, so it is parked as \x01 while the single marks are
    // removed. "&Cut && Paste" becomes "Cut \x01 Paste" and then "Cut & Paste"; removing the marks
    // first would lose the real one as well.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    // Tested after the stripping, so a text that held nothing but marks or a key name also ends as
    // "No String".
    return text.isEmpty() ? NoStringText() : text;
}

void DecorateFrameToolBarAction(QAction& action, const IFrameMessages& options)
{
    const int command = action.data().toInt();
    // A command outside kButtonIcons keeps whatever icon its action has; only its tooltip and name
    // are set.
    if (const int iconId = FrameToolBarIconId(command)) {
        action.setIcon(IconOf(iconId));
        action.setIconVisibleInMenu(false);
    }
    // The tooltip is also the button's name, which a screen reader says.
    const QString tip = FrameToolBarToolTip(options, command);
    action.setToolTip(tip);
    action.setIconText(tip);
}
