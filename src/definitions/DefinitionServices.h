#pragma once
// What the definition-file readers need from the application: the message
// table, the text variables, the user's character set and the chosen language
// and office. The application installs its implementation at start-up and
// keeps it alive for the whole run; tests install a fake. Readers on worker
// threads call it too, so an implementation answers from data that does not
// change while workers run.

#include "definitions/TQVXXmlLanguageContent.h"
#include "definitions/TQVXXmlOffeceContent.h"

#include <QString>

class CQVXXmlCharaSet;

class CDefinitionServices {
public:
    virtual ~CDefinitionServices() = default;

    // Copies the text of message `number` and returns true; returns false and
    // leaves `text` unchanged when the table lacks the number.
    virtual bool GetMessageText(int number, QString* text) const = 0;

    // The value of a text variable; empty for a name that matches nothing.
    virtual QString GetTextVariable(const QString& name) const = 0;

    // The character set of the user's language (not owned; never null).
    virtual const CQVXXmlCharaSet* GetCharaSet() const = 0;

    virtual TQVXXmlLanguageContent GetChosenLanguage() const = 0;
    virtual TQVXXmlOffeceContent GetChosenOffice() const = 0;
};

// Installs the services (not owned); null removes them.
void InstallDefinitionServices(const CDefinitionServices* services);

// The installed services, or null before the application installed them.
const CDefinitionServices* GetDefinitionServices();

// The text of message `number`; empty when the table lacks it or no services
// are installed.
QString GetDefinitionMessage(int number);

// The value of a text variable; empty when no services are installed.
QString GetDefinitionTextVariable(const QString& name);
