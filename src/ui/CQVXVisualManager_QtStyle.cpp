// The Qt style side of the visual manager: which drawing operation plays the
// part of which Qt element. Everything falls back to Fusion when the theme
// has no usable style images.

#include "ui/CQVXVisualManager.h"

#include "ui/ThemeDrawing.h"

#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStyleOption>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>

namespace {

// The frame width of floating toolbars and panes: four rings.
constexpr int kFloatingBorderWidth = 4;

// Null is accepted, since the cast then fails before isWindow is called. A docked tool bar is a
// child of the main window and gives false.
bool IsFloatingToolBar(const QWidget* widget)
{
    return qobject_cast<const QToolBar*>(widget) && widget->isWindow();
}

bool IsFloatingDock(const QWidget* widget)
{
    const auto* dock = qobject_cast<const QDockWidget*>(widget);
    return dock && dock->isFloating();
}

// A pane is active while it holds the focus.
bool HoldsFocus(const QWidget* widget)
{
    // With no focus widget no pane is active. isAncestorOf looks within one window, so focus in a
    // dialog opened from the pane does not count.
    const QWidget* focus = QApplication::focusWidget();
    return widget && focus && (focus == widget || widget->isAncestorOf(focus));
}

// Works on a copy, so the caller's option keeps its palette. Setting a role without a group
// changes the active, inactive and disabled colours alike, so the text keeps the theme's colour in
// each state.
QPalette WithTextColor(QPalette palette, const QColor& color)
{
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                                     QPalette::HighlightedText})
        palette.setColor(role, color);
    return palette;
}

} // namespace

// Each case returns once the theme has handled the element; a break leads to the Fusion call at
// the end. A missing option or painter, or a theme without usable images, goes there directly.
void CQVXVisualManager::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                      const QWidget* widget) const
{
    if (CanDrawImage() && option && painter) {
        switch (element) {
        case PE_PanelButtonTool:
            // Just tool buttons placed directly on a tool bar are themed; those inside other
            // widgets keep Fusion's panel.
            if (qobject_cast<const QToolButton*>(widget) && qobject_cast<const QToolBar*>(widget->parentWidget())) {
                const bool disabled = !(option->state & State_Enabled);
                const bool checked = option->state & State_On;
                const bool pressed = option->state & State_Sunken;
                // The mouse over a disabled button does not count as a highlight.
                const bool highlighted = (option->state & State_MouseOver) && !disabled;
                if (OnFillButtonInterior(*painter, widget, option->rect, checked, disabled, pressed, highlighted))
                    return;
            }
            break;
        case PE_FrameMenu:
            // Qt paints the frame of a floating tool bar with the menu frame element, so the
            // widget's type decides which border is meant.
            if (IsFloatingToolBar(widget)) {
                // The width is asked for through pixelMetric so that the painted border agrees
                // with the space the layout reserves.
                const int width = pixelMetric(PM_ToolBarFrameWidth, option, widget);
                if (OnDrawFloatingToolbarBorder(*painter, widget, option->rect, QSize(width, width)))
                    return;
            } else if (qobject_cast<const QMenu*>(widget)) {
                FrameRect(*painter, option->rect, Style().menuBorder);
                return;
            }
            break;
        case PE_PanelMenu:
            if (qobject_cast<const QMenu*>(widget)) {
                // Background first, as it covers the rectangle that the border is then drawn on.
                FillSolidRect(*painter, option->rect, Style().menuLight);
                FrameRect(*painter, option->rect, Style().menuBorder);
                return;
            }
            break;
        case PE_FrameDockWidget:
            if (IsFloatingDock(widget)) {
                const int width = pixelMetric(PM_DockWidgetFrameWidth, option, widget);
                if (OnDrawMiniFrameBorder(*painter, widget, option->rect, QSize(width, width)))
                    return;
            }
            break;
        case PE_FrameTabBarBase:
            if (OnEraseTabsArea(*painter, option->rect, widget))
                return;
            break;
        case PE_IndicatorToolBarHandle: {
            const CQVXControlRenderer& gripper = Style().Image(ThemeImage::Gripper);
            // Without a gripper strip, Fusion draws its own handle.
            if (gripper.IsValid()) {
                const QSize dot = gripper.GetFrameSize();
                const bool horizontal = option->state & State_Horizontal;
                const QRect& r = option->rect;
                if (horizontal) {
                    const int x = r.x() + (r.width() - dot.width()) / 2;
                    // Whole dots are stacked with two pixels kept free at each end. With a height
                    // of 24 and dots 4 high they start at 2, 6, 10, 14 and 18; the last ends at
                    // 22, just inside the limit.
                    for (int y = r.y() + 2; y + dot.height() <= r.y() + r.height() - 2; y += dot.height())
                        gripper.Draw(*painter, QRect(QPoint(x, y), dot), 0);
                } else {
                    const int y = r.y() + (r.height() - dot.height()) / 2;
                    // The same for a vertical bar, whose handle lies across it: the dots run from
                    // left to right.
                    for (int x = r.x() + 2; x + dot.width() <= r.x() + r.width() - 2; x += dot.width())
                        gripper.Draw(*painter, QRect(QPoint(x, y), dot), 0);
                }
                return;
            }
            break;
        }
        case PE_FrameStatusBarItem: {
            const CQVXControlRenderer& border = Style().Image(ThemeImage::StatusBarPaneBorder);
            if (border.IsValid()) {
                const QRect& r = option->rect;
                const int w = border.GetFrameSize().width();
                // The image keeps its own width and takes the item's height, at the right edge
                // alone. An item at x 100 that is 80 wide, with an image 2 wide, gets it at x 178.
                border.Draw(*painter, QRect(r.x() + r.width() - w, r.y(), w, r.height()), 0);
                return;
            }
            break;
        }
        default:
            break;
        }
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void CQVXVisualManager::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                    const QWidget* widget) const
{
    if (CanDrawImage() && option && painter) {
        switch (element) {
        case CE_ToolBar:
            if (OnFillBarBackground(*painter, widget, option->rect, option->rect))
                return;
            break;
        case CE_MenuBarEmptyArea:
            // The client area is the whole bar and not the empty part, so that the gradient here
            // continues the one behind the items.
            if (widget && OnFillBarBackground(*painter, widget, widget->rect(), option->rect))
                return;
            break;
        case CE_MenuBarItem:
            if (qobject_cast<const QMenuBar*>(widget)) {
                DrawMenuBarItem(option, painter, widget);
                return;
            }
            break;
        case CE_MenuItem:
            // DrawMenuItem uses the menu item data without testing it, so this check must stay in
            // front of the call.
            if (qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
                DrawMenuItem(option, painter, widget);
                return;
            }
            break;
        case CE_MenuEmptyArea:
            if (qobject_cast<const QMenu*>(widget)) {
                FillSolidRect(*painter, option->rect, Style().menuLight);
                return;
            }
            break;
        // The strip is used for rounded tabs along the top; other shapes, or a missing strip, go
        // to Fusion.
        case CE_TabBarTabShape:
            if (const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
                tab && tab->shape == QTabBar::RoundedNorth && Style().Image(ThemeImage::Tab3D).IsValid()) {
                DrawTabShape(option, painter, widget);
                return;
            }
            break;
        case CE_TabBarTabLabel:
            if (const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option)) {
                // The label is drawn by the base style from a copy of the option, in which the
                // text colour alone is replaced.
                QStyleOptionTab label = *tab;
                const bool active = tab->state & State_Selected;
                label.palette = WithTextColor(tab->palette, ToQColor(active ? Style().tabTextActive
                                                                             : Style().tabTextInactive));
                QProxyStyle::drawControl(element, &label, painter, widget);
                return;
            }
            break;
        case CE_DockWidgetTitle:
            if (qobject_cast<const QDockWidget*>(widget)) {
                DrawDockTitle(option, painter, widget);
                return;
            }
            break;
        case CE_SizeGrip: {
            const CQVXControlRenderer& box = Style().Image(ThemeImage::StatusBarSizeBox);
            if (box.IsValid()) {
                const QSize size = box.GetFrameSize();
                const QRect& r = option->rect;
                // Drawn at the image's own size in the bottom right corner, however large the
                // grip's rectangle is.
                box.Draw(*painter, QRect(QPoint(r.x() + r.width() - size.width(), r.y() + r.height() - size.height()), size), 0);
                return;
            }
            break;
        }
        default:
            break;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void CQVXVisualManager::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                           QPainter* painter, const QWidget* widget) const
{
    // This covers the frame, the field and the arrow. Qt asks for the current text and icon as a
    // separate control element, which drawControl passes on to Fusion.
    if (control == CC_ComboBox && CanDrawImage() && painter
        && qstyleoption_cast<const QStyleOptionComboBox*>(option)) {
        DrawComboFrame(option, painter, widget);
        return;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

int CQVXVisualManager::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    // A metric can be the first thing asked of the theme, and this call then waits for a worker
    // still reading it.
    if (CanDrawImage()) {
        if (metric == PM_ToolBarFrameWidth && IsFloatingToolBar(widget))
            return kFloatingBorderWidth;
        // Unlike the tool bar's width, this one does not depend on the pane floating.
        if (metric == PM_DockWidgetFrameWidth)
            return kFloatingBorderWidth;
        // One pixel leaves room for the border drawn with the menu panel.
        if (metric == PM_MenuPanelWidth && qobject_cast<const QMenu*>(widget))
            return 1;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

void CQVXVisualManager::DrawMenuBarItem(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    // The background call fills the whole bar, so the clip limits it to this item and spares its
    // neighbours. Restoring the painter lifts the clip before the text is drawn.
    painter->save();
    painter->setClipRect(option->rect, Qt::IntersectClip);
    OnFillBarBackground(*painter, widget, widget->rect(), option->rect);
    painter->restore();

    const bool enabled = option->state & State_Enabled;
    // A disabled item gets no highlight, and an item counts as pressed just while it is selected.
    const bool selected = enabled && (option->state & State_Selected);
    const bool pressed = selected && (option->state & State_Sunken);
    if (selected)
        Style().Image(ThemeImage::MenuBarButton).Draw(*painter, option->rect, pressed ? 1 : 0);

    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    // Without menu item data there is no text to draw, so the background and highlight are all
    // that appear.
    if (!item)
        return;
    const COLORREF text = !enabled ? Style().menuBarTextDisabled
                          : selected ? Style().menuBarTextHighlighted
                                     : Style().menuBarTextNormal;
    int alignment = Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextDontClip | Qt::TextSingleLine;
    if (!styleHint(SH_UnderlineShortcut, option, widget))
        alignment |= Qt::TextHideMnemonic;
    const QPalette palette = WithTextColor(option->palette, ToQColor(text));
    // Enabled is passed as true because the chosen colour already shows the disabled state; the
    // base need not alter the text again.
    drawItemText(painter, option->rect, alignment, palette, true, item->text, QPalette::ButtonText);
}

void CQVXVisualManager::DrawMenuItem(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    const QRect& r = option->rect;
    FillSolidRect(*painter, r, Style().menuLight);
    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        // The two lines lie side by side around the middle, four pixels in from each end. In a row
        // 8 high at y 0 they are at 3 and 4.
        const int y = r.y() + r.height() / 2 - 1;
        FillSolidRect(*painter, QRect(r.x() + 4, y, r.width() - 8, 1), Style().menuSeparator1);
        FillSolidRect(*painter, QRect(r.x() + 4, y + 1, r.width() - 8, 1), Style().menuSeparator2);
        return;
    }
    const bool enabled = option->state & State_Enabled;
    const bool selected = option->state & State_Selected;
    // Unlike on the menu bar, a disabled item can be highlighted here, with an image of its own.
    if (selected) {
        const ThemeImage image = enabled ? ThemeImage::MenuHighlighted : ThemeImage::MenuHighlightedDisabled;
        Style().Image(image).Draw(*painter, r, 0);
    }
    QStyleOptionMenuItem plain = *item;
    // Fusion draws the text, icon, check mark and shortcut below. Left selected, the item would
    // get Fusion's highlight painted over the theme's image.
    plain.state &= ~State_Selected;
    const COLORREF text = !enabled ? Style().menuTextDisabled
                          : selected ? Style().menuTextHighlighted
                                     : Style().menuTextNormal;
    plain.palette = WithTextColor(item->palette, ToQColor(text));
    // Anything the base style paints in the window colour then matches the fill above.
    plain.palette.setColor(QPalette::Window, ToQColor(Style().menuLight));
    painter->save();
    painter->setClipRect(r, Qt::IntersectClip);
    QProxyStyle::drawControl(CE_MenuItem, &plain, painter, widget);
    painter->restore();
}

void CQVXVisualManager::DrawTabShape(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    // Disabled wins over the other states, so such a tab gets frame 4 even when selected. An
    // enabled, selected tab under the mouse gets 3.
    const bool enabled = option->state & State_Enabled;
    const bool selected = option->state & State_Selected;
    const bool hot = option->state & State_MouseOver;
    // The strip's frames: normal, hot, selected, selected and hot, disabled.
    const int frame = !enabled ? 4 : selected ? (hot ? 3 : 2) : (hot ? 1 : 0);
    Style().Image(ThemeImage::Tab3D).Draw(*painter, option->rect, frame);
}

void CQVXVisualManager::DrawDockTitle(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const auto* title = qstyleoption_cast<const QStyleOptionDockWidget*>(option);
    if (!title) {
        QProxyStyle::drawControl(CE_DockWidgetTitle, option, painter, widget);
        return;
    }
    // The focus is looked up at paint time, so the title is right just because RepaintPanesOfFocus
    // updates the panes when the focus moves.
    const bool active = HoldsFocus(widget);
    QColor text;
    const bool drawn = IsFloatingDock(widget)
        ? OnFillMiniFrameCaption(*painter, option->rect, widget, active, text)
        : OnDrawPaneCaption(*painter, widget, active, option->rect, text);
    QStyleOptionDockWidget plain = *title;
    // The text colour is filled in by the caption call when it succeeds; otherwise the title keeps
    // its own palette.
    if (drawn)
        plain.palette = WithTextColor(title->palette, text);
    // Calls the base class by name: going through the virtual drawControl would lead back to this
    // method.
    QProxyStyle::drawControl(CE_DockWidgetTitle, &plain, painter, widget);
}

void CQVXVisualManager::DrawComboFrame(const QStyleOptionComplex* option, QPainter* painter,
                                       const QWidget* widget) const
{
    const QRect& r = option->rect;
    const bool disabled = !(option->state & State_Enabled);
    const bool dropped = option->state & State_On;
    const bool highlighted = option->state & State_MouseOver;
    // Painted from the outside in. The white fill stays visible between the border and the face,
    // which starts two pixels in: a box of 100 by 22 has a face of 96 by 18.
    FillSolidRect(*painter, r, RGB(255, 255, 255));
    OnDrawComboBoxBorder(*painter, r, disabled, dropped, highlighted, widget);
    const QRect face = r.adjusted(2, 2, -2, -2);
    FillSolidRect(*painter, face, ToCOLORREF(option->palette.color(disabled ? QPalette::Button : QPalette::Base)));
    if (disabled)
        FrameRect(*painter, face, ToCOLORREF(option->palette.color(QPalette::Light)));
    // The same rectangle the style reports for the arrow elsewhere, so the drawn button lies where
    // Qt tests for it. It is drawn last, over the face.
    const QRect button = subControlRect(CC_ComboBox, option, SC_ComboBoxArrow, widget);
    OnDrawComboBoxDropButton(*painter, button, disabled, dropped, highlighted, widget);
}
