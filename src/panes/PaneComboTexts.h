#pragma once
// The items of a pane's list box that are texts of the message table, in the
// program's language. A pane fills them once; when the language changes, the
// same items take the new texts in place, keeping the box's choice and each
// item's data.

#include <initializer_list>

class QComboBox;

// Item i takes message i of `messages` (items beyond those stay as they are).
void RelabelComboItems(QComboBox* combo, std::initializer_list<int> messages);
