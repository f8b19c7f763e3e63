/*
 * Runs command-line PDF tools and turns their output into values a test can check. The other
 * functions all go through RunPdfTool, which merges both output channels, so warnings and errors
 * arrive in the same text as the results.
 */
#include "PdfChecks.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

QString RunPdfTool(const QString& program, const QStringList& arguments, int* exitCode)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(30000) || !process.waitForFinished(120000)) {
        if (exitCode)
            *exitCode = -1;
        return {};
    }
    // A crashed program has no meaningful exit code, so it reports -1 like one that never started
    // or ran out of time.
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromLocal8Bit(process.readAll());
}

bool QpdfCheckPasses(const QString& path, QString* report)
{
    int code = -1;
    const QString output = RunPdfTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), path}, &code);
    if (report)
        *report = output;
    return code == 0 && !output.contains(QLatin1String("WARNING"), Qt::CaseInsensitive);
}

QImage RenderPdfPage(const QString& path, int page, int dpi)
{
    QTemporaryDir folder;
    if (!folder.isValid())
        return {};
    // With -singlefile the tool adds only ".png" to this stem and no page number, which makes the
    // name read back below predictable.
    const QString stem = folder.filePath(QStringLiteral("page"));
    int code = -1;
    RunPdfTool(QStringLiteral("pdftoppm"),
               {QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-r"), QString::number(dpi),
                QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page), path, stem},
               &code);
    if (code != 0)
        return {};
    // The image is loaded here, before the temporary folder is deleted on return.
    return QImage(stem + QStringLiteral(".png"));
}

QString PdfInfoField(const QString& path, const QString& key)
{
    const QString output = RunPdfTool(QStringLiteral("pdfinfo"), {path});
    for (const QString& line : output.split(u'\n')) {
        // The colon is part of the match, so "Page" does not pick up "Pages:". For "Pages:   4"
        // and key "Pages", mid(6) trimmed gives "4".
        if (line.startsWith(key + u':'))
            return line.mid(key.size() + 1).trimmed();
    }
    return {};
}
