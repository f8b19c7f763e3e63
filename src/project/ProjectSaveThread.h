#pragma once
// The save workers of the book: SaveProjectThreadProc for the save styles 1,
// 2, 3 and 5 (a template) and SaveMultiProjectThreadProc for style 4, the
// page-set book, whose page objects go into one page-data file per page
// beside the container. The caller sets the project's save style to the
// style of this save, the record's previous style to the one before it and
// the project's run flag to 1, then starts the worker on a std::thread.
//
// The container is assembled in a new hidden file beside the target: the
// front (header, reference folders, page table) is reserved, the sections are
// written after it, the front with its checksum is filled in last, and only
// then, after the project folder beside the target is complete, the new file
// is flushed and renamed over the target. A failed or cancelled save leaves
// the target and its project folder as they were and no temporary file.
// Pictures copied for the project folder are staged in the cache folder's
// "SaveProject" folder, emptied at the start of every save.
//
// The worker touches no window: it reports through the record (progress
// positions, then 1 done, 2 failed with the record's error code, 3
// cancelled), asks the user only through IProjectPrompts (message kMsgSelvaroMissing when
// the Selvaro data file handed over is missing) and reaches the main window
// and the organizer through IProjectSaveFrame. At each cancel check it waits
// while the record's pause flag is set.

#include <QString>

#include <memory>

struct TQVXProjectThreadParam;

// 0 after success, -1 otherwise; the posted result is what counts.
int SaveProjectThreadProc(std::shared_ptr<TQVXProjectThreadParam> param);
int SaveMultiProjectThreadProc(std::shared_ptr<TQVXProjectThreadParam> param);
