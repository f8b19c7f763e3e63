#pragma once
// One stream of a stream-format file: its text, escape sequences decoded, and
// its parameter texts as written, in file order.

#include <QString>
#include <QStringList>

struct TQVXXmlStream {
    QString text;
    QStringList params;
};
