#pragma once
// What the controls and windows of the user interface need from the
// application above them: message boxes with message-table texts (or texts
// made from them) over the main window or over the window that asks, the
// program's colour picker and the open-with list. The application installs
// its implementation at start-up; tests install fakes. Until one is
// installed, GetUiServices gives null and callers behave as if the user had
// cancelled.

#include "platform/WinTypes.h"

#include <QStringList>

class QWidget;

// Message box buttons and the answers, with the values the program keeps.
constexpr UINT MB_OK = 0x0;
constexpr UINT MB_YESNO = 0x4;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

class IUiServices {
public:
    virtual ~IUiServices() = default;

    // Shows the text of that message-table number in a modal message box with
    // the buttons (and icon) of `type`; returns the answer (IDOK, IDYES, ...).
    virtual int ShowMessage(int number, UINT type) = 0;

    // The same box for a text the caller made, such as a message-table text
    // filled with a path or an error text.
    virtual int ShowMessageText(const QString& text, UINT type) = 0;

    // The same two boxes for a window of its own (a side window or a dialog)
    // that asks: the box belongs to `asker`'s window and stands in front of
    // it, so that no other window comes up over the window the user works in.
    // Null asks over the main window, as the two above.
    virtual int ShowMessageOver(QWidget* asker, int number, UINT type) = 0;
    virtual int ShowMessageTextOver(QWidget* asker, const QString& text, UINT type) = 0;

    // Runs the modal colour picker starting from `initial`. While it is open
    // every colour the user picks is sent to `owner` (null: the main window)
    // as WM_QVX_COLORPICKED with `applyFlag` in lParam. True with the choice
    // in `chosen` when the user confirmed; false when cancelled.
    virtual bool SelectColor(COLORREF initial, QWidget* owner, int applyFlag, COLORREF* chosen) = 0;

    // The programs the user chose for opening an image in another
    // application, by index (at most five).
    virtual QStringList GetOpenWithPrograms() const = 0;
};

// Not owned; the installer keeps it alive until it installs another or null.
void SetUiServices(IUiServices* services);
IUiServices* GetUiServices();
