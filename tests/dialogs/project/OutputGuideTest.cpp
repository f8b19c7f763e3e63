/*
 * Tests the guide that checks a book before it is output as PDF or JPEG. A test fills pages with
 * boxes, scripts the user's answers in a fake UI, then asks the guide for a choice; an empty
 * optional means the output must not run. The outcome is read from that optional, from the texts
 * and numbers the fake UI kept and from the fake frame's save counter. The frame points at the
 * current project, so it has to be set again whenever a test creates a new book.
 */
#include "dialogs/project/CDialogOutPutPDFGuide.h"

#include "foundation/ProgramMessages.h"
#include "model/CQVX_LayerObject_Box.h"
#include "project/CProject.h"

#include "support/FakeModelSettings.h"
#include "support/FakeOutputDialogFrame.h"
#include "support/FakeUiServices.h"
#include "support/ProjectFixture.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Good has a picture as large as its box. The others make it too small, too large, or leave part
// of the box uncovered; the last kind raises both cautions from a single box.
enum class EBox { Good, Enlarged, Reduced, Uncovered, EnlargedAndUncovered };

class OutputGuideTest : public ::testing::Test, public CProjectFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CreateBook());
        project->bookType.pdfOutput = 0;
        frame.project = project.get();
        // Short texts with placeholders let the tests compare the complete formatted message,
        // including the path or the two limits.
        messages.m_messages.insert(kMsgPictureMissingPdf, QStringLiteral("Missing %s"));
        messages.m_messages.insert(kMsgResolution, QStringLiteral("Beyond %d or below %d"));
        ASSERT_TRUE(folder.isValid());
        picture = folder.filePath(QStringLiteral("photo.jpg"));
        QFile file(picture);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Plain text is enough: the good cases pass with this file, since the picture's size comes
        // from naturalImageRect and not from its content.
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
        // With a box of 1000, a natural size of 100 is shown ten times enlarged, 100000 is shown
        // at a hundredth, and 1000 fits exactly.
        const double natural = kind == EBox::Enlarged || kind == EBox::EnlargedAndUncovered ? 100
                               : kind == EBox::Reduced                                       ? 100000
                                                                                             : 1000;
        box->naturalImageRect = CKD_RectW(0, 0, natural, natural);
        // Half magnification in both directions shrinks the picture inside an unchanged box.
        if (kind == EBox::Uncovered || kind == EBox::EnlargedAndUncovered)
            box->magnificationX = box->magnificationY = 0.5;
        return box;
    }

    // Puts boxes on one page, all with the picture that exists on disk; a test that needs a
    // missing file calls MakeBox itself. A description of 1 marks the boxes as fixed by the
    // template.
    void AddBoxes(int page, std::vector<EBox> kinds, int description = 0)
    {
        ChangePage(page, [&](CQVXLayerManager& state) {
            for (const EBox kind : kinds)
                state.AddObject(MakeBox(kind, picture, description));
        });
    }

    CFakeUiServices ui;
    CFakeModelSettings settings;
    CFakeOutputDialogFrame frame;
    QTemporaryDir folder;
    QString picture;
};

TEST_F(OutputGuideTest, SaveQuestionAndMissingPictureDecideWhetherTheOutputRuns)
{
    // An answer of 0 means no save question is expected. "yes, missing picture" expects 0 saves,
    // so the pictures are checked before the book is saved; "yes, not written" shows that a save
    // which fails stops the output too.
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
        // CreateBook replaces the project, so the output flag and the frame's pointer are set
        // anew. The frame itself lives through all cases, hence the reset of its save counter.
        ASSERT_TRUE(CreateBook());
        project->bookType.pdfOutput = 1;
        frame.project = project.get();
        frame.modified = c.modified;
        frame.saveWrites = c.saveWrites;
        frame.saves = 0;
        AddBoxes(0, {EBox::Good});
        if (c.missing)
            AddBoxes(1, {EBox::Good});
        // The missing picture sits behind a good page and a good box, so the check has to go on
        // past both to find it.
        if (c.missing)
            ChangePage(1, [&](CQVXLayerManager& state) {
                state.AddObject(MakeBox(EBox::Good, folder.filePath(QStringLiteral("gone.jpg"))));
            });
        CFakeUiServices caseUi;
        // A clean book gets no scripted answer, because it should not raise the save question.
        if (c.modified)
            caseUi.m_answers = {c.answer};
        CDialogOutPutPDFGuide guide(&frame, &caseUi, settings);
        EXPECT_EQ(guide.CheckOutput().has_value(), c.output);
        EXPECT_EQ(frame.saves, c.saves);
        EXPECT_EQ(caseUi.m_texts.contains(QStringLiteral("Missing ") + folder.filePath(QStringLiteral("gone.jpg"))),
                  c.missing && c.answer != IDCANCEL);
    }
}

TEST_F(OutputGuideTest, CautionQuestionsAreAskedOnceEachAndTemplateBoxesAreSkipped)
{
    // The resolution question comes before the one about uncovered boxes (30054), and a no to the
    // first ends the check without the second. Eleven boxes beyond the limits still raise one
    // question, which names both limits.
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
        AddBoxes(0, c.boxes);
        // Fixed by the template: never checked.
        AddBoxes(2, {EBox::Enlarged, EBox::Uncovered}, 1);
        CFakeUiServices caseUi;
        caseUi.m_answers = c.answers;
        CDialogOutPutPDFGuide guide(&frame, &caseUi, settings);
        EXPECT_EQ(guide.CheckOutput().has_value(), c.output);
        EXPECT_EQ(caseUi.m_texts, c.texts);
        EXPECT_EQ(caseUi.ShownNumbers(), c.numbers);
    }
}

// Flag 1 leads to a PDF and flag 0 to JPEG pages. The flag is set before each guide is built.
TEST_F(OutputGuideTest, TheChoiceFollowsTheOrderFormFlag)
{
    for (const int flag : {1, 0}) {
        SCOPED_TRACE(flag);
        project->bookType.pdfOutput = flag;
        CDialogOutPutPDFGuide guide(&frame, &ui, settings);
        const std::optional<TOutputChoice> choice = guide.CheckOutput();
        ASSERT_TRUE(choice);
        EXPECT_EQ(choice->book, project.get());
        EXPECT_EQ(choice->jpeg, flag == 0);
    }
}

// The frame runs the output's next windows while the guide waits: a choice
// leaves it on screen and modal, to be waited on again; its close box ends it.
TEST_F(OutputGuideTest, AChoiceLeavesTheGuideOnScreenUntilItIsClosed)
{
    CDialogOutPutPDFGuide guide(&frame, &ui, settings);
    auto* start = guide.findChild<QPushButton*>(QStringLiteral("output"));
    ASSERT_NE(start, nullptr);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Queued before the wait begins, because WaitForChoice blocks; the click arrives from
        // inside its event loop.
        QTimer::singleShot(0, start, &QPushButton::click);
        const std::optional<TOutputChoice> choice = guide.WaitForChoice();
        ASSERT_TRUE(choice);
        EXPECT_EQ(choice->book, project.get());
        EXPECT_TRUE(guide.isVisible());
        EXPECT_TRUE(guide.isModal());
        // A result of 0 shows that the choice did not finish the dialog, which is why the second
        // round can wait on the same guide.
        EXPECT_EQ(guide.result(), 0);
    }
    // A book that fails its checks makes no choice: the guide waits on.
    frame.modified = true;
    ui.m_answers = {IDCANCEL};
    QTimer::singleShot(0, start, &QPushButton::click);
    // Queued behind the click. The refused book leaves the guide waiting, so this close is what
    // ends the wait.
    QTimer::singleShot(0, &guide, [&] { guide.close(); });
    EXPECT_FALSE(guide.WaitForChoice());
    EXPECT_EQ(ui.ShownNumbers(), std::vector<int>{30000});
    EXPECT_FALSE(guide.isVisible());
    EXPECT_EQ(guide.result(), IDCANCEL);
    // Ended for good.
    EXPECT_FALSE(guide.WaitForChoice());
}

TEST_F(OutputGuideTest, TheJpegFolderIsMadeOrConfirmed)
{
    const QString existing = folder.filePath(QStringLiteral("pages"));
    ASSERT_TRUE(QDir().mkdir(existing));
    // A new folder is made without a question, while an existing one needs a yes (16017). Missing
    // parents are not created, which gives 16016, and an empty path is refused without any box.
    const struct {
        const char* name;
        QString path;
        QList<int> answers;
        bool usable;
        std::vector<int> shown;
    } cases[] = {
        {"new", folder.filePath(QStringLiteral("new")), {}, true, {}},
        {"existing, yes", existing, {IDYES}, true, {16017}},
        {"existing, no", existing, {IDNO}, false, {16017}},
        {"cannot be made", folder.filePath(QStringLiteral("no/such/parent")), {}, false, {16016}},
        {"none typed", QString(), {}, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CFakeUiServices caseUi;
        caseUi.m_answers = c.answers;
        CDialogOutPutPDFGuide guide(&frame, &caseUi, settings);
        EXPECT_EQ(guide.PrepareJpegFolder(c.path), c.usable);
        EXPECT_EQ(caseUi.ShownNumbers(), c.shown);
        // For the "new" case this proves that the folder was really created, not just accepted.
        if (c.usable)
            EXPECT_TRUE(QDir(c.path).exists());
    }
}

TEST(OutputStartFolderTest, RememberedFolderFirst)
{
    // The remembered path comes back unchanged; without one there must still be some folder to
    // start in.
    EXPECT_EQ(OutputStartFolder(QStringLiteral("/kept")), QStringLiteral("/kept"));
    EXPECT_FALSE(OutputStartFolder(QString()).isEmpty());
}

} // namespace
