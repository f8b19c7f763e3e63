#pragma once
// What the main frame reads of the program's message table and system
// settings file while it builds and labels its window. Implemented by the
// application.

#include <QString>

class IFrameMessages {
public:
    virtual ~IFrameMessages() = default;

    // A value of the current language's system settings file; -1 when missing.
    virtual int GetSystemSettingInt(const QString& section, const QString& key) const = 0;
    // Text of a message-table entry; false when the table has none.
    virtual bool GetMessageText(int number, QString& text) const = 0;
    // Id of the current language, as stored ("ja", "en", ...).
    virtual QString GetLanguageId() const = 0;
    // Number of button rows of the floating tool bars ("TOOLBAR" "TOOLBAR_LINE").
    virtual int GetToolBarLines() const = 0;
};
