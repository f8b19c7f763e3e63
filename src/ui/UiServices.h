#pragma once
// What the controls need from the windows above them: message boxes by
// message number and the program's colour picker. The application installs
// the implementation at start-up; until it does (and in tests without a fake)
// GetUiServices() is null and callers behave as if the user had cancelled.

#include "platform/WinTypes.h"

// Message-box button sets and answers, as the program passes them.
constexpr unsigned MB_OK = 0x0;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

class IUiServices {
public:
    virtual ~IUiServices() = default;
    // Shows the message-table text of the number in a modal message box with
    // the buttons of `type`; returns the button pressed.
    virtual int ShowMessage(int number, unsigned type) = 0;
    // Runs the modal colour picker starting from `initial`. True with the
    // choice in `chosen` when the user confirmed; false when cancelled.
    virtual bool SelectColor(COLORREF initial, COLORREF* chosen) = 0;
};

// Not owned; null uninstalls.
void SetUiServices(IUiServices* services);
IUiServices* GetUiServices();
