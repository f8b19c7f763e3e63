#pragma once
// A layout set as its file describes it: the name, whether it is a custom set,
// the products it is meant for and its rules in document order. The caller
// sets the open book's type and size before a read; the read tells whether
// the set is meant for that book. A plain record that owns its items.

#include "definitions/TQVXLayoutItem.h"
#include "platform/WinTypes.h"

#include <QString>

#include <vector>

class CXmlDocument;

struct TQVXLayoutSet {
    // Empties the name and the items and clears the custom flag; the product
    // lists, the book's type and size and the error text stay.
    void Clear();

    QString name; // resolved text
    int custom = 0;
    std::vector<TQVXLayoutItem> items;
    QString bookTypes; // comma list, or "ALL"
    QString sizes;     // comma list, or "ALL"
    QString bookType;  // input: the open book's
    QString size;      // input: the open book's
    QString errorText;
};

// The read function for LoadXmlDomFile. 0 when the set was read and is meant
// for the set's book type and size; 1 when it is not meant for them, when its
// name is missing (the set is then cleared) or a box file could not be
// written; another non-zero result with an error text for a missing product
// list or item id. Each item's layout text goes into a new "BOX_" file in the
// layout-set cache folder; items read before a refusal stay in the set.
HRESULT ReadLayoutSet(CXmlDocument& document, TQVXLayoutSet* set);
