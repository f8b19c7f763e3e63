/*
 * Produces a book's output on disk, turns a PDF page into a picture and measures how far that
 * picture strays from the page view's. RasterisePdfPage reaches pdftoppm through RunTool, and
 * DifferingRegions scales the output to the view before it passes each region to Measure. Failures
 * come back as values, such as an exit code of -1, a null image or a list of texts, so callers
 * have to check them.
 */
#include "OutputSteps.h"

#include "project/CProject.h"
#include "project/JpegOutputThread.h"
#include "project/PdfOutputThread.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <thread>

namespace {

// Paper white and whatever a JPEG makes of it.
bool IsInk(QRgb pixel) { return std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)}) < 200; }

struct TRegionMeasure {
    double inkView = 0.0;   // shares of pixels that are not paper
    double inkOutput = 0.0;
    double difference = 0.0; // mean over the channels, 0 to 255
};

// Reads both images at the same coordinates, so they must be equal in size and `area` must lie
// inside them; DifferingRegions sees to both.
TRegionMeasure Measure(const QImage& view, const QImage& output, const QRect& area)
{
    qint64 inkView = 0;
    qint64 inkOutput = 0;
    qint64 difference = 0;
    for (int y = area.top(); y < area.top() + area.height(); ++y) {
        for (int x = area.left(); x < area.left() + area.width(); ++x) {
            const QRgb a = view.pixel(x, y);
            const QRgb b = output.pixel(x, y);
            inkView += IsInk(a) ? 1 : 0;
            inkOutput += IsInk(b) ? 1 : 0;
            difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
        }
    }
    // At least 1, so an empty area yields zeros instead of a division by zero.
    const double pixels = double(std::max<qint64>(1, qint64(area.width()) * area.height()));
    TRegionMeasure measure;
    measure.inkView = double(inkView) / pixels;
    measure.inkOutput = double(inkOutput) / pixels;
    // The sum runs over three channels: a single pixel that is off by 30, 60 and 0 gives 90 / 3 =
    // 30.
    measure.difference = double(difference) / (3.0 * pixels);
    return measure;
}

} // namespace

TToolRun RunTool(const QString& program, const QStringList& arguments)
{
    TToolRun run;
    QProcess process;
    process.start(program, arguments);
    // A program that can't be started leaves exitCode at its initial -1 and both outputs empty.
    if (!process.waitForStarted(30000))
        return run;
    process.waitForFinished(120000);
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

int RunOutputWorker(CProject& book, const QString& path, bool plain, bool jpeg, bool cancel)
{
    // Set before the thread starts, because a zero here is how the worker finds itself cancelled.
    book.outputRunning = cancel ? 0 : 1;
    auto job = std::make_shared<TPdfOutputJob>();
    job->project = &book;
    job->plain = plain ? 1 : 0;
    job->outputPath = path;
    int result = -1;
    std::thread worker([&] { result = jpeg ? OutputJpegThread(job) : OutputPdfThread(job); });
    // The lambda holds `result` and `job` by reference, so the thread has to end before they are
    // read or go out of scope.
    worker.join();
    book.outputRunning = 0;
    return result;
}

QImage RasterisePdfPage(const QString& pdf, int page, int dpi, QStringList* warnings)
{
    QTemporaryDir folder;
    const QString stem = folder.filePath(QStringLiteral("page"));
    // With -singlefile the picture is named after the stem plus .png, without a page number. It is
    // loaded before `folder` deletes itself on return.
    const TToolRun run = RunTool(QStringLiteral("pdftoppm"),
                                 {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QString::number(page),
                                  QStringLiteral("-l"), QString::number(page), QStringLiteral("-singlefile"),
                                  QStringLiteral("-png"), pdf, stem});
    if (warnings && !run.err.trimmed().isEmpty())
        warnings->append(QString::fromUtf8(run.err.trimmed()));
    return QImage(stem + QStringLiteral(".png"));
}

QStringList DifferingRegions(const QImage& view, const QImage& output, const std::vector<TOutputRegion>& regions)
{
    QStringList differing;
    // A missing picture counts as a difference, so a failed output can't pass as equal.
    if (view.isNull() || output.isNull())
        return {QStringLiteral("no picture to compare")};
    const QImage a = view.convertToFormat(QImage::Format_RGB32);
    const QImage b =
        output.scaled(a.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
    for (const TOutputRegion& region : regions) {
        const QRect whole(int(region.share.left() * a.width()), int(region.share.top() * a.height()),
                          int(region.share.width() * a.width()), int(region.share.height() * a.height()));
        // Edges are where two renders at different sizes round apart.
        const QRect area = whole.adjusted(2, 2, -2, -2).intersected(a.rect());
        // Two pixels are already gone from each side, so a region under 8 pixels wide or high is
        // skipped, not reported.
        if (area.width() < 4 || area.height() < 4)
            continue;
        const TRegionMeasure measure = Measure(a, b, area);
        // A missing text or photo strip leaves paper where the view has ink;
        // renders of one page at two sizes differ only at glyph and photo edges.
        const double inkLimit = 0.05 + 0.3 * std::max(measure.inkView, measure.inkOutput);
        // With ink shares of 0.50 in the view and 0 in the output the limit is 0.20, so the region
        // is reported; at 0.40 in the output the gap of 0.10 passes.
        if (std::abs(measure.inkOutput - measure.inkView) > inkLimit || measure.difference > 45.0)
            differing << QStringLiteral("%1: ink share %2 where the view has %3, mean colour difference %4")
                             .arg(region.what)
                             .arg(measure.inkOutput, 0, 'f', 2)
                             .arg(measure.inkView, 0, 'f', 2)
                             .arg(measure.difference, 0, 'f', 1);
    }
    return differing;
}
