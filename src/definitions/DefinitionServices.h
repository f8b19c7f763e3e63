#pragma once
// What the definition-file readers need from the application besides the
// message table (which they read through the foundation's services): the text
// variables, the user's character set, the chosen language and office, and the
// fonts installed when the program started. The
// application installs its implementation at start-up and keeps it alive for
// the whole run; tests install a fake. Readers on worker threads call it too,
// so an implementation answers from data that does not change while workers
// run.

#include "definitions/TQVXXmlLanguageContent.h"
#include "definitions/TQVXXmlOffeceContent.h"

#include <QString>

class CQVXXmlCharaSet;
struct LOGFONTW;

class IDefinitionServices {
public:
    virtual ~IDefinitionServices() = default;

    // The value of a text variable; empty for a name that matches nothing.
    virtual QString GetTextVariable(const QString& name) const = 0;

    // The character set of the user's language (not owned).
    virtual const CQVXXmlCharaSet* GetCharaSet() const = 0;

    virtual TQVXXmlLanguageContent GetChosenLanguage() const = 0;
    virtual TQVXXmlOffeceContent GetChosenOffice() const = 0;

    // Whether a face of this name (compared without regard to case) was
    // installed when the program started; the first such face's description
    // is copied into `font` when it is not null.
    virtual bool FindFont(const QString& faceName, LOGFONTW* font) const = 0;
};

// Not owned; the installer keeps it alive until it installs another or null.
void SetDefinitionServices(const IDefinitionServices* services);
const IDefinitionServices* GetDefinitionServices();

// The value of a text variable; empty when no services are installed.
QString GetDefinitionTextVariable(const QString& name);

// The text to show for a text reference, resolved with the user's character
// set; without services only the plain texts stay what they are.
QString ResolveDefinitionText(const QString& text);

// FindFont of the installed services; false when none are installed.
bool FindDefinitionFont(const QString& faceName, LOGFONTW* font);
