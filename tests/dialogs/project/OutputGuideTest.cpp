#include "dialogs/project/CDialogOutPutPDFGuide.h"

#include "model/CQVX_LayerObject_Box.h"
#include "project/CProject.h"

#include "support/FakeOutputDialogFrame.h"
#include "support/FakeUiServices.h"
#include "support/ProjectFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

enum class EBox { Good, Enlarged, Reduced, Uncovered, EnlargedAndUncovered };

class OutputGuideTest : public ::testing::Test, public CProjectFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CreateBook());
        project->bookType.pdfOutput = 0;
        frame.project = project.get();
        messages.m_messages.insert(30011, QStringLiteral("Missing %s"));
        messages.m_messages.insert(30017, QStringLiteral("Beyond %d or below %d"));
        ASSERT_TRUE(folder.isValid());
        picture = folder.filePath(QStringLiteral("photo.jpg"));
        QFile file(picture);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("jpeg");
    }

    // An image box of 1000 x 1000 whose picture makes the caution asked for.
    std::unique_ptr<CQVX_LayerObject_Box> MakeBox(EBox kind, const QString& path, int description = 0)
    {
        auto box = std::make_unique<CQVX_LayerObject_Box>();
        box->rect = CKD_RectW(0, 0, 1000, 1000);
        box->path = path;
        box->originalPath = path;
        box->hasImage = 1;
        box->description = description;
        const double natural = kind == EBox::Enlarged || kind == EBox::EnlargedAndUncovered ? 100
                               : kind == EBox::Reduced                                       ? 100000
                                                                                             : 1000;
        box->naturalImageRect = CKD_RectW(0, 0, natural, natural);
        if (kind == EBox::Uncovered || kind == EBox::EnlargedAndUncovered)
            box->magnificationX = box->magnificationY = 0.5;
        return box;
    }

    void AddBoxes(int page, std::vector<EBox> kinds, int description = 0)
    {
        ChangePage(page, [&](CQVXLayerManager& state) {
            for (const EBox kind : kinds)
                state.AddObject(MakeBox(kind, picture, description));
        });
    }

    // Presses the start button once; the guide's result (0 when it stayed open).
    int Press(CDialogOutPutPDFGuide& guide)
    {
        int result = 0;
        QTimer::singleShot(0, &guide, [&] {
            guide.OnOutput();
            if (guide.isVisible())
                guide.done(0);
        });
        result = guide.DoModal();
        return result;
    }

    CFakeUiServices ui;
    CFakeOutputDialogFrame frame;
    QTemporaryDir folder;
    QString picture;
    int pdfRuns = 0;
    int jpegRuns = 0;
    // The folder the last JPEG output was given.
    QString jpegPath;
    int pdfResult = IDOK;
    int jpegResult = IDOK;
    QString chosenPath;
    QString shownFolder = QStringLiteral("/shown");
    QString startFolder;

    CDialogOutPutPDFGuide::TSteps Steps()
    {
        CDialogOutPutPDFGuide::TSteps steps;
        steps.runPdfDialog = [this](CProject&) {
            ++pdfRuns;
            return pdfResult;
        };
        steps.chooseFolder = [this](const QString& start, QString* path, QString* shown) {
            startFolder = start;
            *path = chosenPath;
            *shown = shownFolder;
            return !chosenPath.isEmpty();
        };
        steps.runJpegOutput = [this](CProject&, const QString& path) {
            ++jpegRuns;
            jpegPath = path;
            return jpegResult;
        };
        return steps;
    }
};

TEST_F(OutputGuideTest, SaveQuestionAndMissingPictureDecideWhetherTheOutputRuns)
{
    const struct {
        const char* name;
        bool modified;
        int answer;
        bool missing;
        bool saveWrites;
        int saves;
        bool output;
    } cases[] = {
        {"clean book", false, 0, false, true, 0, true},
        {"clean book, missing picture", false, 0, true, true, 0, false},
        {"yes, saved", true, IDYES, false, true, 1, true},
        {"yes, not written", true, IDYES, false, false, 1, false},
        {"yes, missing picture", true, IDYES, true, true, 0, false},
        {"no", true, IDNO, false, true, 0, true},
        {"no, missing picture", true, IDNO, true, true, 0, false},
        {"cancel", true, IDCANCEL, false, true, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(CreateBook());
        project->bookType.pdfOutput = 1;
        frame.project = project.get();
        frame.modified = c.modified;
        frame.saveWrites = c.saveWrites;
        frame.saves = 0;
        pdfRuns = 0;
        AddBoxes(0, {EBox::Good});
        if (c.missing)
            AddBoxes(1, {EBox::Good});
        if (c.missing)
            ChangePage(1, [&](CQVXLayerManager& state) {
                state.AddObject(MakeBox(EBox::Good, folder.filePath(QStringLiteral("gone.jpg"))));
            });
        CFakeUiServices caseUi;
        if (c.modified)
            caseUi.m_answers = {c.answer};
        CDialogOutPutPDFGuide guide(&frame);
        guide.SetSteps(Steps());
        EXPECT_EQ(Press(guide), c.output ? IDOK : 0);
        EXPECT_EQ(frame.saves, c.saves);
        EXPECT_EQ(pdfRuns, c.output ? 1 : 0);
        EXPECT_EQ(caseUi.m_texts.contains(QStringLiteral("Missing ") + folder.filePath(QStringLiteral("gone.jpg"))),
                  c.missing && c.answer != IDCANCEL);
    }
}

TEST_F(OutputGuideTest, CautionQuestionsAreAskedOnceEachAndTemplateBoxesAreSkipped)
{
    const struct {
        const char* name;
        std::vector<EBox> boxes;
        QList<int> answers;
        QStringList texts;
        std::vector<int> numbers;
        bool output;
    } cases[] = {
        {"good boxes", {EBox::Good, EBox::Good}, {}, {}, {}, true},
        {"ten low, one high",
         {EBox::Reduced, EBox::Reduced, EBox::Reduced, EBox::Reduced, EBox::Reduced, EBox::Reduced, EBox::Reduced,
          EBox::Reduced, EBox::Reduced, EBox::Reduced, EBox::Enlarged},
         {IDYES},
         {QStringLiteral("Beyond 200 or below 10")},
         {},
         true},
        {"both, no to resolution", {EBox::EnlargedAndUncovered}, {IDNO}, {QStringLiteral("Beyond 200 or below 10")}, {}, false},
        {"both, yes then no", {EBox::EnlargedAndUncovered}, {IDYES, IDNO}, {QStringLiteral("Beyond 200 or below 10")}, {30054}, false},
        {"uncovered twice", {EBox::Uncovered, EBox::Uncovered}, {IDYES}, {}, {30054}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(CreateBook());
        project->bookType.pdfOutput = 1;
        frame.project = project.get();
        pdfRuns = 0;
        AddBoxes(0, c.boxes);
        // Fixed by the template: never checked.
        AddBoxes(2, {EBox::Enlarged, EBox::Uncovered}, 1);
        CFakeUiServices caseUi;
        caseUi.m_answers = c.answers;
        CDialogOutPutPDFGuide guide(&frame);
        guide.SetSteps(Steps());
        EXPECT_EQ(Press(guide), c.output ? IDOK : 0);
        EXPECT_EQ(caseUi.m_texts, c.texts);
        EXPECT_EQ(caseUi.ShownNumbers(), c.numbers);
        EXPECT_EQ(pdfRuns, c.output ? 1 : 0);
    }
}

TEST_F(OutputGuideTest, RoutesByTheOrderFormFlagAndStaysOpenUnlessOk)
{
    chosenPath = folder.filePath(QStringLiteral("pages"));
    for (const int flag : {1, 0}) {
        for (const int result : {IDOK, IDCANCEL}) {
            SCOPED_TRACE(testing::Message() << "order form " << flag << " result " << result);
            project->bookType.pdfOutput = flag;
            pdfRuns = jpegRuns = 0;
            pdfResult = jpegResult = result;
            CFakeUiServices caseUi;
            caseUi.m_answers = {IDYES};
            CDialogOutPutPDFGuide guide(&frame);
            guide.SetSteps(Steps());
            EXPECT_EQ(Press(guide), result == IDOK ? IDOK : 0);
            EXPECT_EQ(pdfRuns, flag);
            EXPECT_EQ(jpegRuns, 1 - flag);
        }
    }
}

TEST_F(OutputGuideTest, JpegFolderIsMadeOrConfirmedAndRememberedOnlyAfterOk)
{
    frame.pdfFolder = QStringLiteral("/remembered");
    chosenPath = folder.filePath(QStringLiteral("new"));
    jpegResult = IDCANCEL;
    {
        CDialogOutPutPDFGuide guide(&frame);
        guide.SetSteps(Steps());
        EXPECT_EQ(Press(guide), 0);
    }
    EXPECT_EQ(startFolder, QStringLiteral("/remembered"));
    EXPECT_TRUE(QDir(chosenPath).exists());
    EXPECT_TRUE(ui.ShownNumbers().empty());
    EXPECT_EQ(frame.folderSets, 0);
    EXPECT_EQ(jpegPath, chosenPath);

    // Now it exists: asked, and No stops before the output.
    ui.m_answers = {IDNO, IDYES};
    jpegRuns = 0;
    jpegResult = IDOK;
    {
        CDialogOutPutPDFGuide guide(&frame);
        guide.SetSteps(Steps());
        EXPECT_EQ(Press(guide), 0);
        EXPECT_EQ(jpegRuns, 0);
        EXPECT_EQ(Press(guide), IDOK);
        EXPECT_EQ(jpegRuns, 1);
    }
    EXPECT_EQ(ui.ShownNumbers(), (std::vector<int>{16017, 16017}));
    EXPECT_EQ(frame.pdfFolder, shownFolder);

    // A folder that cannot be made.
    chosenPath = folder.filePath(QStringLiteral("no/such/parent"));
    CFakeUiServices caseUi;
    jpegRuns = 0;
    CDialogOutPutPDFGuide guide(&frame);
    guide.SetSteps(Steps());
    EXPECT_EQ(Press(guide), 0);
    EXPECT_EQ(caseUi.ShownNumbers(), std::vector<int>{16016});
    EXPECT_EQ(jpegRuns, 0);
}

TEST(OutputStartFolderTest, RememberedFolderFirst)
{
    EXPECT_EQ(OutputStartFolder(QStringLiteral("/kept")), QStringLiteral("/kept"));
    EXPECT_FALSE(OutputStartFolder(QString()).isEmpty());
}

} // namespace
