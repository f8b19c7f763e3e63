#pragma once
// Texts of the menu bar and the property tool bar's labels, by command
// number. Plain code over the message table.

#include <QString>

#include <vector>

class IFrameOptions;

struct TMenuTextEntry {
    int command;
    int message;
};

struct TMenuTextList {
    int titleMessage;
    std::vector<TMenuTextEntry> items;
};

// The top-level menus in bar order (File, Edit, Document, Tools, Window, Help).
const std::vector<TMenuTextList>& TopMenuTextLists();
// The sub-menus of the top-level menus, and the sub-menus of those (JPEG lists).
const std::vector<TMenuTextList>& SubMenuTextLists();
const std::vector<TMenuTextList>& SubSubMenuTextLists();

// The text "No String" that an item without a message number gets.
QString NoStringText();

// Message number of command in list, 0 when it has none.
int MenuItemMessage(const TMenuTextList& list, int command);

// Text of a message, empty when the table has none.
QString FrameMessageText(const IFrameOptions& options, int message);
// Text of a menu item of list: "No String" when the command has no number.
QString MenuItemText(const IFrameOptions& options, const TMenuTextList& list, int command);
// Label of a property tool bar button; empty for a button without one.
QString PropertyBarLabelText(const IFrameOptions& options, int command);
