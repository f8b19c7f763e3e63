#pragma once
// Choosing a combo-box item by its text, as the option pages and toolbars do
// when they show a stored value.

#include <QString>

class QComboBox;

// Selects the first item equal to the text without regard to case and returns
// true. When none matches, the first item is selected and false returned; with
// a null box or an empty text nothing is selected.
bool SelectComboItemByText(QComboBox* box, const QString& text);
