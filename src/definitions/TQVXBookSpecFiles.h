#pragma once
// The four files that describe one full product, as the book index writes
// them (relative to the definition folder): the book spec file, the order
// form, the option form and the stream formats.

#include <QString>

struct TQVXBookSpecFiles {
    QString spec;
    QString orderForm;
    QString ui;
    QString xmlFormat;

    friend bool operator==(const TQVXBookSpecFiles&, const TQVXBookSpecFiles&) = default;
};
