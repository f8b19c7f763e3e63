#pragma once
// The conversions of the selected product to one target product: for each
// source value, the target value or values (several targets of one source
// joined with commas, in file order). The project uses them when a book is
// converted to another product.

#include <QHash>
#include <QString>

class CQVXXmlConvert {
public:
    // Stores `to` under `from`; a source given again gets the new target
    // appended after a comma.
    void AddRule(const QString& from, const QString& to);

    // The target product, as written (no "ALL" put in for missing values).
    QString booktype;
    QString size;
    QString page;
    QString finish;
    QHash<QString, QString> rules;
};
