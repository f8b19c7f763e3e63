#pragma once
// What the main frame reads of the program's options and message table while
// it builds its window. Implemented by the application.

#include <QString>

class IFrameOptions {
public:
    virtual ~IFrameOptions() = default;

    // A value of the current language's system settings file; -1 when missing.
    virtual int GetSystemSettingInt(const QString& section, const QString& key) const = 0;
    // Text of a message-table entry; false when the table has none.
    virtual bool GetMessageText(int number, QString& text) const = 0;
    // Id of the current language, as stored ("ja", "en", ...).
    virtual QString GetLanguageId() const = 0;
    // Number of button rows of the floating tool bars ("TOOLBAR" "TOOLBAR_LINE").
    virtual int GetToolBarLines() const = 0;
    // Thumbnail size in percent of the pane stored under key ("ThumbSize_Box", ...).
    virtual int GetPaneThumbSize(const QString& key) const = 0;
    // Keeps a pane's new thumbnail size for the next start.
    virtual void SetPaneThumbSize(const QString& key, int size) = 0;
    // Page windows shown as tabs ("DocWindTab" "Tab").
    virtual bool IsDocumentTabView() const = 0;
    // The palette lock ("DocWindTab" "Fixed").
    virtual bool IsPaletteLocked() const = 0;
    virtual void SetPaletteLocked(bool locked) = 0;
};
