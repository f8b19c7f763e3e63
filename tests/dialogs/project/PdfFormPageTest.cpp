/*
 * Takes the PDF order form from its XML definition to a written file. The fixture writes small
 * form files under the data root, loads the main one and opens a page on it. The page checks its
 * controls, stores their values in the fake frame, reports to its host through a callback and
 * turns a chosen file name into an output job. The later tests put the page inside its modal host,
 * switch between forms and run a real job through the progress window. Opening a page also raises
 * warnings from the event loop, so tests that compare boxes let these pass first.
 */
#include "dialogs/project/CDialogOutputPDF.h"
#include "dialogs/project/CDialogProgressPdf.h"
#include "foundation/ProgramMessages.h"

#include "definitions/DefinitionServices.h"
#include "definitions/TQVXXmlUIForm.h"
#include "definitions/widgets/CQVXXmlEdit.h"
#include "dialogs/project/OutputPdfFormRules.h"
#include "foundation/AppFolders.h"
#include "platform/UserRoot.h"
#include "project/CProject.h"
#include "project/PdfOutputThread.h"

#include "support/DefinitionFixtures.h"
#include "support/FakeOutputDialogFrame.h"
#include "support/FakeUiServices.h"
#include "support/IccProfileFixture.h"
#include "support/PdfChecks.h"
#include "support/ProjectFixture.h"
#include "support/TestFiles.h"
#include "support/TestWait.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Four controls carry values, in tab order: userid 0, kind 1, count 2, note 3; the label has none.
// The tests use these positions in ValueWindows(). The options of "kind" cover the ways a switch
// can go: no other form, a good one, a missing file and a path that leaves the data root.
const QByteArray kMainForm = R"(<area width="300" height="200"/>
 <label bounds="10,0,200,9">Order</label>
 <input bounds="10,10,200,30" id="userid" name="User" tabindex="1" omitaction="WARNING" maxlength="8"/>
 <select bounds="10,40,200,60" id="kind" name="Kind" tabindex="2">
  <option val="A">Apple</option>
  <option val="B" refresh="forms/second.xml">Banana</option>
  <option val="C" refresh="forms/missing.xml">Cherry</option>
  <option val="D" refresh="../outside.xml">Date</option>
 </select>
 <number bounds="10,70,100,90" id="count" val="5" tabindex="3" maxvalue="10" minvalue="1"/>
 <input bounds="10,100,200,120" id="note" name="Note" tabindex="4" omitaction="WARNING"/>)";

// "carried" takes its start value from the first form's userid, which shows that values survive a
// switch. Option Y of "again" points at a form that cannot be read.
const QByteArray kSecondForm = R"(<area width="320" height="220"/>
 <input bounds="10,10,200,30" id="carried" val="%userid" tabindex="1"/>
 <select bounds="10,40,200,60" id="again" tabindex="2">
  <option val="X">Ex</option>
  <option val="Y" refresh="forms/broken.xml">Y</option>
 </select>)";

class PdfFormPageTest : public ::testing::Test, public CProjectFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CreateBook());
        frame.project = project.get();
        // The files must exist before form.Load at the end of this block, and the refresh targets
        // before a test switches to them.
        const QString root = GetAppFolderPath(APPFOLDER_DATA_ROOT) + u'/';
        WriteFixtureFile(root, QStringLiteral("forms/main.xml"), MakeChecksummedXml("<form checksum=\"\">" + kMainForm + "</form>\n"));
        WriteFixtureFile(root, QStringLiteral("forms/second.xml"),
                         MakeChecksummedXml("<form checksum=\"\">" + kSecondForm + "</form>\n"));
        // Cut off inside a tag, so it cannot be parsed as XML.
        WriteFixtureFile(root, QStringLiteral("forms/broken.xml"), "<form><area");
        // Has the same content as the second form, so when the page refuses it the reason is its
        // place above the data root, not a faulty file.
        WriteFixtureFile(GetAppFolderPath(APPFOLDER_DATA_ROOT) + QStringLiteral("/../"), QStringLiteral("outside.xml"),
                         MakeChecksummedXml("<form checksum=\"\">" + kSecondForm + "</form>\n"));
        ASSERT_TRUE(form.Load(root, QStringLiteral("forms/main.xml"))) << form.errorText.toStdString();
        messages.m_messages.insert(kMsgOrderEmptyWarning, QStringLiteral("%s is empty"));
        ASSERT_TRUE(folder.isValid());
    }

    // The page's answers to its host go to `answered`.
    std::unique_ptr<CDialogOutputPDFSld> MakePage(IUiServices* messages = nullptr)
    {
        // The parameter hides the fixture's own messages member here; null selects the shared fake
        // UI. The page keeps pointers to the fixture's form and frame and its callback captures
        // the fixture, so it must not outlive them.
        auto page = std::make_unique<CDialogOutputPDFSld>(&form, &frame, messages ? messages : &ui, &definitions,
                                                          [this](int answer) { answered.append(answer); }, nullptr);
        page->Open();
        return page;
    }

    // The cast is unchecked: pass the window of an input control, not that of a select.
    static void SetText(QWidget* window, const QString& text) { static_cast<CQVXXmlEdit*>(window)->SetWindowText(text); }

    CFakeUiServices ui;
    CFakeOutputDialogFrame frame;
    TQVXXmlUIForm form;
    QTemporaryDir folder;
    QList<int> answered;
};

TEST_F(PdfFormPageTest, FontAndBlankPageWarnOnceEachOneAfterTheOther)
{
    int open = 0;
    int mostOpen = 0;
    // Counts how many boxes are open at once. The nested loop lets queued work run while a box is
    // up, as a real one would; a second warning raised too early would bring the maximum to 2.
    ui.whileShowing = [&] {
        mostOpen = std::max(mostOpen, ++open);
        // A box's own loop, which runs until the user answers.
        QEventLoop loop;
        QTimer::singleShot(0, &loop, &QEventLoop::quit);
        loop.exec();
        --open;
    };
    auto page = MakePage();
    EXPECT_EQ(page->ValueWindows().size(), 4u);
    EXPECT_TRUE(WaitUntil([&] { return ui.ShownNumbers().size() >= 2; }));
    // Gives a surplus warning the chance to appear before the exact list is compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(ui.ShownNumbers(), (std::vector<int>{15003, 15004}));
    EXPECT_EQ(mostOpen, 1);
}

TEST_F(PdfFormPageTest, ChecksStoreNothingUntilAllPass)
{
    auto page = MakePage();
    // Lets the opening warnings go by before any answers are scripted.
    QCoreApplication::processEvents();
    const int before = int(ui.ShownNumbers().size());
    // Empty at warning level, answered Cancel: nothing stored, no file asked.
    ui.m_answers = {IDCANCEL};
    // User is the first control in tab order, so its question comes first and a Cancel stops the
    // check there.
    EXPECT_FALSE(page->OnOutput());
    EXPECT_TRUE(frame.variables.isEmpty());
    EXPECT_TRUE(answered.isEmpty());
    EXPECT_EQ(ui.m_texts.last(), QStringLiteral("User is empty"));

    // A later control's Cancel: the first value, which passed, is not stored either.
    SetText(page->ValueWindows()[0], QStringLiteral("U1"));
    ui.m_answers = {IDCANCEL};
    EXPECT_FALSE(page->OnOutput());
    EXPECT_EQ(ui.m_texts.last(), QStringLiteral("Note is empty"));
    // User passed with "U1" and Note was cancelled, so values may be stored only after the last
    // check, not one by one.
    EXPECT_TRUE(frame.variables.isEmpty());
    EXPECT_TRUE(answered.isEmpty());

    // OK takes it as typed; a select without a choice gives an empty value.
    ui.m_answers = {IDOK};
    EXPECT_TRUE(page->OnOutput());
    // "U1" was typed, "5" comes from the form's own val, and note is stored empty because OK
    // accepted it. The unchosen kind must be present as a key as well.
    EXPECT_EQ(frame.variables.value(QStringLiteral("userid")), QStringLiteral("U1"));
    EXPECT_EQ(frame.variables.value(QStringLiteral("note")), QString());
    EXPECT_EQ(frame.variables.value(QStringLiteral("count")), QStringLiteral("5"));
    EXPECT_TRUE(frame.variables.contains(QStringLiteral("kind")));
    // One answer in total: the two cancelled attempts told the host nothing.
    EXPECT_EQ(answered, QList<int>{IDOK});
    EXPECT_GE(int(ui.ShownNumbers().size()), before);
}

TEST_F(PdfFormPageTest, TheChosenFileGetsItsExtensionAndAReadOnlyOneTheUserNeverSawIsRefused)
{
    const QString readOnly = folder.filePath(QStringLiteral("locked.pdf"));
    {
        // The inner block closes the file before its permissions change; an existing empty file is
        // all the cases need.
        QFile file(readOnly);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ReadUser);
    // The name "locked" becomes "locked.pdf", which exists and is read-only though the user never
    // named it, so it is refused with 30051. Typing "locked.pdf" in full is accepted. An extension
    // counts in any letter case, so "order.PDF" gets no second one, and a relative name is
    // resolved against the folder passed in.
    const struct {
        const char* name;
        QString chosen;
        QString written; // empty: refused
        std::vector<int> boxes;
    } cases[] = {
        {"name without extension", folder.filePath(QStringLiteral("order")), folder.filePath(QStringLiteral("order.pdf")), {}},
        {"name with extension", folder.filePath(QStringLiteral("order.PDF")), folder.filePath(QStringLiteral("order.PDF")), {}},
        {"read-only behind the added extension", folder.filePath(QStringLiteral("locked")), {}, {30051}},
        // Chosen with its extension: the next order replaces the last one.
        {"read-only chosen by its own name", readOnly, readOnly, {}},
        {"relative name", QStringLiteral("sub/order"), folder.filePath(QStringLiteral("sub/order.pdf")), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CFakeUiServices caseUi;
        auto page = MakePage(&caseUi);
        QCoreApplication::processEvents();
        // Drops the page's opening warnings, so the comparison below sees just the boxes raised by
        // TakeFile.
        caseUi.m_shown.clear();
        // A known value to start from: a refused file must leave it untouched, while "sub/order"
        // must replace it with the absolute path of "sub".
        frame.pdfFolder = QStringLiteral("/remembered");
        TPdfOutputJob job;
        EXPECT_EQ(page->TakeFile(c.chosen, folder.path(), &job), !c.written.isEmpty());
        // A refused file leaves the job without a path or a project.
        EXPECT_EQ(job.outputPath, c.written);
        EXPECT_EQ(job.project, c.written.isEmpty() ? nullptr : project.get());
        EXPECT_EQ(job.plain, 0);
        EXPECT_EQ(caseUi.ShownNumbers(), c.boxes);
        // The folder is remembered only for a file taken.
        EXPECT_EQ(frame.pdfFolder,
                  c.written.isEmpty() ? QStringLiteral("/remembered") : QFileInfo(c.written).absolutePath());
    }
}

TEST_F(PdfFormPageTest, TheSaveWindowStartsInTheRememberedFolderElseOnTheDesktop)
{
    auto page = MakePage();
    frame.pdfFolder = folder.path();
    EXPECT_EQ(page->FileProposal().startFolder, folder.path());
    frame.pdfFolder.clear();
    const TPdfFileProposal proposal = page->FileProposal();
    EXPECT_EQ(proposal.startFolder, GetUserFolder(EUserFolder::Desktop));
    EXPECT_TRUE(QFileInfo(proposal.startFolder).isDir());
    // Calculated from the order form with the same rule and text lookup, so the test holds
    // whatever name the fixture's book defines.
    EXPECT_EQ(proposal.name, BuildDefaultPdfFileName(project->orderForm.name, project->orderForm.fileStreams,
                                                     [](const QString& text) { return ResolveDefinitionText(text); }));
}

// The frame asks the file and runs the progress window while the form
// waits on screen; after a refused file it has the values checked again
// without a click; Cancel ends the form for good.
TEST_F(PdfFormPageTest, TheFormStaysOnScreenBetweenItsAnswersUntilItIsCancelled)
{
    CDialogOutputPDF host(&form, &frame, &ui, &definitions);
    auto* ok = host.findChild<QPushButton*>(QStringLiteral("ok"));
    auto* cancel = host.findChild<QPushButton*>(QStringLiteral("cancel"));
    ASSERT_TRUE(ok && cancel);
    // Queued first, because WaitForValues blocks and the click has to come from inside its loop.
    QTimer::singleShot(0, ok, &QPushButton::click);
    EXPECT_TRUE(host.WaitForValues(false));
    EXPECT_TRUE(host.isVisible());
    EXPECT_TRUE(host.isModal());
    EXPECT_EQ(frame.variables.value(QStringLiteral("count")), QStringLiteral("5"));

    // Checked again at once: the values pass without anyone pressing OK.
    frame.variables.clear();
    EXPECT_TRUE(host.WaitForValues(true));
    EXPECT_EQ(frame.variables.value(QStringLiteral("count")), QStringLiteral("5"));

    // A check the user cancels leaves the form waiting; Cancel then ends it.
    frame.variables.clear();
    const qsizetype asked = ui.m_texts.size();
    ui.m_answers = {IDCANCEL};
    // Queues itself again until the question has been shown, then presses Cancel. A click sent at
    // once could end the form before its check had asked anything. The lambda refers to itself and
    // to locals, so these must live until the wait returns.
    std::function<void()> cancelOnceAsked = [&] {
        if (ui.m_texts.size() > asked)
            cancel->click();
        else
            QMetaObject::invokeMethod(cancel, cancelOnceAsked, Qt::QueuedConnection);
    };
    QMetaObject::invokeMethod(cancel, cancelOnceAsked, Qt::QueuedConnection);
    EXPECT_FALSE(host.WaitForValues(true));
    EXPECT_EQ(ui.m_texts.mid(asked), QStringList{QStringLiteral("User is empty")});
    EXPECT_TRUE(frame.variables.isEmpty());
    EXPECT_FALSE(host.isVisible());
    EXPECT_EQ(host.result(), IDCANCEL);
    // The form has ended, so this returns at once; a new wait would hang, as nothing is left to
    // click.
    EXPECT_FALSE(host.WaitForValues(false));
}

TEST_F(PdfFormPageTest, SwitchingCarriesValuesAndAFailedSwitchKeepsTheControls)
{
    auto page = MakePage();
    QCoreApplication::processEvents();
    SetText(page->ValueWindows()[0], QStringLiteral("U7"));
    QWidget* select = page->ValueWindows()[1];
    // Option 0 names no other form, 2 names a missing file and 3 leaves the data root. In all
    // three cases the same form object and its four controls must remain.
    for (const int index : {0, 2, 3}) {
        SCOPED_TRACE(index);
        page->OnFormSelectChanged(select, index);
        EXPECT_EQ(page->Form(), &form);
        EXPECT_EQ(page->ValueWindows().size(), 4u);
    }
    // A successful switch replaces the form and its controls, so windows are fetched from
    // ValueWindows() again from here on and the old select is no longer used.
    page->OnFormSelectChanged(select, 1);
    ASSERT_NE(page->Form(), &form);
    ASSERT_EQ(page->ValueWindows().size(), 2u);
    EXPECT_EQ(static_cast<CQVXXmlEdit*>(page->ValueWindows()[0])->GetWindowText(), QStringLiteral("U7"));

    // The broken file leaves the second form's controls working.
    TQVXXmlUIForm* second = page->Form();
    // Option Y names the broken file; storing values afterwards proves that the second form's
    // controls still work.
    page->OnFormSelectChanged(page->ValueWindows()[1], 1);
    EXPECT_EQ(page->Form(), second);
    static_cast<QComboBox*>(page->ValueWindows()[1])->setCurrentIndex(0);
    page->OnOutput();
    EXPECT_EQ(frame.variables.value(QStringLiteral("carried")), QStringLiteral("U7"));
    EXPECT_EQ(frame.variables.value(QStringLiteral("again")), QStringLiteral("X"));
    // A select hands its chosen option's text on with the value; an input none.
    EXPECT_EQ(frame.variableTexts.value(QStringLiteral("again")), QStringLiteral("Ex"));
    EXPECT_TRUE(frame.variableTexts.contains(QStringLiteral("carried")));
    EXPECT_EQ(frame.variableTexts.value(QStringLiteral("carried")), QString());
}

TEST_F(PdfFormPageTest, ARealOrderPdfIsWrittenThroughFormAndProgress)
{
    const QString profile = project->GetColorSpaceProfilePath(QString());
    // The colour profile has to be on disk before the job runs, so it is written to the very path
    // the project reports.
    ASSERT_FALSE(profile.isEmpty());
    QDir().mkpath(QFileInfo(profile).absolutePath());
    ASSERT_TRUE(WriteSrgbProfile(profile));
    services.outputRenderSize = TQVXRenderSize{248, 351, 1};

    CFakeUiServices caseUi;
    auto page = MakePage(&caseUi);
    // Fills both controls that would warn when empty, so OnOutput passes without any scripted
    // answer.
    SetText(page->ValueWindows()[0], QStringLiteral("U1"));
    SetText(page->ValueWindows()[3], QStringLiteral("n"));
    QCoreApplication::processEvents();
    ASSERT_TRUE(page->OnOutput());
    TPdfOutputJob job;
    ASSERT_TRUE(page->TakeFile(folder.filePath(QStringLiteral("order")), folder.path(), &job));
    CDialogProgressPdf progress(&caseUi);
    progress.SetJob(job);
    // Presses OK once the output has finished.
    QTimer press;
    // DoModal blocks, so the timer looks in from its event loop every 20 ms. The button's enabled
    // state is the sign that the output is done.
    QObject::connect(&press, &QTimer::timeout, &progress, [&progress] {
        auto* ok = progress.findChild<QPushButton*>(QStringLiteral("ok"));
        if (ok && ok->isEnabled())
            ok->click();
    });
    press.start(20);
    EXPECT_EQ(progress.DoModal(), IDOK);
    const QString written = folder.filePath(QStringLiteral("order.pdf"));
    QString report;
    // Has qpdf check the finished file, so the test covers a well-formed PDF and not merely an
    // IDOK; the report is printed on failure.
    EXPECT_TRUE(QpdfCheckPasses(written, &report)) << report.toStdString();
}

} // namespace
