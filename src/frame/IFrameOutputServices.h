#pragma once
// What the main frame's output commands read and keep in the application:
// the test-mode switch, the folders remembered from earlier runs, the
// shell's opening of a written file and the box for an error text that
// comes from a reader. Implemented by the application; GUI thread only.

#include <QString>

class IFrameOutputServices {
public:
    virtual ~IFrameOutputServices() = default;

    // Page-template editing (the system settings' test mode).
    virtual bool IsTestMode() const = 0;
    // The last page-data path stored by the previous run.
    virtual QString GetPreviousPageDataPath() const = 0;
    virtual QString GetPdfOutputFolder() const = 0;
    virtual void SetPdfOutputFolder(const QString& folder) = 0;
    // Opens the file with the program the desktop chooses for it.
    virtual void OpenWithShell(const QString& path) = 0;
    // The text as it is in a box with an OK button.
    virtual void ShowText(const QString& text) = 0;
};
