#pragma once
// One parameter of an order-sheet stream: the PDF text encoding it is written
// with (0 when the file gives none) and its text as written.

#include <QString>

struct TQVXMLParm {
    int encoding = 0;
    QString text;
};
