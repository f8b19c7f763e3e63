#pragma once
// Texts of the menu items and the property tool bar's labels, by command
// number. Plain code over the message table.

#include "frame/IFrameOptions.h"

#include <QString>

// The text "No String" that an item without a message number gets.
QString NoStringText();

// Text of a message, empty when the table has none.
QString FrameMessageText(const IFrameMessages& options, int message);
// Text of the command's menu item: its label message, "No String" when the
// command has none.
QString CommandLabelText(const IFrameMessages& options, int command);
// Label of a property tool bar button; empty for a button without one.
QString PropertyBarLabelText(const IFrameMessages& options, int command);
