// Editing a placed photo as a user does: a value typed into a property field
// and taken with Enter (or by leaving the field) is undone and redone by the
// page's keys at once.

#include "AcceptanceTest.h"

#include "editor/CMenuExtention.h"
#include "editor/CQVXImageWnd.h"
#include "frame/CMainFrame.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "panes/CFolderPane.h"
#include "ui/CQVXToolBarEditBoxButton.h"
#include "ui/CQVXToolBarEditCtrl.h"
#include "ui/ProgramCommands.h"

#include "support/TestWait.h"

#include <QApplication>
#include <QFileInfo>
#include <QTest>

#include <cmath>
#include <functional>

namespace {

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
