#pragma once
// One entry of the message table: a message number and its text. Numbers need
// not be unique; a lookup finds the first entry of a number.

#include <QString>

struct CStringItem {
    int number = 0;
    QString text;
};
