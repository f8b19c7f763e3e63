/*
 * Checks the order of steps that PostStartRequest takes at a start. A recording object answers its
 * questions from preset flags and logs the steps, and a table compares the log with the expected
 * list. A yes to restoring work replaces the photo list or the start guide, but a book is still
 * opened afterwards. The flags have to be set before the call, as the answers come from them while
 * it runs.
 */
#include "app/StartRequest.h"

#include "platform/AppMessageNumbers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Answers as the case says and writes down every step in order.
class CRecordingSteps : public IStartRequestSteps {
public:
    bool workFolder = false;
    bool answerYes = false;
    bool importOk = false;
    std::vector<std::string> log;

    // Looking for the folder is not logged, so the expected lists begin with the question.
    bool WorkFolderExists() const override { return workFolder; }
    void DeleteWorkFolder() override { log.push_back("delete work"); }
    bool AskRestoreWork() override
    {
        log.push_back("ask 30006");
        return answerYes;
    }
    bool ImportSelvaroList() override
    {
        log.push_back("import");
        return importOk;
    }
    void ShowSelvaroPane(bool show) override { log.push_back(show ? "show pane" : "hide pane"); }
    void ShowSelvaroFailure() override { log.push_back("34023"); }
    void PostRequest(UINT message) override
    {
        switch (message) {
        case WM_QVX_OPENCOMMANDLINEFILE: log.push_back("open book"); break;
        case WM_QVX_RESTOREWORKPROJECT: log.push_back("restore"); break;
        case WM_QVX_SHOWSELVARODIALOG: log.push_back("selvaro dialog"); break;
        case WM_QVX_SHOWSTARTGUIDE: log.push_back("start guide"); break;
        // A message outside the known four is logged as a question mark, which no expected list
        // holds, so it fails the comparison.
        default: log.push_back("?"); break;
        }
    }
    void ApplyPaletteLock() override { log.push_back("lock"); }
};

// Says which file the command line named; the test turns it into two flags, at most one of them
// true.
enum EKind { None, Book, Selvaro };

} // namespace

TEST(StartRequest, KindWorkFolderAnswerAndImportDecideTheOneRequest)
{
    // In rows without an import, importOk has no effect; the two restored Selvaro rows differ in
    // it alone to show that. A declined restore deletes the work folder before the import.
    struct SCase {
        EKind kind;
        bool workFolder;
        bool answerYes;
        bool importOk;
        std::vector<std::string> expected;
    } cases[] = {
        {None, false, false, false, {"start guide", "lock"}},
        {None, true, true, false, {"ask 30006", "restore", "lock"}},
        {None, true, false, false, {"ask 30006", "delete work", "start guide", "lock"}},
        {Book, false, false, false, {"lock", "open book"}},
        // The restored book comes first; the book's own open asks to save it.
        {Book, true, true, false, {"ask 30006", "restore", "lock", "open book"}},
        {Book, true, false, false, {"ask 30006", "delete work", "lock", "open book"}},
        {Selvaro, false, false, true, {"import", "show pane", "selvaro dialog", "lock"}},
        {Selvaro, false, false, false, {"import", "34023", "hide pane", "start guide", "lock"}},
        // A restore skips the photo list.
        {Selvaro, true, true, true, {"ask 30006", "restore", "lock"}},
        {Selvaro, true, true, false, {"ask 30006", "restore", "lock"}},
        {Selvaro, true, false, true, {"ask 30006", "delete work", "import", "show pane", "selvaro dialog", "lock"}},
        {Selvaro, true, false, false,
         {"ask 30006", "delete work", "import", "34023", "hide pane", "start guide", "lock"}},
    };
    int row = 0;
    for (const SCase& c : cases) {
        // A new object for each row starts with an empty log.
        CRecordingSteps steps;
        steps.workFolder = c.workFolder;
        steps.answerYes = c.answerYes;
        steps.importOk = c.importOk;
        PostStartRequest(c.kind == Book, c.kind == Selvaro, steps);
        EXPECT_EQ(steps.log, c.expected) << "row " << row;
        ++row;
    }
}
