/*
 * Builds the theme's colours and image strips in two steps: defaults from a palette, then the
 * values of a style document laid over them. DefaultThemeStyle has to come first, because
 * LoadThemeStyle overwrites just the colours it finds. Loading is driven by two tables, one
 * pairing element paths with colour fields, the other pairing them with image slots and resource
 * names. A document that fails the version check changes nothing; past that check, an absent
 * element affects its own entry alone and loading still succeeds.
 */
#include "ui/ThemeStyle.h"

#include "ui/StyleTags.h"
#include "ui/ThemeDrawing.h"

#include <QPalette>

namespace {

// The pointer to member lets one loop fill the fields of whichever ThemeStyle it is given.
struct ColorEntry {
    const char* element;  // path below STYLE
    COLORREF ThemeStyle::*field;
};

// A new colour needs a field in ThemeStyle and a row here; without the row the document's value is
// never read and the default stays. No field appears twice, so the order of the rows doesn't
// affect the result.
const ColorEntry kColors[] = {
    {"GLOBALS/BarFace", &ThemeStyle::barFace},
    {"GLOBALS/BarText", &ThemeStyle::barText},
    {"GLOBALS/BarShadow", &ThemeStyle::barShadow},
    {"GLOBALS/BarDkShadow", &ThemeStyle::barDkShadow},
    {"GLOBALS/ActiveCaption", &ThemeStyle::activeCaption},
    {"GLOBALS/CaptionText", &ThemeStyle::captionText},
    {"GLOBALS/InactiveCaption", &ThemeStyle::inactiveCaption},
    {"GLOBALS/InactiveCaptionText", &ThemeStyle::inactiveCaptionText},
    {"GLOBALS/Highlight", &ThemeStyle::highlight},
    {"GLOBALS/HighlightText", &ThemeStyle::highlightText},

    {"MENU/Light", &ThemeStyle::menuLight},
    {"MENU/Border", &ThemeStyle::menuBorder},
    {"MENU/Separator1", &ThemeStyle::menuSeparator1},
    {"MENU/Separator2", &ThemeStyle::menuSeparator2},
    {"MENU/TextNormal", &ThemeStyle::menuTextNormal},
    {"MENU/TextHighlighted", &ThemeStyle::menuTextHighlighted},
    {"MENU/TextDisabled", &ThemeStyle::menuTextDisabled},

    {"PANE/InnerBorderTopRight", &ThemeStyle::paneInnerTopRight},
    {"PANE/InnerBorderBottomLeft", &ThemeStyle::paneInnerBottomLeft},
    {"PANE/MiddleBorderTopRight", &ThemeStyle::paneMiddleTopRight},
    {"PANE/MiddleBorderBottomLeft", &ThemeStyle::paneMiddleBottomLeft},
    {"PANE/OuterBorderTopRight", &ThemeStyle::paneOuterTopRight},
    {"PANE/OuterBorderBottomLeft", &ThemeStyle::paneOuterBottomLeft},

    {"BARS/DEFAULT/Bkgnd", &ThemeStyle::barsBkgnd},
    {"BARS/DEFAULT/GradientLight", &ThemeStyle::barsGradientLight},
    {"BARS/DEFAULT/GradientDark", &ThemeStyle::barsGradientDark},

    {"BARS/TOOLBAR/Caption", &ThemeStyle::toolbarCaption},
    {"BARS/TOOLBAR/BarBkgnd", &ThemeStyle::toolbarBarBkgnd},
    {"BARS/TOOLBAR/InnerBorderTopRight", &ThemeStyle::toolbarInnerTopRight},
    {"BARS/TOOLBAR/InnerBorderBottomLeft", &ThemeStyle::toolbarInnerBottomLeft},
    {"BARS/TOOLBAR/MiddleBorderTopRight", &ThemeStyle::toolbarMiddleTopRight},
    {"BARS/TOOLBAR/MiddleBorderBottomLeft", &ThemeStyle::toolbarMiddleBottomLeft},
    {"BARS/TOOLBAR/OuterBorderTopRight", &ThemeStyle::toolbarOuterTopRight},
    {"BARS/TOOLBAR/OuterBorderBottomLeft", &ThemeStyle::toolbarOuterBottomLeft},
    {"BARS/TOOLBAR/TextNormal", &ThemeStyle::toolbarTextNormal},
    {"BARS/TOOLBAR/TextHighlighted", &ThemeStyle::toolbarTextHighlighted},
    {"BARS/TOOLBAR/TextDisabled", &ThemeStyle::toolbarTextDisabled},

    {"BARS/MENUBAR/GradientLight", &ThemeStyle::menuBarGradientLight},
    {"BARS/MENUBAR/GradientDark", &ThemeStyle::menuBarGradientDark},
    {"BARS/MENUBAR/GradientVertLight", &ThemeStyle::menuBarGradientVertLight},
    {"BARS/MENUBAR/GradientVertDark", &ThemeStyle::menuBarGradientVertDark},
    {"BARS/MENUBAR/TextNormal", &ThemeStyle::menuBarTextNormal},
    {"BARS/MENUBAR/TextHighlighted", &ThemeStyle::menuBarTextHighlighted},
    {"BARS/MENUBAR/TextDisabled", &ThemeStyle::menuBarTextDisabled},

    {"BARS/STATUSBAR/TextNormal", &ThemeStyle::statusTextNormal},
    {"BARS/STATUSBAR/TextDisabled", &ThemeStyle::statusTextDisabled},

    {"BARS/DOCKSITE/GradientLight", &ThemeStyle::dockSiteGradientLight},
    {"BARS/DOCKSITE/GradientDark", &ThemeStyle::dockSiteGradientDark},

    {"COMBO/BorderNormal", &ThemeStyle::comboBorderNormal},
    {"COMBO/BorderHighlighted", &ThemeStyle::comboBorderHighlighted},
    {"COMBO/BorderPressed", &ThemeStyle::comboBorderPressed},
    {"COMBO/BorderDisabled", &ThemeStyle::comboBorderDisabled},
    {"COMBO/BUTTON/GradientStartNormal", &ThemeStyle::comboStartNormal},
    {"COMBO/BUTTON/GradientFinishNormal", &ThemeStyle::comboFinishNormal},
    {"COMBO/BUTTON/GradientStartHighlighted", &ThemeStyle::comboStartHighlighted},
    {"COMBO/BUTTON/GradientFinishHighlighted", &ThemeStyle::comboFinishHighlighted},
    {"COMBO/BUTTON/GradientStartPressed", &ThemeStyle::comboStartPressed},
    {"COMBO/BUTTON/GradientFinishPressed", &ThemeStyle::comboFinishPressed},
    {"COMBO/BUTTON/GradientStartDisabled", &ThemeStyle::comboStartDisabled},
    {"COMBO/BUTTON/GradientFinishDisabled", &ThemeStyle::comboFinishDisabled},
    {"COMBO/BUTTON/BtnBorderNormal", &ThemeStyle::comboButtonBorderNormal},
    {"COMBO/BUTTON/BtnBorderHighlighted", &ThemeStyle::comboButtonBorderHighlighted},
    {"COMBO/BUTTON/BtnBorderPressed", &ThemeStyle::comboButtonBorderPressed},
    {"COMBO/BUTTON/BtnBorderDisabled", &ThemeStyle::comboButtonBorderDisabled},

    {"TABS/TextColorActive", &ThemeStyle::tabTextActive},
    {"TABS/TextColorInactive", &ThemeStyle::tabTextInactive},
    {"TABS/Border", &ThemeStyle::tabBorder},
};

// The length comes from ThemeImage::Count, so a surplus row fails to compile, but a missing one
// leaves a zeroed entry at the end, with null strings and image value 0, which is ToolBarButton.
// ReadImage would then clear the ToolBarButton strip loaded at the start. Add an enum value and
// its row together.
const std::array<ThemeImageEntry, size_t(ThemeImage::Count)> kImages = {{
    {ThemeImage::ToolBarButton, "BARS/TOOLBAR/BUTTON", "IDB_OFFICE2007_TOOLBAR_BTN"},
    {ThemeImage::MainToolBarButton, "BARS/TOOLBAR/BUTTON_TOOLBAR", "IDB_OFFICE2007_TOOLBAR_BTN_TOOLBAR"},
    {ThemeImage::PropertyToolBarButton, "BARS/TOOLBAR/BUTTON_KAKUCCHOU", "IDB_OFFICE2007_TOOLBAR_BTN_KAKUCCHOU"},
    {ThemeImage::PaneToolBarButton, "BARS/TOOLBAR/BUTTON_DOCKING", "IDB_OFFICE2007_TOOLBAR_BTN_DOCKING"},
    {ThemeImage::ToolBarBorder, "BARS/TOOLBAR/BORDER", "IDB_OFFICE2007_TOOLBAR_BORDER"},
    {ThemeImage::Gripper, "BARS/TOOLBAR/GRIPPER", "IDB_OFFICE2007_GRIPPER"},
    {ThemeImage::Tear, "BARS/TOOLBAR/TEAR", "IDB_OFFICE2007_TEAR"},
    {ThemeImage::MenuBarButton, "BARS/MENUBAR/BUTTON", "IDB_OFFICE2007_MENUBAR_BTN"},
    {ThemeImage::MenuItemBack, "MENU/ItemBack", "IDB_OFFICE2007_MENU_ITEM_BACK"},
    {ThemeImage::MenuItemCheck, "MENU/ItemCheck", "IDB_OFFICE2007_MENU_ITEM_MARKER_C"},
    {ThemeImage::MenuItemRadio, "MENU/ItemRadio", "IDB_OFFICE2007_MENU_ITEM_MARKER_R"},
    {ThemeImage::MenuHighlighted, "MENU/Highlighted", "IDB_OFFICE2007_MENU_BTN"},
    {ThemeImage::MenuHighlightedDisabled, "MENU/HighlightedDisabled", "IDB_OFFICE2007_MENU_BTN_DISABLED"},
    {ThemeImage::MenuScrollTop, "MENU/ScrollBtn_T", "IDB_OFFICE2007_MENU_BTN_SCROLL_T"},
    {ThemeImage::PopupBorder, "BARS/POPUPBAR/BORDER", "IDB_OFFICE2007_POPUPMENU_BORDER"},
    {ThemeImage::PopupResizeBar, "BARS/POPUPBAR/RESIZEBAR/BACK", "IDB_OFFICE2007_POPUPMENU_RESIZEBAR"},
    {ThemeImage::PopupResizeIconHV, "BARS/POPUPBAR/RESIZEBAR/ICON_HV", "IDB_OFFICE2007_POPUPMENU_RESIZEBAR_ICON_HV"},
    {ThemeImage::PopupResizeIconHVT, "BARS/POPUPBAR/RESIZEBAR/ICON_HVT", "IDB_OFFICE2007_POPUPMENU_RESIZEBAR_ICON_HVT"},
    {ThemeImage::PopupResizeIconV, "BARS/POPUPBAR/RESIZEBAR/ICON_V", "IDB_OFFICE2007_POPUPMENU_RESIZEBAR_ICON_V"},
    {ThemeImage::StatusBarBack, "BARS/STATUSBAR/BACK", "IDB_OFFICE2007_STATUSBAR_BACK"},
    {ThemeImage::StatusBarBackExt, "BARS/STATUSBAR/BACK_EXT", "IDB_OFFICE2007_STATUSBAR_BACK_EXT"},
    {ThemeImage::StatusBarPaneBorder, "BARS/STATUSBAR/PANEBORDER", "IDB_OFFICE2007_STATUSBAR_PANEBORDER"},
    {ThemeImage::StatusBarSizeBox, "BARS/STATUSBAR/SIZEBOX", "IDB_OFFICE2007_STATUSBAR_SIZEBOX"},
    {ThemeImage::Tab3D, "TABS/3D/BUTTON", "IDB_OFFICE2007_TAB_3D"},
    {ThemeImage::TabFlat, "TABS/FLAT/BUTTON", "IDB_OFFICE2007_TAB_FLAT"},
    {ThemeImage::ComboButton, "COMBO/BUTTON/IMAGE", "IDB_OFFICE2007_COMBOBOX_BTN"},
}};

// When the path is absent, color isn't touched, which is how a default survives loading.
void ReadColor(const QString& style, const char* element, COLORREF& color)
{
    QString value;
    if (FindStylePath(style, QString::fromLatin1(element), value))
        ParseStyleColor(value, color);
}

// Fills one image slot. SIZE is required, and without a readable one the function returns before
// Create; CORNERS and TRANSPARENT are optional.
void ReadImage(const QString& style, const ThemeImageEntry& entry, const QString& prefix,
               CQVXControlRenderer& renderer)
{
    // Comes before the early returns, so a slot filled from an earlier document doesn't keep its
    // old strip when this one lacks the element.
    renderer.CleanUp();
    QString element;
    if (!FindStylePath(style, QString::fromLatin1(entry.element), element))
        return;
    QString value;
    QSize frameSize;
    if (!FindStyleTag(element, u"SIZE", value) || !ParseStyleSize(value, frameSize))
        return;
    RECT corners{};
    if (FindStyleTag(element, u"CORNERS", value))
        ParseStyleRect(value, corners);
    // Set only after a successful parse. A bare COLORREF of 0 couldn't tell a black transparent
    // colour from none at all.
    std::optional<COLORREF> transparent;
    COLORREF key = 0;
    if (FindStyleTag(element, u"TRANSPARENT", value) && ParseStyleColor(value, key))
        transparent = key;
    // With the prefix BLUE_ the Gripper entry gives :/res/PNG/BLUE_IDB_OFFICE2007_GRIPPER.png.
    const QString path = QStringLiteral(":/res/PNG/") + prefix + QLatin1String(entry.name) + QStringLiteral(".png");
    renderer.Create(path, frameSize, corners, transparent);
}

} // namespace

const std::array<ThemeImageEntry, size_t(ThemeImage::Count)>& ThemeImageTable()
{
    return kImages;
}

// Fields not assigned here keep the 0 of their initialisers: the pane and dock site colours, the
// toolbar caption, background and borders, and tabBorder.
ThemeStyle DefaultThemeStyle(const QPalette& palette)
{
    // Names the Active group outright, since palette.color(role) alone follows the palette's
    // current group. ToCOLORREF drops alpha, so a translucent palette colour becomes solid.
    auto c = [&palette](QPalette::ColorRole role) { return ToCOLORREF(palette.color(QPalette::Active, role)); };
    ThemeStyle s;
    s.barFace = c(QPalette::Button);
    s.barText = c(QPalette::ButtonText);
    s.barShadow = c(QPalette::Shadow);
    s.barDkShadow = c(QPalette::Dark);
    s.activeCaption = c(QPalette::Highlight);
    s.captionText = c(QPalette::HighlightedText);
    s.inactiveCaption = c(QPalette::Mid);
    s.inactiveCaptionText = c(QPalette::WindowText);
    s.highlight = c(QPalette::Highlight);
    s.highlightText = c(QPalette::HighlightedText);

    s.menuLight = c(QPalette::Window);
    s.menuBorder = c(QPalette::Mid);
    s.menuSeparator1 = c(QPalette::Mid);
    s.menuSeparator2 = c(QPalette::Light);
    s.menuTextNormal = c(QPalette::WindowText);
    s.menuTextHighlighted = c(QPalette::HighlightedText);
    // The one colour taken from the Disabled group. It must be set before the toolbar, menu bar
    // and status bar lines below, which copy it.
    s.menuTextDisabled = ToCOLORREF(palette.color(QPalette::Disabled, QPalette::WindowText));

    s.barsBkgnd = c(QPalette::Window);
    s.barsGradientLight = c(QPalette::Light);
    s.barsGradientDark = c(QPalette::Button);

    s.toolbarTextNormal = c(QPalette::ButtonText);
    // Toolbar and menu bar text keeps its normal colour when highlighted, unlike menu items, which
    // switch to HighlightedText.
    s.toolbarTextHighlighted = c(QPalette::ButtonText);
    s.toolbarTextDisabled = s.menuTextDisabled;

    s.menuBarGradientLight = c(QPalette::Light);
    s.menuBarGradientDark = c(QPalette::Button);
    s.menuBarGradientVertLight = c(QPalette::Light);
    s.menuBarGradientVertDark = c(QPalette::Button);
    s.menuBarTextNormal = c(QPalette::WindowText);
    s.menuBarTextHighlighted = c(QPalette::WindowText);
    s.menuBarTextDisabled = s.menuTextDisabled;

    s.statusTextNormal = c(QPalette::WindowText);
    s.statusTextDisabled = s.menuTextDisabled;

    s.comboBorderNormal = c(QPalette::Mid);
    s.comboBorderHighlighted = c(QPalette::Dark);
    s.comboBorderPressed = c(QPalette::Dark);
    s.comboBorderDisabled = c(QPalette::Mid);
    // The disabled button is the button face at both ends unless the document says otherwise.
    s.comboStartNormal = s.comboFinishNormal = c(QPalette::Button);
    // Start and finish are equal in each state, so the default gradient is a solid fill until a
    // document gives two different colours.
    s.comboStartHighlighted = s.comboFinishHighlighted = c(QPalette::Light);
    s.comboStartPressed = s.comboFinishPressed = c(QPalette::Midlight);
    s.comboStartDisabled = s.comboFinishDisabled = c(QPalette::Button);
    s.comboButtonBorderNormal = c(QPalette::Mid);
    s.comboButtonBorderHighlighted = c(QPalette::Dark);
    s.comboButtonBorderPressed = c(QPalette::Dark);
    // This is -1 as an unsigned value and means no frame; a 0 here would be black.
    s.comboButtonBorderDisabled = kNoColor;

    s.tabTextActive = c(QPalette::WindowText);
    s.tabTextInactive = c(QPalette::WindowText);
    return s;
}

// The checks come before the first write, so a false return leaves style as it was passed. Colours
// aren't reset on success: a second document loaded into the same object keeps the first one's
// colours wherever it gives none, so start from DefaultThemeStyle for each document.
bool LoadThemeStyle(const QString& document, ThemeStyle& style)
{
    QString root;
    if (!FindStyleTag(document, u"STYLE", root))
        return false;
    QString version;
    QString value;
    int number = 0;
    // Each test fills what the next one reads, and || stops at the first failure, so number is
    // compared only after a successful parse.
    if (!FindStyleTag(root, u"VERSION", version) || !FindStyleTag(version, u"NUMBER", value)
        || !ParseStyleInt(value, number) || number != 2007)
        return false;

    // A TYPE below 10 is scaled by ten: 3 becomes 30, while 10 or 25 is kept. Without a TYPE the
    // value is 0.
    int type = 0;
    if (FindStyleTag(version, u"TYPE", value) && ParseStyleInt(value, type) && type < 10)
        type *= 10;
    style.type = type;
    // Cleared so that a document without ID_PREFIX doesn't inherit an earlier prefix. It has to be
    // settled before the image loop, which puts it into the resource paths.
    style.imagePrefix.clear();
    if (FindStyleTag(version, u"ID_PREFIX", value))
        style.imagePrefix = value.trimmed();
    // Records that the version was accepted, not that any colour or strip was found.
    style.loaded = true;

    for (const ColorEntry& entry : kColors)
        ReadColor(root, entry.element, style.*entry.field);
    // The slot is picked by entry.image, not by row position, so the table needn't follow the
    // enum's order.
    for (const ThemeImageEntry& entry : kImages)
        ReadImage(root, entry, style.imagePrefix, style.images[size_t(entry.image)]);
    return true;
}
