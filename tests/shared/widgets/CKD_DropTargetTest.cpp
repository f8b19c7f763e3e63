/*
 * Drives a CKD_DropTarget with hand-made Qt drag events and checks which callback runs, with what
 * arguments, and what goes back into the event. The fixture registers the target on a plain
 * window, fills the callbacks with recorders and lets a test choose the answers through m_answer
 * and m_dropExAnswer. Events are sent to the window, the target picks them up there, and the calls
 * land in m_calls in order of arrival. The last test sets no callbacks, to show that the window's
 * own handlers then get the events.
 */
#include "shared/widgets/CKD_DropTarget.h"

#include "foundation/ThumbDragPayload.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A window with drag handling of its own, to see what reaches it.
class CPlainWindow : public QWidget {
public:
    int m_ownEvents = 0;

protected:
    void dragEnterEvent(QDragEnterEvent* e) override { ++m_ownEvents, e->accept(); }
    // Moves and drops are ignored here, so when a test sees one accepted, the answer came from the
    // target.
    void dragMoveEvent(QDragMoveEvent* e) override { ++m_ownEvents, e->ignore(); }
    void dropEvent(QDropEvent* e) override { ++m_ownEvents, e->ignore(); }
};

// One recorded callback. keyState does double duty: for "dropex" it holds the allowed effects, and
// for "drop" and "leave" it is 0. effect stays 0 for "enter" and "over", where the effect is the
// callback's return value and not an argument.
struct TCall {
    const char* what;
    QWidget* window;
    QStringList files;
    DWORD keyState;
    DROPEFFECT effect;
    POINT point;
};

// Returns a new object that the caller owns. The web URL at the end is there to be filtered out:
// it names no local file, so the expected lists leave it out.
QMimeData* FileData(const QStringList& paths)
{
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls.append(QUrl::fromLocalFile(path));
    urls.append(QUrl("https://example.org/not-a-file.jpg"));
    data->setUrls(urls);
    return data;
}

class DropTargetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_target.Register(&m_window);
        // The list arrives as a pointer and is copied into the record, which therefore stays good
        // after the callback returns. The pointer is dereferenced unchecked, so the target has to
        // pass an empty list, not null, when there are no files.
        m_target.m_onDragEnter = [this](QWidget* w, QStringList* f, DWORD k, POINT p) {
            m_calls.push_back({"enter", w, *f, k, 0, p});
            return m_answer;
        };
        m_target.m_onDragOver = [this](QWidget* w, QStringList* f, DWORD k, POINT p) {
            m_calls.push_back({"over", w, *f, k, 0, p});
            return m_answer;
        };
        m_target.m_onDragLeave = [this](QWidget* w) { m_calls.push_back({"leave", w, {}, 0, 0, {}}); };
        m_target.m_onDrop = [this](QWidget* w, QStringList* f, DROPEFFECT e, POINT p) {
            m_calls.push_back({"drop", w, *f, 0, e, p});
            return true;
        };
        m_target.m_onDropEx = [this](QWidget* w, QStringList* f, DROPEFFECT e, DROPEFFECT allowed, POINT p) {
            m_calls.push_back({"dropex", w, *f, allowed, e, p});
            return m_dropExAnswer;
        };
    }

    // The comma expression sends the event first and reads its accepted flag afterwards.
    bool Send(QEvent& event) { return QCoreApplication::sendEvent(&m_window, &event), event.isAccepted(); }

    CPlainWindow m_window;
    // Declared after the window, so it is destroyed first, while the window it is registered on
    // still exists.
    CKD_DropTarget m_target;
    std::vector<TCall> m_calls;
    DROPEFFECT m_answer = DROPEFFECT_MOVE;
    // With this answer the target goes on to m_onDrop; DROPEFFECT_NONE, used in one test below,
    // ends the drop instead.
    DROPEFFECT m_dropExAnswer = DROPEFFECT_NOT_HANDLED;
};

TEST_F(DropTargetTest, HandsEveryDragEventTheListOfDroppedFiles)
{
    const QStringList files = {"/photos/a.jpg", "/photos/b b.jpg", "/photos/c.tif"};
    std::unique_ptr<QMimeData> data(FileData(files));
    const auto actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(QPoint(5, 6), actions, data.get(), Qt::LeftButton, Qt::ControlModifier);
    QDragMoveEvent move1(QPoint(7, 8), actions, data.get(), Qt::LeftButton, Qt::NoModifier);
    QDragMoveEvent move2(QPoint(9, 10), actions, data.get(), Qt::LeftButton, Qt::ShiftModifier);
    QDropEvent drop(QPointF(9, 10), actions, data.get(), Qt::NoButton, Qt::NoModifier);
    EXPECT_TRUE(Send(enter));
    EXPECT_TRUE(Send(move1));
    // Changing the answer between two moves shows that the callback is asked again for the second
    // one and that its new answer reaches the event as Qt::CopyAction.
    m_answer = DROPEFFECT_COPY;
    EXPECT_TRUE(Send(move2));
    EXPECT_EQ(move2.dropAction(), Qt::CopyAction);
    EXPECT_TRUE(Send(drop));
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);

    // Buttons and modifiers of the Qt event become MK_ flags: left button with Ctrl gives
    // MK_LBUTTON | MK_CONTROL. The single drop event yields two records, "dropex" before "drop",
    // because the extended callback declined it.
    const std::vector<TCall> expected = {
        {"enter", &m_window, files, MK_LBUTTON | MK_CONTROL, 0, {5, 6}},
        {"over", &m_window, files, MK_LBUTTON, 0, {7, 8}},
        {"over", &m_window, files, MK_LBUTTON | MK_SHIFT, 0, {9, 10}},
        {"dropex", &m_window, files, DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_COPY, {9, 10}},
        {"drop", &m_window, files, 0, DROPEFFECT_COPY, {9, 10}},
    };
    ASSERT_EQ(m_calls.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].what);
        EXPECT_STREQ(m_calls[i].what, expected[i].what);
        EXPECT_EQ(m_calls[i].window, expected[i].window);
        EXPECT_EQ(m_calls[i].files, expected[i].files);
        EXPECT_EQ(m_calls[i].keyState, expected[i].keyState);
        EXPECT_EQ(m_calls[i].effect, expected[i].effect);
        EXPECT_EQ(m_calls[i].point, expected[i].point);
    }
    // Events answered by a callback must not reach the window's own handlers as well.
    EXPECT_EQ(m_window.m_ownEvents, 0);
}

TEST_F(DropTargetTest, AnExtendedDropThatAnswersEndsTheDrop)
{
    std::unique_ptr<QMimeData> data(FileData({"/a.jpg"}));
    m_dropExAnswer = DROPEFFECT_NONE;
    QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QDropEvent drop(QPointF(1, 1), Qt::CopyAction, data.get(), Qt::NoButton, Qt::NoModifier);
    Send(enter);
    // DROPEFFECT_NONE counts as an answer: the event is left unaccepted, and the two records are
    // "enter" and "dropex" with no "drop" after them.
    EXPECT_FALSE(Send(drop));
    ASSERT_EQ(m_calls.size(), 2u);
    EXPECT_STREQ(m_calls[1].what, "dropex");
}

TEST_F(DropTargetTest, DataWithoutFilesGivesAnEmptyList)
{
    QMimeData text;
    text.setText("just words");
    QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QDragLeaveEvent leave;
    m_answer = DROPEFFECT_NONE;
    Send(enter);
    Send(leave);
    ASSERT_EQ(m_calls.size(), 2u);
    // The enter callback still runs for data without files, so it is the callback that has to
    // refuse such a drag.
    EXPECT_TRUE(m_calls[0].files.isEmpty());
    EXPECT_STREQ(m_calls[1].what, "leave");
}

TEST_F(DropTargetTest, ReadsTheFileListBlockOfAnotherFormat)
{
    const QString format = "application/x-qvx-test-list";
    m_target.SetFormat(format);
    // A DROPFILES header takes 20 bytes. fWide = 1 announces two-byte characters, so each ASCII
    // letter below is followed by a zero byte. "tag" takes 6 bytes plus a 2-byte terminator,
    // "/x/a.jpg" takes 16 plus 2, and a final 2-byte zero ends the list: 20 + 8 + 18 + 2 = 48
    // bytes.
    QByteArray block(20, '\0');
    DROPFILES header;
    header.fWide = 1;
    WriteRecordLE(block.data(), header);
    for (const char* name : {"tag", "/x/a.jpg"}) {
        for (const char* c = name; *c; ++c)
            block.append(*c).append('\0');
        block.append(2, '\0');
    }
    block.append(2, '\0');
    // The data also carries an ordinary file URL; once SetFormat has named a format, the list
    // comes from that block and not from the URLs.
    std::unique_ptr<QMimeData> data(FileData({"/ignored.jpg"}));
    data->setData(format, block);
    QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    Send(enter);
    ASSERT_EQ(m_calls.size(), 1u);
    EXPECT_EQ(m_calls[0].files, QStringList({"tag", "/x/a.jpg"}));
}

TEST_F(DropTargetTest, ThumbnailPayloadsWithObjectTokensComeOnlyFromThisProcess)
{
    m_target.SetFormat(QString::fromLatin1(kThumbDragMimeType));
    const TQVXThumbDragPayload box = MakeThumbDragPayload(THUMBDND_BOX, {"12"});
    std::unique_ptr<QMimeData> ours(CreateThumbDragData(box));
    // The same bytes without this process's mark, as another process sends them.
    QMimeData theirs;
    theirs.setData(QString::fromLatin1(kThumbDragMimeType), ours->data(QString::fromLatin1(kThumbDragMimeType)));
    // Both events reach the callback. Only the list differs: the full payload for our own data, an
    // empty one for the bare bytes.
    for (QMimeData* data : {ours.get(), &theirs}) {
        QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        Send(enter);
    }
    ASSERT_EQ(m_calls.size(), 2u);
    EXPECT_EQ(m_calls[0].files, box);
    EXPECT_TRUE(m_calls[1].files.isEmpty());
}

TEST(DropTarget, WithoutCallbacksTheWindowHandlesItsOwnDrags)
{
    CPlainWindow window;
    CKD_DropTarget target;
    target.Register(&window);
    EXPECT_TRUE(window.acceptDrops());
    std::unique_ptr<QMimeData> data(FileData({"/a.jpg"}));
    QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QDropEvent drop(QPointF(1, 1), Qt::CopyAction, data.get(), Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &enter);
    // The window's dropEvent ignores the drop, so the event ends unaccepted; with the enter before
    // it that makes two own events.
    QCoreApplication::sendEvent(&window, &drop);
    EXPECT_FALSE(drop.isAccepted());
    EXPECT_EQ(window.m_ownEvents, 2);
}

} // namespace
