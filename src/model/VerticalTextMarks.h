#pragma once
// The two character sets of vertical (column) text: marks drawn turned by a
// quarter turn (brackets, dashes, quotation marks, the long-vowel mark, ...)
// and marks drawn moved up and to the right within their cell (the
// ideographic comma and full stops). In a column both count with their
// height as their width.

// Drawn turned by a quarter turn.
bool IsTurnedVerticalMark(char32_t character);
// Drawn moved up and to the right within the cell.
bool IsShiftedVerticalMark(char32_t character);
// Either of the two: measured by its height in a column.
bool IsMeasuredByHeightInColumn(char32_t character);
