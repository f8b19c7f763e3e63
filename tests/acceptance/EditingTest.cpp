// Editing a placed photo as a user does: a box moved by a drag stays
// selected with its handles and live fields, a drag given up with Escape puts
// the box and its fields back, a right click on a guide line opens the
// line's menu, a face picked for a text is one change, however it is picked
// and also once the user has left the font box, and a value typed into a
// property field and taken with Enter (or by leaving the field) is undone and
// redone by the page's keys at once; the image moved inside its box leaves
// the box pane's count as it was, and so does the undo of that move; a photo
// dragged into another box takes the selection there, so that the box pane
// counts for the box that shows it.

#include "AcceptanceTest.h"

#include "editor/CMenuExtention.h"
#include "editor/CQVXImageWnd.h"
#include "editor/CQVXRectTracker.h"
#include "editor/CQVXToolInput.h"
#include "editor/CQVXTrimDrag.h"
#include "frame/CFrameTemplatePanes.h"
#include "frame/CMainFrame.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/TQVXGuideLineSet.h"
#include "panes/CBoxPane.h"
#include "panes/CFolderPane.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Text.h"
#include "ui/CQVXFontComboBox.h"
#include "ui/CQVXToolBarEditBoxButton.h"
#include "ui/CQVXToolBarFontComboBox.h"
#include "ui/CQVXToolBarEditCtrl.h"
#include "ui/ProgramCommands.h"

#include "support/TestWait.h"

#include <QApplication>
#include <QFileInfo>
#include <QAbstractItemView>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QTest>

#include <cmath>
#include <functional>

namespace {

void Mouse(CQVXImageWnd* view, QEvent::Type type, QPoint at)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    const QPointF local(at);
    QMouseEvent event(type, local, view->viewport()->mapToGlobal(local),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &event);
}

void Hover(CQVXImageWnd* view, QPoint at)
{
    const QPointF local(at);
    QMouseEvent event(QEvent::MouseMove, local, view->viewport()->mapToGlobal(local), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &event);
}

// The user comes over the box, then drags from `from` by `by` in a few
// steps, as a hand does.
void Drag(CQVXImageWnd* view, QPoint from, QPoint by)
{
    for (int step = 3; step >= 0; --step)
        Hover(view, from + QPoint(step * 4, step * 3));
    QCoreApplication::processEvents();
    Mouse(view, QEvent::MouseButtonPress, from);
    for (int step = 1; step <= 5; ++step)
        Mouse(view, QEvent::MouseMove, from + by * step / 5);
    Mouse(view, QEvent::MouseButtonRelease, from + by);
    QCoreApplication::processEvents();
}

QPoint CentreOf(const CQVXImageWnd* view, const CKD_RectW& rect)
{
    const CKD_PointW centre = view->PageToClient((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    return QPoint(int(centre.x), int(centre.y));
}

CQVXToolBarEditCtrl* Field(const CMainFrame& frame, UINT command)
{
    auto* bar = static_cast<CMenuExtention*>(frame.PropertyToolBar());
    for (int i = 0; i < bar->GetCount(); ++i)
        if (auto* box = dynamic_cast<CQVXToolBarEditBoxButton*>(bar->GetButton(i)); box && box->m_nID == command)
            return box->GetEditBox();
    return nullptr;
}

// The user clicks into the field and types `text` over its value.
void TypeInto(CQVXToolBarEditCtrl* field, const QString& text)
{
    field->activateWindow();
    field->setFocus(Qt::MouseFocusReason);
    field->selectAll();
    QTest::keyClicks(field, text);
}

// The keys a user presses go to the widget that has the focus.
void PressKeys(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QTest::keyClick(focused, key, modifiers);
}

} // namespace

// Once the notices posted so far have been taken, and those they post in turn.
bool Settle()
{
    for (int round = 0; round < 4; ++round) {
        bool settled = false;
        QMetaObject::invokeMethod(qApp, [&settled] { settled = true; }, Qt::QueuedConnection);
        if (!WaitUntil([&settled] { return settled; }))
            return false;
    }
    return true;
}

class EditingTest : public CAcceptanceTest {
protected:
    // A new book with one photo placed on its page, selected.
    void PlacePhoto(const QString& path)
    {
        StartWithNewBook();
        view = ActivePageView();
        ASSERT_NE(view, nullptr);
        CFolderPane& pane = ShowFolder(QFileInfo(path).path());
        const int objects = view->GetWorkingPage()->GetObjectCount();
        DoubleClickPhoto(pane, path);
        ASSERT_TRUE(WaitUntil([this, objects] { return view->GetWorkingPage()->GetObjectCount() == objects + 1; }));
        TakePlacedBox();
    }

    // The placed photo is the box selected now (it goes below the page's
    // fixed objects).
    void TakePlacedBox()
    {
        ASSERT_TRUE(WaitUntil([this] { return view->GetSelectedCount() == 1; }));
        index = view->Session().GetCurrentObjectIndex();
        ASSERT_TRUE(view->IsObjectSelected(index));
        ASSERT_NE(dynamic_cast<const CQVX_LayerObject_Box*>(view->GetWorkingPage()->GetObjectAt(index)), nullptr);
    }

    CKD_RectW Rect() const { return view->GetWorkingPage()->GetObjectAt(index)->rect; }

    CQVXImageWnd* view = nullptr;
    int index = -1;
};

TEST_F(EditingTest, AMovedBoxStaysSelectedWithItsHandlesAndLiveFields)
{
    PlacePhoto(PhotoFolder() + QStringLiteral("/land-1.jpg"));
    // A move taken back with Ctrl+Z, then moves again: each starts between
    // the box's corner and centre and goes farther than that, so the press
    // point ends up beside the moved box.
    for (const QPoint by : {QPoint(90, 60), QPoint(100, 70), QPoint(-80, 50)}) {
        const CKD_RectW before = Rect();
        const QPoint centre = CentreOf(view, before);
        const CKD_PointW corner = view->PageToClient(before.left, before.top);
        Drag(view, (centre + QPoint(int(corner.x), int(corner.y))) / 2, by);
        ASSERT_TRUE(WaitUntil([&] { return Rect().left != before.left; })) << "the drag did not move the box";
        // Once the frame has taken the page's notices of the move.
        bool settled = false;
        QMetaObject::invokeMethod(qApp, [&settled] { settled = true; }, Qt::QueuedConnection);
        ASSERT_TRUE(WaitUntil([&settled] { return settled; }));
        EXPECT_TRUE(view->IsObjectSelected(index)) << "the moved box is not selected";
        const auto* tracker = dynamic_cast<const CQVXRectTracker*>(view->GetTracker(index));
        ASSERT_NE(tracker, nullptr) << "the moved box has no handles";
        auto* bar = static_cast<CMenuExtention*>(Frame().PropertyToolBar());
        EXPECT_TRUE(bar->IsFieldEnabled(IDC_PROP_X)) << "the X field takes no input";
        if (by == QPoint(90, 60)) {
            view->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
            ASSERT_TRUE(WaitUntil([&] { return std::abs(Rect().left - before.left) < 1; })) << "Ctrl+Z";
            ASSERT_TRUE(WaitUntil([this] { return view->IsObjectSelected(index); }));
        }
    }
    // The field takes a value for the moved box at once.
    CQVXToolBarEditCtrl* x = Field(Frame(), IDC_PROP_X);
    ASSERT_NE(x, nullptr);
    TypeInto(x, QStringLiteral("12"));
    QTest::keyClick(x, Qt::Key_Return);
    EXPECT_TRUE(WaitUntil([&] { return std::abs(Rect().left - 12000) < 1; })) << "the box stays at " << Rect().left;
}

TEST_F(EditingTest, EscapeDuringADragPutsTheBoxAndItsFieldsBack)
{
    PlacePhoto(PhotoFolder() + QStringLiteral("/land-1.jpg"));
    CQVXToolBarEditCtrl* x = Field(Frame(), IDC_PROP_X);
    CQVXToolBarEditCtrl* y = Field(Frame(), IDC_PROP_Y);
    ASSERT_NE(x, nullptr);
    ASSERT_NE(y, nullptr);
    const CKD_RectW before = Rect();
    ASSERT_TRUE(WaitUntil([&] { return !x->text().isEmpty(); })) << "the X field shows no value";
    const QString shownX = x->text();
    const QString shownY = y->text();

    const QPoint from = CentreOf(view, before);
    for (int step = 3; step >= 0; --step)
        Hover(view, from + QPoint(step * 4, step * 3));
    QCoreApplication::processEvents();
    view->setFocus(Qt::MouseFocusReason);
    Mouse(view, QEvent::MouseButtonPress, from);
    for (int step = 1; step <= 5; ++step)
        Mouse(view, QEvent::MouseMove, from + QPoint(16, 12) * step);
    ASSERT_NE(x->text(), shownX) << "the X field does not follow the drag";
    QTest::keyClick(view, Qt::Key_Escape);
    Mouse(view, QEvent::MouseButtonRelease, from + QPoint(80, 60));
    QCoreApplication::processEvents();

    EXPECT_EQ(Rect().left, before.left) << "Escape left the box moved";
    EXPECT_EQ(Rect().top, before.top);
    EXPECT_EQ(x->text(), shownX) << "the X field keeps the drag's value";
    EXPECT_EQ(y->text(), shownY) << "the Y field keeps the drag's value";
}

TEST_F(EditingTest, ARightClickOnAGuideLineOpensTheGuidesMenu)
{
    PlacePhoto(PhotoFolder() + QStringLiteral("/land-1.jpg"));
    TQVXGuideLineSet* guides = view->GetGuideLines();
    ASSERT_NE(guides, nullptr);
    const CKD_RectW box = Rect();
    // Lines added after the page opened, as a drag from a ruler adds them,
    // through the photo's middle, where the box's own menu would open.
    const int across = int((box.top + box.bottom) / 2);
    const int upright = int((box.left + box.right) / 2);
    guides->lines.push_back(TQVXGuideLine{1, across});
    guides->lines.push_back(TQVXGuideLine{0, upright});
    view->Display().showGuideLines = true;
    view->viewport()->update();
    QCoreApplication::processEvents();
    struct Case {
        const char* name;
        QPoint at;
        std::vector<UINT> menu;
    };
    const CKD_PointW crossing = view->PageToClient(upright, across);
    const Case cases[] = {
        {"across",
         QPoint(int(crossing.x) + 30, int(std::lround(crossing.y))),
         {ID_QVX_GUIDELINE_POSITION_Y, ID_QVX_GUIDELINE_ERASE}},
        {"upright",
         QPoint(int(std::lround(crossing.x)), int(crossing.y) + 30),
         {ID_QVX_GUIDELINE_POSITION_X, ID_QVX_GUIDELINE_ERASE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<UINT> shown;
        QStringList texts;
        QTimer::singleShot(200, [&] {
            auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!popup)
                return;
            for (QAction* action : popup->actions()) {
                shown.push_back(action->property("qvxCommand").value<UINT>());
                texts << action->text();
            }
            popup->close();
        });
        Hover(view, c.at + QPoint(3, 3));
        Hover(view, c.at);
        QTest::mouseClick(view->viewport(), Qt::RightButton, Qt::NoModifier, c.at);
        QCoreApplication::processEvents();
        EXPECT_EQ(shown, c.menu) << texts.join(u'|').toStdString();
    }
}

TEST_F(EditingTest, AFacePickedForATextIsOneChangeAlsoAfterLeavingTheFontBox)
{
    StartWithNewBook();
    view = ActivePageView();
    ASSERT_NE(view, nullptr);
    const CQVXLayerManager* page = view->GetWorkingPage();
    int text = -1;
    for (int i = 0; i < page->GetObjectCount() && text < 0; ++i)
        if (page->GetObjectAt(i)->typeCode == LAYEROBJ_TEXT)
            text = i;
    ASSERT_GE(text, 0) << "the new book's page has no text";
    // The page's title is fixed; unlocked, it takes a face as any text does.
    auto* title = static_cast<CQVX_LayerObject_Text*>(view->GetWorkingPage()->GetObjectAt(text));
    title->locked = 0;
    title->description = 0;
    view->Session().CommitChange(false);
    page = view->GetWorkingPage();
    // The user clicks the text.
    const QPoint onText = CentreOf(view, page->GetObjectAt(text)->rect);
    Hover(view, onText);
    Mouse(view, QEvent::MouseButtonPress, onText);
    Mouse(view, QEvent::MouseButtonRelease, onText);
    ASSERT_TRUE(WaitUntil([&] { return view->IsObjectSelected(text); }));
    auto* bar = static_cast<CMenuExtention*>(Frame().PropertyToolBar());
    CQVXFontComboBox* fonts = nullptr;
    for (int i = 0; i < bar->GetCount() && !fonts; ++i)
        if (auto* button = dynamic_cast<CQVXToolBarFontComboBox*>(bar->GetButton(i)))
            fonts = button->GetComboBox();
    ASSERT_NE(fonts, nullptr);
    ASSERT_TRUE(WaitUntil([fonts] { return fonts->isEnabled() && fonts->isVisible(); })) << "the font box is not offered";
    ASSERT_GT(fonts->count(), 2);
    const CQVXLayerManagerList* history = view->Session().GetHistory();
    const auto shownFace = [&] {
        const auto* object = dynamic_cast<const CQVX_LayerObject_Text*>(view->GetWorkingPage()->GetObjectAt(text));
        return object ? QString::fromUtf16(reinterpret_cast<const char16_t*>(object->font.lfFaceName)) : QString();
    };
    struct Way {
        const char* name;
        std::function<void(int row)> pick;
    };
    const Way ways[] = {
        {"from the list",
         [fonts](int row) {
             fonts->showPopup();
             QAbstractItemView* list = fonts->view();
             ASSERT_TRUE(WaitUntil([list] { return list->isVisible(); }));
             list->scrollTo(list->model()->index(row, 0));
             QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                               list->visualRect(list->model()->index(row, 0)).center());
         }},
        {"with the arrow key", [](int) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down); }},
        {"typed and Enter",
         [fonts](int row) {
             QLineEdit* edit = fonts->lineEdit();
             edit->selectAll();
             QTest::keyClicks(edit, fonts->itemText(row));
             QTest::keyClick(edit, Qt::Key_Return);
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        const int states = history->GetStateCount();
        const int current = fonts->findText(shownFace(), Qt::MatchFixedString);
        const int row = current + 1 < fonts->count() ? current + 1 : 0;
        const QString picked = fonts->itemText(row);
        // The user clicks into the box, picks a face, then clicks the page.
        fonts->activateWindow();
        fonts->setFocus(Qt::MouseFocusReason);
        way.pick(row);
        ASSERT_TRUE(WaitUntil([&] { return shownFace() == picked.left(31); }))
            << "the text kept " << shownFace().toStdString() << " for " << picked.toStdString();
        view->activateWindow();
        view->setFocus(Qt::MouseFocusReason);
        bool settled = false;
        QMetaObject::invokeMethod(qApp, [&settled] { settled = true; }, Qt::QueuedConnection);
        ASSERT_TRUE(WaitUntil([&settled] { return settled; }));
        EXPECT_EQ(history->GetStateCount(), states + 1) << "one pick made more than one change";
    }
}

TEST_F(EditingTest, AValueTakenFromAFieldIsUndoneAndRedoneByTheKeysAtOnce)
{
    PlacePhoto(PhotoFolder() + QStringLiteral("/land-1.jpg"));
    CQVXToolBarEditCtrl* x = Field(Frame(), IDC_PROP_X);
    ASSERT_NE(x, nullptr);
    const double placed = Rect().left;

    struct Way {
        const char* name;
        std::function<void()> take;
    };
    const Way ways[] = {
        {"Enter", [x] { QTest::keyClick(x, Qt::Key_Return); }},
        // The user clicks the page.
        {"leaving the field", [this] {
             view->activateWindow();
             view->setFocus(Qt::MouseFocusReason);
         }},
    };
    double value = 15;
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        const double before = Rect().left;
        TypeInto(x, QString::number(value));
        way.take();
        ASSERT_TRUE(WaitUntil([&] { return std::abs(Rect().left - value * 1000) < 1; })) << "the value was not taken";
        EXPECT_FALSE(x->hasFocus()) << "the field keeps the keys";
        PressKeys(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(WaitUntil([&] { return std::abs(Rect().left - before) < 1; })) << "Ctrl+Z did not undo the value";
        PressKeys(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_TRUE(WaitUntil([&] { return std::abs(Rect().left - value * 1000) < 1; })) << "Ctrl+Y did not redo it";
        value += 10;
    }
    EXPECT_NE(Rect().left, placed);
}

TEST_F(EditingTest, TheImageMovedInsideItsBoxLeavesTheBoxPaneCountAsItWas)
{
    PlacePhoto(PhotoFolder() + QStringLiteral("/land-1.jpg"));
    CBoxPane* boxes = CFrameTemplatePanes::BoxPaneOf(Frame());
    ASSERT_NE(boxes, nullptr);
    ASSERT_TRUE(Settle());
    ASSERT_GT(boxes->GetAllowedCount(), 0) << "the page allows no layout";
    const QString caption = boxes->windowTitle();
    const int chosen = boxes->GetChosenCount();

    // The picture's controls show on a box of some size only: the user zooms in.
    auto shownWidth = [this] { return view->PageToClient(Rect().right, 0).x - view->PageToClient(Rect().left, 0).x; };
    if (shownWidth() < 160) {
        const QPoint at = CentreOf(view, Rect());
        view->SetZoom(0.6, POINT{at.x(), at.y()});
    }
    ASSERT_GE(shownWidth(), 160);
    const QPoint centre = CentreOf(view, Rect());
    auto box = [this] { return static_cast<const CQVX_LayerObject_Box*>(view->GetWorkingPage()->GetObjectAt(index)); };
    QPoint onMove = centre;
    const RECT page = view->GetPageRect();
    for (int dy = -30; dy <= 30 && onMove == centre; ++dy)
        if (box()->HitTestTrimControls(view->GetWorkingPage()->GetZoom(), CKD_PointW(centre.x(), centre.y() + dy),
                                       CKD_PointW(page.left, page.top)) == 0)
            onMove = centre + QPoint(0, dy);
    ASSERT_NE(onMove, centre) << "no control that moves the picture";

    const double offsetBefore = box()->imageOffsetX;
    Hover(view, onMove + QPoint(3, 3));
    Hover(view, onMove);
    ASSERT_EQ(view->Tools().Drags().trim->HoverBox(), index) << "the picture's controls do not show";
    Drag(view, onMove, QPoint(40, 0));
    ASSERT_TRUE(WaitUntil([&] { return box()->imageOffsetX != offsetBefore; })) << "the picture did not move";
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(view->IsObjectSelected(index));
    EXPECT_EQ(boxes->GetChosenCount(), chosen) << "after the picture was moved";
    EXPECT_EQ(boxes->windowTitle(), caption);

    view->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(WaitUntil([&] { return box()->imageOffsetX == offsetBefore; })) << "Ctrl+Z";
    ASSERT_TRUE(Settle());
    EXPECT_EQ(boxes->GetChosenCount(), chosen) << "after the move was undone";
    EXPECT_EQ(boxes->windowTitle(), caption);
}

TEST_F(EditingTest, APhotoDraggedIntoAnotherBoxTakesTheSelectionAndTheBoxPaneCountWithIt)
{
    PlacePhoto(PhotoFolder() + QStringLiteral("/land-1.jpg"));
    CBoxPane* boxes = CFrameTemplatePanes::BoxPaneOf(Frame());
    ASSERT_NE(boxes, nullptr);
    // The first photo goes up the page, out of the way of the next one.
    const CKD_RectW first = Rect();
    {
        const QPoint centre = CentreOf(view, first);
        const CKD_PointW corner = view->PageToClient(first.left, first.top);
        Drag(view, (centre + QPoint(int(corner.x), int(corner.y))) / 2, QPoint(0, -(centre.y() - int(corner.y)) * 3));
    }
    ASSERT_TRUE(WaitUntil([&] { return Rect().top < first.top; })) << "the first photo did not move";
    const CKD_RectW targetRect = Rect();

    CFolderPane& pane = ShowFolder(PhotoFolder());
    const int objects = view->GetWorkingPage()->GetObjectCount();
    DoubleClickPhoto(pane, PhotoFolder() + QStringLiteral("/port-1.jpg"));
    ASSERT_TRUE(WaitUntil([&] { return view->GetWorkingPage()->GetObjectCount() == objects + 1; }));
    TakePlacedBox();
    ASSERT_TRUE(Settle());

    // The second photo onto the first one's centre, where the page marks it.
    const CKD_RectW second = Rect();
    const QPoint from = CentreOf(view, second) + QPoint(0, int(view->PageToClient(0, second.Height() / 3).y - view->PageToClient(0, 0).y));
    Drag(view, from, CentreOf(view, targetRect) - from);
    ASSERT_TRUE(WaitUntil([&] { return view->GetWorkingPage()->GetObjectCount() == objects; }))
        << "the photo did not go into the other box";
    ASSERT_TRUE(Settle());
    int shownIn = -1;
    for (int i = 0; i < view->GetWorkingPage()->GetObjectCount(); ++i) {
        const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(view->GetWorkingPage()->GetObjectAt(i));
        if (box && box->rect == targetRect)
            shownIn = i;
    }
    ASSERT_GE(shownIn, 0);
    EXPECT_TRUE(QFileInfo(static_cast<const CQVX_LayerObject_Box*>(view->GetWorkingPage()->GetObjectAt(shownIn))->originalPath)
                    .fileName()
                    .startsWith(QStringLiteral("port-1")));
    EXPECT_TRUE(view->IsObjectSelected(shownIn)) << "the box that shows the photo is not selected";
    EXPECT_EQ(view->GetSelectedCount(), 1);
    const int chosen = boxes->GetChosenCount();
    const QString caption = boxes->windowTitle();

    // The same box chosen again by the user, after a click beside it: the
    // pane counts as it did.
    auto click = [this](QPoint at) {
        Hover(view, at);
        Mouse(view, QEvent::MouseButtonPress, at);
        Mouse(view, QEvent::MouseButtonRelease, at);
    };
    const CQVXLayerManager* page = view->GetWorkingPage();
    const CKD_PointW beside = view->PageToClient(page->GetPageWidth() * 0.02, page->GetPageHeight() * 0.98);
    click(QPoint(int(beside.x), int(beside.y)));
    ASSERT_TRUE(WaitUntil([&] { return view->GetSelectedCount() == 0; })) << "the click beside the photos";
    click(CentreOf(view, targetRect));
    ASSERT_TRUE(WaitUntil([&] { return view->IsObjectSelected(shownIn); }));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(boxes->GetChosenCount(), chosen);
    EXPECT_EQ(boxes->windowTitle(), caption);
}
