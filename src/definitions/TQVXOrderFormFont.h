#pragma once
// One PDF font of an order sheet. The five texts after the id were resolved
// as text references when the order form was read; the id is kept as written.

#include <QString>

struct TQVXOrderFormFont {
    QString id;
    QString name;
    QString subtype;
    QString encoding;
    QString descendantFonts;
    QString fontDescriptor;
};
