// The page view's context menu: the popup and its items as data, the states
// the view gives them, the open-with commands with a recording launcher, the
// refresh of pictures, and the object tooltips.

#include "PageViewFixture.h"
#include "foundation/SaveStyle.h"
#include "ui/ProgramCommands.h"

#include "editor/CQVXGuideCommands.h"
#include "editor/CQVXObjectToolTips.h"
#include "editor/CQVXOpenWithCommands.h"
#include "editor/ContextMenuModel.h"
#include "model/CQVXBox.h"
#include "model/LengthUnits.h"
#include "shared/CKD_DibBuffer.h"
#include "project/CProject.h"

#include "support/FakeContextMenuHost.h"
#include "support/FakeObjectCommandHost.h"
#include "support/FakeOpenWithLauncher.h"
#include "support/TestImages.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QTemporaryDir>

namespace {

// Depth-first search by command number. The result points into the given menu, so it is valid only
// while that menu lives and its items stay put. Null means no level holds the command.
const SQVXMenuItem* FindCommand(const SQVXMenuItem& menu, UINT command)
{
    for (const SQVXMenuItem& item : menu.items) {
        if (item.kind == SQVXMenuItem::Command && item.command == command)
            return &item;
        // A submenu without the command must not end the search, so this returns only on a hit and
        // otherwise goes on with the next sibling.
        if (item.kind == SQVXMenuItem::SubMenu)
            if (const SQVXMenuItem* found = FindCommand(item, command))
                return found;
    }
    return nullptr;
}

// Looks at the given level only, without going into nested submenus. The title is the message
// number, so a search does not depend on the text shown.
const SQVXMenuItem* FindSub(const SQVXMenuItem& menu, int title)
{
    for (const SQVXMenuItem& item : menu.items) {
        if (item.kind == SQVXMenuItem::SubMenu && item.message == title)
            return &item;
    }
    return nullptr;
}

// Commands and separators (0) of one level.
std::vector<UINT> Level(const SQVXMenuItem& menu)
{
    // A submenu gives its message number and is not entered. In the expected lists below, a value
    // such as 1288 is therefore a submenu standing at that place, not a command.
    std::vector<UINT> out;
    for (const SQVXMenuItem& item : menu.items)
        out.push_back(item.kind == SQVXMenuItem::Command ? item.command
                                                         : item.kind == SQVXMenuItem::SubMenu ? UINT(item.message)
                                                                                              : 0u);
    return out;
}

// The smallest input for one popup, in the linked save style. The variant matters to tests of the
// mixed popup; callers overwrite the fields they are about.
SQVXContextMenuInput Input(int popup, int variant = QVXMIXED_ALL_EFFECTS)
{
    SQVXContextMenuInput input;
    input.choice.popup = popup;
    input.choice.variant = variant;
    input.saveStyle = QVXSAVESTYLE_LINKED;
    // The number serves as the text, so message 2013 reads "#2013" and the labels need no string
    // table.
    input.message = [](int n) { return QStringLiteral("#%1").arg(n); };
    return input;
}

TEST(ContextMenuModel, PopupChoiceFollowsRulerGuideSelectionAndMixing)
{
    struct Case {
        SQVXPopupChoiceInput in;
        int popup;
        int variant;
    };
    // The rows run by precedence. The sixth field set gives the ruler popup whatever is selected;
    // the last field gives the guide popups, 1 for horizontal, 0 for vertical and -1 for no line.
    // After these the third field set means mixed whatever the object type, and the fourth and
    // fifth pick the variant: both set gives all effects, only the fifth gives no image effects,
    // only the fourth gives no effects.
    const Case cases[] = {
        {{true, LAYEROBJ_PICTURE, false, false, true, true, -1}, QVXPOPUP_RULER, 0},
        {{true, LAYEROBJ_PICTURE, false, false, true, false, 1}, QVXPOPUP_GUIDE_HORIZONTAL, 0},
        {{true, LAYEROBJ_TEXT, false, false, false, false, 0}, QVXPOPUP_GUIDE_VERTICAL, 0},
        {{true, LAYEROBJ_ELLIPSE, false, false, true, false, -1}, QVXPOPUP_SHAPE, 0},
        {{true, LAYEROBJ_LINE, false, false, false, false, -1}, QVXPOPUP_LINE, 0},
        {{true, LAYEROBJ_PICTURE, true, true, true, false, -1}, QVXPOPUP_MIXED, QVXMIXED_ALL_EFFECTS},
        {{true, LAYEROBJ_RECTANGLE, true, false, true, false, -1}, QVXPOPUP_MIXED, QVXMIXED_NO_IMAGE_EFFECTS},
        {{true, LAYEROBJ_TEXT, true, true, false, false, -1}, QVXPOPUP_MIXED, QVXMIXED_NO_EFFECTS},
        {{false, 0, false, false, false, false, -1}, QVXPOPUP_BLANK, 0},
    };
    for (const Case& c : cases) {
        const SQVXPopupChoice choice = QVXChooseContextPopup(c.in);
        EXPECT_EQ(choice.popup, c.popup);
        // The variant counts for the mixed popup alone; the 0 in the other rows is a filler and is
        // not compared.
        if (c.popup == QVXPOPUP_MIXED) {
            EXPECT_EQ(choice.variant, c.variant);
        }
    }
}

TEST(ContextMenuModel, DeleteNeverShownAndExplanationOnlyInTestMode)
{
    // Nine popups, three variants and both modes give 54 menus, so an item that slips into a
    // single combination is caught.
    for (int popup = 0; popup <= 8; ++popup) {
        for (int variant = 0; variant < 3; ++variant) {
            for (bool test : {false, true}) {
                SQVXContextMenuInput input = Input(popup, variant);
                input.testMode = test;
                const SQVXMenuItem menu = QVXBuildContextMenu(input);
                EXPECT_EQ(FindCommand(menu, ID_QVX_DELETE_OBJECTS), nullptr);
                const bool explains = popup == 0 || popup == 1 || popup == 4;
                // Comparing the two truth values checks both directions: the item must be there
                // for popups 0, 1 and 4 in test mode, and must be absent in every other
                // combination.
                EXPECT_EQ(FindCommand(menu, ID_QVX_EXPLANATION_OBJECT) != nullptr, test && explains) << popup;
            }
        }
    }
}

TEST(ContextMenuModel, ImagePopupOrderAndSaveStyle)
{
    SQVXContextMenuInput input = Input(QVXPOPUP_IMAGE);
    // With copied pictures the open-with submenu (2013) and the list refresh drop out; the linked
    // style further down brings both back.
    input.saveStyle = QVXSAVESTYLE_COPIED;
    // Reports every command as checked and only the link list as disabled. The link list is thus
    // disabled and checked at once, the one combination in which the mark has to be dropped.
    input.state = [](UINT command) { return TQVXCommandUpdate{command != ID_QVX_PAGE_IMAGE_LINK_LIST, true}; };
    SQVXMenuItem menu = QVXBuildContextMenu(input);
    EXPECT_EQ(FindSub(menu, 2013), nullptr);
    EXPECT_EQ(FindCommand(menu, ID_QVX_LIST_REFRESH), nullptr);
    ASSERT_NE(FindCommand(menu, ID_QVX_PAGE_IMAGE_LINK_LIST), nullptr);
    EXPECT_FALSE(FindCommand(menu, ID_QVX_PAGE_IMAGE_LINK_LIST)->enabled);
    EXPECT_FALSE(FindCommand(menu, ID_QVX_PAGE_IMAGE_LINK_LIST)->checked);  // disabled items carry no mark
    // The whole top level in order, separators included, so a moved, doubled or missing separator
    // fails as well as a wrong command.
    EXPECT_EQ(Level(menu), (std::vector<UINT>{ID_QVX_CUT_OBJECTS,
                                              ID_QVX_COPY_OBJECTS,
                                              ID_QVX_PASTE_OBJECTS,
                                              ID_QVX_PASTE_EFFECTS,
                                              0,
                                              ID_QVX_ILLUSTRATION_IMAGE,
                                              0,
                                              ID_QVX_LOCK_OBJECT,
                                              0,
                                              ID_QVX_FIX_BOX,
                                              0,
                                              ID_QVX_CANCEL_STENCIL,
                                              ID_QVX_CANCEL_SLOPYBORDER,
                                              ID_QVX_CANCEL_ALL_EFFECTS,
                                              ID_QVX_RESTORE_IMAGE,
                                              0,
                                              ID_QVX_PAGE_IMAGE_LINK_LIST,
                                              0,
                                              1286,
                                              1287,
                                              0,
                                              1288,
                                              1289,
                                              1290,
                                              1291,
                                              1292,
                                              0,
                                              1321,
                                              0,
                                              ID_QVX_PAGE_OUTPUT_BOX,
                                              ID_QVX_PAGE_SAVE_TEMPLATE,
                                              ID_QVX_PAGE_OUTPUT_PAGE_DATA,
                                              ID_QVX_PAGE_REPLACE_PAGE_DATA}));

    input.saveStyle = QVXSAVESTYLE_LINKED;
    // The second name holds an ampersand to test the escaping of labels, and three programs make
    // the numbering of the commands visible.
    input.programs = {"/usr/bin/a", "/opt/b&c", "/usr/bin/d"};
    menu = QVXBuildContextMenu(input);
    const SQVXMenuItem* openWith = FindSub(menu, 2013);
    ASSERT_NE(openWith, nullptr);
    // The command of a program is the first open-with command plus its place in the list. A
    // separator and the chooser follow the programs.
    EXPECT_EQ(Level(*openWith), (std::vector<UINT>{ID_QVX_OPENWITH_FIRST, ID_QVX_OPENWITH_FIRST + 1,
                                                   ID_QVX_OPENWITH_FIRST + 2, 0, ID_QVX_CHOOSE_PROGRAM}));
    // The label is the file name without its directory. A single ampersand in a menu text marks
    // the shortcut letter, so it is doubled to be shown.
    EXPECT_EQ(openWith->items[1].text, QStringLiteral("b&&c"));
    EXPECT_EQ(openWith->items[1].itemData, 1);
    EXPECT_TRUE(openWith->items[4].ownerDrawn);
    // The chooser's item data equals its position in the submenu: three programs take 0 to 2 and
    // the separator takes 3, which leaves 4.
    EXPECT_EQ(openWith->items[4].itemData, 4);
    EXPECT_NE(FindCommand(menu, ID_QVX_LIST_REFRESH), nullptr);
}

TEST(ContextMenuModel, PresetsStandBetweenCancelAndSettingsAndStopAt200)
{
    SQVXContextMenuInput input = Input(QVXPOPUP_SHAPE);
    // 250 names exceed the limit, and the one at index 1 has a foreign ending, so both the limit
    // and the filter are at work in one list.
    for (int i = 0; i < 250; ++i)
        input.presets[0].append(i == 1 ? QStringLiteral("x.txt") : QStringLiteral("p%1.QVXDATA").arg(i));
    const SQVXMenuItem menu = QVXBuildContextMenu(input);
    const SQVXMenuItem* shadow = FindSub(menu, 1288);
    ASSERT_NE(shadow, nullptr);
    // The limit applies to the names looked at, not to those shown: indices 0 to 199 minus the
    // skipped index 1 leave 199 presets. The assertion ends the test before items[199] could be
    // read out of range.
    ASSERT_EQ(shadow->items.size(), 201u);  // cancel, 199 presets, settings
    EXPECT_EQ(shadow->items.front().command, 33013u);
    EXPECT_EQ(shadow->items.back().command, 33014u);
    EXPECT_EQ(shadow->items[1].command, 52000u);
    // The command is 52000 plus the index in the unfiltered list, so the skipped name leaves a
    // gap: p0 has 52000 and p2 has 52002. Closing the gap would make a command name a different
    // preset.
    EXPECT_EQ(shadow->items[2].command, 52002u);
    EXPECT_EQ(shadow->items[2].text, QStringLiteral("p2"));
    // From p2 on, the place in the submenu equals the index of the name, so item 199 is p199 with
    // command 52199.
    EXPECT_EQ(shadow->items[199].command, 52199u);
    EXPECT_EQ(FindSub(menu, 1290), nullptr);  // no colour tone on shapes
}

TEST(ContextMenuModel, BlankPopupListsPageAreasInBothFlips)
{
    SQVXContextMenuInput input = Input(QVXPOPUP_BLANK);
    // The flag beside the name becomes the enabled state of the item. A disabled area is still
    // listed and keeps its number.
    input.pageAreas = {{QStringLiteral("Left & right"), true}, {QStringLiteral("B"), false}};
    const SQVXMenuItem menu = QVXBuildContextMenu(input);
    // Each tuple holds the submenu title, the command of the first area and the closing command.
    // With two areas the first flip must read 40300, 40301, 33683.
    for (auto [title, base, whole] : {std::tuple{1329, 40300u, 33683u}, std::tuple{1331, 40400u, 33685u}}) {
        const SQVXMenuItem* flip = FindSub(menu, title);
        ASSERT_NE(flip, nullptr);
        EXPECT_EQ(Level(*flip), (std::vector<UINT>{base, base + 1, whole}));
        EXPECT_EQ(flip->items[0].text, QStringLiteral("Left && right"));
        EXPECT_TRUE(flip->items[0].enabled);
        EXPECT_FALSE(flip->items[1].enabled);
    }
}

// Puts the recording fakes and a project behind the page view, so a test can drive the menu
// through the view and then read what reached the fakes. Page, history, guide lines and settings
// come from the base fixture.
class PageViewContextMenuTest : public PageViewTest {
protected:
    void OpenPage(const CQVXLayerManager& page)
    {
        // The roles are filled before the page is opened, so the view has the fakes from its first
        // moment. The linked save style is the one in which the menu offers open-with and refresh.
        roles.contextMenuHost = &menuHost;
        roles.openWithLauncher = &launcher;
        host.book = &book;
        book.saveStyle = QVXSAVESTYLE_LINKED;
        roles.objectCommandHost = &host;
        Open(page);
    }
    void Select(std::initializer_list<int> indices, int current)
    {
        // Sets the selection in the session without mouse events. The current object is given
        // apart from the set, since the menu depends on which of the selected objects is current;
        // an empty set with -1 selects nothing.
        CKD_LayerSelection selection;
        for (int i : indices)
            selection.Set(i);
        view->Session().RestoreSelectionState(current, selection);
    }
    // Building is not free of side effects: it moves the book's paste point and picks a guide line
    // under the point. A test that expects a refusal calls BuildContextMenuModel itself, because
    // this helper reports a refusal as a failure.
    SQVXMenuItem Menu(POINT at)
    {
        SQVXMenuItem menu;
        EXPECT_TRUE(view->Menu().BuildContextMenuModel(at, &menu));
        return menu;
    }
    // An executable program that does nothing.
    QString Program(const QString& name)
    {
        // The file lives in the fixture's temporary directory, which is removed together with the
        // fixture.
        const QString path = dir.path() + u'/' + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.close();
        // Without the execute permission the program would count as one that cannot run, and the
        // open-with command would start nothing.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
    // The tooltip of the object at the index, the pointer at the client point.
    QString ToolTip(int index, POINT cursor) const
    {
        // Page, unit, guide lines and origin are read from the view at each call, so a test can
        // change the ruler unit and ask again.
        SQVXToolTipPage place;
        place.page = Working();
        place.rulerUnit = view->GetRulerUnit();
        place.dpi = base.dpi;
        place.guides = view->GetWorkingGuideLines();
        const RECT pageRect = view->GetPageRect();
        // The corner of the page within the view lets the tooltip code relate the pointer, given
        // in client pixels, to page positions.
        place.origin = CKD_PointW(pageRect.left, pageRect.top);
        return CQVXObjectToolTips(&menuHost).TextAt(place, index, cursor);
    }
    static std::unique_ptr<CQVX_LayerObject_Box> Photo(CKD_RectW rect, const QString& path)
    {
        // The file need not exist: apart from the refresh test, which writes real pictures, the
        // tests use the path as a mere name.
        auto box = Box(rect);
        box->hasImage = 1;
        box->path = box->originalPath = path;
        return box;
    }

    QTemporaryDir dir;
    CProject book;
    CFakeObjectCommandHost host;
    CFakeContextMenuHost menuHost;
    CFakeOpenWithLauncher launcher;
};

TEST_F(PageViewContextMenuTest, MixedSelectionShowsEffectsOnlyForTheImageBox)
{
    auto page = NewPage();
    page->AddObject(Photo(Px(10, 10, 50, 50), "/a.jpg"));
    page->AddObject(Text(Px(60, 10, 100, 50)));
    OpenPage(*page);
    // Taken before the first menu is built, to prove below that building menus adds no undo state.
    const int states = history.GetStateCount();

    Select({0, 1}, 0);
    SQVXMenuItem menu = Menu(At(200, 200));
    EXPECT_NE(FindSub(menu, 1290), nullptr);
    EXPECT_NE(FindCommand(menu, ID_QVX_RASTERIZE), nullptr);  // rasterize: popup 4
    EXPECT_EQ(FindCommand(menu, ID_QVX_ILLUSTRATION_IMAGE), nullptr);

    // The same two objects stay selected and only the current one changes from photo to text, so
    // the shadow submenu goes missing because of the current object.
    Select({0, 1}, 1);
    menu = Menu(At(200, 200));
    EXPECT_NE(FindCommand(menu, ID_QVX_RASTERIZE), nullptr);
    EXPECT_EQ(FindSub(menu, 1288), nullptr);

    // The click point becomes the book's paste point; the page stays.
    EXPECT_EQ(book.pastePoint.x, At(200, 200).x);
    EXPECT_EQ(book.pastePoint.y, At(200, 200).y);
    EXPECT_EQ(history.GetStateCount(), states);
    EXPECT_EQ(Working()->GetObjectCount(), 2);
}

TEST_F(PageViewContextMenuTest, ExplanationObjectRefusesTheMenuOutsideTestMode)
{
    auto page = NewPage();
    auto text = Text(Px(10, 10, 50, 50));
    text->description = 1;
    page->AddObject(std::move(text));
    OpenPage(*page);
    Select({0}, 0);
    SQVXMenuItem menu;
    // A mark value, so that the check after the refusal shows the paste point was not moved before
    // the menu was turned down.
    book.pastePoint = POINT{-7, -7};
    EXPECT_FALSE(view->Menu().BuildContextMenuModel(At(20, 20), &menu));
    EXPECT_EQ(book.pastePoint.x, -7);

    menuHost.testMode = true;
    menu = Menu(At(20, 20));
    const SQVXMenuItem* explanation = FindCommand(menu, ID_QVX_EXPLANATION_OBJECT);
    ASSERT_NE(explanation, nullptr);
    // The item carries its mark because the object's description flag is set.
    EXPECT_TRUE(explanation->checked);
}

TEST_F(PageViewContextMenuTest, RulerAndGuideLineWinOverTheSelection)
{
    auto page = NewPage();
    // The shape covers the whole area, so it lies under the guide line point too; without the
    // precedence of the line, the selected shape's popup would come up.
    page->AddObject(Shape(Px(0, 0, 400, 320)));
    guides.lines.push_back(TQVXGuideLine{1, 20000});
    OpenPage(*page);
    view->Display().showGuideLines = true;
    Select({0}, 0);
    const RECT pageRect = view->GetPageRect();
    // A view without a ruler has no strip to click on, so this part runs only when the ruler is
    // shown.
    if (view->IsRulerShown()) {
        const SQVXMenuItem ruler = Menu(POINT{pageRect.left + 100, 2});
        EXPECT_EQ(Level(ruler), (std::vector<UINT>{ID_QVX_RULER_INCH, ID_QVX_RULER_MM, ID_QVX_RULER_PIXEL,
                                                   ID_QVX_RULER_PERCENT, 0, ID_QVX_SHOW_GUIDELINES}));
    }
    const SQVXMenuItem guide = Menu(At(100, 80));  // y 20000 units = 80 pixels
    EXPECT_EQ(Level(guide), (std::vector<UINT>{ID_QVX_GUIDELINE_POSITION_Y, ID_QVX_GUIDELINE_ERASE}));
    // The click picked the line: erasing takes it away.
    view->Menu().OnCmdMsg(ID_QVX_GUIDELINE_ERASE);
    EXPECT_TRUE(guides.lines.empty());
}

// The menu a right click opens, as the user meets it: a press and a release
// of the right button, the pointer having come there first.
TEST_F(PageViewContextMenuTest, ARightClickOnAGuideLineOpensTheGuidesMenu)
{
    auto page = NewPage();
    page->AddObject(Shape(Px(0, 0, 400, 320)));
    OpenPage(*page);
    // Added after the page opened, as a drag from a ruler adds them.
    view->GetGuideLines()->lines.push_back(TQVXGuideLine{1, 20000});
    // A vertical line at 25000 units, which is x 100 at 250 units to the pixel. Each click below
    // hits one line and stays 100 pixels or more away from the other.
    view->GetGuideLines()->lines.push_back(TQVXGuideLine{0, 25000});
    view->Display().showGuideLines = true;
    Select({0}, 0);
    struct Case {
        const char* name;
        POINT at;
        std::vector<UINT> menu;
    } const cases[] = {
        {"horizontal", At(200, 80), {ID_QVX_GUIDELINE_POSITION_Y, ID_QVX_GUIDELINE_ERASE}},
        {"vertical", At(100, 200), {ID_QVX_GUIDELINE_POSITION_X, ID_QVX_GUIDELINE_ERASE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<UINT> shown;
        // Sending an event is synchronous and fires no timers, so this shot can run only in the
        // event loop of the opened menu. It must be set before the events are sent; there it reads
        // the items and closes the popup, which lets the sending return. If no popup opens, the
        // list stays empty and the comparison fails.
        QTimer::singleShot(0, [&] {
            auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!popup)
                return;
            // The items are told apart by a property on the action; an action without it reads as
            // 0.
            for (QAction* action : popup->actions())
                shown.push_back(action->property("qvxCommand").value<UINT>());
            popup->close();
        });
        const QPointF at(c.at.x, c.at.y);
        QMouseEvent move(QEvent::MouseMove, at, view->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &move);
        QMouseEvent press(QEvent::MouseButtonPress, at, view->viewport()->mapToGlobal(at), Qt::RightButton,
                          Qt::RightButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &press);
        // Qt makes the context menu event where the window receives the mouse input. Events sent
        // straight to the viewport bypass that, so it is sent by hand, between press and release
        // as on platforms that open the menu on the press.
        QContextMenuEvent context(QContextMenuEvent::Mouse, at.toPoint(), view->viewport()->mapToGlobal(at).toPoint());
        QCoreApplication::sendEvent(view->viewport(), &context);
        QMouseEvent release(QEvent::MouseButtonRelease, at, view->viewport()->mapToGlobal(at), Qt::RightButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &release);
        EXPECT_EQ(shown, c.menu);
    }
}

TEST_F(PageViewContextMenuTest, ItemStatesFollowTheSelection)
{
    auto page = NewPage();
    auto masked = Photo(Px(10, 10, 50, 50), "/m.jpg");
    masked->frameKind = 2;
    page->AddObject(std::move(masked));
    auto illustration = Photo(Px(60, 10, 100, 50), "/i.jpg");
    illustration->illustration = 1;
    page->AddObject(std::move(illustration));
    auto locked = Shape(Px(110, 10, 150, 50));
    locked->locked = 1;
    page->AddObject(std::move(locked));
    OpenPage(*page);

    Select({0, 1}, 0);
    // A mask box followed by an illustration: the cancel of masks is off.
    EXPECT_FALSE(view->Menu().GetContextCommandState(ID_QVX_CANCEL_STENCIL).enabled);
    EXPECT_TRUE(view->Menu().GetContextCommandState(ID_QVX_CUT_OBJECTS).enabled);
    EXPECT_TRUE(view->Menu().GetContextCommandState(ID_QVX_GROUP).enabled);
    EXPECT_FALSE(view->Menu().GetContextCommandState(ID_QVX_UNGROUP).enabled);
    // The same mask box without the illustration has the command enabled, which shows that the
    // illustration turned it off above.
    Select({0}, 0);
    EXPECT_TRUE(view->Menu().GetContextCommandState(ID_QVX_CANCEL_STENCIL).enabled);
    Select({2}, 2);
    EXPECT_FALSE(view->Menu().GetContextCommandState(ID_QVX_CUT_OBJECTS).enabled);  // locked
    EXPECT_FALSE(view->Menu().GetContextCommandState(ID_QVX_DROPSHADOW_SETTINGS).enabled);
    EXPECT_FALSE(view->Menu().GetContextCommandState(ID_QVX_OBJECT_ROTATE_RIGHT).enabled);
    // The lock command must stay enabled on a locked object, or nothing in this menu could unlock
    // it again; the mark shows the present state.
    const TQVXCommandUpdate lock = view->Menu().GetContextCommandState(ID_QVX_LOCK_OBJECT);
    EXPECT_TRUE(lock.enabled);
    EXPECT_TRUE(lock.checked);
    EXPECT_FALSE(view->Menu().GetContextCommandState(ID_QVX_PASTE_EFFECTS).enabled);  // empty clipboard
}

TEST_F(PageViewContextMenuTest, OpenWithHandsEveryPathAsOneArgumentTopmostFirst)
{
    auto page = NewPage();
    page->AddObject(Shape(Px(0, 0, 5, 5)));
    auto a = Photo(Px(10, 10, 50, 50), "/p/A.jpg");
    // The leading dash and the spaces would be changed or split by a shell or a joined command
    // line. The name has to arrive as one argument, unaltered.
    auto b = Photo(Px(160, 10, 200, 50), "-odd name B.jpg");
    // The page takes over ownership below, so the plain pointers are kept to find the two boxes
    // again on the page.
    const CKD_LayerObjBase* boxA = a.get();
    const CKD_LayerObjBase* boxB = b.get();
    page->AddObject(std::move(a));
    page->AddObject(Text(Px(60, 10, 100, 50)));
    page->AddObject(Shape(Px(110, 10, 150, 50)));
    page->AddObject(std::move(b));
    const int indexA = IndexOf(*page, boxA);
    const int indexB = IndexOf(*page, boxB);
    // The higher index lies on top, so B must come first among the arguments although A is the
    // current object.
    ASSERT_LT(indexA, indexB);
    OpenPage(*page);
    const QString program = Program("viewer");
    menuHost.programs = {program};

    Select({indexA, indexB}, indexA);
    view->Menu().OnCmdMsg(ID_QVX_OPENWITH_FIRST);
    ASSERT_EQ(launcher.starts.size(), 1u);
    EXPECT_EQ(launcher.starts[0].first, program);
    EXPECT_EQ(launcher.starts[0].second, (QStringList{"-odd name B.jpg", "/p/A.jpg"}));
    EXPECT_EQ(menuHost.confirmations, 1);

    // No program at that place, or one that cannot run: nothing starts.
    view->Menu().OnCmdMsg(40002);
    menuHost.programs = {dir.path() + "/missing"};
    view->Menu().OnCmdMsg(ID_QVX_OPENWITH_FIRST);
    EXPECT_EQ(launcher.starts.size(), 1u);

    // A text alone gives no path; the chosen program is still listed.
    int text = 0;
    // The text is looked up by type instead of by a fixed index. The loop has no bound of its own
    // and ends because the page holds a text.
    while (Working()->GetObjectAt(text)->typeCode != LAYEROBJ_TEXT)
        ++text;
    Select({text}, text);
    const QString chosen = Program("editor");
    // A command object of its own, so that the prompt can be replaced by a callback. It shares the
    // fake host and launcher with the view, so its effects show up in the same records.
    CQVXOpenWithCommands commands(*view, settings, &menuHost, &launcher);
    commands.SetProgramPrompt([&](const QString& filter) {
        EXPECT_EQ(filter, QStringLiteral("#1355"));
        return chosen;
    });
    commands.OnCmdMsg(ID_QVX_CHOOSE_PROGRAM);
    EXPECT_EQ(launcher.starts.size(), 1u);
    EXPECT_TRUE(menuHost.programs.contains(chosen));
}

TEST_F(PageViewContextMenuTest, GroupedBoxOpensItsWholeGroupButTheChooserOnlyItself)
{
    auto page = NewPage();
    page->AddObject(Photo(Px(10, 10, 50, 50), "/g/1.jpg"));
    page->AddObject(Photo(Px(60, 10, 100, 50), "/g/2.jpg"));
    page->AddObject(Photo(Px(110, 10, 150, 50), "/g/3.jpg"));
    Group(*page, {0, 1, 2});
    OpenPage(*page);
    const QString program = Program("viewer");
    menuHost.programs = {program};
    CKD_LayerSelection selection;
    // Only the middle member is selected, so the three paths of the first start can come only from
    // its group.
    selection.Set(1);
    view->Session().RestoreSelectionState(1, selection);

    view->Menu().OnCmdMsg(ID_QVX_OPENWITH_FIRST);
    ASSERT_EQ(launcher.starts.size(), 1u);
    EXPECT_EQ(launcher.starts[0].second.size(), 3);

    CQVXOpenWithCommands commands(*view, settings, &menuHost, &launcher);
    commands.SetProgramPrompt([&](const QString&) { return program; });
    commands.OnCmdMsg(ID_QVX_CHOOSE_PROGRAM);
    ASSERT_EQ(launcher.starts.size(), 2u);
    // The chooser takes the selected box alone, although the same group and the same program are
    // in play.
    EXPECT_EQ(launcher.starts[1].second, QStringList{"/g/2.jpg"});
}

TEST_F(PageViewContextMenuTest, RefreshReloadsSelectedBoxesAtPreviewSize)
{
    struct Case {
        int width, height, expectWidth, expectHeight;
    };
    // The longer side is brought down to 640 and the other follows, cut to a whole number: 641 by
    // 10 gives 10 * 640 / 641 = 9.98, so 9. A picture that already fits, such as 600 by 400, is
    // not enlarged.
    const Case cases[] = {{4000, 3000, 640, 480}, {3000, 4000, 480, 640}, {1000, 1000, 640, 640},
                          {641, 10, 640, 9},      {600, 400, 600, 400}};
    auto page = NewPage();
    page->AddObject(Shape(Px(0, 0, 5, 5)));
    page->AddObject(Text(Px(10, 10, 50, 50)));  // a text before the boxes stops nothing
    QStringList paths;
    int n = 0;
    for (const Case& c : cases) {
        const QString path = dir.path() + QStringLiteral("/%1x%2.jpg").arg(c.width).arg(c.height);
        ASSERT_TRUE(WriteTestJpeg(path, c.width, c.height));
        paths.append(path);
        page->AddObject(Photo(Px(60 + 50 * n, 10, 100 + 50 * n, 50), path));
        ++n;
    }
    OpenPage(*page);
    const int states = history.GetStateCount();
    // Index 1 is the text and 2 to 6 are the five photos; the shape at 0 stays out. The first
    // photo is current.
    Select({1, 2, 3, 4, 5, 6}, 2);
    view->Menu().OnCmdMsg(ID_QVX_LIST_REFRESH);
    for (int i = 0; i < n; ++i) {
        // The reloaded picture is found in the history's cache under its path, not in the box on
        // the page.
        const CKD_LayerPictInfo* info = history.FindCachedPicture(paths[i]);
        ASSERT_NE(info, nullptr);
        ASSERT_NE(info->picture, nullptr);
        EXPECT_EQ(info->picture->header->bmi.biWidth, cases[i].expectWidth) << i;
        // The height in a bitmap header is negative when the rows are stored from the top down, so
        // only its size is compared.
        EXPECT_EQ(std::abs(info->picture->header->bmi.biHeight), cases[i].expectHeight) << i;
    }
    EXPECT_EQ(history.GetStateCount(), states);

    // Nothing selected: only the reload.
    Select({}, -1);
    view->Menu().OnCmdMsg(ID_QVX_LIST_REFRESH);
    EXPECT_EQ(history.GetStateCount(), states);
}

// ----- Tooltips ------------------------------------------------------------------

TEST_F(PageViewContextMenuTest, ToolTipGivesPositionSizeAndAngleInTheRulerUnit)
{
    auto page = NewPage();
    // Centre (20000, 25000), corner offset (-10000, -5000). A turn by 90 degrees makes the offset
    // (5000, -10000), so the corner lies at (25000, 15000). Less the zero point of 5000 and at
    // 1000 units to the millimetre, this reads 20|15.
    auto turned = Shape(CKD_RectW(10000, 20000, 30000, 30000));
    turned->angle = 90.0;
    page->AddObject(std::move(turned));
    page->AddObject(Shape(CKD_RectW(15000, 50000, 65000, 60000)));
    guides.originX = 5000;
    OpenPage(*page);
    view->SetRulerUnit(QVXUNIT_MILLIMETER, false);
    // The turned top-left corner about the centre, the unturned size; the
    // zero point moves the position.
    EXPECT_EQ(ToolTip(0, POINT{-100, -100}),
              QStringLiteral("at 20|15 mm size 20|10 mm turned 90"));
    EXPECT_EQ(ToolTip(1, POINT{-100, -100}),
              QStringLiteral("at 10|50 mm size 50|10 mm turned 0"));
    // Horizontal values are percentages of the page width and vertical ones of its height: 50 mm
    // down a page of 80 mm is 62.5, and a height of 10 mm is 12.5.
    view->SetRulerUnit(QVXUNIT_PERCENT, false);
    // 50 mm of a 100 mm page from the zero point at 5 mm: 10 and 50 percent.
    EXPECT_EQ(ToolTip(1, POINT{-100, -100}),
              QStringLiteral("at 10|62.5 % size 50|12.5 % turned 0"));
    // In this unit the position and size texts are empty, which leaves the double spaces in the
    // expected string.
    view->SetRulerUnit(QVXUNIT_SCREEN, false);
    EXPECT_EQ(ToolTip(1, POINT{-100, -100}), QStringLiteral("at  size  turned 0"));
    // The page has two objects, so index 7 is out of range and must give an empty text.
    EXPECT_EQ(ToolTip(7, POINT{0, 0}), QString());
}

TEST_F(PageViewContextMenuTest, PhotoToolTipNamesTheFileAndItsEnlargement)
{
    auto page = NewPage();
    auto photo = Photo(CKD_RectW(0, 0, 200, 300), "/p/a&b.jpg");
    // The natural size is half the box in both directions, 100 by 150 against 200 by 300, hence
    // the 200% at the end of the text.
    photo->naturalImageRect = CKD_RectW(0, 0, 100, 150);
    page->AddObject(std::move(photo));
    auto unnamed = Photo(CKD_RectW(1000, 0, 1200, 300), QString());
    page->AddObject(std::move(unnamed));
    OpenPage(*page);
    view->SetRulerUnit(QVXUNIT_MILLIMETER, false);
    const QString text = ToolTip(0, POINT{-100, -100});
    // The ampersand stays single here, unlike in the menu labels, where it is doubled.
    EXPECT_TRUE(text.startsWith(QStringLiteral("a&b.jpg at "))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral(" by 200%"))) << text.toStdString();
    // Without a path there is no name, and the text starts directly with the position.
    EXPECT_TRUE(ToolTip(1, POINT{-100, -100}).startsWith(QStringLiteral("at ")));
}

TEST_F(PageViewContextMenuTest, ExplanationMarkSquareTurnsWithTheObject)
{
    auto page = NewPage();
    auto text = Text(Px(100, 100, 200, 200));
    text->description = 1;
    text->angle = 45.0;
    page->AddObject(std::move(text));
    OpenPage(*page);
    menuHost.testMode = true;
    // The unturned top-left corner (100, 100) lies at distance 70.7 from the
    // centre (150, 150); turned by 45 degrees it sits at (150, 79.3).
    EXPECT_EQ(ToolTip(0, At(150, 85)), QStringLiteral("explanation"));
    // This point is close to the unturned corner at (100, 100). It would hit the mark if the
    // square did not turn along with the object.
    EXPECT_NE(ToolTip(0, At(105, 105)), QStringLiteral("explanation"));
}

} // namespace
