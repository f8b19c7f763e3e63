#include "frame/FrameToolBarIcons.h"

#include "frame/FrameTexts.h"
#include "ui/CQVXToolBarIcon.h"
#include "ui/ToolBarToolTips.h"

#include <QAction>
#include <QIcon>
#include <QPixmap>

#include <utility>

// Outside any namespace: the registration function is declared where it is called.
static void RegisterFrameResources()
{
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
    {32819, 366}, {32820, 373}, {32933, 378}, {33492, 524}, {32930, 365}, {33321, 363}, {32938, 364},
    {33263, 376}, {33262, 377}, {32939, 370}, {32931, 367}, {33281, 369}, {33280, 368}, {32887, 372},
    {32831, 960}, {137, 371},
    // align tool bar
    {33471, 502}, {33472, 503}, {33473, 504}, {33474, 505}, {33475, 506}, {33476, 507}, {33477, 500},
    {33478, 501}, {33479, 499}, {33486, 521}, {33487, 520}, {33792, 532}, {33793, 533}};

constexpr int kButtonImageSize = 30;

QIcon IconOf(int iconId)
{
    RegisterFrameResources();
    const auto source = CQVXToolBarIcon::Load(UINT(iconId));
    if (!source)
        return {};
    QIcon icon;
    // Both the plain and the doubled density, so that a high-density screen
    // gets sharp buttons too.
    for (const qreal ratio : {1.0, 2.0})
        icon.addPixmap(QPixmap::fromImage(source->Render(QSize(kButtonImageSize, kButtonImageSize), ratio)));
    return icon;
}

int MenuMessageOf(int command)
{
    for (const auto* lists : {&TopMenuTextLists(), &SubMenuTextLists(), &SubSubMenuTextLists()})
        for (const TMenuTextList& list : *lists)
            if (const int message = MenuItemMessage(list, command))
                return message;
    return 0;
}

} // namespace

int FrameToolBarIconId(int command)
{
    for (const auto& [buttonCommand, iconId] : kButtonIcons)
        if (buttonCommand == command)
            return iconId;
    return 0;
}

QString FrameToolBarToolTip(const IFrameOptions& options, int command)
{
    QString text;
    if (const int tip = FindToolBarToolTipMessage(UINT(command)); tip > 0)
        text = FrameMessageText(options, tip);
    if (text.isEmpty())
        if (const int message = MenuMessageOf(command))
            text = FrameMessageText(options, message);
    // Menu texts carry accelerator marks and key names a tooltip does not show.
    text = text.section(QLatin1Char('\t'), 0, 0);
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text.isEmpty() ? NoStringText() : text;
}

void DecorateFrameToolBarAction(QAction& action, const IFrameOptions& options)
{
    const int command = action.data().toInt();
    if (const int iconId = FrameToolBarIconId(command)) {
        action.setIcon(IconOf(iconId));
        action.setIconVisibleInMenu(false);
    }
    action.setToolTip(FrameToolBarToolTip(options, command));
}
