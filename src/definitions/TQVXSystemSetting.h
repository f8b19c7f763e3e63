#pragma once
// The user's language, submission office and identity: the settings record
// that the application keeps for the whole run and that the options and
// first-run dialogs take as a value and hand back. An empty language or office
// id means the user has not chosen yet.

#include "definitions/TQVXXmlLanguageContent.h"
#include "definitions/TQVXXmlOffeceContent.h"

#include <QString>

struct TQVXSystemSetting {
    TQVXXmlLanguageContent language;
    TQVXXmlOffeceContent office; // type -1 when the settings load found no office
    QString userId;
    QString userName;
    QString phoneNumber;
    QString userIdSecondKind; // the user ID towards an office of the second kind (type other than 0)
    QString password; // clear text during the run only; never stored or shown in the clear
};
