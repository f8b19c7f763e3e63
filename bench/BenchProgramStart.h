#pragma once
// What the benchmarks that time a start of the editor as a process share:
// the child's report of its first paint, the answers a user gives a first
// start, the report of a start held up by a window nobody answers, the empty
// window the starts are judged against, and the parent's clock on a child.
#include "dialogs/CDialogGuide.h"
#include "dialogs/CDialogLanguage.h"
#include "dialogs/CDialogUserInfoA.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <functional>

inline constexpr char kPaintedLine[] = "painted";

// Prints kPaintedLine once the paint pass that first drew a widget `shown`
// accepts is through, then quits (or ends the process at once).
class CFirstPaintProbe : public QObject {
public:
    explicit CFirstPaintProbe(std::function<bool(QWidget*)> shown, bool endAtOnce = false)
        : m_shown(std::move(shown)), m_endAtOnce(endAtOnce)
    {
    }

protected:
    bool eventFilter(QObject* target, QEvent* event) override
    {
        if (!m_reported && event->type() == QEvent::Paint) {
            // A window drawn out of sight (into an image) is not yet seen.
            auto* widget = qobject_cast<QWidget*>(target);
            if (widget && widget->isVisible() && m_shown(widget)) {
                m_reported = true;
                // The zero timer runs once the whole paint pass is through.
                QTimer::singleShot(0, [endAtOnce = m_endAtOnce] {
                    std::printf("%s\n", kPaintedLine);
                    std::fflush(stdout);
                    if (endAtOnce)
                        std::_Exit(0);
                    QCoreApplication::quit();
                });
            }
        }
        return false;
    }

private:
    std::function<bool(QWidget*)> m_shown;
    bool m_endAtOnce = false;
    bool m_reported = false;
};

// The answers of a first start, as a user gives them.
inline void AnswerFirstStart()
{
    QWidget* window = QApplication::activeModalWidget();
    if (auto* language = dynamic_cast<CDialogLanguage*>(window)) {
        for (QComboBox* list : {language->m_cmbLanguage, language->m_cmbOffice}) {
            list->setCurrentIndex(1);
            emit list->activated(1);
        }
        language->m_btnOk->click();
    } else if (auto* identity = dynamic_cast<CDialogUserInfoA*>(window)) {
        identity->m_editUserId->setText(identity->m_strPrefix + QStringLiteral("1234567"));
        identity->m_editName->setText(QStringLiteral("Alex Example"));
        identity->m_editPhone->setText(QStringLiteral("0123 456789"));
        identity->m_btnOk->click();
    } else if (auto* guide = dynamic_cast<CDialogGuide*>(window)) {
        guide->close();
    }
}

// After `afterMs` a start still running says which windows hold it up and
// ends the child.
inline void ArmStuckStartReport(QTimer& stuck, const char* program, int afterMs)
{
    stuck.setSingleShot(true);
    QObject::connect(&stuck, &QTimer::timeout, [program] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible())
                continue;
            const auto* box = qobject_cast<QMessageBox*>(window);
            std::fprintf(stderr, "%s: the start waits on %s \"%s\" %s\n", program, window->metaObject()->className(),
                         qPrintable(window->windowTitle()), box ? qPrintable(box->text()) : "");
        }
        std::_Exit(2);
    });
    stuck.start(afterMs);
}

// The reference child: an empty Qt Widgets window to its first paint.
inline int RunEmptyWindowChild(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    CFirstPaintProbe probe([&window](QWidget* widget) { return widget->window() == &window; });
    application.installEventFilter(&probe);
    window.resize(1024, 700);
    window.show();
    return QApplication::exec();
}

// Seconds from a child's start (this program with `arguments`) to its report
// of the first paint; 0 when it did not report within `limitMs`.
inline double TimeChildToFirstPaint(const QStringList& arguments, int limitMs)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    child.start(QCoreApplication::applicationFilePath(), arguments);
    double seconds = 0;
    QByteArray output;
    while (seconds == 0 && child.waitForReadyRead(limitMs)) {
        output += child.readAllStandardOutput();
        if (output.contains(kPaintedLine))
            seconds = double(clock.nsecsElapsed()) * 1e-9;
    }
    // The next start must not find this one still running (one instance a user).
    if (!child.waitForFinished(limitMs)) {
        child.kill();
        child.waitForFinished();
    }
    return seconds;
}
