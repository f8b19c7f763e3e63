#pragma once
// One typed parameter of the order file: its text as written and its type
// ("STRING" when the file names none).

#include <QString>

struct TQVXXmlFileStream {
    QString text;
    QString type;
};
