// What a user who cannot see the screen meets: every window of a first start
// and the main window, with and without a book, read as a screen reader reads
// them.

#include "AcceptanceTest.h"
#include "AccessibleControls.h"

#include "dialogs/CDialogGuide.h"
#include "dialogs/CDialogLanguage.h"
#include "dialogs/CDialogUserInfoA.h"
#include "dialogs/project/CDialogProjectCreaterTab.h"
#include "frame/CMainFrame.h"

#include <QApplication>
#include <QDialog>
#include <QMap>

namespace {

// The main window and its floating panes and bars, which are windows of their own.
QList<QWidget*> FrameWindows(CMainFrame& frame)
{
    QList<QWidget*> windows{&frame};
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != &frame && window->isVisible() && window->parentWidget() == &frame &&
            !qobject_cast<QDialog*>(window))
            windows << window;
    return windows;
}

// The first start's windows by what a user calls them.
QString WindowName(QWidget* window)
{
    if (dynamic_cast<CDialogLanguage*>(window))
        return QStringLiteral("language and office");
    if (dynamic_cast<CDialogUserInfoA*>(window))
        return QStringLiteral("user information");
    if (dynamic_cast<CDialogGuide*>(window))
        return QStringLiteral("start guide");
    if (dynamic_cast<CDialogProjectCreaterTab*>(window))
        return QStringLiteral("new book");
    return window->windowTitle();
}

} // namespace

TEST_F(CAcceptanceTest, EveryControlOfTheFirstStartsWindowsAndOfTheMainWindowHasAName)
{
    QMap<QString, int> controls;
    QStringList unnamed;
    const auto look = [&](const QString& where, QWidget* window) {
        const TAccessibleControls found = LookAtControls(window);
        controls[where] += found.controls;
        for (const QString& control : found.unnamed)
            unnamed << where + QStringLiteral(": ") + control;
    };
    m_answers.SetObserver([&](QWidget* window) {
        look(WindowName(window), window);
        // Behind the start guide the main window is up, without a book.
        if (auto* frame = dynamic_cast<CMainFrame*>(window->parentWidget()))
            for (QWidget* part : FrameWindows(*frame))
                look(QStringLiteral("main window before a book"), part);
    });
    StartWithNewBook();
    m_answers.SetObserver(nullptr);
    for (QWidget* part : FrameWindows(Frame()))
        look(QStringLiteral("main window with a book"), part);

    for (const char* where : {"language and office", "user information", "start guide", "new book",
                              "main window before a book", "main window with a book"})
        EXPECT_GT(controls.value(QString::fromLatin1(where)), 0) << where << " was not looked at";
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.size() << " controls without a name:\n"
                                   << unnamed.join(QLatin1Char('\n')).toStdString();
}
