#pragma once
// Mask pictures. A mask lets a box's picture show by the mask's grey value
// (its blue channel, drawn over a transparent ground): white shows, black
// hides. The masks an earlier build of the program installed, and that books
// saved with it carry, are one flat colour whose shape lies in their
// transparency alone: by their grey value they hide the whole picture. Such a
// mask is read with its transparency as its grey value, which is what the
// same shape drawn white on a transparent ground gives.

struct CKD_DibBuffer;

// Rewrites a 32-bit picture with alpha whose pixels that are not fully
// transparent all have one colour, and of which some are not opaque, into the
// opaque grey picture of its alpha (alpha 255 shows, 0 hides). False, the
// record untouched, for every other picture.
bool TakeMaskShapeFromTransparency(CKD_DibBuffer* mask);
