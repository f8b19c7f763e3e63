#pragma once
// What the common dialogs share: their font (the face of the default GUI font
// at 9 points, set on every child when a dialog opens), texts by message
// number, and their artwork.

#include <QFont>
#include <QString>

class QWidget;

QFont GetDialogFont();
// Sets the font on the widget and on every widget below it.
void ApplyDialogFont(QWidget* widget, const QFont& font);

// The message-table text of the number; empty when the table lacks it.
QString GetDialogMessage(int number);

// Makes the dialogs' pictures and button pieces (":/res/bitmap/..." and
// ":/res/icon/...") known before they are loaded by number.
void RegisterDialogResources();
