#pragma once
// The editor run as a process on a book: the per-user root of this program
// where a first start has run (its windows answered as a user does), the
// 100-page book of BenchBookFile.h saved there with its definitions named in
// the office's book index, and the child's main that starts the editor as its
// entry point does. Shared by the benchmarks that open that book in the real
// editor (open_to_page, book_memory, window_stalls).

#include "BenchBookFile.h"
#include "BenchProgramStart.h"

#include "app/CQVXProgram.h"
#include "foundation/AppFolders.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>

namespace bench_editor {

// The user's first start, its windows answered (English and the first office),
// ending at its main window: the child `firstStartFlag` of this program.
inline int RunFirstStartChild(int argc, char** argv, const char* program)
{
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Talvenor"));
    QApplication::setApplicationName(QStringLiteral("QuentarisZuzav2"));
    CQVXProgram editor;
    CFirstPaintProbe probe([&](QWidget* widget) {
        QWidget* window = editor.App().GetMainWindow();
        return window && widget->window() == window;
    });
    application.installEventFilter(&probe);
    QTimer stuck;
    ArmStuckStartReport(stuck, program, 60000);
    QTimer answers;
    QObject::connect(&answers, &QTimer::timeout, &AnswerFirstStart);
    answers.start(50);
    const bool started = editor.Start({});
    return editor.Finish(started ? QApplication::exec() : 0);
}

// The user root made ready (a first start run by the child `firstStartFlag`;
// it comes before the book's definitions are written into the same root) and
// the book written into it; its `error` says what failed.
inline std::unique_ptr<SBenchBookFile> PrepareBook(const char* firstStartFlag)
{
    if (TimeChildToFirstPaint({QString::fromLatin1(firstStartFlag)}, 180000) <= 0) {
        auto failed = std::make_unique<SBenchBookFile>(false);
        failed->error = QStringLiteral("the first start did not reach its window");
        return failed;
    }
    auto book = std::make_unique<SBenchBookFile>();
    if (!book->error.isEmpty())
        return book;
    // The editor finds a book's definitions through its office's book index.
    if (!bench_book::WriteStamped(GetAppFolderPath(APPFOLDER_DATA_ROOT) + QStringLiteral("/bookindex.xml"),
                                  bench_book::kIndex))
        book->error = QStringLiteral("the book index was not written");
    else if (!book->SaveAs(book->dir.filePath(QStringLiteral("Book.qv2"))))
        book->error = QStringLiteral("the book was not saved");
    return book;
}

// The work folder (the image cache in it) is gone after a session that closed
// properly; one left behind would have the next start ask to restore it.
inline void RemoveWorkFolder()
{
    QDir(GetAppFolderPath(APPFOLDER_CACHE)).removeRecursively();
}

// Runs this program again with `arguments` (on the per-user root `userRoot`
// when one is given) and collects the lines it prints to its standard
// output; empty when it did not end within `limitMs` or failed.
inline QStringList RunChildLines(const QStringList& arguments, int limitMs, const QString& userRoot = QString())
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (!userRoot.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QVX_USER_ROOT"), userRoot);
        child.setProcessEnvironment(environment);
    }
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForFinished(limitMs)) {
        child.kill();
        child.waitForFinished();
        return {};
    }
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(child.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// The value of the line "name value" among the child's lines; negative when
// there is none.
inline double ChildValue(const QStringList& lines, const QString& name)
{
    for (const QString& line : lines) {
        const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
        if (words.size() == 2 && words[0] == name)
            return words[1].toDouble();
    }
    return -1;
}

} // namespace bench_editor
