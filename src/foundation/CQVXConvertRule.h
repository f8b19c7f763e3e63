#pragma once
// One conversion rule of a book spec file: the rule's name and its values.
// The book-type conversion and the page-template checks keep lists of them.

#include <QString>
#include <QStringList>

struct CQVXConvertRule {
    QString name;
    QStringList values;
};
