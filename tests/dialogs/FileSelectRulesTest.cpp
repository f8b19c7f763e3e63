// The rules of the file and folder chooser with thumbnails, with scripted
// answers to its questions.

#include "dialogs/FileSelectRules.h"

#include "foundation/ProgramMessages.h"
#include "ui/UiServices.h"

#include "support/FakeFoundationServices.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Checks the decisions behind the chooser's OK button, its list of file kinds and the path it
// proposes, without a window. A test fills an input, hands it to RunFileSelectOk with an asker and
// reads the outcome: accepted or not, message number, path and format. CScriptedAsker plays the
// user, giving answers in order and keeping the questions for comparison. Files are made in a
// temporary directory that is new for each test, because several rules depend on what already
// exists on disk.
struct TAsked {
    EFileSelectAsk kind;
    int message;
    QString argument;
};

// Answers from a script (IDYES, then the rest as given), recording each question.
class CScriptedAsker {
public:
    explicit CScriptedAsker(std::vector<int> answers = {}) : m_answers(std::move(answers)) {}
    // The returned function holds a pointer to this object, so the asker must outlive its use. A
    // temporary asker works inside a single RunFileSelectOk call because it lives to the end of
    // that full expression.
    FileSelectAsker Function()
    {
        return [this](EFileSelectAsk kind, int message, const QString& argument) {
            m_asked.push_back({kind, message, argument});
            // When the script runs out the user agrees, with IDYES or IDOK by the kind of
            // question. A script of {IDNO} thus refuses the first question and agrees to later
            // ones.
            if (m_answers.empty())
                return kind == EFileSelectAsk::YesNo ? IDYES : IDOK;
            const int answer = m_answers.front();
            m_answers.erase(m_answers.begin());
            return answer;
        };
    }
    std::vector<int> Messages() const
    {
        std::vector<int> numbers;
        for (const TAsked& a : m_asked)
            numbers.push_back(a.message);
        return numbers;
    }

    std::vector<int> m_answers;
    std::vector<TAsked> m_asked;
};

// Makes an empty file; its folder must exist. A failed ASSERT_TRUE leaves only this function, so
// the calling test runs on with a failure recorded.
void Touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

class FileSelectRulesTest : public ::testing::Test {
protected:
    TQVXFileSelectInput PageSave(const QString& name, int chosen = FILESELECT_FORMAT_PLAIN)
    {
        TQVXFileSelectInput input;
        input.mode = 1;
        input.showKinds = true;
        input.folder = dir.path();
        input.nameText = name;
        input.chosenFormat = chosen;
        input.entryFormat = 1;
        input.defaultExtension = GetFileSelectKindExtension(1, chosen);
        return input;
    }

    CFakeFoundationServices messages;
    QTemporaryDir dir;
};

TEST_F(FileSelectRulesTest, NamesAreNormalisedOrRefused)
{
    struct Case {
        QString name;
        int chosen;
        bool open;
        int message;
        QString fileName;
    };
    // A message of 0 stands for an accepted name. The ending of another page kind is replaced,
    // x.qvpage becoming x.qvpagel, while an unrelated one is kept and extended, x.jpg becoming
    // x.jpg.qvpage. A bare ending or only blanks gives 21030; an empty name gets one number for
    // saving and another for opening.
    const Case cases[] = {
        {"x.jpg", FILESELECT_FORMAT_PLAIN, false, 0, "x.jpg.qvpage"},
        {"x.qvpage", FILESELECT_FORMAT_L, false, 0, "x.qvpagel"},
        {"x", FILESELECT_FORMAT_P, false, 0, "x.qvpagep"},
        {".qvpage", FILESELECT_FORMAT_PLAIN, false, 21030, ""},
        {"   ", FILESELECT_FORMAT_PLAIN, false, 21030, ""},
        {"", FILESELECT_FORMAT_PLAIN, false, 21015, ""},
        {"", FILESELECT_FORMAT_PLAIN, true, 21011, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        TQVXFileSelectInput input = PageSave(c.name, c.chosen);
        input.open = c.open;
        CScriptedAsker asker;
        const TQVXFileSelectOutcome outcome = RunFileSelectOk(input, asker.Function());
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_EQ(outcome.accepted, c.message == 0);
        if (c.message == 0) {
            EXPECT_EQ(outcome.fileName, c.fileName);
            EXPECT_EQ(outcome.resultPath, dir.path() + "/" + c.fileName);
            EXPECT_EQ(outcome.fileFormat, c.chosen);
        }
    }

    TQVXFileSelectInput noFolder = PageSave("x");
    noFolder.folder.clear();
    EXPECT_EQ(RunFileSelectOk(noFolder, CScriptedAsker().Function()).message, 21010);

    // The colon in the last part of the path gets the folder refused, and resetName is set along
    // with the message.
    TQVXFileSelectInput folderMode = PageSave(dir.path() + "/a:b");
    folderMode.folderMode = true;
    folderMode.mode = 9;
    const TQVXFileSelectOutcome refused = RunFileSelectOk(folderMode, CScriptedAsker().Function());
    EXPECT_EQ(refused.message, 21028);
    EXPECT_TRUE(refused.resetName);
}

// A relative entry is joined to the folder on show, sub/Pages included, while an absolute path is
// taken as it stands. The test creates none of these folders, so acceptance here doesn't depend on
// their existing.
TEST_F(FileSelectRulesTest, AFolderTypedWithoutItsPlaceIsMeantInTheFolderOnShow)
{
    const struct {
        int mode;
        QString typed;
        QString result;
    } cases[] = {
        {9, "Pages", dir.path() + "/Pages"},
        {6, "sub/Pages", dir.path() + "/sub/Pages"},
        {1, "Book", dir.path() + "/Book"},
        {9, "/elsewhere/Pages", "/elsewhere/Pages"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        TQVXFileSelectInput input;
        input.mode = c.mode;
        input.folderMode = true;
        input.folder = dir.path();
        input.nameText = c.typed;
        const TQVXFileSelectOutcome outcome = RunFileSelectOk(input, CScriptedAsker().Function());
        EXPECT_TRUE(outcome.accepted);
        EXPECT_EQ(outcome.resultPath, c.result);
    }
}

TEST_F(FileSelectRulesTest, KindsOfferedByFlagAndFormatAndTheProposalCounts)
{
    EXPECT_EQ(BuildFileKindList(0, 1, false).formats, (std::vector<int>{1, 4, 2}));
    EXPECT_EQ(BuildFileKindList(0, 1, true).formats, (std::vector<int>{1, 2}));
    EXPECT_EQ(BuildFileKindList(0, 3, false).formats, (std::vector<int>{1, 4, 3, 2}));
    EXPECT_EQ(BuildFileKindList(1, 0, false).formats, (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(BuildFileKindList(1, 4, false).formats, (std::vector<int>{1, 2}));
    EXPECT_EQ(BuildFileKindList(0, 2, false).selected, 2);
    // Format 4 is not offered when the last argument is true, so the selection falls back to the
    // first entry and the default extension follows it.
    const TQVXFileKindList mRefused = BuildFileKindList(0, 4, true);
    EXPECT_EQ(mRefused.selected, 0);
    EXPECT_EQ(mRefused.defaultExtension, "qv2");

    messages.m_messages.insert(kMsgExportedPages, QStringLiteral("Export"));
    EXPECT_EQ(ProposeFileSelectPath(9, dir.path()), dir.path() + "/Export");
    ASSERT_TRUE(QDir(dir.path()).mkdir("Export"));
    // A plain file blocks a name just as a folder does: Export and Export(1) are both taken, so
    // the count goes on to Export(2).
    Touch(dir.path() + "/Export(1)");
    EXPECT_EQ(ProposeFileSelectPath(9, dir.path()), dir.path() + "/Export(2)");
    EXPECT_EQ(ProposeFileSelectPath(7, dir.path()), dir.path());
    // A name given by the caller (the book's) stands for the default.
    EXPECT_EQ(ProposeFileSelectPath(9, dir.path(), "lake"), dir.path() + "/lake");
    ASSERT_TRUE(QDir(dir.path()).mkdir("lake"));
    EXPECT_EQ(ProposeFileSelectPath(9, dir.path(), "lake"), dir.path() + "/lake(1)");
}

TEST_F(FileSelectRulesTest, BookSavedAsMGoesIntoItsSubFolder)
{
    TQVXFileSelectInput input;
    input.mode = 0;
    input.showKinds = true;
    input.folder = dir.path();
    input.nameText = "Trip";
    input.chosenFormat = FILESELECT_FORMAT_M;
    input.entryFormat = 4;
    input.defaultExtension = "qv2m";

    TQVXFileSelectOutcome outcome = RunFileSelectOk(input, CScriptedAsker().Function());
    ASSERT_TRUE(outcome.accepted);
    EXPECT_EQ(outcome.resultPath, dir.path() + "/Trip.mff/Trip.qv2m");
    EXPECT_EQ(outcome.fileFormat, 4);

    // mkdir fails on a folder that exists, so this also shows that the accepted save above worked
    // out its path without creating Trip.mff.
    ASSERT_TRUE(QDir(dir.path()).mkdir("Trip.mff"));
    Touch(dir.path() + "/Trip.mff/Trip.qv2m");
    CScriptedAsker no({IDNO});
    outcome = RunFileSelectOk(input, no.Function());
    EXPECT_FALSE(outcome.accepted);
    EXPECT_EQ(no.Messages(), std::vector<int>{30002});
    EXPECT_EQ(outcome.folder, dir.path());

    // A Trip.qv2m lying directly in the folder takes precedence: the result is that file, although
    // Trip.mff/Trip.qv2m exists too.
    Touch(dir.path() + "/Trip.qv2m");
    CScriptedAsker yes;
    outcome = RunFileSelectOk(input, yes.Function());
    ASSERT_TRUE(outcome.accepted);
    EXPECT_EQ(outcome.resultPath, dir.path() + "/Trip.qv2m");
}

TEST_F(FileSelectRulesTest, PageFolderSaveAsksOnceForFilesAndStillForFolders)
{
    Touch(dir.path() + "/p1.qvpagep");
    Touch(dir.path() + "/p2.qvpagep");
    ASSERT_TRUE(QDir(dir.path()).mkdir("p2"));
    TQVXFileSelectInput input = PageSave(dir.path(), FILESELECT_FORMAT_P);
    input.folderMode = true;
    // In folder mode the name text is the target folder and these are the pages; with the chosen
    // kind's ending they meet the two files made above.
    input.names = {"p1", "p2"};

    CScriptedAsker asker({IDYES, IDOK});
    const TQVXFileSelectOutcome outcome = RunFileSelectOk(input, asker.Function());
    EXPECT_TRUE(outcome.accepted);
    // Two files in the way cost one question, 30003. The second question, 21021, comes even after
    // a yes to the first, and cancelling it stops the whole save.
    EXPECT_EQ(asker.Messages(), (std::vector<int>{30003, 21021}));
    EXPECT_EQ(outcome.resultPath, dir.path());

    CScriptedAsker cancel({IDYES, IDCANCEL});
    EXPECT_FALSE(RunFileSelectOk(input, cancel.Function()).accepted);
}

TEST_F(FileSelectRulesTest, FormatChangesAskByEntryAndChoice)
{
    struct Case {
        int mode;
        int entry;
        int chosen;
        int message;
    };
    // The fields are mode, entry format, chosen format and expected question. The last row expects
    // none: the same choice asks 21025 from entry format 1 but nothing from 3.
    for (const Case& c : {Case{0, 1, FILESELECT_FORMAT_P, 21014}, Case{0, 3, FILESELECT_FORMAT_P, 21014},
                          Case{0, 2, FILESELECT_FORMAT_L, 21024}, Case{1, 1, FILESELECT_FORMAT_L, 21025},
                          Case{1, 3, FILESELECT_FORMAT_L, 0}}) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.entry << " " << c.chosen);
        TQVXFileSelectInput input = PageSave("Trip", c.chosen);
        input.mode = c.mode;
        input.entryFormat = c.entry;
        input.defaultExtension = GetFileSelectKindExtension(c.mode, c.chosen);
        // A question that is asked ends in refusal, so the row without one is accepted despite
        // this script: its answer is never drawn.
        CScriptedAsker cancel({IDCANCEL});
        const TQVXFileSelectOutcome outcome = RunFileSelectOk(input, cancel.Function());
        EXPECT_EQ(outcome.accepted, c.message == 0);
        if (c.message == 0)
            continue;
        ASSERT_EQ(cancel.m_asked.size(), 1u);
        EXPECT_EQ(cancel.m_asked[0].message, c.message);
        EXPECT_EQ(cancel.m_asked[0].kind, EFileSelectAsk::OkCancel);
        EXPECT_EQ(cancel.m_asked[0].argument, c.message == 21014 ? QString() : dir.path());
    }
}

TEST_F(FileSelectRulesTest, TypedFolderChoiceNeedsAnExistingFolder)
{
    TQVXFileSelectInput input;
    input.mode = 3;
    input.open = true;
    input.folderMode = true;
    input.folder = dir.path();
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    Touch(dir.path() + "/f.jpg");
    input.nameText = dir.path() + "/sub";
    TQVXFileSelectOutcome outcome = RunFileSelectOk(input, CScriptedAsker().Function());
    ASSERT_TRUE(outcome.accepted);
    EXPECT_EQ(outcome.resultPath, dir.path() + "/sub");
    // This path exists but is a file, so existence alone is not enough for a folder choice.
    input.nameText = dir.path() + "/f.jpg";
    outcome = RunFileSelectOk(input, CScriptedAsker().Function());
    EXPECT_EQ(outcome.message, 21028);
    EXPECT_TRUE(outcome.resetName);
}

} // namespace
