#pragma once
// The product that a Selvaro photo list names in its "ProductCode" entry.

#include <QString>

struct TQVXSelvaroProduct {
    int state = 0;
    QString bookType;
    QString size;
    QString page;
    QString finish;
};
