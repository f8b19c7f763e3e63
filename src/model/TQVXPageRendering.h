#pragma once
// How a page is drawn: what copies made for output and pictures ask of the
// drawing. The values are 0 or 1. What one drawing leaves out is its
// TQVXPageDrawContext, not the page's.

struct TQVXPageRendering {
    // A copy made for rendering: drawing loads each image box's
    // full-resolution picture just before drawing it.
    int isCopy = 0;
    // Non-zero for print output, 0 for display (the picture loader's choice).
    int forOutput = 1;
    // On render copies: the board at full size, the page drawn from the origin.
    int fullSizeBoard = 0;
    // A screen copy drawn away from the editor (a page picture made on a
    // worker), which holds no pictures: drawing loads each image box's
    // picture at the size it is drawn, for the display, just before drawing
    // it, and lets it go after; all else is drawn as on screen.
    int loadsPictures = 0;
    // A copy drawn for the screen and then dropped: its image boxes keep the
    // paths of their photos as the stored state has them, since no file of
    // the work folder is needed for a copy that is never kept.
    int keepsPicturePaths = 0;
};
