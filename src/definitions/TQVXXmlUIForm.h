#pragma once
// An option form: a small panel of labels and fields that a product's
// definition files lay out, so that each product asks for its own order
// options. The form owns its control descriptions; the window controls made
// from them keep pointers into them, so the windows go first. Width and
// height are pixels; the font texts are text references, as written.
// Main thread only.

#include "definitions/CQVXXmlUIControlBase.h"

#include <QString>

#include <memory>
#include <vector>

struct TQVXXmlUIForm {
    // Loads the file `fileName` below the definition folder `folder`. True:
    // the form holds the file's size, font and descriptions, appended to the
    // descriptions it held (a caller that replaces a form calls
    // DeleteControls first); the error text is left alone. False: the error
    // text says why (a missing file, one outside the folder, a bad checksum,
    // a malformed or badly structured file, each with the file name), the
    // form keeps all it held and nothing of the failed file survives.
    bool Load(const QString& folder, const QString& fileName);

    void DeleteControls() { controls.clear(); }

    int width = 0;
    int height = 0;
    QString fontName;
    QString fontSize;
    std::vector<std::unique_ptr<CQVXXmlUIControlBase>> controls; // document order
    QString errorText;
};
