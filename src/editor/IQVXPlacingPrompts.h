#pragma once
// What placing photos and materials tells and asks the user: message-table
// texts in message boxes and the large-image confirmation. The frame
// implements it; tests install a fake.

#include <QString>

class IQVXPlacingPrompts {
public:
    virtual ~IQVXPlacingPrompts() = default;

    // The message-table text of a number; empty when the number is missing.
    virtual QString GetMessageText(int number) const = 0;
    // A modal message box with OK.
    virtual void ShowMessageBox(const QString& text) = 0;
    // The large-image confirmation (its text and check box from the table);
    // true when the user ticked "do not show again".
    virtual bool ConfirmLargeImage() = 0;
};
