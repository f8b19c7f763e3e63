#pragma once
// How a page is drawn: what copies made for output and pictures ask of the
// drawing. The values are 0 or 1.

struct TQVXPageRendering {
    // A copy made for rendering: drawing loads each image box's
    // full-resolution picture just before drawing it.
    int isCopy = 0;
    // Non-zero for print output, 0 for display (the picture loader's choice).
    int forOutput = 1;
    // Drawing shows texts only, and no board or fill areas.
    int textsOnly = 0;
    // Drawing leaves texts out.
    int noTexts = 0;
    // On render copies: the board at full size, the page drawn from the origin.
    int fullSizeBoard = 0;
};
