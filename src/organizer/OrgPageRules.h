#pragma once
// The decisions of the organizer's page strip and its cells, kept apart from
// the windows: what a drop on a cell does, how photos are reordered on a
// page, where a dragged page lands and whether it may, the strip's scroll
// model and the scrolls that bring a cell into view, the turn of a photo and
// the enabling of the photo menu. Pixels unless said otherwise; rectangles
// exclude right and bottom.

#include "autolayout/PageStripRules.h"
#include "platform/WinTypes.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// The result of a drop on a cell: refused, handled on this page, or photos or
// a page that came from another page.
enum EOrgCellDropResult { ORGDROP_NONE = 0, ORGDROP_THIS_PAGE = 1, ORGDROP_OTHER_PAGE = 2 };

struct TOrgCellDropInput {
    int kind = -1;        // the decoded payload kind
    QStringList items;    // the decoded strings after the kind tag
    QString page;         // the page name of the cell dropped on
    QStringList onPage;   // the paths of the cell's photos
    bool selvaro = false; // a Selvaro photo list is worked on
    std::function<bool(const QString&)> exists;
};

struct TOrgCellDrop {
    int result = ORGDROP_NONE;
    QStringList toPool;   // files the organizer's pool takes in first (image files)
    QStringList toInsert; // files to put on this page, in payload order
    QString sourcePage;   // the page the photos or the page came from
    QStringList toMove;   // photos of this page to put at the insertion index
    bool modified = false; // a dropped page of another page marks the organizer changed
};

// Image files (0), photos of the organizer's views (9), photos of a page (10:
// page name, focus, paths) and a page (11: page name). Page names compare
// exactly here: a payload names the page it came from.
TOrgCellDrop DecideCellDrop(const TOrgCellDropInput& input);

// The page's order after the moved paths were taken out and put back as one
// block before the index, in the order given. Each moved path that stood
// before the index lowers it by one.
QStringList ReorderPagePhotos(const QStringList& order, const QStringList& moved, int index);

// The position that shows the cell (index into the cells' placed
// rectangles) together with its neighbour on the hidden side; the first and
// last cells go to the ends. The position unchanged when it is in view.
int OrgEnsureCellVisiblePos(const std::vector<RECT>& cells, int index, int clientWidth, const TOrgStripScroll& scroll);
// The host's previous button.
int OrgScrollToPreviousCellPos(const std::vector<RECT>& cells, const TOrgStripScroll& scroll);

// A turn by degrees, kept in [0, 360).
double TurnPhotoAngle(double angle, double degrees);

// The photo menu: opening with a program, choosing one and refreshing need a
// selected photo that refers to its source file (no working copy).
bool IsOrgCellOpenWithEnabled(const QStringList& selectedWorkingCopies);
