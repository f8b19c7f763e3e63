// Selection by mouse and keyboard, dragging out and renaming in the thumbnail
// window. The window is 470 x 300 with the first cell preset: four columns of
// 100 x 135 cells, 10 apart, from (2, 2); two rows show. Cell i has its
// picture around (52 + 110 * column, 52 + 145 * row) and its name around
// (52 + 110 * column, 117 + 145 * row).

#include "shared/widgets/CKD_ThumbEdit.h"
#include "shared/widgets/CKD_ThumbnailWnd.h"

#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

namespace {

// Handed to Initialize, so the parent can tell the window's notifications from other messages.
constexpr UINT kThumbnailInteractionNotify = WM_APP + 41;

class CNotifiedParent : public QWidget, public CAppMessageHandler {
public:
    LRESULT OnAppMessage(UINT message, WPARAM, LPARAM lParam) override
    {
        if (message == kThumbnailInteractionNotify)
            m_codes.push_back(int(lParam));
        return 0;
    }
    int Count(int code) const { return int(std::count(m_codes.begin(), m_codes.end(), code)); }
    std::vector<int> m_codes;

protected:
    bool event(QEvent* e) override { return HandleAppMessageEvent(e, this) || QWidget::event(e); }
};

// Records drags instead of running them; the drop is whatever the test says.
class CDragRecordingWnd : public CKD_ThumbnailWnd {
public:
    using CKD_ThumbnailWnd::CKD_ThumbnailWnd;
    using CKD_ThumbnailWnd::HandleKey;

    // Stands for the drop target: it gets the dragged data and returns the effect. Tests replace
    // it to copy, or to move files away during the drag.
    std::function<DROPEFFECT(const QMimeData&)> m_drop = [](const QMimeData&) { return DROPEFFECT_NONE; };
    std::vector<QList<QUrl>> m_drags;

protected:
    DROPEFFECT DoDragDrop(QMimeData* data, DROPEFFECT) override
    {
        // The data belongs to this function and is deleted on return. The URLs are therefore
        // copied out first, and m_drop must not keep the reference it gets.
        std::unique_ptr<QMimeData> owned(data);
        m_drags.push_back(data->urls());
        return m_drop(*data);
    }
};

QPoint PictureOf(int index)
{
    // A client point, right only while the list is scrolled to the top. Item 6 is in column 2, row
    // 1, which gives (272, 197).
    return QPoint(52 + 110 * (index % 4), 52 + 145 * (index / 4));
}

QPoint NameOf(int index)
{
    // 117 is 2 + 115, the middle of the name area that runs from 105 to 125 in the cell.
    return QPoint(52 + 110 * (index % 4), 117 + 145 * (index / 4));
}

// To the right of the fourth column, which ends at 432.
const QPoint kEmptySpace(440, 20);

class ThumbnailInteractionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_parent.resize(490, 320);
        m_window = new CDragRecordingWnd(&m_parent);
        m_window->setGeometry(0, 0, 470, 300);
        m_window->m_scrollDirection = CKD_ThumbnailWnd::SCROLL_VERTICAL;
        m_window->Initialize(kThumbnailInteractionNotify);
        m_parent.show();
        for (int i = 0; i < 10; ++i) {
            m_files.append(m_dir.path() + QString("/f%1.jpg").arg(i));
            WriteTestFile(m_files.back());
        }
        m_window->SetFolder(m_dir.path());
        // The files are no test pictures, just names to list, so loading is stopped. Events still
        // pending are then delivered and their codes dropped, so that each test counts from zero.
        m_window->StopLoading();
        QCoreApplication::processEvents();
        m_parent.m_codes.clear();
    }

    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Sent to the viewport directly, so the handler has finished when this returns. `held` is
        // the state after the event: a move during a drag has no `button` but still a held one.
        QWidget* viewport = m_window->viewport();
        QMouseEvent event(type, QPointF(at), QPointF(viewport->mapToGlobal(at)), button, held, modifiers);
        QCoreApplication::sendEvent(viewport, &event);
    }

    void Click(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier, Qt::MouseButton button = Qt::LeftButton)
    {
        Mouse(QEvent::MouseButtonPress, at, button, button, modifiers);
        Mouse(QEvent::MouseButtonRelease, at, button, Qt::NoButton, modifiers);
    }

    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Takes the normal event path. Tests that need to know whether a key was taken call
        // HandleKey instead.
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(m_window, &event);
    }

    std::set<int> Selection() const
    {
        std::set<int> selected;
        for (int i = 0; i < m_window->GetItemCount(); ++i) {
            if (m_window->IsItemSelected(i))
                selected.insert(i);
        }
        return selected;
    }

    int SelectionNotes()
    {
        // Notifications are posted, so they have to be delivered before counting. The codes are
        // cleared afterwards, so each call reports just what came since the last one.
        QCoreApplication::processEvents();
        const int count = m_parent.Count(CKD_ThumbnailWnd::THUMBN_SELCHANGED);
        m_parent.m_codes.clear();
        return count;
    }

    // Declared before the parent and so destroyed after it: the window is gone before its folder
    // is deleted.
    QTemporaryDir m_dir;
    QStringList m_files;
    CNotifiedParent m_parent;
    CDragRecordingWnd* m_window = nullptr;
};

// One step of a selection scenario: a click on an item (or on empty space
// with -1), or a key.
struct TStep {
    // Says how to read `target`: an item index for a click, a Qt key code for a key.
    enum { CLICK, KEY } what;
    int target;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

TStep ClickOn(int index, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    return {TStep::CLICK, index, m};
}

TStep Press(int key, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    return {TStep::KEY, key, m};
}

TEST_F(ThumbnailInteractionTest, SelectionRules)
{
    const auto ctrl = Qt::ControlModifier;
    const auto shift = Qt::ShiftModifier;
    // The expected focus is the item the last step ended on, even if that step deselected it, as
    // with ctrl on item 1. A shift range runs from the old focus: after 7 and ctrl 0 the focus is
    // 0, so shift 2 selects 0 to 2 and drops 7. Down adds the four columns, 5 to 9, and does
    // nothing where no item lies below, as from 6. Arrow keys send no selection notification,
    // while ctrl+A does when it changes something.
    const struct {
        const char* name;
        bool multiple;
        std::vector<TStep> steps;
        std::set<int> selected;
        int focus;
        int lastStepNotes; // selection notifications of the last step
    } cases[] = {
        {"click selects one item", true, {ClickOn(1), ClickOn(2)}, {2}, 2, 1},
        {"ctrl click adds", true, {ClickOn(1), ClickOn(3, ctrl)}, {1, 3}, 3, 1},
        {"ctrl click on a selected item removes it", true, {ClickOn(1), ClickOn(3, ctrl), ClickOn(1, ctrl)}, {3}, 1, 1},
        {"shift click selects the range from the focus", true, {ClickOn(5), ClickOn(2, shift)}, {2, 3, 4, 5}, 2, 1},
        {"shift range replaces a ctrl selection", true, {ClickOn(7), ClickOn(0, ctrl), ClickOn(2, shift)}, {0, 1, 2},
         2, 1},
        {"shift click without a focus is a plain click", true, {ClickOn(1), ClickOn(-1), ClickOn(3, shift)}, {3}, 3,
         1},
        {"empty space deselects and drops the focus", true, {ClickOn(1), ClickOn(2, ctrl), ClickOn(-1)}, {}, -1, 1},
        {"single selection ignores ctrl", false, {ClickOn(1), ClickOn(3, ctrl)}, {3}, 3, 1},
        {"single selection ignores shift", false, {ClickOn(1), ClickOn(3, shift)}, {3}, 3, 1},
        {"single selection ignores ctrl+A", false, {ClickOn(1), Press(Qt::Key_A, ctrl)}, {1}, 1, 0},
        {"ctrl+A selects all", true, {ClickOn(4), Press(Qt::Key_A, ctrl)}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0, 1},
        {"right selects the next item", true, {ClickOn(1), Press(Qt::Key_Right)}, {2}, 2, 0},
        {"down goes one row on", true, {ClickOn(1), Press(Qt::Key_Down)}, {5}, 5, 0},
        {"up and left go back", true, {ClickOn(6), Press(Qt::Key_Up), Press(Qt::Key_Left)}, {1}, 1, 0},
        {"ctrl arrows move only the focus", true, {ClickOn(1), Press(Qt::Key_Right, ctrl), Press(Qt::Key_Down, ctrl)},
         {1}, 6, 0},
        {"no move past the first item", true, {ClickOn(1), Press(Qt::Key_Up)}, {1}, 1, 0},
        {"down into the hidden row scrolls it in", true, {ClickOn(5), Press(Qt::Key_Down)}, {9}, 9, 0},
        {"no move past the last item", true, {ClickOn(5), Press(Qt::Key_Down), Press(Qt::Key_Right)}, {9}, 9, 0},
        {"no move below the last row", true, {ClickOn(6), Press(Qt::Key_Down)}, {6}, 6, 0},
        {"arrows do nothing without a focus", true, {ClickOn(-1), Press(Qt::Key_Right)}, {}, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_window->m_multipleSelectionAllowed = c.multiple;
        // An earlier case may have left the list scrolled, and PictureOf would then point at other
        // items.
        m_window->SetScrollPosition(0);
        m_window->DeselectAll(true);
        for (const TStep& step : c.steps) {
            // Drops what the steps before have posted, so that the count after the loop belongs to
            // the last step alone.
            SelectionNotes();
            if (step.what == TStep::CLICK)
                Click(step.target < 0 ? kEmptySpace : PictureOf(step.target), step.modifiers);
            else
                Key(step.target, step.modifiers);
        }
        EXPECT_EQ(Selection(), c.selected);
        EXPECT_EQ(m_window->GetFocusIndex(), c.focus);
        EXPECT_EQ(SelectionNotes(), c.lastStepNotes);
        // Without a focus the index is -1, and item 0 is checked in its place.
        EXPECT_TRUE(m_window->IsItemVisible(std::max(0, c.focus)));
        EXPECT_EQ(m_window->GetMouseState(), CKD_ThumbnailWnd::MOUSE_IDLE);
    }
}

TEST_F(ThumbnailInteractionTest, SelectionOperationsByPathAndRectangle)
{
    const QStringList some{m_files[2], m_files[7], m_dir.path() + "/missing.jpg"};
    EXPECT_TRUE(m_window->SelectItemsByPath(&some, true, false));
    // The missing path is skipped. The result tells whether an item was newly selected, so the
    // same call again returns false.
    EXPECT_EQ(Selection(), (std::set<int>{2, 7}));
    EXPECT_FALSE(m_window->SelectItemsByPath(&some, true, false));
    // Covers both calls above: selecting by path sends no selection notification.
    EXPECT_EQ(SelectionNotes(), 0);

    EXPECT_TRUE(m_window->ToggleItemsSelectionByPath(&some, true));
    EXPECT_EQ(Selection(), std::set<int>{});
    EXPECT_FALSE(m_window->ToggleItemSelectionByPath(m_dir.path() + "/missing.jpg", true));
    EXPECT_TRUE(m_window->InvertSelection(true));
    EXPECT_EQ(Selection().size(), 10u);

    // Item 4 was selected already: not newly selected, but now the only one.
    EXPECT_FALSE(m_window->SelectItemByPath(m_files[4], true, false));
    EXPECT_EQ(Selection(), std::set<int>{4});
    EXPECT_FALSE(m_window->SelectItemByPath(m_files[4], true, true));
    EXPECT_FALSE(m_window->SelectItem(4, true, true));
    EXPECT_TRUE(m_window->SelectItem(5, true, true));
    // False does not mean that nothing happened: {4, 5} gives way to {6}.
    EXPECT_FALSE(m_window->SelectItem(6, true, false));
    EXPECT_EQ(Selection(), std::set<int>{6});
    EXPECT_FALSE(m_window->ToggleItemSelection(10, true));
    EXPECT_FALSE(m_window->IsItemSelected(-1));

    // Layout coordinates: with the second row first, cell 5 still lies at
    // (112, 147) in them.
    m_window->SetScrollPosition(1);
    // Cell 5 spans x 112 to 212 and cell 6 x 222 to 322, both from y 147, so the rectangle meets
    // both.
    const RECT aroundFiveAndSix{150, 150, 250, 200};
    EXPECT_TRUE(m_window->SelectItemsInRect(&aroundFiveAndSix, true, false, false));
    EXPECT_EQ(Selection(), (std::set<int>{5, 6}));
    EXPECT_EQ(m_window->GetFocusIndex(), 5);
    // In client coordinates it meets the second row shown, items 8 and 9.
    EXPECT_TRUE(m_window->SelectItemsInRect(&aroundFiveAndSix, true, true, true));
    // One row is scrolled away, so the same numbers now fall on the last row. From x 150 to 250
    // they touch columns 1 and 2; column 2 has no item there, so only 9 joins.
    EXPECT_EQ(Selection(), (std::set<int>{5, 6, 9}));
    // Beyond the fourth column, so it meets nothing and the three selected items stay.
    const RECT nowhere{440, 0, 450, 10};
    EXPECT_FALSE(m_window->SelectItemsInRect(&nowhere, true, true, true));
    EXPECT_EQ(Selection().size(), 3u);

    // Has had no Initialize call and holds no items, so there is nothing to change.
    CKD_ThumbnailWnd uninitialised;
    EXPECT_FALSE(uninitialised.SelectAll(true));
    EXPECT_FALSE(uninitialised.InvertSelection(true));
}

TEST_F(ThumbnailInteractionTest, RubberBandSelectsWhatItMeets)
{
    m_window->m_rubberBandAllowed = true;
    Click(PictureOf(0));
    // Starts right of the last column. The press alone already deselects item 0.
    Mouse(QEvent::MouseButtonPress, QPoint(440, 5), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(Selection(), std::set<int>{});
    Mouse(QEvent::MouseMove, QPoint(200, 160), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(m_window->GetMouseState(), CKD_ThumbnailWnd::MOUSE_RUBBER_BAND);
    // The band spans x 200 to 440 and y 5 to 160. It touches column 1, which ends at 212, and row
    // 1, which starts at 147, so partly covered cells count: columns 1 to 3 in both rows.
    EXPECT_EQ(Selection(), (std::set<int>{1, 2, 3, 5, 6, 7}));
    Mouse(QEvent::MouseMove, QPoint(300, 100), Qt::NoButton, Qt::LeftButton);
    // The selection is worked out anew for each move. The band now starts at x 300 and ends at y
    // 100, so column 1 and row 1 drop out.
    EXPECT_EQ(Selection(), (std::set<int>{2, 3}));
    Mouse(QEvent::MouseButtonRelease, QPoint(300, 100), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(m_window->GetMouseState(), CKD_ThumbnailWnd::MOUSE_IDLE);
    EXPECT_TRUE(m_window->m_drags.empty());

    // Without the rubber band a press on empty space only deselects.
    m_window->m_rubberBandAllowed = false;
    Mouse(QEvent::MouseButtonPress, QPoint(440, 5), Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseMove, QPoint(200, 160), Qt::NoButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, QPoint(200, 160), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(Selection(), std::set<int>{});
}

TEST_F(ThumbnailInteractionTest, DragStartsOnlyPastTheThreshold)
{
    // Sideways the limit lies between 5 and 6 pixels, while one pixel up or down is enough to
    // start a drag.
    const struct {
        int dx;
        int dy;
        bool drags;
    } cases[] = {
        {5, 0, false}, {-5, 0, false}, {0, 0, false}, {6, 0, true}, {-6, 0, true}, {0, 1, true}, {3, -1, true},
    };
    const QPoint start = PictureOf(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        m_window->m_drags.clear();
        m_window->DeselectAll(true);
        Mouse(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        Mouse(QEvent::MouseMove, start + QPoint(c.dx, c.dy), Qt::NoButton, Qt::LeftButton);
        EXPECT_EQ(m_window->m_drags.size(), c.drags ? 1u : 0u);
        Mouse(QEvent::MouseButtonRelease, start + QPoint(c.dx, c.dy), Qt::LeftButton, Qt::NoButton);
        // A press that never moved far enough is a click.
        EXPECT_EQ(Selection(), std::set<int>{1});
    }

    // The right button drags the selection it finds, or the pressed item.
    m_window->m_drags.clear();
    // Item 1 is still selected from the loop, so this makes it {1, 2}, and the right press on 2
    // has to keep both.
    Click(PictureOf(2), Qt::ControlModifier);
    Mouse(QEvent::MouseButtonPress, PictureOf(2), Qt::RightButton, Qt::RightButton);
    Mouse(QEvent::MouseMove, PictureOf(2) + QPoint(0, 3), Qt::NoButton, Qt::RightButton);
    ASSERT_EQ(m_window->m_drags.size(), 1u);
    EXPECT_EQ(m_window->m_drags[0], (QList<QUrl>{QUrl::fromLocalFile(m_files[1]), QUrl::fromLocalFile(m_files[2])}));
    // No release was sent after the drag above, and this press still has to begin anew. Since it
    // comes without a move, it selects item 7 and starts no drag.
    Mouse(QEvent::MouseButtonPress, PictureOf(7), Qt::RightButton, Qt::RightButton);
    Mouse(QEvent::MouseButtonRelease, PictureOf(7), Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(Selection(), std::set<int>{7});
    EXPECT_EQ(m_window->m_drags.size(), 1u);
}

TEST_F(ThumbnailInteractionTest, DraggedFilesThatLeaveMakeTheListReload)
{
    QDir().mkpath(m_dir.path() + "/elsewhere");
    // An arbitrary start value: with nothing selected the call returns false and must leave it
    // alone.
    DROPEFFECT effect = 99;
    EXPECT_FALSE(m_window->DragSelectedFiles(true, &effect));
    EXPECT_EQ(effect, 99u);

    m_window->SelectItem(0, false, false);
    m_window->m_drop = [](const QMimeData& data) {
        // Checked inside the callback, since the data exists only during the drag.
        EXPECT_FALSE(data.hasFormat("application/x-qvx-thumb-dnd"));
        return DROPEFFECT_COPY;
    };
    EXPECT_TRUE(m_window->DragSelectedFiles(true, &effect));
    EXPECT_EQ(effect, DROPEFFECT_COPY);
    EXPECT_EQ(m_window->GetItemCount(), 10);

    // The target moves the file away but reports no effect.
    m_window->m_drop = [this](const QMimeData&) {
        QFile::rename(m_files[0], m_dir.path() + "/elsewhere/f0.jpg");
        return DROPEFFECT_NONE;
    };
    EXPECT_TRUE(m_window->DragSelectedFiles(true, &effect));
    // The target said none, but the file is gone from its old place. That is reported as a move,
    // and the list is read again without f0.jpg.
    EXPECT_EQ(effect, DROPEFFECT_MOVE);
    EXPECT_EQ(m_window->GetItemCount(), 9);
    EXPECT_EQ(m_window->FindItem(m_files[0]), -1);

    // Nothing moved and nothing chosen.
    m_window->SelectItem(0, false, false);
    m_window->m_drop = [](const QMimeData&) { return DROPEFFECT_NONE; };
    EXPECT_TRUE(m_window->DragSelectedFiles(true, &effect));
    EXPECT_EQ(effect, DROPEFFECT_NONE);
    EXPECT_EQ(m_window->GetItemCount(), 9);
}

TEST_F(ThumbnailInteractionTest, KeysOutsideTheSelectionRules)
{
    // Delete with nothing selected is taken and changes nothing.
    EXPECT_TRUE(m_window->HandleKey(Qt::Key_Delete, Qt::NoModifier));
    EXPECT_EQ(m_window->GetItemCount(), 10);
    EXPECT_FALSE(m_window->HandleKey(Qt::Key_A, Qt::NoModifier));

    EXPECT_FALSE(m_window->HandleKey(Qt::Key_PageUp, Qt::NoModifier));
    EXPECT_TRUE(m_window->HandleKey(Qt::Key_PageDown, Qt::NoModifier));
    // Three rows with two shown leave one step to the end. A second PageDown has nowhere to go and
    // is not taken, like PageUp at the top.
    EXPECT_EQ(m_window->GetFirstVisibleIndex(), 4);
    EXPECT_FALSE(m_window->HandleKey(Qt::Key_PageDown, Qt::NoModifier));
    EXPECT_TRUE(m_window->HandleKey(Qt::Key_Home, Qt::NoModifier));
    EXPECT_EQ(m_window->GetFirstVisibleIndex(), 0);
    EXPECT_TRUE(m_window->HandleKey(Qt::Key_End, Qt::NoModifier));
    EXPECT_EQ(m_window->GetFirstVisibleIndex(), 4);
}

TEST_F(ThumbnailInteractionTest, ClickOnTheNameOfASelectedItemRenamesTheFile)
{
    // The name of an unselected item only selects it.
    Click(NameOf(3));
    EXPECT_FALSE(m_window->IsEditing());
    EXPECT_EQ(Selection(), std::set<int>{3});

    // The item is selected now, so the same click opens the editor, with the whole name marked,
    // extension included.
    Click(NameOf(3));
    ASSERT_TRUE(m_window->IsEditing());
    CKD_ThumbEdit* edit = m_window->GetLabelEdit();
    EXPECT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->text(), "f3.jpg");
    EXPECT_EQ(edit->selectedText(), "f3.jpg");

    edit->setText("beach.jpg");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &enter);
    // The end of an edit reaches the window as a posted message, so the rename has not happened
    // until events are processed.
    QCoreApplication::processEvents();
    EXPECT_FALSE(m_window->IsEditing());
    EXPECT_FALSE(edit->isVisible());
    const QString renamed = m_dir.path() + "/beach.jpg";
    EXPECT_TRUE(QFileInfo::exists(renamed));
    EXPECT_FALSE(QFileInfo::exists(m_files[3]));
    // The item keeps its place: by name, beach.jpg would sort before f0.jpg at index 0, but the
    // list is not sorted again.
    EXPECT_EQ(m_window->FindItem(renamed), 3);
    EXPECT_EQ(m_window->GetItemText(3), "beach.jpg");

    // A second end of the same edit changes nothing.
    PostAppMessage(m_window, CKD_ThumbnailWnd::WM_KD_LABELEDITEND, 1, 0);
    // No edit is open any more, so this extra end message must not rename anything.
    QCoreApplication::processEvents();
    EXPECT_TRUE(QFileInfo::exists(renamed));

    // Escape keeps the name.
    m_window->EditItemLabel(3, "other.jpg");
    // The editor holds other.jpg at this point, and Escape has to discard it. The same edit
    // control serves again, so the pointer from the first edit is still good.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(m_window->IsEditing());
    EXPECT_TRUE(QFileInfo::exists(renamed));
}

TEST_F(ThumbnailInteractionTest, RenameRefusesNamesThatAreNoPlainFileNames)
{
    // With this folder in place, sub/x.jpg would be a possible target on disk, so the refusal has
    // to come from the name itself.
    QDir().mkpath(m_dir.path() + "/sub");
    for (const char* name : {"", ".", "..", "sub/x.jpg", "../x.jpg", "f1.jpg", "sub"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(m_window->RenameItemFile(m_files[0], QString::fromLatin1(name)));
        // A refusal leaves file, path and shown name as they were. f1.jpg and sub are plain names
        // but already taken, by a file and by a folder.
        EXPECT_TRUE(QFileInfo::exists(m_files[0]));
        EXPECT_EQ(m_window->FindItem(m_files[0]), 0);
        EXPECT_EQ(m_window->GetItemText(0), "f0.jpg");
    }
    EXPECT_FALSE(QFileInfo::exists(m_dir.path() + "/sub/x.jpg"));
    // Where ../x.jpg would have ended up: beside the temporary folder.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(m_dir.path()).path() + "/x.jpg"));
    // A file that is gone cannot be renamed, so its item keeps its name too.
    QFile::remove(m_files[1]);
    EXPECT_FALSE(m_window->RenameItemFile(m_files[1], "g1.jpg"));
    EXPECT_EQ(m_window->GetItemText(1), "f1.jpg");
}

} // namespace
