#pragma once
// Where a picture record's frame comes from: the entry at its index of the
// sloppy-border or mask set that the book's file carried.

class CQVXXmlSlopyBorderData;
class CQVXXmlStencilData;
struct TQVXObjectData;

// A picture record's frame file (and, for a sloppy border, its colour) from
// the entry at its frame index of the set of its frame kind; false, the
// record untouched, when the record is no picture, a set is missing, the
// index lies outside it or the entry's file does not exist.
bool TakeFrameFromSets(const CQVXXmlSlopyBorderData* borders, const CQVXXmlStencilData* masks,
                       TQVXObjectData* record);
