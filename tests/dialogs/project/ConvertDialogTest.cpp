/*
 * Drives the book conversion dialog and its choice model CQVXConvertChoice, then the property and
 * template choice dialogs, against small projects built in memory. A test makes a project with
 * conversion rules, opens the dialog on an index file under dataRoot, picks list entries and calls
 * OnOK directly. The answer to a question has to be put into ui.m_answers before the call that
 * asks it. Messages are recorded in ui and add up within a test, so tests clear them where only
 * the next one counts.
 */
#include "ProductFixture.h"

#include "dialogs/project/CDialogProjectConvert.h"
#include "dialogs/project/CDialogProperty.h"
#include "dialogs/project/CDialogTemplateEditSelect.h"
#include "dialogs/project/CQVXConvertChoice.h"
#include "dialogs/project/CQVXProductPicture.h"
#include "foundation/ProgramMessages.h"
#include "foundation/SaveStyle.h"

#include "definitions/CQVXXmlBookIndex.h"
#include "definitions/CQVXXmlConvert.h"
#include "project/CProject.h"
#include "project/TQVXBookSpecData.h"

#include "support/FakeProofBookFrame.h"
#include "support/TestWait.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <chrono>

namespace {

using L = CQVXConvertChoice;

// One conversion rule in short form. The size, page and finish fields hold comma-separated values
// of the index, or ALL; the book type is a single value.
struct SRule {
    const char* bookType;
    const char* sizes;
    const char* pages;
    const char* finishes;
};

// Sets up the message texts and makes the projects and dialogs. Tests own the project and hand the
// dialog a plain pointer; they declare the project first, so the dialog is destroyed before it.
class ConvertDialogTest : public CProductTest {
protected:
    ConvertDialogTest()
    {
        // Each text carries its own number, so 108 becomes "M108 %s %s". The %s marks stay in
        // because arg() replaces only %1.
        for (int number : {9008, 9009, 9010, 9011, 9012, 9013, 9016, 9017, 9018, 9022, 108})
            book.messages.m_messages.insert(number, QStringLiteral("M%1 %s %s").arg(number));
        book.messages.m_messages.insert(kMsgConvertChoose, QStringLiteral("Choose"));
    }

    // The book to convert: a photo book, A4, 4 pages, matte, CMYK.
    std::unique_ptr<CProject> MakeBook(std::initializer_list<SRule> rules, const char* ownSize = "A4",
                                       const char* ownColor = "CMYK")
    {
        auto project = std::make_unique<CProject>();
        project->bookType = {"PHOTO", "#booktype['PHOTO']"};
        // Only B5 gets a display text of its own. Whatever else is passed is shown as "A4
        // portrait", so a test that needs another size sets project->size itself.
        project->size = {ownSize, QString::fromLatin1(ownSize) == "B5" ? "B5" : "A4 portrait"};
        project->pageCount = {"4", "4 pages"};
        project->finish = {"matte", "Matte"};
        // ownColor changes just the third field, the shown name; the value remains cmyk.
        project->colorSpace = {"cmyk", "color/Coated.icc", ownColor};
        project->saveStyle = QVXSAVESTYLE_LINKED;
        for (const SRule& rule : rules) {
            auto convert = std::make_unique<CQVXXmlConvert>();
            convert->booktype = rule.bookType;
            convert->size = rule.sizes;
            convert->page = rule.pages;
            convert->finish = rule.finishes;
            project->bookSpec.convertRules.push_back(std::move(convert));
        }
        return project;
    }

    // Runs OnInitDialog without an event loop, so a test can call OnOK itself and read result()
    // straight afterwards.
    std::unique_ptr<CDialogProjectConvert> MakeDialog(CProject* project, const QString& index = "bookindex.xml")
    {
        auto dialog = std::make_unique<CDialogProjectConvert>(project, &frame, dataRoot, index, &ui);
        dialog->OnInitDialog();
        return dialog;
    }

    // Drops item 0, the prompt, so the expected lists name products only. An empty list stays
    // empty.
    static QStringList Items(const TConvertChoiceList& list) { return list.items.mid(1); }

    CFakeProofBookFrame frame;
};

// Runs the choice model without a dialog. Each case gives the rules and the book's own size, may
// then select a type and a size by hand, and states which entries the four lists offer.
TEST_F(ConvertDialogTest, ListsFollowTheRules)
{
    CQVXXmlBookIndex index;
    ASSERT_EQ(index.Load(indexPath), 0u) << index.GetErrorText().toStdString();
    struct Case {
        const char* trace;
        std::vector<SRule> rules;
        const char* ownSize;
        // Positions count the prompt as item 0. In the case with two PHOTO rules, item 2 is
        // therefore the second rule's entry, yet the sizes still come from the first rule: A4 and
        // not SQ.
        int bookTypeItem; // selected after the preselection (-1: none)
        int sizeItem;     // -1: keep
        QStringList bookTypes, sizes, pages, finishes;
        // Two separate states: a page list with nothing but the prompt is disabled and settled,
        // while one with entries and no selection is enabled and not settled.
        bool pageEnabled, pageSettled;
    };
    // Worked example: for pages "ALL,24" on the square photo book, ALL adds 32, 48 and 24, then
    // the named 24 is added again, which makes four entries. For sizes " A4,SQ" the leading blank
    // keeps " A4" from matching, so Square alone is offered and the book's own A4 cannot be
    // preselected.
    const Case cases[] = {
        {"hidden and unknown types skipped", {{"OLD", "ALL", "ALL", "ALL"}, {"NONE", "ALL", "ALL", "ALL"},
          {"PHOTO", "A4", "4", "matte"}}, "A4", -1, -1, {"Photo book"}, {"A4 portrait"}, {"4 pages"}, {"Matte"},
         true, true},
        {"two rules for one type: both items take the first rule's lists",
         {{"PHOTO", "A4", "4", "matte"}, {"PHOTO", "SQ", "32", "gloss"}}, "A4", 2, -1, {"Photo book", "Photo book"},
         {"A4 portrait"}, {"4 pages"}, {"Matte"}, true, true},
        {"ALL sizes: the visible ones plus the own hidden size; later items ignored",
         {{"PHOTO", "ALL,A4", "ALL", "ALL"}}, "B5", -1, -1, {"Photo book"}, {"B5", "A4 portrait", "Square"}, {},
         {"Matte", "Gloss"}, false, true},
        {"a run of commas separates two items", {{"PHOTO", "A4,,SQ", "ALL", "ALL"}}, "A4", -1, -1, {"Photo book"},
         {"A4 portrait", "Square"}, {"4 pages"}, {"Matte", "Gloss"}, true, true},
        {"blanks are kept; a list of the prompt alone is settled", {{"PHOTO", " A4,SQ", "ALL", "ALL"}}, "A4", -1, -1,
         {"Photo book"}, {"Square"}, {}, {}, false, true},
        {"ALL then a named page count adds it twice", {{"PHOTO", "SQ", "ALL,24", "ALL"}}, "A4", -1, 1,
         {"Photo book"}, {"Square"}, {"32 pages", "48 pages", "24 pages", "24 pages"}, {}, true, false},
        {"an item matching nothing adds no entry", {{"PHOTO", "SQ", "99,32", "ALL"}}, "A4", -1, 1, {"Photo book"},
         {"Square"}, {"32 pages"}, {}, true, false},
        {"ALL over no page count: disabled, settled, finishes at once", {{"CARD", "SQ", "ALL", "ALL"}}, "A4", 1, 1,
         {"Card"}, {"Square"}, {}, {}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trace);
        auto project = MakeBook({});
        for (const SRule& rule : c.rules)
            project->bookSpec.convertRules.push_back(std::make_unique<CQVXXmlConvert>(CQVXXmlConvert{
                // The last pair of braces leaves the rule's fifth member empty; these cases do not
                // use it.
                rule.bookType, rule.sizes, rule.pages, rule.finishes, {}}));
        // MakeBook was called with its default A4, so the case's own size has to be set before the
        // choice is built from the project.
        project->size = {c.ownSize, QString::fromLatin1(c.ownSize) == "B5" ? "B5" : "A4 portrait"};
        L choice(index, *project, "Choose");
        // The targets must exist before Preselect can look for the book's own product among them.
        // A hidden or unknown type in the rules does not make this fail as long as another rule is
        // usable.
        ASSERT_TRUE(choice.BuildTargets());
        choice.Preselect();
        if (c.bookTypeItem >= 0)
            choice.SelectBookType(c.bookTypeItem);
        if (c.sizeItem >= 0)
            choice.SelectLevel(L::Size, c.sizeItem);
        EXPECT_EQ(Items(choice.GetList(L::BookType)), c.bookTypes);
        EXPECT_EQ(Items(choice.GetList(L::Size)), c.sizes);
        EXPECT_EQ(Items(choice.GetList(L::Page)), c.pages);
        EXPECT_EQ(Items(choice.GetList(L::Finish)), c.finishes);
        EXPECT_EQ(choice.GetList(L::Page).enabled, c.pageEnabled);
        EXPECT_EQ(choice.IsSettled(L::Page), c.pageSettled);
    }
    // The card has neither page counts nor finishes: both levels settle.
    auto card = MakeBook({{"CARD", "SQ", "ALL", "ALL"}});
    L choice(index, *card, "Choose");
    choice.BuildTargets();
    choice.Preselect();
    choice.SelectBookType(1);
    // Picking Square opens the page level, which has no entries, and so the finish level as well.
    // Both end up settled without a selection.
    choice.SelectLevel(L::Size, 1);
    EXPECT_TRUE(choice.IsSettled(L::Finish));
    EXPECT_FALSE(choice.GetList(L::Finish).enabled);

    // The book's own product with no page counts: the preselection leaves
    // the empty levels settled, so OK is not held at 9011.
    auto cardBook = MakeBook({{"CARD", "SQ", "ALL", "ALL"}});
    cardBook->bookType = {"CARD", "Card"};
    cardBook->size = {"SQ", "Square"};
    // No selection by hand follows here: Preselect alone has to reach Square and settle the two
    // empty levels behind it.
    L own(index, *cardBook, "Choose");
    own.BuildTargets();
    own.Preselect();
    EXPECT_EQ(own.GetList(L::Size).CurrentText(), "Square");
    EXPECT_TRUE(own.IsSettled(L::Page));
    EXPECT_TRUE(own.IsSettled(L::Finish));
}

// The OLD rule comes first but is hidden, so item 1 is the card and item 2 the photo book. If rows
// were counted by rule, item 1 would report OLD instead of CARD.
TEST_F(ConvertDialogTest, PictureCodesCountOnlyShownRowsAndItemZeroIsDefault)
{
    CQVXXmlBookIndex index;
    ASSERT_EQ(index.Load(indexPath), 0u);
    auto project = MakeBook({{"OLD", "ALL", "ALL", "ALL"}, {"CARD", "ALL", "ALL", "ALL"}, {"PHOTO", "ALL", "ALL", "ALL"}});
    L choice(index, *project, "Choose");
    QStringList codes;
    // Connected before BuildTargets, so a code sent while the targets are built would show up in
    // the list too. Exactly three are expected: one from the preselection and one for each
    // selection by hand.
    choice.onPicture = [&codes](const QString& code) { codes << code; };
    choice.BuildTargets();
    choice.Preselect();
    choice.SelectBookType(1);
    choice.SelectBookType(0);
    EXPECT_EQ(codes, (QStringList{"PHOTO", "CARD", "default"}));
}

// Accepting the dialog untouched must give a book with the same values as the old one. The lists
// are compared by shown text, the new book by stored value, for example "A4 portrait" against
// "A4".
TEST_F(ConvertDialogTest, PreselectsTheOwnProductAndBuildsTheSameProduct)
{
    auto project = MakeBook({{"PHOTO", "ALL", "ALL", "ALL"}, {"CARD", "ALL", "ALL", "ALL"}});
    auto dialog = MakeDialog(project.get());
    const QStringList shown = {"Photo book", "A4 portrait", "4 pages", "Matte", "CMYK"};
    for (int level = 0; level < 5; ++level)
        EXPECT_EQ(dialog->GetList(level)->currentText(), shown[level]) << level;
    // Colour space and save format are shown but cannot be changed; both carry over from the old
    // book, as the checks on the new one confirm.
    EXPECT_FALSE(dialog->GetList(L::ColorSpace)->isEnabled());
    EXPECT_FALSE(dialog->GetSaveFormatList()->isEnabled());
    EXPECT_EQ(dialog->GetSaveFormatList()->currentIndex(), 2); // save style 3
    ui.m_answers = {IDYES};
    dialog->OnOK();
    EXPECT_EQ(dialog->result(), IDOK);
    EXPECT_EQ(dialog->GetResultFlag(), 1);
    EXPECT_EQ(dialog->GetChosenPageCount(), 4);
    EXPECT_EQ(dialog->GetBookTypeDisplayName(), "Photo book");
    // Hands the new book over to the caller, so it is taken once and kept for the checks below.
    std::unique_ptr<CProject> converted = dialog->TakeNewBook();
    ASSERT_TRUE(converted);
    EXPECT_EQ(converted->bookType.value, "PHOTO");
    EXPECT_EQ(converted->size.value, "A4");
    EXPECT_EQ(converted->pageCount.value, "4");
    EXPECT_EQ(converted->finish.value, "matte");
    EXPECT_EQ(converted->colorSpace.value, "cmyk");
    EXPECT_EQ(converted->saveStyle, 3);
    // Accepting the dialog also has to end the picture's background work.
    EXPECT_FALSE(dialog->GetPicture()->IsRunning());
}

// The text shown last takes precedence over the book's own value. The own size is A4, but after
// Square was picked and the type went to the card and back, Square is selected again.
TEST_F(ConvertDialogTest, LastShownTextWinsAfterATypeChange)
{
    auto project = MakeBook({{"PHOTO", "ALL", "ALL", "ALL"}, {"CARD", "ALL", "ALL", "ALL"}});
    auto dialog = MakeDialog(project.get());
    Choose(dialog->GetList(L::Size), 2); // Square instead of the own A4
    Choose(dialog->GetList(L::BookType), 2); // card: Square only
    Choose(dialog->GetList(L::BookType), 1); // back to the photo book
    EXPECT_EQ(dialog->GetList(L::Size)->currentText(), "Square");
    EXPECT_EQ(dialog->GetChoice()->GetChosen(L::Size), "SQ");
    // On the card, page counts and finishes offer only the prompt: settled.
    Choose(dialog->GetList(L::BookType), 2);
    EXPECT_TRUE(dialog->GetChoice()->IsSettled(L::Page));
    EXPECT_TRUE(dialog->GetChoice()->IsSettled(L::Finish));
}

// OnOK checks from the top level down and reports the first open one. With the size back at the
// prompt, page and finish are open too, yet only 9010 appears.
TEST_F(ConvertDialogTest, OkRefusesOpenLevelsInOrderAndNoKeepsTheChoice)
{
    auto project = MakeBook({{"PHOTO", "ALL", "ALL", "ALL"}});
    auto dialog = MakeDialog(project.get());
    Choose(dialog->GetList(L::Size), 2); // Square: three page counts, none chosen
    dialog->OnOK();
    // The single finish offered is not selected by itself, so OK now stops at 9012.
    Choose(dialog->GetList(L::Page), 3); // 24 pages: one finish
    dialog->OnOK();
    Choose(dialog->GetList(L::Size), 0);
    dialog->OnOK();
    Choose(dialog->GetList(L::BookType), 0);
    dialog->OnOK();
    EXPECT_EQ(ui.ShownNumbers(), (std::vector<int>{9011, 9012, 9010, 9009}));

    Choose(dialog->GetList(L::BookType), 1);
    // Type and size are enough here: 4 pages and Matte come back without being picked, so OK gets
    // as far as the question 9022.
    Choose(dialog->GetList(L::Size), 1);
    ui.m_shown.clear();
    ui.m_answers = {IDNO};
    dialog->OnOK();
    EXPECT_EQ(ui.ShownNumbers(), std::vector<int>{9022});
    // Zero is the result of a dialog that has not been closed: answering No returns to it with the
    // lists as they were.
    EXPECT_EQ(dialog->result(), 0);
    const QStringList shown = {"Photo book", "A4 portrait", "4 pages", "Matte", "CMYK"};
    for (int level = 0; level < 5; ++level)
        EXPECT_EQ(dialog->GetList(level)->currentText(), shown[level]) << level;

    // The own colour space is not offered: 9013, and it cannot be changed.
    auto other = MakeBook({{"PHOTO", "ALL", "ALL", "ALL"}}, "A4", "Grey");
    // This book differs from the first only in the shown colour name, as the value is cmyk in
    // both. The level is therefore matched by name.
    auto second = MakeDialog(other.get());
    ui.m_shown.clear();
    second->OnOK();
    EXPECT_EQ(ui.ShownNumbers(), std::vector<int>{9013});
    EXPECT_FALSE(second->GetList(L::ColorSpace)->isEnabled());
}

// IDOK does not mean that a book exists. After a failed build the result is still IDOK, and only
// the result flag 0 and the empty pointer from TakeNewBook tell the difference.
TEST_F(ConvertDialogTest, FailedBuildEndsWithOkAndNoBook)
{
    auto project = MakeBook({{"PHOTO", "ALL", "ALL", "ALL"}});
    // The square 32-page book has spec files in the index but none on disk.
    auto dialog = MakeDialog(project.get());
    Choose(dialog->GetList(L::Size), 2);
    Choose(dialog->GetList(L::Page), 1);
    Choose(dialog->GetList(L::Finish), 1);
    // Removed after the choices are made, so the lists fill normally and the failure comes when OK
    // builds the book.
    QFile::remove(book.definitionSet.PathOf(book.definitionSet.specFile));
    ui.m_answers = {IDYES};
    dialog->OnOK();
    EXPECT_EQ(dialog->result(), IDOK);
    EXPECT_EQ(dialog->GetResultFlag(), 0);
    EXPECT_FALSE(dialog->TakeNewBook());

    // No spec entry for the chosen values at all.
    WriteBookDefinitionSet();
    QByteArray noSpec = ProductIndexXml();
    // The searched text has to match the fixture's XML exactly. If it did not, replace() would
    // change nothing and the index would keep its spec entry.
    noSpec.replace(R"(<spec filepath="products/photo/bookspec.xml"/>)", "");
    // The checksum is computed after the edit, so the index loads and only the lookup of the spec
    // entry fails.
    WriteFixtureFile(dataRoot, "nospec.xml", MakeChecksummedXml(noSpec));
    auto again = MakeDialog(project.get(), "nospec.xml");
    ui.m_answers = {IDYES};
    again->OnOK();
    EXPECT_EQ(again->result(), IDOK);
    EXPECT_EQ(again->GetResultFlag(), 0);
    EXPECT_FALSE(again->TakeNewBook());
}

TEST_F(ConvertDialogTest, UnusableIndexEndsWithZeroAndNoRulesStaysOpen)
{
    QByteArray flipped = MakeChecksummedXml(ProductIndexXml());
    // Changes one byte after the checksum was made, so the content no longer matches it. This must
    // be refused with 9016 like a file that does not exist.
    flipped[flipped.indexOf("Card")] = 'K';
    WriteFixtureFile(dataRoot, "flipped.xml", flipped);
    // The checksum is right but the content is no book index, which leads to 9017 and not 9016.
    WriteFixtureFile(dataRoot, "unreadable.xml", MakeChecksummedXml("<bookindex checksum=\"\"><nothing/></bookindex>\n"));
    // A valid index one folder above dataRoot: its location is the only reason for it to be
    // refused.
    WriteFixtureFile(QDir(dataRoot).filePath(".."), "outside.xml", MakeChecksummedXml(ProductIndexXml()));
    auto project = MakeBook({{"PHOTO", "ALL", "ALL", "ALL"}});
    const std::pair<const char*, int> cases[] = {
        {"missing.xml", 9016}, {"flipped.xml", 9016}, {"../outside.xml", 9016}, {"unreadable.xml", 9017}};
    for (const auto& [file, message] : cases) {
        SCOPED_TRACE(file);
        ui.m_texts.clear();
        CDialogProjectConvert dialog(project.get(), &frame, dataRoot, QString::fromLatin1(file), &ui);
        // DoModal has to return by itself here, since nothing in the test would close the dialog.
        EXPECT_EQ(dialog.DoModal(), 0);
        EXPECT_EQ(Shown(), std::vector<int>{message});
    }

    // No book passed and none active: 0 at once, nothing shown.
    ui.m_texts.clear();
    ui.m_textTypes.clear();
    CDialogProjectConvert none(nullptr, &frame, dataRoot, "bookindex.xml", &ui);
    EXPECT_EQ(none.DoModal(), 0);
    EXPECT_TRUE(Shown().empty());

    // No conversion rule: kMsgConvertBookNoConversion with an error icon, empty lists, OK answers 9009.
    auto bare = MakeBook({});
    // With a null project the dialog falls back to the frame's active one. The frame only borrows
    // the pointer.
    frame.activeProject = bare.get();
    CDialogProjectConvert dialog(nullptr, &frame, dataRoot, "bookindex.xml", &ui);
    EXPECT_TRUE(dialog.OnInitDialog());
    EXPECT_EQ(Shown(), std::vector<int>{9018});
    EXPECT_EQ(ui.m_textTypes.value(0), 0x10u);
    EXPECT_EQ(dialog.GetList(L::BookType)->count(), 0);
    dialog.OnOK();
    // The two records are separate. ShownNumbers() was not cleared in this test, yet it holds 9009
    // alone, because the earlier messages went to the record that Shown() reads.
    EXPECT_EQ(ui.ShownNumbers(), std::vector<int>{9009});
}

// With conversionAllowed set to 1 the user can still leave by the Cancel button, the Escape key or
// closing the window, and no new book results.
TEST_F(ConvertDialogTest, RequiredConversionCanStillBeCancelledEveryWay)
{
    auto project = MakeBook({{"PHOTO", "ALL", "ALL", "ALL"}});
    project->conversionAllowed = 1;
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        auto dialog = MakeDialog(project.get());
        // A start value that no way of closing produces, so IDCANCEL must have been set by the
        // action under test.
        dialog->setResult(-1);
        if (way == 0) {
            EXPECT_TRUE(dialog->GetCancelButton()->isEnabled());
            dialog->GetCancelButton()->click();
        } else if (way == 1) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(dialog.get(), &escape);
        } else {
            // QDialog's own close handling rejects only a visible dialog, so it has to be shown
            // before close().
            dialog->show();
            dialog->close();
        }
        EXPECT_EQ(dialog->result(), IDCANCEL);
        EXPECT_EQ(dialog->TakeNewBook(), nullptr);
    }
}

// OnOK must return and stop the picture while the server is still holding its download back.
TEST_F(ConvertDialogTest, OkDuringASlowDownloadReturnsPromptly)
{
    StorePicture("default", TinyJpeg(4));
    auto server = std::make_shared<SFakePictureServer>();
    server->SetPicture("PHOTO", TinyJpeg(6));
    // Set before the dialog opens, because the preselected photo book starts the download during
    // initialisation.
    server->slow = true;
    pageServices.server = server;
    auto project = MakeBook({{"PHOTO", "ALL", "ALL", "ALL"}});
    auto dialog = MakeDialog(project.get());
    // Without this wait OK could run before the download has begun, and there would be nothing to
    // interrupt.
    ASSERT_TRUE(WaitUntil([&] { return bool(server->downloadStarted); }));
    ui.m_answers = {IDYES};
    dialog->OnOK();
    EXPECT_EQ(dialog->result(), IDOK);
    EXPECT_FALSE(dialog->GetPicture()->IsRunning());
    // Released only after the checks. Events still queued then run while the dialog exists, so a
    // late delivery would show itself here.
    server->slow = false;
    QCoreApplication::processEvents();
}

TEST_F(ConvertDialogTest, BookTypeDisplayNameByExactValue)
{
    auto project = MakeBook({{"PHOTO", "ALL", "ALL", "ALL"}, {"CARD", "ALL", "ALL", "ALL"}});
    auto dialog = MakeDialog(project.get());
    EXPECT_EQ(dialog->GetBookTypeDisplayName(), "Photo book");
    Choose(dialog->GetList(L::BookType), 2);
    EXPECT_EQ(dialog->GetBookTypeDisplayName(), "Card");
    // A value the index does not list (case counts): empty.
    auto lower = MakeBook({{"photo", "ALL", "ALL", "ALL"}});
    // Rule and book agree on "photo", but the index lists "PHOTO", so the name lookup finds
    // nothing.
    lower->bookType = {"photo", "x"};
    auto second = MakeDialog(lower.get());
    EXPECT_TRUE(second->GetBookTypeDisplayName().isEmpty());
}

TEST_F(ConvertDialogTest, PropertiesShowTheActiveBook)
{
    auto project = MakeBook({});
    // With the flag false, the first field shows message 108 instead of a path and the page count
    // text passed in is not used: "4 pages" remains. The type key stored in the book is resolved
    // to "Photo book".
    const TProjectPropertyTexts unsaved = ReadProjectValues(project.get(), false, "ignored");
    EXPECT_EQ(unsaved, (TProjectPropertyTexts{"M108 %s %s", "Photo book", "A4 portrait", "4 pages", "Matte", "CMYK"}));
    project->projectFilePath = "/books/a.qv2";
    EXPECT_EQ(ReadProjectValues(project.get(), true, "48 pages")[0], "/books/a.qv2");
    EXPECT_EQ(ReadProjectValues(project.get(), true, "48 pages")[3], "48 pages");
    // With the flag true the passed text replaces the book's page count even when it is empty.
    EXPECT_EQ(ReadProjectValues(project.get(), true, QString())[3], "");
    EXPECT_EQ(ReadProjectValues(nullptr, false, "x"), TProjectPropertyTexts{});

    frame.activeProject = project.get();
    frame.autoLayoutWindow = true;
    CDialogProperty dialog(&frame);
    // Must be set before OnInitDialog, which fills the fields.
    dialog.SetPageCountOverride("48 pages");
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.GetField(3)->text(), "48 pages");
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(dialog.GetField(i)->isReadOnly());
        EXPECT_TRUE(dialog.GetField(i)->isEnabled()); // selectable and copyable
    }
    frame.activeProject = nullptr;
    CDialogProperty empty(&frame);
    empty.OnInitDialog();
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(empty.GetField(i)->text().isEmpty());
}

TEST_F(ConvertDialogTest, TemplateChoiceAnswersPerButton)
{
    using T = CDialogTemplateEditSelect;
    const std::pair<QPushButton* (T::*)() const, int> buttons[] = {
        {&T::GetEditButton, 100}, {&T::GetOrganizerButton, 102}, {&T::GetAutoLayoutButton, 101}};
    for (const auto& [button, result] : buttons) {
        T dialog;
        // DoModal blocks, so the click is queued first and runs once the dialog's event loop has
        // started. The init capture copies the structured binding, which a lambda cannot capture
        // directly before C++20.
        QTimer::singleShot(0, &dialog, [&dialog, button = button] { (dialog.*button)()->click(); });
        EXPECT_EQ(dialog.DoModal(), result);
    }
    // Top to bottom: edit, organizer, automatic layout.
    T dialog;
    // Positions are only meaningful once the layout has been applied, which showing the dialog
    // brings about.
    dialog.show();
    EXPECT_LT(dialog.GetEditButton()->y(), dialog.GetOrganizerButton()->y());
    EXPECT_LT(dialog.GetOrganizerButton()->y(), dialog.GetAutoLayoutButton()->y());
    dialog.hide();
    for (int way = 0; way < 2; ++way) {
        T other;
        QTimer::singleShot(0, &other, [&other, way] {
            if (way == 0) {
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(&other, &escape);
            } else {
                other.close();
            }
        });
        EXPECT_EQ(other.DoModal(), IDCANCEL) << way;
    }
}

} // namespace
