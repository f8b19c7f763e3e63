#pragma once
// One language of the user interface as the language file lists it. The chosen
// language is copied whole into the user's settings.

#include <QString>

struct TQVXXmlLanguageContent {
    QString id;            // the text variable "language" answers the chosen language's id
    QString charset;       // character-set file below the definition folder
    QString text;          // display name
    int pdfEncoding = 932; // code page of the language's text in PDF output
};
