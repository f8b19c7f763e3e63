#include "Explorer.h"
#include "ExploreChecks.h"
#include "ExploreSupport.h"
#include "ExploreChecks.h"

#include "acceptance/ProductChoice.h"

#include "dialogs/CDialogGuide.h"
#include "dialogs/CQVXGuideTextBtn.h"
#include "dialogs/CDialogLanguage.h"
#include "dialogs/CDialogUserInfoA.h"
#include "dialogs/CQVXFileDialog.h"
#include "dialogs/project/CDialogProjectCreaterTab.h"
#include "editor/CQVXImageWnd.h"
#include "frame/CMainFrame.h"
#include "project/CProject.h"
#include "panes/CDockablePaneWithThumb.h"
#include "ui/CQVXThumbnailWnd.h"
#include "ui/ProgramCommands.h"

#include "support/TestWait.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QContextMenuEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDockWidget>
#include <QDrag>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QWheelEvent>

#include <typeinfo>

// ---- Answers ---------------------------------------------------------------

bool CExplorer::Answer(QWidget* window)
{
    const quint32 seed = m_answerSeed * 7919u + quint32(m_answerCount++);
    QPointer<QWidget> guard(window);
    m_modalSince.insert(window, {QPointer<QWidget>(window), m_clock.elapsed()});
    Log(QStringLiteral("window: ") + QString(CModalAnswers::WindowText(window)).replace(QLatin1Char('\n'), QStringLiteral(" | ")));
    // A side window shown while the question already waited stands first
    // among the modal windows: it takes the user's input while the program
    // waits inside the question, which it may cover.
    if (QWidget* front = QApplication::activeModalWidget(); front && front != window && qobject_cast<QMainWindow*>(front)
        && m_showWatch->Shown(front) > m_showWatch->Shown(window))
        Fail(QStringLiteral("a side window came up while a question waited: ") + WindowName(front) + QStringLiteral(" over ")
             + QString(CModalAnswers::WindowText(window)).replace(QLatin1Char('\n'), QStringLiteral(" | ")));
    // Answered from a loop of its own, so that a window the answer opens is
    // met and answered in turn.
    QTimer::singleShot(0, [this, guard, seed] {
        if (guard && OnWindowManagerDisplay() && IsRunning() && Frame().isVisible()
            && !(guard->windowFlags() & (Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint))
            && guard->windowType() != Qt::Popup && guard->windowType() != Qt::ToolTip) {
            // A window that waits for its answer stands above the main
            // window it blocks, as the window manager sees it (once it
            // manages the window).
            if (WaitUntil([guard] { return !guard || ManagedByTheWindowManager(guard); }, 5000) && guard
                && (guard->isModal() || guard == CModalAnswers::WaitingWindow()))
                if (const QString fault = TransientFault(guard, &Frame()); !fault.isEmpty())
                    Fail(fault);
            // The time to an answer counts from here.
            if (guard && m_modalSince.contains(guard.data()))
                m_modalSince[guard.data()].second = m_clock.elapsed();
        }
        // Only while it still waits: a window opened over it meanwhile (a
        // warning its own opening posted) holds the user's input, and the
        // follow-up answers this one once it waits again.
        if (guard && guard->isVisible() && guard == CModalAnswers::WaitingWindow())
            AnswerNow(guard, seed);
        FollowUp(guard, seed, 1);
    });
    return true;
}

void CExplorer::FollowUp(QPointer<QWidget> window, quint32 seed, int attempt)
{
    // A window that stays after its answer (a choice it refused) is answered
    // again, the third time with Cancel; one that stays even so is left to
    // the watch, which fails the run on it. A window gone by now needs
    // nothing more.
    if (!window)
        return;
    QTimer::singleShot(IsProgressWindow(window) ? 250 : 1000, window, [this, window, seed, attempt] {
        if (!window || !window->isVisible())
            return;
        if (IsProgressWindow(window)) {
            // A finished output waits for its user's OK (or its close box);
            // until then it runs, also while its stop question is open.
            if (window != CModalAnswers::WaitingWindow() || !AnswerFinishedProgress(window, seed))
                FollowUp(window, seed, attempt);
            return;
        }
        if (window != CModalAnswers::WaitingWindow()) {
            // A window its answer raised (a question whether to replace a
            // file) waits above it: answered first, and this one after it
            // as it stays.
            FollowUp(window, seed, attempt);
            return;
        }
        if (attempt >= 3) {
            if (auto* dialog = qobject_cast<QDialog*>(window.data()))
                dialog->reject();
            return;
        }
        AnswerNow(window, seed + quint32(attempt) * 104729u);
        FollowUp(window, seed, attempt + 1);
    });
}

bool CExplorer::AnswerFinishedProgress(QWidget* window, quint32 seed)
{
    // An "ok" button that is visible and enabled is the sign that the output is done. Until then
    // the result is false and FollowUp keeps looking.
    auto* ok = window->findChild<QPushButton*>(QStringLiteral("ok"));
    if (!ok || !ok->isVisible() || !ok->isEnabled())
        return false;
    // Moved off the plain seed, whose first draw AnswerNow has already used to decide on stopping
    // the output.
    std::mt19937 rng(seed + 7u);
    if (Chance(rng, 0.25))
        window->close();
    else
        ok->click();
    return true;
}

namespace {

// A row of a list, tree or table chosen as a user clicks it, now and then
// double-clicked.
void ChooseInView(QAbstractItemView* view, std::mt19937& rng)
{
    QAbstractItemModel* model = view->model();
    if (!model || model->rowCount(view->rootIndex()) == 0)
        return;
    QModelIndex index = model->index(Pick(rng, model->rowCount(view->rootIndex())), 0, view->rootIndex());
    // Now and then a row below, in a tree.
    if (model->rowCount(index) > 0 && Chance(rng, 0.5))
        index = model->index(Pick(rng, model->rowCount(index)), 0, index);
    view->scrollTo(index);
    const QRect cell = view->visualRect(index);
    if (cell.isEmpty())
        return;
    QPointer<QAbstractItemView> guard(view);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    if (guard && Chance(rng, 0.2))
        QTest::mouseDClick(guard->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
}

} // namespace

void CExplorer::AnswerNow(QWidget* window, quint32 seed)
{
    std::mt19937 rng(seed);
    QPointer<QWidget> guard(window);
    if (IsProgressWindow(window)) {
        // Left to run; now and then stopped by the user.
        if (Chance(rng, 0.1))
            for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
                if (button->isVisible() && button->isEnabled()) {
                    button->click();
                    break;
                }
        return;
    }
    if (auto* box = qobject_cast<QMessageBox*>(window)) {
        QList<QAbstractButton*> buttons;
        for (QAbstractButton* button : box->buttons())
            if (button->isVisible() && button->isEnabled())
                buttons << button;
        const int how = Pick(rng, 10);
        if (buttons.isEmpty()) {
            box->reject();
        } else if (how == 0) {
            // Escape answers as the box's escape button does.
            QTest::keyClick(box, Qt::Key_Escape);
        } else if (how == 1 && box->windowHandle()) {
            // The window manager's close box.
            QCloseEvent close;
            QApplication::sendEvent(box->windowHandle(), &close);
        } else {
            QAbstractButton* button = buttons[Pick(rng, int(buttons.size()))];
            NoteAnswer(box, int(box->buttonRole(button)), int(box->standardButton(button)));
            button->click();
            return;
        }
        if (!guard || guard->isVisible())
            return;
        // What Escape and the close box answered.
        NoteAnswer(box, int(QMessageBox::RejectRole), int(QMessageBox::Cancel));
        return;
    }
    if (auto* language = dynamic_cast<CDialogLanguage*>(window)) {
        CModalAnswers::ChooseInList(language->m_cmbLanguage, 1);
        CModalAnswers::ChooseInList(language->m_cmbOffice, 1);
        language->m_btnOk->click();
        return;
    }
    if (auto* identity = dynamic_cast<CDialogUserInfoA*>(window)) {
        identity->m_editUserId->setText(identity->m_strPrefix + QStringLiteral("1234567"));
        identity->m_editName->setText(QStringLiteral("Alex Example"));
        identity->m_editPhone->setText(QStringLiteral("0123 456789"));
        identity->m_btnOk->click();
        return;
    }
    if (auto* guide = dynamic_cast<CDialogGuide*>(window)) {
        const int choice = Pick(rng, 10);
        if (choice < 5)
            guide->m_btnNew->click();
        else if (choice < 6 && guide->m_btnOpen->isEnabled())
            guide->m_btnOpen->click();
        else
            guide->close();
        return;
    }
    if (dynamic_cast<CDialogProjectCreaterTab*>(window)) {
        const int types = CountBookTypes(window);
        if (types <= 0 || Chance(rng, 0.15)) {
            static_cast<QDialog*>(window)->reject();
            return;
        }
        CreateBook(1 + Pick(rng, types))(window);
        return;
    }
    if (auto* files = qobject_cast<QFileDialog*>(window)) {
        if (!NameFile(files, rng))
            files->reject();
        return;
    }
    auto* dialog = qobject_cast<QDialog*>(window);
    if (!dialog) {
        QTest::keyClick(window, Qt::Key_Escape);
        return;
    }
    if (Chance(rng, 0.25)) {
        dialog->reject();
        return;
    }
    // A few of the window's choices changed, text typed where it takes text.
    QList<QWidget*> inputs;
    for (QWidget* input : dialog->findChildren<QWidget*>())
        if (input->isVisible() && input->isEnabled()
            && (qobject_cast<QCheckBox*>(input) || qobject_cast<QRadioButton*>(input) || qobject_cast<QComboBox*>(input)
                || qobject_cast<QAbstractSpinBox*>(input) || qobject_cast<QLineEdit*>(input) || qobject_cast<QTextEdit*>(input)
                || qobject_cast<QPlainTextEdit*>(input) || qobject_cast<QAbstractSlider*>(input)
                || qobject_cast<QTabBar*>(input) || qobject_cast<QAbstractItemView*>(input))
            && !qobject_cast<QScrollBar*>(input)
            && !qobject_cast<QComboBox*>(input->parentWidget()) && !qobject_cast<QAbstractSpinBox*>(input->parentWidget()))
            inputs << input;
    const int changes = inputs.isEmpty() ? 0 : Pick(rng, 4);
    for (int i = 0; i < changes && guard; ++i) {
        QWidget* input = inputs[Pick(rng, int(inputs.size()))];
        if (auto* check = qobject_cast<QCheckBox*>(input))
            check->click();
        else if (auto* radio = qobject_cast<QRadioButton*>(input))
            radio->click();
        else if (auto* list = qobject_cast<QComboBox*>(input); list && list->count() > 0)
            CModalAnswers::ChooseInList(list, Pick(rng, list->count()));
        else if (auto* spin = qobject_cast<QSpinBox*>(input))
            spin->setValue(spin->minimum() + Pick(rng, std::max(1, spin->maximum() - spin->minimum() + 1)));
        else if (auto* number = qobject_cast<QDoubleSpinBox*>(input))
            number->setValue(number->minimum() + (number->maximum() - number->minimum()) * Pick(rng, 101) / 100.0);
        else if (auto* slider = qobject_cast<QAbstractSlider*>(input))
            slider->setValue(slider->minimum() + Pick(rng, std::max(1, slider->maximum() - slider->minimum() + 1)));
        else if (auto* tabs = qobject_cast<QTabBar*>(input); tabs && tabs->count() > 0)
            tabs->setCurrentIndex(Pick(rng, tabs->count()));
        else if (auto* view = qobject_cast<QAbstractItemView*>(input)) {
            ChooseInView(view, rng);
        } else if (auto* spinner = qobject_cast<QAbstractSpinBox*>(input)) {
            // A date, time or other spin box: stepped as its arrows step it.
            spinner->stepBy(Pick(rng, 11) - 5);
        } else if (qobject_cast<QLineEdit*>(input) || qobject_cast<QTextEdit*>(input) || qobject_cast<QPlainTextEdit*>(input)) {
            input->setFocus();
            const QString text = RandomText(rng);
            if (Chance(rng, 0.2)) {
                // Emptied.
                QTest::keyClick(input, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(input, Qt::Key_Delete);
            } else {
                TypeInto(input, text);
            }
        }
    }
    if (!guard || !guard->isVisible())
        return;
    // Now and then one of its other buttons (a browse, a preview); then the
    // window is answered again.
    QList<QPushButton*> buttons;
    QPushButton* confirm = nullptr;
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (!button->isVisible() || !button->isEnabled())
            continue;
        if (auto* box = qobject_cast<QDialogButtonBox*>(button->parentWidget())) {
            if (box->buttonRole(button) == QDialogButtonBox::AcceptRole)
                confirm = button;
            continue;
        }
        if (button->isDefault() || button->text().remove(QLatin1Char('&')) == QStringLiteral("OK"))
            confirm = button;
        else
            buttons << button;
    }
    if (!buttons.isEmpty() && Chance(rng, 0.2)) {
        buttons[Pick(rng, int(buttons.size()))]->click();
        // Answered again if it still waits when the click's work is done:
        // the click may have ended its wait and opened the next window (the
        // order output's guide its form), which a user's input then goes to,
        // the window under it staying out of reach.
        if (guard && guard->isVisible() && guard == CModalAnswers::WaitingWindow())
            QTimer::singleShot(0, [this, guard, seed] {
                if (guard && guard->isVisible() && guard == CModalAnswers::WaitingWindow())
                    AnswerNow(guard, seed + 1000003u);
            });
        return;
    }
    if (confirm)
        confirm->click();
    else
        dialog->accept();
}

// Returns false for a user who gives up, and when there is no file to open; the caller then
// rejects the dialog. Otherwise the dialog has been confirmed on return.
bool CExplorer::NameFile(QWidget* window, std::mt19937& rng)
{
    auto* dialog = static_cast<QFileDialog*>(window);
    if (Chance(rng, 0.15))
        return false;
    QString folder;
    QString name;
    // The program's own file dialog is taken to be about books and works in their folder; a plain
    // one uses the outputs for saving and the photos for opening.
    const bool books = dynamic_cast<CQVXFileDialog*>(dialog) != nullptr;
    if (dialog->fileMode() == QFileDialog::Directory) {
        // One counter serves folders and files alike, so no number is given out twice by it. The
        // name stays empty in this mode, as the folder itself is the choice.
        folder = m_outputs + QStringLiteral("/out-%1").arg(++m_fileCount);
        QDir().mkpath(folder);
    } else if (dialog->acceptMode() == QFileDialog::AcceptSave) {
        folder = books ? m_books : m_outputs;
        // Now and then over a file saved before.
        const QStringList earlier = QDir(folder).entryList(QDir::Files);
        if (!earlier.isEmpty() && Chance(rng, 0.3))
            name = earlier[Pick(rng, int(earlier.size()))];
        else
            name = QStringLiteral("file-%1").arg(++m_fileCount);
    } else {
        folder = books ? m_books : PhotoFolder();
        const QStringList present = QDir(folder).entryList(QDir::Files);
        if (present.isEmpty())
            return false;
        name = present[Pick(rng, int(present.size()))];
    }
    dialog->setDirectory(folder);
    if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
        edit->setText(name);
        // Confirming waits until the field shows the name, for at most two seconds.
        WaitUntil([edit, name] { return edit->text() == name; }, 2000);
    } else {
        dialog->selectFile(name);
    }
    QDialogButtonBox* box = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    QAbstractButton* confirm = nullptr;
    if (box)
        for (QAbstractButton* button : box->buttons())
            if (box->buttonRole(button) == QDialogButtonBox::AcceptRole)
                confirm = button;
    // The cast to QDialog is needed because QFileDialog makes its own accept protected; the call
    // still reaches the override.
    if (confirm && confirm->isEnabled())
        confirm->click();
    else
        static_cast<QDialog*>(dialog)->accept();
    return true;
}

void CExplorer::WatchStuckLoops()
{
    // A menu or a drag that runs a loop of its own which no action of the
    // run ends: met again a while later, it is ended as Escape ends it, and
    // the run fails on it.
    QObject* stuck = QApplication::activePopupWidget();
    QString what = QStringLiteral("a menu stays open");
    if (!stuck)
        for (QWidget* top : QApplication::topLevelWidgets())
            for (QDrag* drag : top->findChildren<QDrag*>()) {
                stuck = drag;
                what = QStringLiteral("a drag goes on with no mouse");
            }
    if (stuck != m_stuck) {
        m_stuck = stuck;
        m_stuckSince = m_clock.elapsed();
        return;
    }
    if (!stuck || m_clock.elapsed() - m_stuckSince < 30000)
        return;
    m_stuck = nullptr;
    if (qobject_cast<QDrag*>(stuck)) {
        // A drag that began after the run's gesture ended waits, without a
        // display, for a button release that no mouse sends; it ends as
        // that release would end it.
        Log(QStringLiteral("drag ended by the run after ") + m_action);
        QDrag::cancel();
        return;
    }
    Fail(what + QStringLiteral(" after ") + m_action);
    CloseMenus();
}

void CExplorer::WatchModals()
{
    WatchStuckLoops();
    QWidget* window = CModalAnswers::WaitingWindow();
    if (!window || !window->isVisible())
        return;
    const auto since = m_modalSince.constFind(window);
    if (since == m_modalSince.constEnd() || since.value().first != window)
        return;
    const qint64 limit = IsProgressWindow(window) ? kProgressLimitMs : kModalLimitMs;
    if (m_clock.elapsed() - since.value().second < limit)
        return;
    m_modalSince.remove(window);
    Fail(QStringLiteral("a modal window was left without an answer: ") + WindowName(window) + QStringLiteral(": ")
         + QString(CModalAnswers::WindowText(window)).replace(QLatin1Char('\n'), QStringLiteral(" | ")));
    if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->reject();
    else
        window->close();
}

// Qt keeps one handler per scheme and calls it by the name given here, so Open has to stay
// callable by name and take a QUrl. While the sink lives, addresses of these three schemes come to
// it instead of a browser or file manager.
CDesktopOpenSink::CDesktopOpenSink()
{
    for (const char* scheme : {"https", "http", "file"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Open");
}

// The handlers refer to this object, so they must be gone before it is; the list has to match the
// one in the constructor.
CDesktopOpenSink::~CDesktopOpenSink()
{
    for (const char* scheme : {"https", "http", "file"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

void CDesktopOpenSink::Open(const QUrl& url)
{
    opened << url.toString();
}

