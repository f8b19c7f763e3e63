#pragma once
// One text stream of an order sheet: its text, escape sequences decoded, and
// its parameters in file order.

#include "definitions/TQVXMLParm.h"

#include <QString>

#include <vector>

struct TQVXXmlStreamOrder {
    QString text;
    std::vector<TQVXMLParm> params;
};
