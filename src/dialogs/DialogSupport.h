#pragma once
// What the common dialogs share: their font (the face of the default GUI font
// at 9 points, set on every child when a dialog opens), texts by message
// number, and their artwork.

#include "platform/TextFormat.h"
#include "platform/WinTypes.h"

#include <QFont>
#include <QString>

#include <initializer_list>

class QWidget;

class CKD_ThumbnailWnd;

QFont GetDialogFont();
// Sets the font on the widget and on every widget below it.
void ApplyDialogFont(QWidget* widget, const QFont& font);

// The message-table text of the number; empty when the table lacks it.
QString GetDialogMessage(int number);

// An OK box with the message-table text of the number, used as a format with
// the arguments when there are any. Nothing is shown without the user
// interface's services.
void ShowDialogMessageBox(int number, std::initializer_list<CFormatArg> arguments = {});

// A count told in words: the message for one thing when the count is 1, the
// message for many (with the count in it) otherwise.
constexpr int CountMessage(int count, int oneMessage, int manyMessage)
{
    return count == 1 ? oneMessage : manyMessage;
}

// Makes the dialogs' pictures and button pieces (":/res/bitmap/..." and
// ":/res/icon/...") known before they are loaded by number.
void RegisterDialogResources();

// Lays the list's rows out as one picture and its texts a row, over the
// list's shown width; the rectangle of the texts in a row.
RECT LayOutDetailRows(CKD_ThumbnailWnd& list);
