#include "AcceptanceTest.h"
#include "ProductChoice.h"

#include "app/CQVXProgram.h"
#include "dialogs/CDialogGuide.h"
#include "dialogs/CDialogLanguage.h"
#include "dialogs/CDialogUserInfoA.h"
#include "dialogs/CQVXFileDialog.h"
#include "dialogs/project/CDialogProgressProject.h"
#include "frame/CMainFrame.h"
#include "editor/CDocumentWnd.h"
#include "editor/CQVXImageWnd.h"
#include "frame/FramePanes.h"
#include "panes/CFolderPane.h"
#include "panes/CFramePane.h"
#include "panes/CMaterialPane.h"
#include "platform/DragObjectRegistry.h"
#include "ui/CQVXFileThumbnailWnd.h"
#include "ui/CQVXSplashTranslucent.h"

#include "support/TestWait.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <stdexcept>

namespace {

// Folders named after the scenario, for the results kept from outside.
QString ScenarioName()
{
    // GoogleTest gives null here when no test is running, so this may be called only from SetUp(),
    // a test body or TearDown().
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return QString::fromUtf8(test->test_suite_name()) + QLatin1Char('.') + QString::fromUtf8(test->name());
}

// A menu item's label as a user reads it.
QString MenuLabel(QString text)
{
    // Qt keeps an item's shortcut after a tab, so "&Save\tCtrl+S" becomes "Save". Without a tab
    // the whole text is kept.
    text = text.left(text.indexOf(QLatin1Char('\t')) < 0 ? text.size() : text.indexOf(QLatin1Char('\t')));
    return text.remove(QLatin1Char('&')).trimmed();
}

bool WriteText(const QString& path, const QString& text)
{
    QFile file(path);
    // write() gives -1 on failure, so an empty text, with 0 bytes written, still counts as
    // success.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) >= 0;
}

} // namespace

// Both are defined here rather than in the header because destroying the unique_ptr member needs
// the complete CQVXProgram type.
CAcceptanceTest::CAcceptanceTest() = default;
CAcceptanceTest::~CAcceptanceTest() = default;

void CAcceptanceTest::SetUp()
{
    const QString root = qEnvironmentVariable("QVX_ACCEPTANCE_OUT");
    if (!root.isEmpty()) {
        // Names of parameterised tests contain slashes, which would make nested folders:
        // "Sizes/Book.Opens/0" becomes "Sizes_Book.Opens_0".
        m_output = QDir(root).absoluteFilePath(ScenarioName().replace(QLatin1Char('/'), QLatin1Char('_')));
        // Results of an earlier run go first, so a file found here afterwards was made by this
        // run.
        QDir(m_output).removeRecursively();
        // A fatal failure in SetUp() skips the test body but not TearDown(), which therefore has
        // to cope with a program that was never started.
        ASSERT_TRUE(QDir().mkpath(m_output)) << m_output.toStdString();
    }
}

void CAcceptanceTest::TearDown()
{
    // The program ends before the lists are read, so that a window it opens while finishing would
    // still be counted. After Quit() this call does nothing.
    Finish();
    if (!m_output.isEmpty())
        WriteText(m_output + QStringLiteral("/messages.txt"), m_answers.Texts().join(QStringLiteral("\n----\n")));
    EXPECT_TRUE(m_answers.Unexpected().isEmpty())
        << "windows nobody expected:\n" << m_answers.Unexpected().join(QStringLiteral("\n----\n")).toStdString();
    EXPECT_TRUE(m_answers.AllAnswered())
        << "never asked: " << m_answers.PendingAnswers().join(QStringLiteral(", ")).toStdString();
}

void CAcceptanceTest::StartFirstTime(const CModalAnswers::Answer& guide)
{
    ExpectFirstStart(guide);
    Start();
    // Start() may return with answers still outstanding, so the event loop is kept turning for up
    // to 60 seconds until the queue is empty.
    ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered(); }, 60000))
        << "never asked: " << m_answers.PendingAnswers().join(QStringLiteral(", ")).toStdString();
}

void CAcceptanceTest::ExpectFirstStart(const CModalAnswers::Answer& guide)
{
    // Each answer recognises its window by its dynamic type and returns false, without touching
    // it, for any other window. True means the window has been dealt with.
    m_answers.Expect(QStringLiteral("language and office"), [](QWidget* window) {
        auto* dialog = dynamic_cast<CDialogLanguage*>(window);
        if (!dialog)
            return false;
        // The demo lists English first and the office of the first kind first,
        // each after the list's "choose" line.
        CModalAnswers::ChooseInList(dialog->m_cmbLanguage, 1);
        CModalAnswers::ChooseInList(dialog->m_cmbOffice, 1);
        dialog->m_btnOk->click();
        return true;
    });
    m_answers.Expect(QStringLiteral("user identity"), [](QWidget* window) {
        auto* dialog = dynamic_cast<CDialogUserInfoA*>(window);
        if (!dialog)
            return false;
        // setText() replaces the whole field, so the dialog's own prefix has to be put in again
        // before the digits.
        dialog->m_editUserId->setText(dialog->m_strPrefix + QStringLiteral("1234567"));
        dialog->m_editName->setText(QStringLiteral("Alex Example"));
        dialog->m_editPhone->setText(QStringLiteral("0123 456789"));
        dialog->m_btnOk->click();
        return true;
    });
    // The explicit Answer around CloseGuide gives both branches of the conditional the same type.
    m_answers.Expect(QStringLiteral("start guide"), guide ? guide : CModalAnswers::Answer(CloseGuide));
}

void CAcceptanceTest::StartWithNewBook()
{
    ExpectFirstStart(ChooseNewBook);
    m_answers.Expect(QStringLiteral("new book"), CreateBook(1));
    Start();
    // An empty queue only shows that the new book's window was answered. The page window may come
    // later, so both are waited for under one limit.
    ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered() && ActivePageView() != nullptr; }, 60000))
        << "no page window opened";
}

void CAcceptanceTest::Start(const QStringList& arguments)
{
    // One fixture holds one program at a time, so a second start within a scenario needs Quit() or
    // Finish() before it.
    ASSERT_FALSE(m_program) << "the program runs already";
    // The object is stored before its Start() runs, so TearDown() still finishes a program whose
    // start ended early.
    m_program = std::make_unique<CQVXProgram>();
    ASSERT_TRUE(m_program->Start(arguments)) << "the start ended early";
    ASSERT_NE(m_program->App().GetMainWindow(), nullptr);
}

void CAcceptanceTest::Quit()
{
    ASSERT_TRUE(m_program);
    // As the program quits: what the close posted still arrives before the
    // loop ends.
    bool closed = false;
    // The step may capture locals by reference because RunUntilExit() returns only after the loop
    // has ended. If the window refuses to close, the step ends the loop itself, which saves
    // waiting for the two-minute limit. Either way m_program is empty afterwards, so Frame() must
    // not be used again until another Start().
    const int result = RunUntilExit([this, &closed] {
        Frame().close();
        closed = !Frame().isVisible();
        if (!closed)
            QCoreApplication::exit(-1);
    });
    // Checked before the result, so a refused close is reported as such and not as a wrong exit
    // code.
    ASSERT_TRUE(closed) << "the main window did not close";
    EXPECT_EQ(result, 0);
}

void CAcceptanceTest::Finish()
{
    // Makes a second call harmless, which TearDown() relies on when the scenario has already quit
    // the program.
    if (!m_program)
        return;
    // No event loop was run here, so 0 stands in for the loop result that RunUntilExit() would
    // pass.
    m_program->Finish(0);
    m_program.reset();
}

int CAcceptanceTest::RunUntilExit(const std::function<void()>& step, int limitMs)
{
    if (!m_program)
        return -1;
    constexpr int kNotEnded = -1;
    bool ended = true;
    // A zero timer fires only once exec() is running. Called directly, a step that ends the loop
    // would do so before there was one, and the exit would be lost.
    QTimer::singleShot(0, step);
    QTimer limit;
    limit.setSingleShot(true);
    // exit() also ends nested event loops, so a modal window still open at the limit does not hold
    // the test up. `ended` is declared before the timer and so outlives this connection.
    QObject::connect(&limit, &QTimer::timeout, [&ended] {
        ended = false;
        QCoreApplication::exit(kNotEnded);
    });
    limit.start(limitMs);
    const int loopResult = QApplication::exec();
    // Stopped before Finish(), so that a timeout delivered while the program finishes cannot turn
    // a normal end into -1.
    limit.stop();
    // The program is finished even after a timeout. Its result is then dropped in favour of -1.
    const int result = m_program->Finish(loopResult);
    m_program.reset();
    return ended ? result : kNotEnded;
}

CMainFrame& CAcceptanceTest::Frame() const
{
    // The cast is unchecked and m_program is dereferenced as it is, so this needs a successful
    // Start() before it.
    return *static_cast<CMainFrame*>(m_program->App().GetMainWindow());
}

CQVXImageWnd* CAcceptanceTest::ActivePageView() const
{
    return Frame().GetActiveEditView();
}

bool CAcceptanceTest::GivePageWindowRoom()
{
    for (CDockablePaneWithThumb* pane : Frame().Panes())
        if (auto* fixed = dynamic_cast<CFramePane*>(pane); fixed && fixed->GetPaneKind() == PANEKIND_PAGE)
            fixed->close();
    return WaitUntil([this] {
        const CQVXImageWnd* view = ActivePageView();
        const QWidget* window = view ? view->parentWidget() : nullptr;
        return window && window->height() >= CDocumentWnd::kMinHeight;
    });
}

QImage CAcceptanceTest::ShownImage(QWidget* widget)
{
    // The start's splash stays up over the middle of the screen for its
    // seconds; what a page shows is looked at once it has gone.
    WaitUntil([] {
        // With no splash among the windows none_of is true at once. The outcome of the wait is
        // ignored, so the picture is taken even if the splash outlasts it.
        const QWidgetList windows = QApplication::topLevelWidgets();
        return std::none_of(windows.begin(), windows.end(), [](const QWidget* window) {
            return dynamic_cast<const CQVXSplashTranslucent*>(window) && window->isVisible();
        });
    });
    // Posted repaints and other pending events are handled first, otherwise the screen could still
    // show the state before the scenario's last step.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const QRect area(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    // Window id 0 means the screen itself, so whatever lies over the widget is in the picture as
    // well. That is why the area is given in global coordinates.
    return widget->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
}

void CAcceptanceTest::ChooseMenuItem(const QStringList& labels)
{
    QList<QAction*> actions = Frame().menuBar()->actions();
    // One label is used up per level. For {"File", "Save"} the first pass finds "File" in the menu
    // bar and moves on to its menu's actions, and the second finds "Save" there and triggers it.
    // Of two equal labels the first wins.
    for (qsizetype level = 0; level < labels.size(); ++level) {
        QAction* found = nullptr;
        QStringList seen;
        for (QAction* action : actions) {
            const QString label = MenuLabel(action->text());
            seen << label;
            if (label == labels[level]) {
                found = action;
                break;
            }
        }
        ASSERT_NE(found, nullptr) << "no menu item " << labels[level].toStdString() << " among "
                                  << seen.join(QStringLiteral(" | ")).toStdString();
        if (level + 1 < labels.size()) {
            ASSERT_NE(found->menu(), nullptr) << labels[level].toStdString() << " opens no menu";
            // Menus fill and update their items as they open.
            emit found->menu()->aboutToShow();
            // Read only after aboutToShow(), because a handler of that signal may have replaced
            // the items.
            actions = found->menu()->actions();
            continue;
        }
        // Triggering a disabled action does nothing, which would otherwise pass for a choice
        // without effect.
        ASSERT_TRUE(found->isEnabled()) << labels[level].toStdString() << " is disabled";
        // The action's handlers run inside this call. If one opens a modal window, the call
        // returns only once that window is closed, so its answer must be queued beforehand.
        found->trigger();
    }
}

QStringList CAcceptanceTest::VisibleTexts()
{
    QStringList texts;
    // Separators and other items without a text are left out. Items of a submenu are not followed,
    // only the submenu's own title is taken.
    const auto addActions = [&texts](const QList<QAction*>& actions) {
        for (QAction* action : actions)
            if (action->isVisible() && !action->text().isEmpty())
                texts << action->text();
    };
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        // Child windows are found here and again as top-level windows. The repeats go at the end
        // with removeDuplicates().
        QList<QWidget*> widgets = window->findChildren<QWidget*>();
        widgets.prepend(window);
        for (QWidget* widget : widgets) {
            if (!widget->isVisible())
                continue;
            if (widget->isWindow() || qobject_cast<QDockWidget*>(widget))
                texts << widget->windowTitle();
            if (auto* label = qobject_cast<QLabel*>(widget))
                texts << label->text();
            else if (auto* button = qobject_cast<QAbstractButton*>(widget))
                texts << button->text();
            else if (auto* list = qobject_cast<QComboBox*>(widget)) {
                // All entries are read, not just the current one, so a bad text further down a
                // closed list is found too.
                for (int i = 0; i < list->count(); ++i)
                    texts << list->itemText(i);
            } else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
                for (int i = 0; i < tabs->count(); ++i)
                    texts << tabs->tabText(i);
            } else if (auto* bar = qobject_cast<QMenuBar*>(widget)) {
                for (QAction* action : bar->actions()) {
                    texts << action->text();
                    if (QMenu* menu = action->menu()) {
                        // Lets the menu fill itself as it would on opening, without showing it.
                        emit menu->aboutToShow();
                        addActions(menu->actions());
                    }
                }
            } else if (auto* status = qobject_cast<QStatusBar*>(widget))
                texts << status->currentMessage();
        }
    }
    texts.removeAll(QString());
    texts.removeDuplicates();
    return texts;
}

namespace {

const QRegularExpression& RawReference()
{
    // Matches a hash, a word and an opening bracket with a quote, as in "#Title['x']". A plain
    // "#12" does not match.
    static const QRegularExpression reference(QStringLiteral(R"(#\w+\[')"));
    return reference;
}

} // namespace

void CAcceptanceTest::ExpectNoRawReferences(const QStringList& texts, const QString& where)
{
    // EXPECT rather than ASSERT, so one run reports all the bad texts and not just the first.
    for (const QString& text : texts)
        EXPECT_FALSE(text.contains(RawReference())) << where.toStdString() << ": a raw reference: " << text.toStdString();
}

void CAcceptanceTest::ExpectReadable(const QStringList& texts, const QString& where)
{
    ExpectNoRawReferences(texts, where);
    // Kana, CJK ideographs and full-width forms: the Japanese session's texts.
    static const QRegularExpression otherLanguage(QStringLiteral(u"[\u3040-\u30FF\u4E00-\u9FFF\uFF01-\uFF60]"));
    // Only the script ranges above count, so a text in another language written in Latin letters
    // passes.
    for (const QString& text : texts)
        EXPECT_FALSE(text.contains(otherLanguage)) << where.toStdString() << ": not English: " << text.toStdString();
}

CFolderPane& CAcceptanceTest::ShowFolder(const QString& folder)
{
    CFolderPane* found = nullptr;
    for (CDockablePaneWithThumb* pane : Frame().Panes()) {
        if (auto* folderPane = dynamic_cast<CFolderPane*>(pane)) {
            found = folderPane;
            break;
        }
    }
    EXPECT_NE(found, nullptr) << "no folder pane";
    // ASSERT macros need a void function, and here a reference must be returned. The exception
    // ends the scenario, and GoogleTest reports it as a failure.
    if (!found)
        throw std::runtime_error("no folder pane");
    found->SetFolder(folder);
    // Every picture of the folder but a CMYK JPEG, which the program refuses.
    QStringList listed = QDir(folder).entryList(QDir::Files);
    // What remains is the count to wait for: five files, one of them with "cmyk" in its name, give
    // 4. File types are not looked at, so the folder should hold nothing but pictures.
    listed.removeIf([](const QString& name) { return name.contains(QStringLiteral("cmyk")); });
    const int photos = int(listed.size());
    EXPECT_TRUE(WaitUntil([found, photos] { return found->GetFileList()->GetItemCount() == photos; }))
        << "the folder pane lists " << found->GetFileList()->GetItemCount() << " of " << photos << " photos: "
        << [found] {
               // Runs only when the wait has failed, and names the listed items by the first line
               // of their text.
               QStringList names;
               for (int i = 0; i < found->GetFileList()->GetItemCount(); ++i)
                   names << found->GetFileList()->GetItemText(i).section(QLatin1Char('\n'), 0, 0);
               return names.join(QStringLiteral(", ")).toStdString();
           }();
    return *found;
}

void CAcceptanceTest::DoubleClickPhoto(CFolderPane& pane, const QString& path)
{
    ActivateItem(pane.GetFileList(), path, EActivation::DoubleClick);
}

void CAcceptanceTest::ActivateItem(CKD_ThumbnailWnd* list, const QString& path, EActivation how)
{
    const int index = list->FindItem(path);
    ASSERT_GE(index, 0) << path.toStdString() << " is not listed";
    RECT cell{};
    list->GetItemImageRect(&cell, index);
    // The item's rectangle comes in layout coordinates, while the mouse events need the list's
    // client coordinates. The click goes to the middle: left 10 and right 110 give x = 60.
    const RECT shown = list->LayoutToClientRect(cell);
    const QPoint centre((shown.left + shown.right) / 2, (shown.top + shown.bottom) / 2);
    // Comes first for both ways of activating. The Enter key names no item, so it depends on this
    // click having picked one.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    if (how == EActivation::DoubleClick)
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    else
        QTest::keyClick(list->viewport(), Qt::Key_Return);
}

void CAcceptanceTest::DropFiles(QWidget* target, const QStringList& files, const QPoint& at)
{
    // May live on the stack, because DropData() delivers its events synchronously and is done with
    // the data when it returns.
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& file : files)
        urls << QUrl::fromLocalFile(file);
    data.setUrls(urls);
    // Marked before the first event goes out, since a target may ask for the origin as early as
    // the drag's entry.
    CDragObjectRegistry::MarkOrigin(&data);
    DropData(target, data, at);
}

bool CAcceptanceTest::TypeFileName(QFileDialog* dialog, const QString& path)
{
    const QFileInfo file(path);
    dialog->setDirectory(file.absolutePath());
    // Put into the name field, where the dialog takes it from: selectFile
    // leaves the field alone while it has the focus.
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!name) {
        ADD_FAILURE() << "the file dialog has no name field";
        return false;
    }
    name->setText(file.fileName());
    // The field's text alone is not enough, as the dialog must also resolve it to this one file in
    // the new directory. Comparing QFileInfo objects keeps different spellings of the same path
    // from failing the wait.
    const bool shown = WaitUntil(
        [&] {
            const QStringList chosen = dialog->selectedFiles();
            return name->text() == file.fileName() && chosen.size() == 1 && QFileInfo(chosen.front()) == file;
        },
        30000);
    EXPECT_TRUE(shown) << "the file dialog does not show " << path.toStdString() << " but "
                       << dialog->selectedFiles().join(QStringLiteral(", ")).toStdString();
    return shown;
}

CModalAnswers::Answer CAcceptanceTest::NameBookFile(const QString& path)
{
    // The path is captured by value because the answer runs long after this function has returned.
    return [path](QWidget* window) {
        auto* dialog = dynamic_cast<CQVXFileDialog*>(window);
        if (!dialog)
            return false;
        // The result is not needed here: a failure is already recorded, and the dialog is accepted
        // anyway so that it does not stay open.
        TypeFileName(dialog, path);
        dialog->accept();
        return true;
    };
}

bool CAcceptanceTest::LetProgressRun(QWidget* window)
{
    // Claims the window without acting on it, so it counts as expected and closes when its work is
    // done.
    return dynamic_cast<CDialogProgressProject*>(window) != nullptr;
}

bool CAcceptanceTest::CloseGuide(QWidget* window)
{
    if (!dynamic_cast<CDialogGuide*>(window))
        return false;
    window->close();
    return true;
}

CMaterialPane& CAcceptanceTest::MaterialPane(unsigned applyMessage)
{
    for (CDockablePaneWithThumb* pane : Frame().Panes())
        if (auto* material = dynamic_cast<CMaterialPane*>(pane); material && material->GetRecord().applyMessage == applyMessage)
            return *material;
    // There is no pane to return a reference to, so the scenario ends here with a failure.
    throw std::runtime_error("no material pane sends that message");
}

QString CAcceptanceTest::ShowMaterials(CMaterialPane& pane)
{
    pane.show();
    pane.raise();
    CQVXMaterialThumbnailWnd* list = pane.GetMaterialList();
    EXPECT_TRUE(WaitUntil([list] { return list->GetItemCount() > 0; })) << "the pane lists nothing";
    QStringList chosen;
    list->SelectItem(0, false, false);
    list->GetSelectedFiles(chosen);
    // Empty when nothing could be selected, so a caller should check the path before using it.
    return chosen.isEmpty() ? QString() : chosen.front();
}

void CAcceptanceTest::DropData(QWidget* target, QMimeData& data, const QPoint& at)
{
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    // The target gets the full sequence of entry, move and drop at one point. sendEvent() returns
    // after the handler has run, so `data` need only live as long as this call.
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    // The drop carries no button because releasing it is what ends a drag.
    QDropEvent drop(at, actions, &data, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

double CAcceptanceTest::ChangedShare(const QImage& before, const QImage& after, const QRect& region)
{
    if (before.size() != after.size())
        return 1.0;
    const QRect area = region.isNull() ? before.rect() : region.intersected(before.rect());
    // A region wholly outside the image is empty after clipping. Returning here also keeps the
    // division below from having a zero area.
    if (area.isEmpty())
        return 0.0;
    // Both images are brought to 32 bits per pixel, so a row can be read as QRgb values whatever
    // format the image came in.
    const QImage a = before.convertToFormat(QImage::Format_RGB32);
    const QImage b = after.convertToFormat(QImage::Format_RGB32);
    qint64 changed = 0;
    // QRect's bottom() and right() are the last row and column inside it, hence <=: ten rows from
    // 0 end at 9.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x)
            changed += rowA[x] != rowB[x] ? 1 : 0;
    }
    // The area is multiplied in 64 bits. For 200 x 100 pixels with 500 changed the share is 0.025.
    return double(changed) / double(qint64(area.width()) * area.height());
}

void CAcceptanceTest::KeepImage(const QString& name, const QImage& image) const
{
    if (!m_output.isEmpty())
        image.save(m_output + QLatin1Char('/') + name + QStringLiteral(".png"));
}

QString CAcceptanceTest::PhotoFolder()
{
    // Copied once per scenario, later calls give the same folder.
    if (!m_photos.isEmpty())
        return m_photos;
    const QDir source(QStringLiteral(QVX_SOURCE_DIR "/tests/data/photos"));
    m_photos = QDir(qEnvironmentVariable("QVX_USER_ROOT")).absoluteFilePath(QStringLiteral("Photos"));
    QDir().mkpath(m_photos);
    // Scenarios work on copies, so whatever they do to a photo leaves the fixtures as they were.
    // QFile::copy() does not overwrite a file that is already there.
    for (const QString& name : source.entryList({QStringLiteral("*.jpg"), QStringLiteral("*.png")}, QDir::Files))
        QFile::copy(source.absoluteFilePath(name), m_photos + QLatin1Char('/') + name);
    return m_photos;
}
