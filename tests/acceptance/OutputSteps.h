#pragma once
// What the output scenarios need beside the program: the output workers run
// as their progress window runs them, outside checkers (qpdf and the poppler
// tools) run as a user would run them, and the comparison of an output page
// with the page view's picture of the same page, region by region.

#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

class CProject;

// One object of a page: its place as a share of the page's width and height,
// and what it is, for the failure text.
struct TOutputRegion {
    QString what;
    QRectF share;
};

// The outcome of an outside program.
struct TToolRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs `program` with `arguments` (no shell) and waits for its end.
TToolRun RunTool(const QString& program, const QStringList& arguments);

// Runs the output worker on its own thread as the progress window does and
// returns its result once it ended: the order PDF (plain false) or a plain
// PDF to `path`, or the JPEG pages into the folder `path` (jpeg true). With
// `cancel` the run is cancelled before it begins.
int RunOutputWorker(CProject& book, const QString& path, bool plain, bool jpeg, bool cancel = false);

// Page `page` (from 1) of the PDF rasterised by pdftoppm at `dpi`; poppler's
// complaints are added to `warnings`.
QImage RasterisePdfPage(const QString& pdf, int page, int dpi, QStringList* warnings);

// The regions of `output` whose pixels differ from the same regions of
// `view` (both scaled to the view's size) beyond tolerance: the share of
// pixels that are not paper white, and the mean colour difference.
QStringList DifferingRegions(const QImage& view, const QImage& output, const std::vector<TOutputRegion>& regions);
