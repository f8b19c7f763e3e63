#pragma once
// The messages of placing photos, materials and layouts: a message-table
// text with one string put in, shown in a message box.

#include <QString>

class IQVXPlacingPrompts;

// Nothing without prompts.
void QVXShowPlacingMessage(IQVXPlacingPrompts* prompts, int number, const QString& argument);
