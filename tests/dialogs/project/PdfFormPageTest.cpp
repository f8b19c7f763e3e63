#include "dialogs/project/CDialogOutputPDF.h"
#include "dialogs/project/CDialogProgressPdf.h"

#include "definitions/TQVXXmlUIForm.h"
#include "definitions/widgets/CQVXXmlEdit.h"
#include "foundation/AppFolders.h"
#include "project/CProject.h"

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

namespace {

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
        const QString root = GetAppFolderPath(APPFOLDER_DATA_ROOT) + u'/';
        WriteFixtureFile(root, QStringLiteral("forms/main.xml"), MakeChecksummedXml("<form checksum=\"\">" + kMainForm + "</form>\n"));
        WriteFixtureFile(root, QStringLiteral("forms/second.xml"),
                         MakeChecksummedXml("<form checksum=\"\">" + kSecondForm + "</form>\n"));
        WriteFixtureFile(root, QStringLiteral("forms/broken.xml"), "<form><area");
        WriteFixtureFile(GetAppFolderPath(APPFOLDER_DATA_ROOT) + QStringLiteral("/../"), QStringLiteral("outside.xml"),
                         MakeChecksummedXml("<form checksum=\"\">" + kSecondForm + "</form>\n"));
        ASSERT_TRUE(form.Load(root, QStringLiteral("forms/main.xml"))) << form.errorText.toStdString();
        messages.m_messages.insert(15499, QStringLiteral("%s is empty"));
        ASSERT_TRUE(folder.isValid());
    }

    std::unique_ptr<CDialogOutputPDFSld> MakePage()
    {
        auto page = std::make_unique<CDialogOutputPDFSld>(&form, &frame, [this](int result) { ended = result; }, nullptr);
        TPdfFormSteps steps;
        steps.askSaveFile = [this](const QString&, const QString& proposed, QString* path) {
            proposals.append(proposed);
            if (typed.isEmpty())
                return false;
            *path = typed.takeFirst();
            return true;
        };
        steps.runProgress = [this](CProject&, const QString& path) {
            progressPaths.append(path);
            return progressResult;
        };
        steps.openFile = [this](const QString& path) { opened.append(path); };
        page->SetSteps(std::move(steps));
        page->Open();
        return page;
    }

    static void SetText(QWidget* window, const QString& text) { static_cast<CQVXXmlEdit*>(window)->SetWindowText(text); }

    CFakeUiServices ui;
    CFakeOutputDialogFrame frame;
    TQVXXmlUIForm form;
    QTemporaryDir folder;
    int ended = 0;
    QStringList typed;
    QStringList proposals;
    QStringList progressPaths;
    QStringList opened;
    int progressResult = IDOK;
};

TEST_F(PdfFormPageTest, FontAndBlankPageWarnOnceEachOneAfterTheOther)
{
    int open = 0;
    int mostOpen = 0;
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
    QCoreApplication::processEvents();
    EXPECT_EQ(ui.ShownNumbers(), (std::vector<int>{15003, 15004}));
    EXPECT_EQ(mostOpen, 1);
}

TEST_F(PdfFormPageTest, ChecksStoreNothingUntilAllPass)
{
    auto page = MakePage();
    QCoreApplication::processEvents();
    const int before = int(ui.ShownNumbers().size());
    // Empty at warning level, answered Cancel: nothing stored, no file asked.
    ui.m_answers = {IDCANCEL};
    page->OnOutput();
    EXPECT_TRUE(frame.variables.isEmpty());
    EXPECT_TRUE(proposals.isEmpty());
    EXPECT_EQ(ui.m_texts.last(), QStringLiteral("User is empty"));

    // A later control's Cancel: the first value, which passed, is not stored either.
    SetText(page->ValueWindows()[0], QStringLiteral("U1"));
    ui.m_answers = {IDCANCEL};
    page->OnOutput();
    EXPECT_EQ(ui.m_texts.last(), QStringLiteral("Note is empty"));
    EXPECT_TRUE(frame.variables.isEmpty());

    // OK takes it as typed; a select without a choice gives an empty value.
    ui.m_answers = {IDOK};
    page->OnOutput();
    EXPECT_EQ(frame.variables.value(QStringLiteral("userid")), QStringLiteral("U1"));
    EXPECT_EQ(frame.variables.value(QStringLiteral("note")), QString());
    EXPECT_EQ(frame.variables.value(QStringLiteral("count")), QStringLiteral("5"));
    EXPECT_TRUE(frame.variables.contains(QStringLiteral("kind")));
    EXPECT_EQ(ended, IDOK); // the file choice was cancelled
    EXPECT_TRUE(progressPaths.isEmpty());
    EXPECT_GE(int(ui.ShownNumbers().size()), before);
}

TEST_F(PdfFormPageTest, SaveAddsPdfChecksTheFinalPathAndOpensTheWrittenFile)
{
    const QString readOnly = folder.filePath(QStringLiteral("locked.pdf"));
    {
        QFile file(readOnly);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ReadUser);
    const struct {
        const char* name;
        QStringList typed;
        int progress;
        QStringList written;
        int ended;
        std::vector<int> boxes;
    } cases[] = {
        {"name without extension", {folder.filePath(QStringLiteral("order"))}, IDOK,
         {folder.filePath(QStringLiteral("order.pdf"))}, IDOK, {}},
        {"name with extension", {folder.filePath(QStringLiteral("order.PDF"))}, IDOK,
         {folder.filePath(QStringLiteral("order.PDF"))}, IDOK, {}},
        {"read-only, then cancelled", {folder.filePath(QStringLiteral("locked"))}, IDOK, {}, IDOK, {30051}},
        // Chosen with its extension: the next order replaces the last one.
        {"read-only chosen by its own name", {folder.filePath(QStringLiteral("locked.pdf"))}, IDOK,
         {folder.filePath(QStringLiteral("locked.pdf"))}, IDOK, {}},
        {"cancelled", {}, IDOK, {}, IDOK, {}},
        {"progress cancelled", {folder.filePath(QStringLiteral("order"))}, IDCANCEL,
         {folder.filePath(QStringLiteral("order.pdf"))}, 0, {}},
        {"relative name", {QStringLiteral("sub/order")}, IDOK, {folder.filePath(QStringLiteral("sub/order.pdf"))},
         IDOK, {}},
    };
    frame.pdfFolder = folder.path();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = MakePage();
        SetText(page->ValueWindows()[0], QStringLiteral("U1"));
        SetText(page->ValueWindows()[3], QStringLiteral("n"));
        QCoreApplication::processEvents();
        CFakeUiServices caseUi;
        ended = 0;
        typed = c.typed;
        progressResult = c.progress;
        progressPaths.clear();
        opened.clear();
        page->OnOutput();
        if (!c.boxes.empty())
            EXPECT_TRUE(WaitUntil([&] { return ended != 0; }));
        EXPECT_EQ(progressPaths, c.written);
        EXPECT_EQ(opened, c.progress == IDOK ? c.written : QStringList());
        EXPECT_EQ(ended, c.ended);
        EXPECT_EQ(caseUi.ShownNumbers(), c.boxes);
        if (c.progress == IDOK && !c.written.isEmpty())
            EXPECT_EQ(frame.pdfFolder, QFileInfo(c.written.first()).absolutePath());
        frame.pdfFolder = folder.path();
    }
}

TEST_F(PdfFormPageTest, SwitchingCarriesValuesAndAFailedSwitchKeepsTheControls)
{
    auto page = MakePage();
    QCoreApplication::processEvents();
    SetText(page->ValueWindows()[0], QStringLiteral("U7"));
    QWidget* select = page->ValueWindows()[1];
    for (const int index : {0, 2, 3}) {
        SCOPED_TRACE(index);
        page->OnFormSelectChanged(select, index);
        EXPECT_EQ(page->Form(), &form);
        EXPECT_EQ(page->ValueWindows().size(), 4u);
    }
    page->OnFormSelectChanged(select, 1);
    ASSERT_NE(page->Form(), &form);
    ASSERT_EQ(page->ValueWindows().size(), 2u);
    EXPECT_EQ(static_cast<CQVXXmlEdit*>(page->ValueWindows()[0])->GetWindowText(), QStringLiteral("U7"));

    // The broken file leaves the second form's controls working.
    TQVXXmlUIForm* second = page->Form();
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
    ASSERT_FALSE(profile.isEmpty());
    QDir().mkpath(QFileInfo(profile).absolutePath());
    ASSERT_TRUE(WriteSrgbProfile(profile));
    services.outputRenderSize = TQVXRenderSize{248, 351, 1};

    auto page = MakePage();
    TPdfFormSteps steps;
    steps.askSaveFile = [this](const QString&, const QString&, QString* path) {
        *path = folder.filePath(QStringLiteral("order"));
        return true;
    };
    int outcome = 0;
    steps.runProgress = [&](CProject& book, const QString& path) {
        CDialogProgressPdf progress;
        progress.SetProject(&book);
        progress.SetPath(path);
        // Presses OK once the output has finished.
        QTimer press;
        QObject::connect(&press, &QTimer::timeout, &progress, [&progress] {
            auto* ok = progress.findChild<QPushButton*>(QStringLiteral("ok"));
            if (ok && ok->isEnabled())
                ok->click();
        });
        press.start(20);
        outcome = progress.DoModal();
        return outcome;
    };
    steps.openFile = [this](const QString& path) { opened.append(path); };
    page->SetSteps(std::move(steps));
    SetText(page->ValueWindows()[0], QStringLiteral("U1"));
    SetText(page->ValueWindows()[3], QStringLiteral("n"));
    QCoreApplication::processEvents();
    CFakeUiServices caseUi;
    page->OnOutput();
    const QString written = folder.filePath(QStringLiteral("order.pdf"));
    EXPECT_EQ(outcome, IDOK);
    EXPECT_EQ(ended, IDOK);
    EXPECT_EQ(opened, QStringList{written});
    QString report;
    EXPECT_TRUE(QpdfCheckPasses(written, &report)) << report.toStdString();
}

} // namespace
