#pragma once
// The organizer window's page services apart from the windows: the boxes a
// page cell's photos become for the automatic layout, the marks of photos the
// layout left out, and the file check before the book is saved.

#include <QSizeF>
#include <QString>

#include <functional>
#include <vector>

using TOrgFileExists = std::function<bool(const QString& path)>;
// The pixel size with the photo's orientation applied; false when unreadable.
using TOrgPixelSize = std::function<bool(const QString& path, int* width, int* height)>;

struct TOrgPagePhoto {
    QString path;
    QString workingCopy; // empty when none
    double rotation = 0.0;
};

// What a photo's layout box holds: the picture file (the photo, else its
// working copy, else none), the source path (set only with a picture), the
// rotation and the size in the page's unit (thousandths).
struct TOrgBoxPlan {
    QString picture;
    QString source;
    double rotation = 0.0;
    QSizeF size;
};

// The photo's file when it exists, else its working copy when that exists.
QString ChooseOrgBoxPicture(const TOrgPagePhoto& photo, const TOrgFileExists& exists);
// A picture of that many pixels at the resolution in the page's unit.
QSizeF GetOrgBoxSize(int pixelWidth, int pixelHeight, int unit, int dpi);
// Appends a plan per photo whose size can be read; returns the number of
// photos (skipped ones included). An empty pixelSize reads the files.
int PlanOrgPageBoxes(const std::vector<TOrgPagePhoto>& photos, int unit, int dpi, const TOrgFileExists& exists,
                     const TOrgPixelSize& pixelSize, std::vector<TOrgBoxPlan>& out);

// The photos' not-placed marks from the boxes' placed flags; empty (no
// change) when the counts differ.
std::vector<int> GetOrgNotPlacedMarks(const std::vector<bool>& placed, int photoCount);

// Whether every photo of every page can be found: a missing photo without a
// working copy fails at once; a missing working copy fails after its page,
// reporting the page's last missing copy. Pages without photos pass.
bool CheckOrgImageFilesExist(const std::vector<std::vector<TOrgPagePhoto>>& pages, const TOrgFileExists& exists,
                             QString* missing);
