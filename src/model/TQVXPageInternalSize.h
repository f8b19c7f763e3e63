#pragma once
// A page's size in the internal unit (thousandths of a millimetre); every
// other unit derives from it.

struct TQVXPageInternalSize {
    double width = 0.0;
    double height = 0.0;
};
