// The property tool bar's style group on a faked active page over a real
// book: colours, line width, font size, text formats and filling all pages.

#include "frame/CFrameStyleCommands.h"

#include "editor/CMenuExtention.h"
#include "editor/QVXTools.h"
#include "frame/CFrameToolCommands.h"
#include "frame/TFrameEditState.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "model/CQVX_LayerObject_Text.h"
#include "ui/CQVXFontComboBox.h"
#include "ui/CQVXToolBarFontComboBox.h"
#include "ui/ProgramCommands.h"

#include "support/FakeFrameActivePage.h"
#include "support/FakeFrameEditSettings.h"
#include "support/FakeUiServices.h"
#include "support/FakeViewFrame.h"
#include "support/ProjectFixture.h"

#include <QMap>

#include <gtest/gtest.h>

namespace {

// Another page's roles, as the frame hands out those of an open window.
class CBorrowedPage : public IFrameActivePage {
public:
    // Holds a reference and forwards every role to it. The style commands are given an owned
    // object for another page, and this wrapper lets them destroy it while the test's window lives
    // on to be inspected. The page must outlive the wrapper.
    explicit CBorrowedPage(const IFrameActivePage& page) : m_page(page) {}

    IFramePageSelection* GetPageSelection() const override { return m_page.GetPageSelection(); }
    IFramePageHistory* GetPageHistory() const override { return m_page.GetPageHistory(); }
    IFramePageDisplay* GetPageDisplay() const override { return m_page.GetPageDisplay(); }
    IQVXAlignOperations* GetAlignOperations() const override { return m_page.GetAlignOperations(); }
    IQVXArrangeOperations* GetArrangeOperations() const override { return m_page.GetArrangeOperations(); }
    IQVXFieldOperations* GetFieldOperations() const override { return m_page.GetFieldOperations(); }
    IQVXSelectionEdits* GetSelectionEdits() const override { return m_page.GetSelectionEdits(); }

private:
    const IFrameActivePage& m_page;
};

class FrameStyleCommandsTest : public ::testing::Test, public CProjectFixture {
protected:
    // The book comes first because the edit settings and the active page are both set up from it,
    // and the bar must have been created before a command reads its fields. The page shown is page
    // 1 of the book.
    void SetUp() override
    {
        ASSERT_TRUE(CreateBook());
        ASSERT_EQ(bar.OnCreate(), 0);
        edit.m_book = project.get();
        state.settings = &edit;
        state.tool = QVXTOOL_SELECT;
        page.Open(*project->GetCurrentState(1));
        style.Register(table);
    }

    // Adds objects to the page's working copy and commits them as one state.
    template <class Build>
    void AddObjects(Build build)
    {
        // The page starts empty, so the order of adding gives the indices used for selecting: the
        // first object is 0. Committing here keeps the preparation out of the step counts taken
        // later.
        build(*page.GetWorkingPage());
        page.CommitChange(true);
    }

    static std::unique_ptr<CQVX_LayerObject_Rectangle> Rect(double l, double t, double r, double b)
    {
        auto shape = std::make_unique<CQVX_LayerObject_Rectangle>();
        shape->rect = CKD_RectW(l, t, r, b);
        return shape;
    }

    static std::unique_ptr<CQVX_LayerObject_Text> Text(double left, double top)
    {
        auto text = std::make_unique<CQVX_LayerObject_Text>();
        text->rect = CKD_RectW(left, top, left + 40000, top + 10000);
        text->text = QStringLiteral("Ab");
        text->fontSize = 12;
        // Goes with the size of 12: nine units of height for each point. At 6 points the height is
        // therefore 54, which the clamping test checks.
        text->font.lfHeight = 108;
        return text;
    }

    static CKD_LayerSelection Selection(std::initializer_list<int> indices)
    {
        CKD_LayerSelection selection;
        for (int i : indices)
            selection.Set(i);
        return selection;
    }

    int StateCount(int index) { return project->GetPageHistory(index)->GetStateCount(); }

    CFakeFrameEditSettings edit;
    CFakeUiServices ui;
    CFakeViewFrame notices;
    CMenuExtention bar{QString{}};
    TFrameEditState state{nullptr, &ui};
    CFakeFrameActivePage page;
    CFrameToolCommands tools{page, state, [](int) { return nullptr; }, [this] { return &bar; },
                             [] { return nullptr; }, nullptr};
    // The window of page 1, once opened; the other pages have none.
    CFakeFrameActivePage window;
    // Built after the page, the state and the tools it is given, so it has to stay below them.
    CFrameStyleCommands style{page,
                              state,
                              tools,
                              [this] { return &bar; },
                              notices,
                              [this](int index) -> std::unique_ptr<IFrameActivePage> {
                                  // A null answer means that the page has no window. Page 1 counts
                                  // as open only once a test has called Open on the window member.
                                  if (index != 1 || !window.active)
                                      return nullptr;
                                  return std::make_unique<CBorrowedPage>(window);
                              },
                              nullptr};
    CFrameCommandTable table;
};

// The locked text and the rectangle are both selected, and only the rectangle may change. The
// first run is cancelled and must leave no trace; the second is confirmed and must add exactly one
// undo step.
TEST_F(FrameStyleCommandsTest, ColourChangesOnlyUnlockedObjectsInOneStep)
{
    AddObjects([](CQVXLayerManager& working) {
        auto text = Text(10000, 10000);
        text->locked = 1;
        text->textColor = 0xFF101010;
        working.AddObject(std::move(text));
        auto rect = Rect(60000, 10000, 80000, 20000);
        rect->fillColor = 0xFF202020;
        working.AddObject(std::move(rect));
    });
    page.SetSelectionSet(Selection({0, 1}));
    // Looks the objects up again at each call, so that it reads the working page as it is after a
    // command and relies on no earlier pointer.
    auto colours = [&] {
        std::pair<COLORREF, COLORREF> c{0, 0};
        for (int i = 0; i < 2; ++i) {
            CKD_LayerObjBase* o = page.GetWorkingPage()->GetObjectAt(i);
            if (auto* t = dynamic_cast<CQVX_LayerObject_Text*>(o))
                c.first = t->textColor;
            else if (auto* r = dynamic_cast<CQVX_LayerObject_Rectangle*>(o))
                c.second = r->fillColor;
        }
        return c;
    };

    // Cancelled after a preview on the unlocked one: the old colours, no undo step.
    const int states = page.history.GetStateCount();
    // Plays the live preview while the picker is open: the rectangle turns green on the working
    // page. Cancelling has to bring back 0xFF202020, and the dialog flag has to be set during the
    // picking only.
    ui.whilePicking = [&] {
        EXPECT_EQ(state.colorDialog, 1);
        for (int i = 0; i < 2; ++i)
            if (auto* r = dynamic_cast<CQVX_LayerObject_Rectangle*>(page.GetWorkingPage()->GetObjectAt(i)))
                r->fillColor = 0xFF00FF00;
    };
    ui.pickerConfirms = false;
    ASSERT_TRUE(table.Run(IDC_PROP_COLOR));
    EXPECT_EQ(colours(), std::make_pair(COLORREF(0xFF101010), COLORREF(0xFF202020)));
    EXPECT_EQ(page.history.GetStateCount(), states);
    EXPECT_EQ(state.colorDialog, 0);

    ui.whilePicking = nullptr;
    ui.pickerConfirms = true;
    ui.pickerChoice = 0x0000FF;
    table.Run(IDC_PROP_COLOR);
    // The picker returns 0x0000FF without a top byte. The object receives it with FF added there,
    // as 0xFF0000FF.
    EXPECT_EQ(colours(), std::make_pair(COLORREF(0xFF101010), COLORREF(0xFF0000FF)));
    EXPECT_EQ(page.history.GetStateCount(), states + 1);
}

// A typed value outside the range is replaced by the nearest limit, in the field as well as in the
// object. The size 3 becomes 6, and the font height follows from 108 to 54.
TEST_F(FrameStyleCommandsTest, LineWidthAndFontSizeAreClamped)
{
    AddObjects([](CQVXLayerManager& working) { working.AddObject(Text(10000, 10000)); });
    page.SelectLayerObject(0, false);
    bar.SetFieldText(IDC_PROP_FONTSIZE, QStringLiteral("3"), false);
    table.Run(IDC_PROP_FONTSIZE);
    EXPECT_EQ(bar.GetFieldText(IDC_PROP_FONTSIZE), QStringLiteral("6"));
    const auto* text = dynamic_cast<const CQVX_LayerObject_Text*>(page.GetWorkingPage()->GetObjectAt(0));
    ASSERT_NE(text, nullptr);
    EXPECT_DOUBLE_EQ(text->fontSize, 6);
    EXPECT_EQ(text->font.lfHeight, 54);

    // One value from each side of the range: 0 is raised to 1 and 150 is lowered to 100.
    for (const auto& [typed, shown] : {std::pair{"0", "1"}, std::pair{"150", "100"}}) {
        bar.SetFieldText(IDC_PROP_LINEWIDTH, QString::fromLatin1(typed), false);
        table.Run(IDC_PROP_LINEWIDTH);
        EXPECT_EQ(bar.GetFieldText(IDC_PROP_LINEWIDTH), QString::fromLatin1(shown));
    }
}

// The open page goes through its window's history and can be undone. The other pages are changed
// in the book itself and are left with a single state, so their earlier steps are gone.
TEST_F(FrameStyleCommandsTest, FillAllPagesIsOneStepOnTheOpenPageAndOneStateElsewhere)
{
    window.Open(*project->GetCurrentState(1));
    // Gives pages 0 and 2 more than one state. Otherwise the count of 1 expected below would hold
    // even if nothing had been reset; page 3 is left untouched as the plain case.
    for (int index : {0, 2})
        ChangePage(index, [](CQVXLayerManager& changed) { changed.AddObject(Rect(0, 0, 100, 100)); });
    ASSERT_GT(StateCount(0), 1);
    // Taken from the window's own history, not the book's, since that is where the undoable step
    // has to appear.
    const int open = window.history.GetStateCount();
    state.tool = QVXTOOL_BACKCOLOR;
    ui.m_answers = {IDYES};
    table.Run(ID_QVX_FILL_ALL_PAGES);
    EXPECT_EQ(window.history.GetStateCount(), open + 1);
    for (int index : {0, 2, 3})
        EXPECT_EQ(StateCount(index), 1) << index;
    EXPECT_EQ(project->GetCurrentState(0)->GetObjectCount(), 1) << "the content stays";
    // The book has four pages and page 1 has a window, which leaves pages 0, 2 and 3 to be
    // announced as reloaded.
    EXPECT_EQ(notices.Count(CFakeViewFrame::Call::Send, QVXVIEWCHANGE_RELOADED), 3) << "the pages without a window";
    // Filling ends the back colour tool; the user is returned to selecting.
    EXPECT_EQ(state.tool, QVXTOOL_SELECT);
}

// Bold is checked on the bar while the centre command runs. With two texts chosen only the
// alignment may change, so the weight stays 400. With one chosen the bar's whole style applies and
// the weight becomes 700.
TEST_F(FrameStyleCommandsTest, OneTextTakesTheWholeStyleSeveralOnlyTheCommand)
{
    AddObjects([](CQVXLayerManager& working) {
        for (double top : {10000.0, 40000.0}) {
            auto text = Text(20000, top);
            working.AddObject(std::move(text));
        }
    });
    auto textAt = [&](int i) {
        return dynamic_cast<const CQVX_LayerObject_Text*>(page.GetWorkingPage()->GetObjectAt(i));
    };
    page.SetSelectionSet(Selection({0, 1}));
    bar.SetMode(2);
    bar.SetChecked(IDC_PROP_BOLD, true);
    bar.SetChecked(IDC_PROP_ALIGN_LEFT, false);
    bar.SetChecked(IDC_PROP_ALIGN_CENTER, true);
    const int states = page.history.GetStateCount();
    table.Run(IDC_PROP_ALIGN_CENTER);
    EXPECT_EQ(page.history.GetStateCount(), states + 1) << "one step for both";
    for (int i = 0; i < 2; ++i) {
        ASSERT_NE(textAt(i), nullptr);
        EXPECT_EQ(textAt(i)->alignment, 1) << i;
        EXPECT_EQ(textAt(i)->font.lfWeight, 400) << "only the command's change";
        // The old left edge is the centre now.
        EXPECT_NEAR(textAt(i)->rect.CenterPoint().x, 20000, 1.0) << i;
    }

    page.SetSelectionSet(Selection({0}));
    // Mode and bold are set again after the new selection, and the check makes sure that bold is
    // really on before the command reads the bar.
    bar.SetMode(2);
    bar.SetChecked(IDC_PROP_BOLD, true);
    ASSERT_TRUE(bar.IsChecked(IDC_PROP_BOLD));
    table.Run(IDC_PROP_ALIGN_CENTER);
    EXPECT_EQ(textAt(0)->font.lfWeight, 700) << "one text takes the whole style";
    // The second text is no longer selected and must not pick up the bold.
    EXPECT_EQ(textAt(1)->font.lfWeight, 400);
}

TEST_F(FrameStyleCommandsTest, OnlyAnInstalledFaceTypedIntoTheFontFieldIsTaken)
{
    LOGFONTW installed{};
    installed.lfWeight = 400;
    edit.m_fonts.insert(QStringLiteral("Installed Face"), installed);
    AddObjects([](CQVXLayerManager& working) {
        for (double top : {10000.0, 40000.0}) {
            auto text = Text(20000, top);
            const QString face = QStringLiteral("Own Face");
            // The array is cleared first so that a zero follows the copied name; faceOf reads up
            // to that zero.
            std::fill(std::begin(text->font.lfFaceName), std::end(text->font.lfFaceName), char16_t(0));
            std::copy(face.utf16(), face.utf16() + face.size(), text->font.lfFaceName);
            working.AddObject(std::move(text));
        }
    });
    const auto faceOf = [&](int i) {
        const auto* text = dynamic_cast<const CQVX_LayerObject_Text*>(page.GetWorkingPage()->GetObjectAt(i));
        return text ? QString::fromUtf16(reinterpret_cast<const char16_t*>(text->font.lfFaceName)) : QString();
    };
    auto* button = dynamic_cast<CQVXToolBarFontComboBox*>(bar.FindButtonByCommand(IDC_PROP_FONT));
    ASSERT_NE(button, nullptr);
    CQVXFontComboBox* combo = button->GetComboBox();
    ASSERT_NE(combo, nullptr);
    ASSERT_GT(combo->count(), 0);
    bar.SetMode(2);

    // With no text chosen the name stays out of the field, which the next
    // new text takes its face from.
    combo->setCurrentIndex(0);
    const QString chosen = combo->itemText(0);
    page.SetSelectionSet(Selection({}));
    combo->setEditText(QStringLiteral("No Such Face"));
    table.Run(IDC_PROP_FONT);
    EXPECT_EQ(bar.GetFieldText(IDC_PROP_FONT), chosen);

    struct TCase {
        std::initializer_list<int> selected;
        const char* typed;
        UINT command;      // the name typed and entered, or left in the field for another command
        const char* face;  // of the first text, and shown in the field afterwards
    };
    // One text takes the bar's whole style at every command, several the face alone.
    for (const TCase& c : {TCase{{0}, "No Such Face", IDC_PROP_FONT, "Own Face"},
                           TCase{{0}, "No Such Face", IDC_PROP_BOLD, "Own Face"},
                           TCase{{0, 1}, "No Such Face", IDC_PROP_FONT, "Own Face"},
                           TCase{{0, 1}, "Installed Face", IDC_PROP_FONT, "Installed Face"}}) {
        page.SetSelectionSet(Selection(c.selected));
        // Typed after the selection is made, so that the name is what the command finds in the
        // field.
        combo->setEditText(QString::fromLatin1(c.typed));
        table.Run(c.command);
        EXPECT_EQ(faceOf(0), QString::fromLatin1(c.face)) << c.typed << " on " << c.selected.size();
        // The second text follows only when it was selected too; in the rows with one selected
        // text it keeps its own face.
        EXPECT_EQ(faceOf(1), c.selected.size() > 1 ? QString::fromLatin1(c.face) : QStringLiteral("Own Face"));
        // The field must not go on showing a name that was refused: it returns to the face of the
        // selected text.
        EXPECT_EQ(bar.GetFieldText(IDC_PROP_FONT), QString::fromLatin1(c.face)) << c.typed;
    }
}

} // namespace
