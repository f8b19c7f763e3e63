#pragma once
// How a book keeps its pictures, as the book file, the page data and the
// settings store it. The numbers are in files: never renumber.

enum EQVXSaveStyle : int {
    QVXSAVESTYLE_INSIDE = 1,        // pictures inside the file (.qv2)
    QVXSAVESTYLE_COPIED = 2,        // pictures copied to a folder beside the file (.qv2p)
    QVXSAVESTYLE_LINKED = 3,        // pictures linked where they are (.qv2l)
    QVXSAVESTYLE_PAGE_SET = 4,      // one page-data file per page, loaded on demand (.qv2m)
    QVXSAVESTYLE_PAGE_TEMPLATE = 5, // a page template's page data
};
