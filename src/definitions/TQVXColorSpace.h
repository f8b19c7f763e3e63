#pragma once
// One colour space a product can be made in: its entry value, the ICC profile
// that the book is converted to (as the book index writes it, relative to the
// definition folder) and the display text.

#include <QString>

struct TQVXColorSpace {
    QString value;
    QString filePath;
    QString text;

    friend bool operator==(const TQVXColorSpace&, const TQVXColorSpace&) = default;
};
