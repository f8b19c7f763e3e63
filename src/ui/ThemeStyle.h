#pragma once
// The values of the theme's style document that the program draws with,
// and the loader that reads them. Colours are COLORREF values. Before a
// document is read every colour holds its default: the look of the plain
// widget style for the colours the framework knows (taken from a palette),
// 0 for the colours the program adds. Image strips are looked up as
// ":/res/PNG/<ID_PREFIX><image name>.png".

#include "platform/WinTypes.h"
#include "ui/CQVXControlRenderer.h"

#include <QString>

#include <array>

class QPalette;

// Image strips the theme loads, each fixed to its element.
enum class ThemeImage {
    ToolBarButton,        // BARS/TOOLBAR/BUTTON
    MainToolBarButton,    // BARS/TOOLBAR/BUTTON_TOOLBAR
    PropertyToolBarButton,// BARS/TOOLBAR/BUTTON_KAKUCCHOU
    PaneToolBarButton,    // BARS/TOOLBAR/BUTTON_DOCKING
    ToolBarBorder,
    Gripper,
    Tear,
    MenuBarButton,
    MenuItemBack,
    MenuItemCheck,
    MenuItemRadio,
    MenuHighlighted,
    MenuHighlightedDisabled,
    MenuScrollTop,
    PopupBorder,
    PopupResizeBar,
    PopupResizeIconHV,
    PopupResizeIconHVT,
    PopupResizeIconV,
    StatusBarBack,
    StatusBarBackExt,
    StatusBarPaneBorder,
    StatusBarSizeBox,
    Tab3D,
    TabFlat,
    ComboButton,          // COMBO/BUTTON/IMAGE: the theme gives none
    Count
};

struct ThemeImageEntry {
    ThemeImage image;
    const char* element;  // path below STYLE
    const char* name;     // resource name without the prefix
};

// The loader's table, in its order.
const std::array<ThemeImageEntry, size_t(ThemeImage::Count)>& ThemeImageTable();

struct ThemeStyle {
    bool loaded = false;  // VERSION/NUMBER was 2007
    int type = 0;
    QString imagePrefix;

    // GLOBALS
    COLORREF barFace = 0, barText = 0, barShadow = 0, barDkShadow = 0;
    COLORREF activeCaption = 0, captionText = 0, inactiveCaption = 0, inactiveCaptionText = 0;
    COLORREF highlight = 0, highlightText = 0;

    // MENU
    COLORREF menuLight = 0, menuBorder = 0, menuSeparator1 = 0, menuSeparator2 = 0;
    COLORREF menuTextNormal = 0, menuTextHighlighted = 0, menuTextDisabled = 0;

    // PANE (added by the program)
    COLORREF paneInnerTopRight = 0, paneInnerBottomLeft = 0, paneMiddleTopRight = 0,
             paneMiddleBottomLeft = 0, paneOuterTopRight = 0, paneOuterBottomLeft = 0;

    // BARS/DEFAULT
    COLORREF barsBkgnd = 0, barsGradientLight = 0, barsGradientDark = 0;

    // BARS/TOOLBAR; caption, background and the six borders are added by the program
    COLORREF toolbarCaption = 0, toolbarBarBkgnd = 0;
    COLORREF toolbarInnerTopRight = 0, toolbarInnerBottomLeft = 0, toolbarMiddleTopRight = 0,
             toolbarMiddleBottomLeft = 0, toolbarOuterTopRight = 0, toolbarOuterBottomLeft = 0;
    COLORREF toolbarTextNormal = 0, toolbarTextHighlighted = 0, toolbarTextDisabled = 0;

    // BARS/MENUBAR
    COLORREF menuBarGradientLight = 0, menuBarGradientDark = 0, menuBarGradientVertLight = 0,
             menuBarGradientVertDark = 0;
    COLORREF menuBarTextNormal = 0, menuBarTextHighlighted = 0, menuBarTextDisabled = 0;

    // BARS/STATUSBAR
    COLORREF statusTextNormal = 0, statusTextDisabled = 0;

    // BARS/DOCKSITE (added by the program)
    COLORREF dockSiteGradientLight = 0, dockSiteGradientDark = 0;

    // COMBO and COMBO/BUTTON; a border of -1 is not drawn
    COLORREF comboBorderNormal = 0, comboBorderHighlighted = 0, comboBorderPressed = 0, comboBorderDisabled = 0;
    COLORREF comboStartNormal = 0, comboFinishNormal = 0, comboStartHighlighted = 0,
             comboFinishHighlighted = 0, comboStartPressed = 0, comboFinishPressed = 0,
             comboStartDisabled = 0, comboFinishDisabled = 0;
    COLORREF comboButtonBorderNormal = 0, comboButtonBorderHighlighted = 0, comboButtonBorderPressed = 0,
             comboButtonBorderDisabled = 0;

    // TABS; the border is added by the program
    COLORREF tabTextActive = 0, tabTextInactive = 0, tabBorder = 0;

    std::array<CQVXControlRenderer, size_t(ThemeImage::Count)> images;

    const CQVXControlRenderer& Image(ThemeImage image) const { return images[size_t(image)]; }
};

// The defaults before any document is read: the framework's colours from
// `palette`, the program's added colours 0, no images.
ThemeStyle DefaultThemeStyle(const QPalette& palette);

// Reads `document` into `style` (which holds the defaults). When VERSION has
// no NUMBER 2007 nothing is read and false is returned. Missing elements keep
// their defaults; missing images stay empty.
bool LoadThemeStyle(const QString& document, ThemeStyle& style);

constexpr COLORREF kNoColor = 0xFFFFFFFF;
