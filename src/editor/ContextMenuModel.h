#pragma once
// The page view's context menu as data: which of the nine popups a right
// click shows, and the popup's items with their texts, states, owner-drawn
// data and sub-menus. Building it reads nothing but its input, so every
// variant can be checked without showing a menu; the view turns the result
// into a CQVXMenu.

#include "editor/CQVXOpenWithCommands.h"
#include "editor/IQVXPageCommands.h"
#include "foundation/SaveStyle.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// Popups of the page view's context menu.
enum EQVXContextPopup : int {
    QVXPOPUP_IMAGE = 0,
    QVXPOPUP_TEXT = 1,
    QVXPOPUP_LINE = 2,
    QVXPOPUP_SHAPE = 3,
    QVXPOPUP_MIXED = 4,
    QVXPOPUP_RULER = 5,
    QVXPOPUP_GUIDE_HORIZONTAL = 6,
    QVXPOPUP_GUIDE_VERTICAL = 7,
    QVXPOPUP_BLANK = 8,
};

// The three forms of the mixed popup.
enum EQVXMixedVariant : int {
    QVXMIXED_ALL_EFFECTS = 0,
    QVXMIXED_NO_IMAGE_EFFECTS = 1,  // no colour tone and no overlay
    QVXMIXED_NO_EFFECTS = 2,
};

struct SQVXMenuItem {
    enum EKind : int { Command, Separator, SubMenu };
    int kind = Command;
    UINT command = 0;
    // The message-table number of the text; 0 for a text from a file name.
    int message = 0;
    QString text;
    bool enabled = true;
    bool checked = false;
    bool radio = false;
    // Drawn by CQVXMenu with its item data (open-with items).
    bool ownerDrawn = false;
    int itemData = -1;
    std::vector<SQVXMenuItem> items;  // of a sub-menu
};

// What decides the popup.
struct SQVXPopupChoiceInput {
    bool selected = false;
    int currentType = 0;  // type code of the current object; 0 none
    bool mixed = false;
    bool mixedHasImage = false;
    // The current object is unlocked and neither a text nor a line.
    bool currentTakesEffects = false;
    bool onRuler = false;
    int guideOrientation = -1;  // of the guide line under the click; -1 none
};

struct SQVXPopupChoice {
    int popup = QVXPOPUP_BLANK;
    int variant = QVXMIXED_ALL_EFFECTS;
};

SQVXPopupChoice QVXChooseContextPopup(const SQVXPopupChoiceInput& input);

// A named page area of the blank popup's flip sub-menus.
struct SQVXMenuPageArea {
    QString name;  // resolved
    bool enabled = false;
};

struct SQVXContextMenuInput {
    SQVXPopupChoice choice;
    bool testMode = false;
    int saveStyle = QVXSAVESTYLE_INSIDE;
    QStringList programs;    // the open-with list
    QStringList presets[5];  // drop shadow, key line, colour tone, overlay, transparency
    std::vector<SQVXMenuPageArea> pageAreas;
    // The state of a command item; radio marks come from here too.
    std::function<TQVXCommandUpdate(UINT command)> state;
    // The message-table text of a number.
    std::function<QString(int number)> message;
};

// The popup's items (a sub-menu item holding them).
SQVXMenuItem QVXBuildContextMenu(const SQVXContextMenuInput& input);

// A name from a file or a definition as a menu text: "&" doubled.
QString QVXMenuTextOfName(const QString& name);
