#pragma once
// Steps of the automatic layout as a user takes them: the window opened from
// the main window, photos added to its pool, the result applied; and what a
// filled book must show.

#include "ModalAnswers.h"

#include <QString>
#include <QStringList>

class CProject;
class CQVXAutoFrame;

// The automatic layout's window while it is shown; null otherwise.
CQVXAutoFrame* FindAutoLayoutWindow();

// Writes `count` small JPEG photos into `folder`, landscape and portrait in
// turn, each of its own colour; their paths.
QStringList WriteSmallPhotos(const QString& folder, int count, const QString& prefix);

// The folder pick of the pool's add-folder button, answered with `folder`
// typed into its path field and OK.
CModalAnswers::Answer ChoosePoolFolder(const QString& folder);

// Every fault of a filled book, one line each: a page taking part without a
// photo box, a photo box without a photo, a photo box that leaves its page.
// Empty when every page is filled.
QStringList FilledBookFaults(const CProject& book);

// The photos in the book's photo boxes, page by page: "page:source path".
QStringList PlacedPhotos(const CProject& book);

// The pool has taken every photo, each thumbnail has loaded and the pages
// were filled from it.
bool PoolSettled(CQVXAutoFrame& window, int photos);
