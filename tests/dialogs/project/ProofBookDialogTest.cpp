// The proof-book dialog on the four-page test book (kinds "Cover" with the
// areas "back" and "front", "Spread", "Page" twice): rows per page kind,
// the link states, the time shown, OK's questions and what it changes in
// the book, and the hidden use's list of stored choices.

#include "dialogs/project/CDialogProofBook.h"
#include "dialogs/project/CQVXPropertyGridCtrl.h"

#include "dialogs/CColorStatic.h"
#include "model/CPageWhiteBase.h"
#include "project/CProject.h"

#include "support/FakeBookQueueClient.h"
#include "support/FakeProofBookFrame.h"
#include "support/FakeUiServices.h"
#include "support/ProjectFixture.h"
#include "support/TestWait.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// A COLORREF keeps red in its lowest byte, so 0x0000FF is red and not blue as it would be in RGB
// order.
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kGreen = 0x00FF00;

class ProofBookDialogTest : public ::testing::Test, public CProjectFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CreateBook());
        // The frame only points at the fixture's project, and the dialog takes its book from
        // there.
        frame.activeProject = project.get();
        // Short texts put in place of the real messages, so labels can be compared exactly; 28012
        // with 3 approved of 4 pages becomes "3 of 4".
        const struct {
            int number;
            const char* text;
        } texts[] = {{28008, "Not linked"},   {28009, "In step"},       {28010, "Out of step"},
                     {28011, "Renew"},        {28012, "%d of %d"},      {28013, "All approved"}};
        for (const auto& t : texts)
            messages.m_messages.insert(t.number, QString::fromLatin1(t.text));
        // Linked and in step unless a test says otherwise.
        project->bookQueueId = QStringLiteral("7");
        // One flag per page, where 1 marks a page to be sent, and below it one number per page
        // that equals the page's position as long as nothing has moved.
        project->proofUpdateFlags = {0, 0, 0, 0};
        project->proofNumbers = {0, 1, 2, 3};
        client.bookQueue.approvedPageCount = 1;
    }

    // Edits through this reference change the book's own spec, so they last into later cases of
    // the same test.
    CPageWhiteBase& WhiteBase(int page) { return *project->bookSpec.GetPageWhiteBase(page); }

    // The dialog's boxes are `boxes` (none given: the fixture's).
    std::unique_ptr<CDialogProofBook> Open(IUiServices* boxes = nullptr)
    {
        auto dialog = std::make_unique<CDialogProofBook>(frame, boxes ? boxes : &ui);
        // Client and time zone must be set before OnInitDialog, which reads the link and fills the
        // labels. The given zone keeps the shown time independent of the machine.
        dialog->SetClient(&client);
        dialog->SetTimeZone(QTimeZone("Asia/Tokyo"));
        EXPECT_TRUE(dialog->OnInitDialog());
        return dialog;
    }

    // findChild gives null when no child has both this type and this name, and the tests use the
    // result directly, so the object names in the dialog must stay as they are.
    template <class T>
    static T* Child(const CDialogProofBook& dialog, const char* name)
    {
        return dialog.findChild<T*>(QString::fromLatin1(name));
    }
    static CColorStatic* Label(const CDialogProofBook& dialog, const char* name)
    {
        return Child<CColorStatic>(dialog, name);
    }

    CFakeUiServices ui;
    CFakeProofBookFrame frame;
    CFakeBookQueueClient client;
};

TEST_F(ProofBookDialogTest, RowsFollowThePageKindsAndTheirProofAreas)
{
    const CKD_RectW one(10, 20, 30, 40);
    // Gives the three kinds different numbers of areas: the cover has two, the spread none and the
    // page one.
    WhiteBase(2).proofAreas = {TQVXProofArea{one, QStringLiteral("only")}};
    const CKD_RectW back = WhiteBase(0).proofAreas[0].rect;
    const CKD_RectW front = WhiteBase(0).proofAreas[1].rect;
    // A short list is filled up with zeros, so {1} becomes {1, 0, 0}, but a longer one is not cut.
    // The stored 5 lies outside the two options, so the row shows "back" while the 5 itself stays.
    // Named "PAGE", the spread falls into one kind with the two pages, and the row takes the name
    // of the first of them.
    const struct {
        const char* name;
        const char* spreadName;
        std::vector<int> stored;
        QStringList rows;
        QString coverValue;
        std::vector<int> storedAfter;
    } cases[] = {
        {"three kinds, one stored choice", "Spread", {1}, {"Cover", "Spread", "Page"}, "front", {1, 0, 0}},
        {"kinds merged without case", "PAGE", {}, {"Cover", "PAGE"}, "back", {0, 0}},
        {"a choice out of range shows the first option", "Spread", {5, 0, 0}, {"Cover", "Spread", "Page"}, "back",
         {5, 0, 0}},
        {"more choices than kinds stay", "PAGE", {1, 0, 0, 3}, {"Cover", "PAGE"}, "front", {1, 0, 0, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WhiteBase(1).displayName = QString::fromLatin1(c.spreadName);
        project->proofOptions = c.stored;
        auto dialog = Open();
        // The grid belongs to the dialog, so this reference ends with the dialog at the end of
        // each case.
        CQVXPropertyGridCtrl& grid = *dialog->GetGrid();
        QStringList rows;
        for (int row = 0; row < grid.GetPropertyCount(); ++row)
            rows << grid.GetPropertyName(row);
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(grid.GetOptions(0), (QStringList{"back", "front"}));
        EXPECT_EQ(grid.GetValue(0), c.coverValue);
        EXPECT_EQ(project->proofOptions, c.storedAfter);
        // Rows under two options are hidden.
        EXPECT_TRUE(grid.IsPropertyShown(0));
        // Here the spread has no options and the page just one, so neither leaves anything to
        // choose.
        for (int row = 1; row < grid.GetPropertyCount(); ++row)
            EXPECT_FALSE(grid.IsPropertyShown(row)) << row;

        // The list of stored choices: the chosen area, the one area, or zeros.
        dialog->BuildSelectedProofAreas();
        const auto& areas = dialog->GetProofAreas();
        // There is one entry for each row, hidden rows included; the comparisons below index into
        // the list and need this to hold.
        ASSERT_EQ(areas.size(), size_t(c.rows.size()));
        const CKD_RectW& expectedCover = c.coverValue == QLatin1String("front") ? front : back;
        EXPECT_EQ(areas[0].pageName, QStringLiteral("Cover"));
        EXPECT_EQ(areas[0].rect, expectedCover);
        // For a merged kind only its first page counts. That is the spread, which has no area, so
        // the entry is an empty rectangle although the third page has one.
        if (c.rows.size() == 3) {
            EXPECT_EQ(areas[1].rect, CKD_RectW()) << "the spread has no proof area";
            EXPECT_EQ(areas[2].rect, one) << "the page's one area";
        } else {
            EXPECT_EQ(areas[1].rect, CKD_RectW()) << "the kind's first page is the spread";
        }
        EXPECT_EQ(project->proofOptions, c.storedAfter) << "the hidden use stores nothing";
    }
}

TEST_F(ProofBookDialogTest, TheStateShowsTheLink)
{
    // The book is in step only if no flag is set, each number equals its position and there are as
    // many entries as pages: {1, 0, 2, 3} fails on the order and three entries fail on four pages.
    // "All approved" needs exactly 4, so 3 gives "3 of 4" and 5 gives "5 of 4".
    const struct {
        const char* name;
        QString bookQueueId;
        int flag9301;
        std::vector<int> flags;
        std::vector<int> numbers;
        int approved;
        QString state;
        COLORREF stateColour;
        bool timeShown;
        QString approval;
        COLORREF approvalColour;
        bool renew;
        int inStep;
    } cases[] = {
        {"not linked", {}, 0, {0, 0, 0, 0}, {0, 1, 2, 3}, 4, "Not linked", 0, false, {}, 0, false, 0},
        {"queue missing", "7", 1, {0, 0, 0, 0}, {0, 1, 2, 3}, 4, "Out of step", kRed, true, {}, 0, false, 0},
        {"in step, all approved", "7", 0, {0, 0, 0, 0}, {0, 1, 2, 3}, 4, "In step", 0, true, "All approved", kGreen,
         true, 1},
        {"one short of all", "7", 0, {0, 0, 0, 0}, {0, 1, 2, 3}, 3, "In step", 0, true, "3 of 4", 0, true, 1},
        {"more than the pages", "7", 0, {0, 0, 0, 0}, {0, 1, 2, 3}, 5, "In step", 0, true, "5 of 4", 0, true, 1},
        {"a page to send", "7", 0, {0, 0, 1, 0}, {0, 1, 2, 3}, 4, "Out of step", kRed, true, "All approved", kGreen,
         true, 0},
        {"a page moved", "7", 0, {0, 0, 0, 0}, {1, 0, 2, 3}, 4, "Out of step", kRed, true, "All approved", kGreen,
         true, 0},
        {"a page added since", "7", 0, {0, 0, 0}, {0, 1, 2}, 4, "Out of step", kRed, true, "All approved", kGreen,
         true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before Open, as the labels are filled while the dialog is initialised.
        project->bookQueueId = c.bookQueueId;
        project->proofUpdateFlags = c.flags;
        project->proofNumbers = c.numbers;
        client.flag9301 = c.flag9301;
        client.bookQueue.approvedPageCount = c.approved;
        auto dialog = Open();
        EXPECT_EQ(Label(*dialog, "state")->text(), c.state);
        EXPECT_EQ(Label(*dialog, "state")->m_crTextColor, c.stateColour);
        EXPECT_EQ(!Label(*dialog, "time")->isHidden(), c.timeShown);
        // For a missing queue the time label carries the request to renew instead of a time.
        if (c.flag9301) {
            EXPECT_EQ(Label(*dialog, "time")->text(), QStringLiteral("Renew"));
        }
        // An empty approval text in the table means that the label must be hidden, not merely
        // blank.
        EXPECT_EQ(Label(*dialog, "approval")->isHidden(), c.approval.isEmpty());
        if (!c.approval.isEmpty()) {
            EXPECT_EQ(Label(*dialog, "approval")->text(), c.approval);
            EXPECT_EQ(Label(*dialog, "approval")->m_crTextColor, c.approvalColour);
        }
        EXPECT_EQ(Child<QPushButton>(*dialog, "renew")->isEnabled(), c.renew);
        EXPECT_EQ(dialog->IsInStep(), c.inStep);
        EXPECT_EQ(dialog->IsQueueMissing(), c.flag9301);
        EXPECT_TRUE(Child<QCheckBox>(*dialog, "autoSync")->isHidden());
        EXPECT_EQ(Child<QLineEdit>(*dialog, "clientName")->maxLength(), 100);
    }
}

TEST_F(ProofBookDialogTest, TheLastSyncShowsInTheDialogsZoneAndTheStoredNameIsFixed)
{
    const QTimeZone tokyo("Asia/Tokyo");
    // The stored time has no zone and is taken as UTC; Tokyo is nine hours ahead, so 20:30 on 31
    // January becomes 05:30 on 1 February.
    EXPECT_EQ(FormatProofSyncTime(QStringLiteral("2024-01-31T20:30:00"), tokyo), QStringLiteral("2024/02/01 05:30:00"));
    EXPECT_EQ(FormatProofSyncTime(QStringLiteral("2024-06-30T23:59:59"), QTimeZone("UTC")),
              QStringLiteral("2024/06/30 23:59:59"));
    // A bare date, a day that does not exist such as 30 February, and plain words all give an
    // empty string instead of a wrong time.
    for (const char* bad : {"", "2024-01-31", "2024-02-30T10:00:00", "soon"})
        EXPECT_EQ(FormatProofSyncTime(QString::fromLatin1(bad), tokyo), QString()) << bad;

    client.bookQueue.lastSyncAt = QStringLiteral("2024-01-31T20:30:00");
    client.bookQueue.clientName = QStringLiteral("Ann");
    auto dialog = Open();
    EXPECT_EQ(Label(*dialog, "time")->text(), QStringLiteral("2024/02/01 05:30:00"));
    QLineEdit* name = Child<QLineEdit>(*dialog, "clientName");
    EXPECT_EQ(name->text(), QStringLiteral("Ann"));
    // A name that came from the queue cannot be edited; the field opens up again below, where the
    // queue has none.
    EXPECT_FALSE(name->isEnabled());

    client.bookQueue = TQVXBookQueueInfo{};
    // The assignment destroys the first dialog, and with it the field that name points to, so the
    // field is looked up anew afterwards.
    dialog = Open();
    EXPECT_EQ(Label(*dialog, "time")->text(), QString()) << "no time read";
    EXPECT_TRUE(Child<QLineEdit>(*dialog, "clientName")->isEnabled());
}

TEST_F(ProofBookDialogTest, OkAsksAndRenewsAMissingQueue)
{
    // An empty name is refused before anything else is asked. With a name, the missing queue
    // brings question 28014 and an unchanged book 28015, and No to either keeps the dialog from
    // being accepted.
    const struct {
        const char* name;
        int flag9301;
        QString clientName;
        QList<int> answers;
        std::vector<int> asked;
        bool accepted;
    } cases[] = {
        {"no client name", 0, {}, {}, {28018}, false},
        {"in step, nothing changed, No", 0, "Ann", {IDNO}, {28015}, false},
        {"in step, nothing changed, Yes", 0, "Ann", {IDYES}, {28015}, true},
        {"queue missing, No", 1, "Ann", {IDNO}, {28014}, false},
        {"queue missing, Yes", 1, "Ann", {IDYES}, {28014}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CFakeUiServices caseUi;
        caseUi.m_answers = c.answers;
        // An accepted renewal clears the id and sets flags, so the book is put back to linked and
        // in step for each case.
        project->bookQueueId = QStringLiteral("7");
        project->proofUpdateFlags = {0, 0, 0, 0};
        project->proofOptions.clear();
        // Starts at 1 so that the reset to 0 by a renewal can be seen.
        frame.autoSyncFlag = 1;
        client.flag9301 = c.flag9301;
        auto dialog = Open(&caseUi);
        // Set after Open, since initialising the dialog fills this field from the queue.
        Child<QLineEdit>(*dialog, "clientName")->setText(c.clientName);
        dialog->OnAccept();
        EXPECT_EQ(caseUi.ShownNumbers(), c.asked);
        EXPECT_EQ(dialog->result() == IDOK, c.accepted);
        // An accepted dialog lists one area for each of the three kinds; a refused one must leave
        // the list empty.
        EXPECT_EQ(dialog->GetProofAreas().size(), c.accepted ? 3u : 0u);
        // Yes alone is not enough: for a queue that exists it only accepts the dialog, and the id,
        // flags and auto-sync mark stay as they were.
        const bool renewed = c.flag9301 && c.accepted;
        EXPECT_EQ(project->bookQueueId.isEmpty(), renewed);
        // Only the cover has proof areas.
        EXPECT_EQ(project->proofUpdateFlags, renewed ? (std::vector<int>{1, 0, 0, 0}) : (std::vector<int>{0, 0, 0, 0}));
        EXPECT_EQ(frame.autoSyncFlag, renewed ? 0 : 1);
        EXPECT_EQ(dialog->IsNewLink(), renewed ? 1 : 0);
        EXPECT_EQ(dialog->GetAutoSync(), 0) << "the box is never shown";
        if (c.accepted) {
            EXPECT_EQ(dialog->GetClientName(), c.clientName);
        }
    }
}

TEST_F(ProofBookDialogTest, AChangedRowFlagsItsPagesAndStoresTheLastMatchingArea)
{
    // A second area named like the first "front", in other case.
    const CKD_RectW lastFront(1, 2, 3, 4);
    // The cover now has "back", "front" and "FRONT" at the positions 0, 1 and 2.
    WhiteBase(0).proofAreas.push_back(TQVXProofArea{lastFront, QStringLiteral("FRONT")});
    // The page kind has an area of that name too; it says nothing about the cover's row.
    WhiteBase(2).proofAreas = {TQVXProofArea{CKD_RectW(5, 6, 7, 8), QStringLiteral("front")}};
    ui.m_answers = {IDYES};
    auto dialog = Open();
    CColorStatic* state = Label(*dialog, "state");
    ASSERT_EQ(state->text(), QStringLiteral("In step"));
    CQVXPropertyGridCtrl& grid = *dialog->GetGrid();

    grid.SelectOption(0, 1);
    // The dialog learns of a new selection with a delay, so its state can only be read after this
    // wait.
    ASSERT_TRUE(WaitUntil([&] { return dialog->IsSelectionChanged() == 1; }));
    EXPECT_EQ(state->text(), QStringLiteral("Out of step"));
    EXPECT_EQ(state->m_crTextColor, kRed);
    // Going back to the stored choice counts as no change, so the state returns to in step.
    grid.SelectOption(0, 0);
    ASSERT_TRUE(WaitUntil([&] { return dialog->IsSelectionChanged() == 0; }));
    EXPECT_EQ(state->text(), QStringLiteral("In step"));
    EXPECT_EQ(state->m_crTextColor, 0u);

    grid.SelectOption(0, 1);
    ASSERT_TRUE(WaitUntil([&] { return dialog->IsSelectionChanged() == 1; }));
    // OK needs a client name; without one it would show 28018 and not accept.
    Child<QLineEdit>(*dialog, "clientName")->setText(QStringLiteral("Ann"));
    dialog->OnAccept();
    EXPECT_TRUE(ui.ShownNumbers().empty()) << "a change needs no question";
    EXPECT_EQ(dialog->result(), IDOK);
    // Only the cover page is flagged: the third page's "front" belongs to another kind and does
    // not match the changed row.
    EXPECT_EQ(project->proofUpdateFlags, (std::vector<int>{1, 0, 0, 0}));
    // Option 1 is "front", but names are compared without case and the last match wins, so
    // position 2 is stored and its rectangle is the one listed below.
    EXPECT_EQ(project->proofOptions, (std::vector<int>{2, 0, 0}));
    ASSERT_EQ(dialog->GetProofAreas().size(), 3u);
    EXPECT_EQ(dialog->GetProofAreas()[0].rect, lastFront);
    EXPECT_EQ(dialog->GetProofAreas()[2].pageName, QStringLiteral("Page"));
}

TEST_F(ProofBookDialogTest, RenewingTheLinkUnlinksTheBook)
{
    client.bookQueue.clientName = QStringLiteral("Ann");
    // The first renewal is refused and the second accepted, so one dialog shows both outcomes.
    ui.m_answers = {IDNO, IDYES};
    auto dialog = Open();
    dialog->OnNewLink();
    EXPECT_EQ(project->bookQueueId, QStringLiteral("7")) << "No changes nothing";
    dialog->OnNewLink();
    EXPECT_TRUE(project->bookQueueId.isEmpty());
    QLineEdit* name = Child<QLineEdit>(*dialog, "clientName");
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_TRUE(name->isEnabled());
    // The pages with proof areas, here only the cover, have to be sent again to the new queue.
    EXPECT_EQ(project->proofUpdateFlags, (std::vector<int>{1, 0, 0, 0}));
    EXPECT_EQ(Label(*dialog, "state")->text(), QStringLiteral("Not linked"));
    EXPECT_TRUE(Label(*dialog, "time")->isHidden());
    EXPECT_TRUE(Label(*dialog, "approval")->isHidden());
    EXPECT_FALSE(Child<QPushButton>(*dialog, "renew")->isEnabled());
    // A book without a link is neither in step nor out of step by colour; the renew button is
    // disabled too, as no link is left to renew.
    EXPECT_EQ(dialog->IsInStep(), 0);
    EXPECT_EQ(dialog->IsNewLink(), 1);
    EXPECT_EQ(frame.autoSyncFlag, 0);
}

TEST_F(ProofBookDialogTest, WithoutABookNothingOpensOrIsListed)
{
    frame.activeProject = nullptr;
    // Built by hand because Open expects the initialisation to succeed.
    CDialogProofBook dialog(frame, &ui);
    EXPECT_FALSE(dialog.OnInitDialog());
    // Called even though the initialisation failed: without an active book it must return with an
    // empty list and not reach for the project.
    dialog.BuildSelectedProofAreas();
    EXPECT_TRUE(dialog.GetProofAreas().empty());
}

} // namespace
