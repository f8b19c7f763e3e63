#pragma once
// The outside PDF readers the output tests check files with: qpdf for the
// structure, poppler's pdfinfo, pdfimages and pdftoppm for pages, images and
// masks. Each runs with an argument list and returns what it printed.

#include <QImage>
#include <QString>
#include <QStringList>

// Standard output and error of the program; `exitCode` -1 when it did not run.
QString RunPdfTool(const QString& program, const QStringList& arguments, int* exitCode = nullptr);
// True when `qpdf --check` finds no error and no warning; its output in `report`.
bool QpdfCheckPasses(const QString& path, QString* report = nullptr);
// The page of the file (from 1) rendered at `dpi` by pdftoppm; null on failure.
QImage RenderPdfPage(const QString& path, int page, int dpi);
// The "key: value" fields pdfinfo prints.
QString PdfInfoField(const QString& path, const QString& key);
