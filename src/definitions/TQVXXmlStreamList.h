#pragma once
// The stream formats of a product: text streams with their parameter texts,
// loaded from the product's stream-format file and kept by the project for
// its whole life.

#include "definitions/TQVXXmlStream.h"

#include <QString>

#include <vector>

struct TQVXXmlStreamList {
    // Loads the file `fileName` below the definition folder `folder`. True:
    // the streams are exactly the file's, and the error text keeps whatever
    // an earlier load left. False: the error text says why (a missing file,
    // one outside the folder, a bad checksum or a malformed file, each with
    // the file name) and the streams stay as they were.
    bool Load(const QString& folder, const QString& fileName);

    QString errorText;
    std::vector<TQVXXmlStream> streams;
};
