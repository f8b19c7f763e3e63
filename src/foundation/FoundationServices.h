#pragma once
// What the program foundation needs from the application above it. The
// application installs its implementation at start-up; tests install fakes.
// Until one is installed, every lookup fails.

#include <QString>

class IFoundationServices {
public:
    virtual ~IFoundationServices() = default;

    // The text of the first message-table entry with this number, in load
    // order; false, with text unchanged, when no entry has it.
    virtual bool GetMessageText(int number, QString& text) const = 0;
};

// Not owned; the installer keeps it alive until it installs another or null.
void SetFoundationServices(IFoundationServices* services);
IFoundationServices* GetFoundationServices();

// The message text, or an empty text when the table lacks the number or no
// services are installed.
QString GetFoundationMessageText(int number);
