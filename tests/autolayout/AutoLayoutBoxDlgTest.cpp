// The layout-box choice over a working book of the fixture's automatic-layout
// product (20 pages; page 3 a square page with one area "page-boxes"), with
// layouts written to the automatic layout's template folder and a fake host.

#include "autolayout/AutoLayoutBoxMessages.h"
#include "autolayout/CAutoLayoutBoxDlgBar.h"
#include "foundation/ProgramMessages.h"
#include "panes/CQVXAutoBoxThumbnailWnd.h"
#include "autolayout/CQVXAutoLayoutBoxDlg.h"

#include "foundation/AppFolders.h"
#include "foundation/ThumbDragPayload.h"
#include "model/CQVXLayoutBox.h"
#include "model/CQVXLayoutBoxArray.h"
#include "platform/DragObjectRegistry.h"
#include "project/CProject.h"
#include "ui/CQVXCheckButton.h"
#include "ui/CQVXComboBox.h"
#include "ui/UiResources.h"

#include "AutoLayoutEngineFixture.h"
#include "support/FakeAutoLayoutBoxHost.h"
#include "support/FakeBoxLibrary.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QMimeData>

#include <functional>
#include <tuple>
#include <utility>

#include <gtest/gtest.h>

namespace {

// Locations in percent of the area: x1 y1 x2 y2.
const std::vector<std::array<double, 4>> kWide = {{0, 0, 100, 50}};
// On a square area this location is portrait, as kWide is landscape; the orientation filter tells
// the two apart by that alone, since both have one location.
const std::vector<std::array<double, 4>> kTall = {{0, 0, 50, 100}};
// Two locations, so with a single photo on the page the photo filter leaves this layout out while
// the two layouts above stay.
const std::vector<std::array<double, 4>> kWideAndTall = {{0, 0, 100, 40}, {0, 50, 40, 100}};

// Copies each layout's locations by value, so the result is a snapshot that stays as it was when
// the dialog mirrors its layouts afterwards.
std::vector<std::vector<TQVXLayoutBoxLocate>> LocationsOf(const CQVXLayoutBoxArray& layouts)
{
    std::vector<std::vector<TQVXLayoutBoxLocate>> all;
    for (const auto& layout : layouts.Layouts())
        all.push_back(layout->locations);
    return all;
}

// Compares layout by layout and location by location, so the order counts. Coordinates are
// compared without a tolerance, and only the four edges are looked at; a difference in any other
// field of a location goes unnoticed.
bool SameLocations(const std::vector<std::vector<TQVXLayoutBoxLocate>>& a,
                   const std::vector<std::vector<TQVXLayoutBoxLocate>>& b)
{
    // The sizes are checked first at both levels because the loops below index b with positions
    // taken from a.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].size() != b[i].size())
            return false;
        for (size_t j = 0; j < a[i].size(); ++j) {
            const TQVXLayoutBoxLocate& x = a[i][j];
            const TQVXLayoutBoxLocate& y = b[i][j];
            if (x.x1 != y.x1 || x.x2 != y.x2 || x.y1 != y.y1 || x.y2 != y.y2)
                return false;
        }
    }
    return true;
}

} // namespace

class AutoLayoutBoxDlgTest : public AutoLayoutEngineTest {
protected:
    // Replaces the base SetUp without calling it, so the book index and the project are set up
    // here again, this time with 20 pages instead of 28. The message for an unusable photo that
    // the base puts in is absent in these tests.
    void SetUp() override
    {
        // The first number is the layouts shown, the second the layouts that fit the page: 0 shown
        // out of 3 reads "Boxes: 0 of 3".
        messages.m_messages.insert(kMsgAutoLayoutBoxes, QStringLiteral("Boxes: %d of %d"));
        messages.m_messages.insert(kMsgAutoLayoutAnyNumber, QStringLiteral("Any number"));
        WriteBookIndex(AutoLayoutIndexXml({"20", "24", "28"}));
        ASSERT_TRUE(CreateAutoBook("AL", "20"));
        // The file name without its extension is the layout name that ShownNames returns, here
        // "wide".
        WriteBoxFile(APPFOLDER_TEMPLATEAL, "wide.txt", BoxFileText("page-boxes", "a", kWide));
        WriteBoxFile(APPFOLDER_TEMPLATEAL, "tall.txt", BoxFileText("page-boxes", "a", kTall));
        WriteBoxFile(APPFOLDER_TEMPLATEAL, "pair.txt", BoxFileText("page-boxes", "a", kWideAndTall));
        // Its box id differs from the page's area "page-boxes", so four files lie in the folder
        // but the total count is 3.
        WriteBoxFile(APPFOLDER_TEMPLATEAL, "cover.txt", RowBoxFileText("cover-boxes", "a", 2));
        // Taken after CreateAutoBook, because that call hands the engine a new project and Book()
        // refers to whatever project the engine holds at the time.
        boxHost.book = &Book();
    }

    // The choice of page 3, opened and its first filtered list built.
    CQVXAutoLayoutBoxDlg& OpenDialog(std::array<int, 3> options = {0, 0, 0})
    {
        // Opening again destroys the previous dialog, so a reference returned by an earlier call
        // must not be used after the next one. The tests that loop over cases take a fresh
        // reference each time round.
        dialog = std::make_unique<CQVXAutoLayoutBoxDlg>();
        dialog->m_pageIndex = kFirstPage;
        // 800 wide and 200 high; the geometry checks in the opening test follow from this width,
        // with the bar one pixel in on both sides (798) and the list over all 800.
        dialog->m_rect = RECT{10, 10, 810, 210};
        dialog->m_tail = POINT{400, 205};
        dialog->m_folder = GetAppFolderPath(APPFOLDER_TEMPLATEAL);
        dialog->m_options = options;
        dialog->SetHost(&boxHost);
        dialog->SetRoles(&ui, &library);
        // An ASSERT cannot stand in a function that returns a value, so a failed Open is only
        // recorded here and the caller carries on with a closed dialog.
        EXPECT_TRUE(dialog->Open());
        // Lets the queued messages run, so the list is already filled when the caller reads its
        // counts.
        QCoreApplication::processEvents();
        return *dialog;
    }

    // A photo box (or, without image, an empty box) centred on the page.
    void AddPhoto(const CKD_RectW& rect, bool withImage, bool illustration = false)
    {
        ChangePage(kFirstPage, [&](CQVXLayerManager& state) {
            // MakeBox gives an unturned box with a template box and no picture; the two flags
            // below decide what the photo filter makes of it.
            auto box = MakeBox(rect);
            box->hasImage = withImage ? 1 : 0;
            box->illustration = illustration ? 1 : 0;
            // A failure here leaves only the lambda; ChangePage still pushes the state afterwards.
            ASSERT_GE(state.AddObject(std::move(box)), 0);
        });
    }

    QStringList ShownNames() const
    {
        QStringList names;
        // The loop ends at the first null layout, so it relies on GetLayoutAt returning null just
        // past the last item.
        for (int i = 0; const CQVXLayoutBox* layout = dialog->GetBoxList()->GetLayoutAt(i); ++i)
            names.append(layout->name);
        // Sorted so that expectations do not depend on the order in which the list shows its
        // items.
        names.sort();
        return names;
    }

    CFakeBoxLibrary library;
    FakeAutoLayoutBoxHost boxHost;
    // Declared after the library and the host it has pointers to, so it is destroyed before them.
    std::unique_ptr<CQVXAutoLayoutBoxDlg> dialog;
};

TEST_F(AutoLayoutBoxDlgTest, OpensWithTheFittingLayoutsAndTheOptionsKept)
{
    // The three options stand for the toggles A, B and C in that order, so this opens with A and C
    // on and B off.
    CQVXAutoLayoutBoxDlg& dlg = OpenDialog({1, 0, 1});
    EXPECT_TRUE(dlg.IsWindowOpen());
    // The cover layout does not fit the page; with A and C on and no photo on
    // the page, only layouts without locations would be shown.
    EXPECT_EQ(dlg.GetTotalCount(), 3);
    // The total stays 3 because the photo filter narrows only what is shown, not what fits the
    // page.
    EXPECT_EQ(dlg.GetShownCount(), 0);
    EXPECT_EQ(dlg.GetBar()->GetCountText(), QStringLiteral("Boxes: 0 of 3"));
    EXPECT_TRUE(dlg.GetBar()->GetToggles().a);
    EXPECT_TRUE(dlg.GetBar()->GetToggles().c);
    EXPECT_TRUE(dlg.GetBoxList()->GetHint());
    // A click on the hint lists every fitting layout without the photo filter.
    dlg.OnThumbActivate(THUMBACTIVATE_HINT, 0);
    // No events are processed between the click and this line, so the hint has to rebuild the list
    // before OnThumbActivate returns.
    EXPECT_EQ(ShownNames(), (QStringList{"pair", "tall", "wide"}));
    EXPECT_FALSE(dlg.GetBoxList()->GetHint());
    // The bar and the list lie under one another at the top of the balloon.
    EXPECT_EQ(dlg.GetBar()->geometry(), QRect(1, 1, 798, CQVXAutoLayoutBoxDlg::kBarHeight));
    EXPECT_EQ(dlg.GetBoxList()->geometry(), QRect(0, 31, 800, 159));
    EXPECT_FALSE(LoadUiIcon(892, 20, 10).isNull());

    // Without a host or a page there is no window.
    CQVXAutoLayoutBoxDlg orphan;
    orphan.m_pageIndex = kFirstPage;
    EXPECT_FALSE(orphan.Open());
    FakeAutoLayoutBoxHost bookless;
    orphan.SetHost(&bookless);
    // A host alone is not enough: this one was never given a book, so there is no page to choose
    // layouts for.
    EXPECT_FALSE(orphan.Open());
    EXPECT_FALSE(orphan.IsWindowOpen());
}

TEST_F(AutoLayoutBoxDlgTest, PhotosOfTheAreaChooseTheLayouts)
{
    // Page 3 is 1000 x 1000 pixels; its area spans the whole page.
    AddPhoto(CKD_RectW(10000, 10000, 60000, 30000), true);        // landscape photo
    // 20000 wide and 40000 high. Counted along with the landscape photo, it would make two photos
    // and call for "pair" instead of the layouts with one location.
    AddPhoto(CKD_RectW(10000, 40000, 30000, 80000), false);       // empty portrait box
    AddPhoto(CKD_RectW(50000, 40000, 70000, 80000), true, true);  // an illustration
    CQVXAutoLayoutBoxDlg& dlg = OpenDialog();
    EXPECT_EQ(dlg.GetShownCount(), 3); // A off: every candidate

    CAutoLayoutBoxDlgBar& bar = *dlg.GetBar();
    bar.OnButton(CAutoLayoutBoxDlgBar::IDC_TOGGLEA); // photos only: the one landscape photo
    // The bar reports to the dialog by message, so the queue has to run before the list is read.
    // The same holds after each click below.
    QCoreApplication::processEvents();
    EXPECT_EQ(ShownNames(), (QStringList{"tall", "wide"}));
    bar.OnButton(CAutoLayoutBoxDlgBar::IDC_TOGGLEB); // by orientation
    QCoreApplication::processEvents();
    // The photo is 50000 x 20000, so it is landscape; "wide" covers 100 x 50 percent of the square
    // area and matches, "tall" covers 50 x 100 and drops out.
    EXPECT_EQ(ShownNames(), QStringList{"wide"});
    EXPECT_EQ(bar.GetCountText(), QStringLiteral("Boxes: 1 of 3"));
    bar.OnButton(CAutoLayoutBoxDlgBar::IDC_TOGGLEA); // A off again: everything
    QCoreApplication::processEvents();
    // B was still on when A went off, and yet all three are back: orientation plays no part
    // without A.
    EXPECT_EQ(dlg.GetShownCount(), 3);

}

TEST_F(AutoLayoutBoxDlgTest, DoubleClickAppliesAndDeleteRemovesTheArea)
{
    CQVXAutoLayoutBoxDlg& dlg = OpenDialog();
    dlg.OnThumbActivate(THUMBACTIVATE_DOUBLECLICK, 0);
    ASSERT_EQ(boxHost.applied.size(), 1u);
    EXPECT_EQ(boxHost.applied[0].page, kFirstPage);
    // Compared with whatever item 0 is rather than with a fixed name, because the order of the
    // list is not laid down here.
    EXPECT_EQ(boxHost.applied[0].layoutName, dlg.GetBoxList()->GetLayoutAt(0)->name);
    EXPECT_EQ(boxHost.applied[0].area, 0);
    dlg.OnThumbActivate(THUMBACTIVATE_DOUBLECLICK, 99); // no such item
    // Still one entry: an index past the end applies nothing and leaves the earlier record alone.
    EXPECT_EQ(boxHost.applied.size(), 1u);

    EXPECT_EQ(dlg.OnBarAction(BOXBAR_DELETE, 0), 0);
    // Asserted before element 0 is read. The expected rectangle comes from 1000 pixels / 254 dpi =
    // 100 mm, which is 100000 internal units, or 1000 units to the millimetre.
    ASSERT_EQ(boxHost.removedRects.size(), 1u);
    EXPECT_EQ(boxHost.removedPage, kFirstPage);
    // The whole largest area of the page: 1000 pixels at 254 dpi.
    EXPECT_EQ(boxHost.removedRects[0], CKD_RectW(0, 0, 100000, 100000));
    // An unknown action returns 0 just as the delete above did, so the return value does not tell
    // whether anything was done.
    EXPECT_EQ(dlg.OnBarAction(9, 0), 0); // beyond the actions: ignored
}

TEST_F(AutoLayoutBoxDlgTest, MirroringStepsTheStateAndTwiceGivesTheLayoutsBack)
{
    CQVXAutoLayoutBoxDlg& dlg = OpenDialog();
    // The snapshot has to be taken before the first mirroring, which changes the dialog's own
    // layouts.
    const auto loaded = LocationsOf(dlg.GetLayouts());
    dlg.OnBarAction(BOXBAR_MIRRORLEFTRIGHT, 0);
    EXPECT_EQ(dlg.GetMirrorState(), 1);
    // "tall" and the second location of "pair" make the difference, for example 0 to 50 percent
    // becomes 50 to 100. "wide" spans the full width and looks the same mirrored left to right.
    EXPECT_FALSE(SameLocations(LocationsOf(dlg.GetLayouts()), loaded));
    dlg.OnBarAction(BOXBAR_MIRRORTOPBOTTOM, 0);
    // Left-right switches 1 in the state and top-bottom switches 16, each on its own: 1, then 1 +
    // 16 = 17, then 16, then 0.
    EXPECT_EQ(dlg.GetMirrorState(), 17);
    dlg.OnBarAction(BOXBAR_MIRRORLEFTRIGHT, 0);
    EXPECT_EQ(dlg.GetMirrorState(), 16);
    dlg.OnBarAction(BOXBAR_MIRRORTOPBOTTOM, 0);
    EXPECT_EQ(dlg.GetMirrorState(), 0);
    // The two mirrorings were interleaved, so this also shows that they can be undone in any
    // order, back to exactly equal coordinates.
    EXPECT_TRUE(SameLocations(LocationsOf(dlg.GetLayouts()), loaded));

    // Another folder reloads, forgets the mirroring and is remembered.
    dlg.OnBarAction(BOXBAR_MIRRORLEFTRIGHT, 0);
    CAutoLayoutBoxDlgBar& bar = *dlg.GetBar();
    const int templateEntry = FindBoxCategory(bar.GetCategories(), GetAppFolderPath(APPFOLDER_TEMPLATE));
    // The entry is used as an index next, so a folder missing from the list must stop the test
    // here.
    ASSERT_GE(templateEntry, 0);
    bar.OnCategoryChosen(templateEntry);
    QCoreApplication::processEvents();
    EXPECT_EQ(dlg.GetMirrorState(), 0);
    EXPECT_EQ(boxHost.rememberedFolder, GetAppFolderPath(APPFOLDER_TEMPLATE));
    // SetUp writes box files only to the automatic layout's folder, so the general template folder
    // has none to offer.
    EXPECT_EQ(dlg.GetTotalCount(), 0);
}

// With a photo box on the page the choice closes without a question. Otherwise the answer decides:
// No keeps the window open, Cancel closes it and has the page restored, Yes closes it and keeps
// the page as it is.
TEST_F(AutoLayoutBoxDlgTest, ClosingAsksOnlyWithoutAPhotoBox)
{
    struct Case {
        const char* name;
        int photoBoxes;
        int answer;
        bool asked;
        bool open;
        bool restored;
    };
    const Case cases[] = {
        {"photo box", 1, IDYES, false, false, false},
        {"No stays", 0, IDNO, true, true, false},
        {"Cancel restores", 0, IDCANCEL, true, false, true},
        {"Yes keeps", 0, IDYES, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The host and the fake UI live across all cases, so what the previous case recorded is
        // cleared before the next one opens its dialog.
        boxHost.restoredPages.clear();
        ui.m_shown.clear();
        boxHost.photoBoxes = c.photoBoxes;
        ui.m_answers = {c.answer};
        CQVXAutoLayoutBoxDlg& dlg = OpenDialog({1, 1, 1});
        dlg.GetBar()->OnButton(CAutoLayoutBoxDlgBar::IDC_TOGGLEA); // A off: B and C go back as 0
        // The same message that the bar's close button posts, so the test takes the path of a real
        // click.
        PostAppMessage(&dlg, WM_QVX_BOXCHOICECLOSE);
        QCoreApplication::processEvents();
        // Holds only if this one message was shown and no other, so asking twice would fail the
        // cases that expect a question.
        EXPECT_EQ(ui.ShownNumbers() == std::vector<int>{29069}, c.asked);
        EXPECT_EQ(dlg.IsWindowOpen(), c.open);
        EXPECT_EQ(!boxHost.restoredPages.empty(), c.restored);
        // The dialog was opened with all three options at 1, so the zeros were written back by the
        // dialog, even in the case where the window stays open.
        EXPECT_EQ(dlg.m_options, (std::array<int, 3>{0, 0, 0}));
    }
}

TEST_F(AutoLayoutBoxDlgTest, LosingActivationClosesExceptDuringADropOrProgress)
{
    // A photo box keeps the closing question away, so only the two flags of each case decide
    // whether the window closes.
    boxHost.photoBoxes = 1;
    struct Case {
        const char* name;
        bool dropping;
        bool progress;
        bool closes;
    };
    const Case cases[] = {
        {"another window", false, false, true},
        {"drop running", true, false, false},
        {"progress up", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQVXAutoLayoutBoxDlg& dlg = OpenDialog();
        boxHost.progressOpen = c.progress;
        dlg.m_boxDropped = c.dropping;
        dlg.OnActivate(false);
        QCoreApplication::processEvents();
        EXPECT_EQ(!dlg.IsWindowOpen(), c.closes);
        // In the second case the flag went in as true, so it is also cleared by the time the queue
        // has run, without the window having closed.
        EXPECT_FALSE(dlg.m_boxDropped);
    }
}

TEST_F(AutoLayoutBoxDlgTest, ADragCarriesTheLayoutAndTheAreaAndKeepsTheChoiceOpen)
{
    CQVXAutoLayoutBoxDlg& dlg = OpenDialog();
    CQVXAutoBoxThumbnailWnd& list = *dlg.GetBoxList();
    list.SelectItem(0, true, false);
    QStringList items;
    QString carriedName;
    bool carriedIsCopy = false;
    bool flagDuringDrag = false;
    // Called while DragSelectedFiles is running; the results go into the locals above so they can
    // be checked after it returns.
    list.m_duringDrag = [&](const QMimeData& data) {
        ASSERT_TRUE(ReadThumbDragData(&data, items));
        // The drag owns a copy, alive while the drag runs.
        const CQVXLayoutBox* carried = FindThumbDragObject<CQVXLayoutBox>(items.value(1));
        // What is needed of the carried object is copied out here, since it need not exist once
        // the drag is over.
        ASSERT_NE(carried, nullptr);
        carriedName = carried->name;
        // Compares addresses: an equal name at a different address means a copy and not the list's
        // own layout.
        carriedIsCopy = carried != list.GetLayoutAt(0);
        flagDuringDrag = dlg.m_boxDropped;
    };
    list.DragSelectedFiles(true, nullptr);
    // Three entries: the tag for the kind of drag, the key under which the dragged layout is
    // found, and the area index.
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0], GetThumbDragTag(THUMBDND_BOX));
    EXPECT_EQ(items[2], QStringLiteral("0")); // the area
    EXPECT_EQ(carriedName, list.GetLayoutAt(0)->name);
    EXPECT_TRUE(carriedIsCopy);
    EXPECT_TRUE(flagDuringDrag);
    QCoreApplication::processEvents(); // the drop is done
    EXPECT_FALSE(dlg.m_boxDropped);
}

namespace {

// Collects the messages posted to the receiver, consuming them.
class CPostedMessages : public QWidget {
public:
    bool event(QEvent* event) override
    {
        // Everything but application messages goes on to QWidget, so showing and resizing still
        // work. The check also makes the cast below valid.
        if (event->type() != CAppMessageEvent::EventType())
            return QWidget::event(event);
        const auto* message = static_cast<CAppMessageEvent*>(event);
        posted.emplace_back(message->message(), int(message->wParam()), int(message->lParam()));
        return true;
    }
    // Runs the queue first, so messages still waiting are included, then empties the store, so
    // each call returns only what arrived since the last one.
    std::vector<std::tuple<UINT, int, int>> Take()
    {
        QCoreApplication::processEvents();
        return std::exchange(posted, {});
    }
    std::vector<std::tuple<UINT, int, int>> posted;
};

} // namespace

TEST_F(AutoLayoutBoxDlgTest, BarListsCategoriesAndReportsEachAction)
{
    messages.m_messages.insert(kMsgAutoLayoutPageTemplates, QStringLiteral("Page templates"));
    messages.m_messages.insert(kMsgAutoLayoutLayoutTemplates, QStringLiteral("Layout templates"));
    messages.m_messages.insert(kMsgBoxFavorites, QStringLiteral("Favorites"));
    const QString templates = GetAppFolderPath(APPFOLDER_TEMPLATE);
    // The two subfolders become entries of their own: "Seasons" appears under its folder name,
    // "Favorite" under the message text "Favorites".
    ASSERT_TRUE(QDir().mkpath(templates + QStringLiteral("/Seasons")));
    ASSERT_TRUE(QDir().mkpath(templates + QStringLiteral("/Favorite")));

    CPostedMessages receiver;
    CAutoLayoutBoxDlgBar bar(&receiver);
    bar.SetPhotoAware(false);
    bar.SetPageAreas({QStringLiteral("Page photos")});
    ASSERT_TRUE(bar.Create(&receiver, CAutoLayoutBoxDlgBar::IDD));
    receiver.resize(900, 200);
    receiver.show();
    bar.resize(900, 30);

    // No folder given: the automatic layout's templates, listed last.
    auto* category = static_cast<QComboBox*>(bar.GetControl(CAutoLayoutBoxDlgBar::IDC_CATEGORY));
    QStringList texts;
    for (int i = 0; i < category->count(); ++i)
        texts.append(category->itemText(i));
    EXPECT_EQ(texts, (QStringList{"Page templates", "Favorites", "Seasons", "Layout templates"}));
    // Index 3 is "Layout templates", selected by default because no folder was set before Create.
    EXPECT_EQ(category->currentIndex(), 3);
    EXPECT_EQ(bar.GetFolder(), GetAppFolderPath(APPFOLDER_TEMPLATEAL));
    // No box count in the settings: only the "any" entry.
    auto* count = static_cast<QComboBox*>(bar.GetControl(CAutoLayoutBoxDlgBar::IDC_COUNT));
    EXPECT_EQ(count->count(), 1);
    EXPECT_EQ(count->itemText(0), QStringLiteral("Any number"));
    // Without photo-aware choice the count list stands where the toggles would.
    EXPECT_FALSE(bar.GetControl(CAutoLayoutBoxDlgBar::IDC_COUNT)->isHidden());
    EXPECT_TRUE(bar.GetControl(CAutoLayoutBoxDlgBar::IDC_TOGGLEA)->isHidden());
    EXPECT_EQ(bar.GetControl(CAutoLayoutBoxDlgBar::IDC_COUNTTEXT)->geometry().left(), 380 + 97);

    bar.OnCategoryChosen(3); // the current one again
    // Also shows that creating and filling the bar reported nothing, since this is the first time
    // the messages are taken.
    EXPECT_TRUE(receiver.Take().empty());
    using Posted = std::tuple<UINT, int, int>;
    struct Step {
        std::function<void()> act;
        Posted posted;
    };
    // Area 0 and count 0 are the only entries of their lists, and choosing them still reports,
    // unlike choosing the current category again. The first step moves the bar to "Seasons", which
    // the folder check after the loop relies on.
    const Step steps[] = {
        {[&] { bar.OnCategoryChosen(2); }, {WM_QVX_BOXBARACTION, BOXBAR_FOLDER, 0}},
        {[&] { bar.OnAreaChosen(0); }, {WM_QVX_BOXBARACTION, BOXBAR_AREA, 0}},
        {[&] { bar.OnCountChosen(0); }, {WM_QVX_BOXBARACTION, BOXBAR_COUNT, 0}},
        {[&] { bar.OnButton(CAutoLayoutBoxDlgBar::IDC_MIRRORLR); }, {WM_QVX_BOXBARACTION, BOXBAR_MIRRORLEFTRIGHT, 0}},
        {[&] { bar.OnButton(CAutoLayoutBoxDlgBar::IDC_MIRRORTB); }, {WM_QVX_BOXBARACTION, BOXBAR_MIRRORTOPBOTTOM, 0}},
        {[&] { bar.OnButton(CAutoLayoutBoxDlgBar::IDC_DELETE); }, {WM_QVX_BOXBARACTION, BOXBAR_DELETE, 0}},
        {[&] { bar.OnButton(CAutoLayoutBoxDlgBar::IDC_CLOSE); }, {WM_QVX_BOXCHOICECLOSE, 0, 0}},
    };
    for (const Step& step : steps) {
        step.act();
        // The whole list is compared, so a step that posts a second message fails too; the printed
        // action number tells which step it was.
        EXPECT_EQ(receiver.Take(), std::vector<Posted>{step.posted}) << std::get<1>(step.posted);
    }
    EXPECT_EQ(bar.GetFolder(), templates + QStringLiteral("/Seasons"));
}

TEST_F(AutoLayoutBoxDlgTest, BarTogglesEnableOneAnother)
{
    CPostedMessages receiver;
    CAutoLayoutBoxDlgBar bar(&receiver);
    ASSERT_TRUE(bar.Create(&receiver, CAutoLayoutBoxDlgBar::IDD));
    const auto enabled = [&](int id) { return bar.GetControl(id)->isEnabled(); };
    // Without a call to SetPhotoAware the bar is photo-aware, so the toggles take the place of the
    // count list.
    EXPECT_TRUE(bar.GetControl(CAutoLayoutBoxDlgBar::IDC_COUNT)->isHidden());
    EXPECT_FALSE(enabled(CAutoLayoutBoxDlgBar::IDC_TOGGLEB));
    EXPECT_FALSE(enabled(CAutoLayoutBoxDlgBar::IDC_TOGGLEC));

    bar.OnButton(CAutoLayoutBoxDlgBar::IDC_TOGGLEA);
    EXPECT_TRUE(enabled(CAutoLayoutBoxDlgBar::IDC_TOGGLEB));
    EXPECT_TRUE(enabled(CAutoLayoutBoxDlgBar::IDC_TOGGLEC));
    bar.OnButton(CAutoLayoutBoxDlgBar::IDC_TOGGLEC);
    bar.OnButton(CAutoLayoutBoxDlgBar::IDC_TOGGLEB); // B on switches C off
    EXPECT_TRUE(bar.GetToggles().b);
    EXPECT_FALSE(bar.GetToggles().c);
    EXPECT_FALSE(enabled(CAutoLayoutBoxDlgBar::IDC_TOGGLEC));
    // The button's check mark is tested apart from GetToggles, because both have to change when B
    // switches C off.
    EXPECT_EQ(static_cast<CQVXCheckButton*>(bar.GetControl(CAutoLayoutBoxDlgBar::IDC_TOGGLEC))->GetCheck(), 0);
    // Throws away the reports of the three clicks above, so the empty result below speaks only for
    // the ignored click on C.
    receiver.Take();
    bar.OnButton(CAutoLayoutBoxDlgBar::IDC_TOGGLEC); // not while B is on
    EXPECT_FALSE(bar.GetToggles().c);
    EXPECT_TRUE(receiver.Take().empty());
    bar.OnButton(CAutoLayoutBoxDlgBar::IDC_TOGGLEA); // A off disables both
    EXPECT_FALSE(enabled(CAutoLayoutBoxDlgBar::IDC_TOGGLEB));
    EXPECT_FALSE(enabled(CAutoLayoutBoxDlgBar::IDC_TOGGLEC));
    // B was on when A went off, yet there is one report only, the one for A.
    EXPECT_EQ(receiver.Take(), (std::vector<std::tuple<UINT, int, int>>{{WM_QVX_BOXBARACTION, BOXBAR_TOGGLEA, 0}}));
    // Every button shows its icon.
    for (int id : {CAutoLayoutBoxDlgBar::IDC_DELETE, CAutoLayoutBoxDlgBar::IDC_MIRRORLR,
                   CAutoLayoutBoxDlgBar::IDC_MIRRORTB, CAutoLayoutBoxDlgBar::IDC_TOGGLEA,
                   CAutoLayoutBoxDlgBar::IDC_CLOSE})
        EXPECT_FALSE(static_cast<CQVXIconButton*>(bar.GetControl(id))->m_hIconNormal.isNull()) << id;
}
