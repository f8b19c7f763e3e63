#pragma once
// What the page view's context menu, its open-with commands and its tooltips
// need from the application: the message table, the test mode and the
// open-with list. The frame implements it; tests install a fake.

#include <QString>
#include <QStringList>

class IQVXContextMenuHost {
public:
    virtual ~IQVXContextMenuHost() = default;

    // The message-table text of the number; empty when the table lacks it.
    virtual QString GetMessageText(int number) const = 0;
    // The application's test mode: explanation objects can be edited.
    virtual bool IsTestMode() const = 0;
    // The open-with list, oldest first (at most five).
    virtual QStringList GetOpenWithPrograms() const = 0;
    // Remembers a chosen program (no second entry; the oldest of five goes).
    virtual void AddOpenWithProgram(const QString& program) = 0;
    // The notice about handing images to another program, when it is due.
    virtual void ConfirmOpenWithApplication() = 0;
};
