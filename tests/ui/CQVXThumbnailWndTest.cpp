// The program's thumbnail list: cell geometry by scale, the strip rule,
// captions, use marks, activation keys, the nearest cell, and loader mode 2
// over generated page files.

#include "ui/CQVXThumbnailWnd.h"
#include "ui/UiResources.h"

#include "foundation/CQVXThumbnailData.h"
#include "shared/CKD_DibBuffer.h"

#include "support/ContainerFixture.h"
#include "support/FakeThumbnailListHost.h"
#include "support/TestFiles.h"
#include "support/TestImages.h"
#include "support/TestWait.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QStyle>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Stands in for the window around the list and records activations as pairs of wParam and lParam,
// in order of arrival.
class CActivationParent : public QWidget, public CAppMessageHandler {
public:
    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_QVX_THUMBACTIVATE)
            m_activations.emplace_back(int(wParam), int(lParam));
        return 0;
    }
    std::vector<std::pair<int, int>> m_activations;

protected:
    // Application messages arrive as Qt events, so they are offered to the handler first and the
    // rest goes on to QWidget.
    bool event(QEvent* e) override { return HandleAppMessageEvent(e, this) || QWidget::event(e); }
};

QByteArray JpegBytes(QColor color)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

// sendEvent delivers the key straight to the widget before it returns, so the widget need not have
// the keyboard focus.
void ThumbnailWndSendKey(QWidget* widget, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
}

// Gives each test a shown list inside a recording parent. The member order matters: the fake host
// is built before the parent and destroyed after it, so it is there for the whole life of the
// list, which the parent deletes as its child.
class CQVXThumbnailWndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_list = new CQVXThumbnailWnd(true, &m_parent);
        // The list is set up and scaled before the window is shown; tests that need another scale
        // change it afterwards.
        m_list->Initialize(0);
        m_list->SetCellScale(1.0);
        m_parent.resize(420, 700);
        m_list->resize(400, 600);
        m_parent.show();
        ASSERT_TRUE(m_dir.isValid());
    }

    QString Jpeg(const QString& name)
    {
        const QString path = m_dir.filePath(name);
        // This is EXPECT and not ASSERT because a fatal assertion cannot be used in a function
        // that returns a value.
        EXPECT_TRUE(WriteTestJpeg(path, 40, 30));
        return path;
    }

    CFakeThumbnailListHost m_host;
    CActivationParent m_parent;
    CQVXThumbnailWnd* m_list = nullptr;
    QTemporaryDir m_dir;
};

TEST_F(CQVXThumbnailWndTest, CellGeometryFollowsTheScale)
{
    struct Case {
        double scale;
        RECT image;
        SIZE cell;
    };
    // At scale 1 the picture is 120 by 100 with a margin of 5, so it ends at 125 and 105. The cell
    // adds a text band of 40 and the margins: 5 + 120 + 5 = 130 wide and 5 + 100 + 40 + 5 = 150
    // high. At 0.65 the picture shrinks to 78 by 65 while margin and band keep their size, which
    // gives 88 by 115.
    for (const Case& c : {Case{0.65, {5, 5, 83, 70}, {88, 115}}, Case{1.0, {5, 5, 125, 105}, {130, 150}},
                          Case{2.5, {5, 5, 305, 255}, {310, 300}}}) {
        SCOPED_TRACE(c.scale);
        m_list->SetCellScale(c.scale);
        const RECT image = m_list->GetImageRect();
        const RECT text = m_list->GetTextRect();
        EXPECT_EQ(image.left, c.image.left);
        EXPECT_EQ(image.top, c.image.top);
        EXPECT_EQ(image.right, c.image.right);
        EXPECT_EQ(image.bottom, c.image.bottom);
        EXPECT_EQ(text.left, image.left);
        EXPECT_EQ(text.right, image.right);
        EXPECT_EQ(text.top, image.bottom);
        EXPECT_EQ(text.bottom, image.bottom + 40);
        EXPECT_EQ(m_list->GetCellSize().cx, c.cell.cx);
        EXPECT_EQ(m_list->GetCellSize().cy, c.cell.cy);
    }
}

TEST_F(CQVXThumbnailWndTest, ExactlyTwoRowsHighIsAStrip)
{
    // margin 5 + two cells of 150 + spacing 5.
    const int bar = m_list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_list);
    // The limit applies to the height plus the extent of a scroll bar. Taking that extent from the
    // style keeps the test exact under any style: a total of 310 is still a strip, and 311 is not.
    m_list->resize(400, 310 - bar);
    m_list->RecalcLayout();
    EXPECT_EQ(m_list->m_scrollDirection, CKD_ThumbnailWnd::SCROLL_HORIZONTAL);
    m_list->resize(400, 311 - bar);
    m_list->RecalcLayout();
    EXPECT_EQ(m_list->m_scrollDirection, CKD_ThumbnailWnd::SCROLL_VERTICAL);
}

TEST_F(CQVXThumbnailWndTest, CaptionsHideTheLastExtensionOnly)
{
    struct Case {
        const char* name;
        const char* hidden;
    };
    // Only the part behind the last dot goes, so a shortcut named "photo.jpg.lnk" still shows
    // ".jpg". A name without a dot stays whole.
    for (const Case& c : {Case{"a.b.jpg", "a.b"}, Case{"noext", "noext"}, Case{"photo.jpg.lnk", "photo.jpg"}}) {
        EXPECT_EQ(CQVXThumbnailWnd::CaptionOf(QString::fromLatin1(c.name), false), QString::fromLatin1(c.hidden));
        EXPECT_EQ(CQVXThumbnailWnd::CaptionOf(QString::fromLatin1(c.name), true), QString::fromLatin1(c.name));
    }
    // The list takes the program option when it is made.
    m_host.m_showExtension = false;
    CQVXThumbnailWnd list(true);
    EXPECT_FALSE(list.GetShowExtension());
}

TEST_F(CQVXThumbnailWndTest, UseMarksNeedAPictureABookAndUses)
{
    const QString once = Jpeg(QStringLiteral("a-once.jpg"));
    const QString often = Jpeg(QStringLiteral("b-often.jpg"));
    const QString unused = Jpeg(QStringLiteral("c-unused.jpg"));
    // Used, but never gets a picture.
    const QString broken = m_dir.filePath(QStringLiteral("d-broken.jpg"));
    ASSERT_TRUE(WriteTestFile(broken, QByteArray("not a picture")));
    m_host.m_book = true;
    m_host.m_uses = {{once, 1}, {often, 12}, {broken, 3}};
    // Adding the files starts the loader, which may hand the pictures over in
    // any order: wait for both.
    ASSERT_EQ(m_list->SetFileList({once, often, unused, broken}), 4);
    ASSERT_TRUE(WaitUntil([&] { return m_list->GetUseMarkIconId(0) != 0 && m_list->GetUseMarkIconId(1) != 0; }));
    // One use gives the first of the ten icons, 681, and twelve uses give the last, 690, so higher
    // counts do not run past the range checked at the end.
    EXPECT_EQ(m_list->GetUseMarkIconId(0), 681u);
    EXPECT_EQ(m_list->GetUseMarkIconId(1), 690u);
    EXPECT_EQ(m_list->GetUseMarkIconId(2), 0u);
    // Before the loader has stopped, the broken file would lack a mark simply because it had not
    // been tried yet.
    ASSERT_TRUE(WaitUntil([&] { return !m_list->IsLoaderRunning(); }));
    EXPECT_EQ(m_list->GetUseMarkIconId(3), 0u); // no picture: no mark
    m_host.m_book = false;
    // The mark follows the host's state at the time of the call: clearing the book flag removes it
    // without reloading anything.
    EXPECT_EQ(m_list->GetUseMarkIconId(0), 0u);
    m_host.m_book = true;
    CQVXThumbnailWnd unmarked(false);
    EXPECT_EQ(unmarked.GetUseMarkIconId(0), 0u);
    // The artwork exists for every count.
    for (UINT id = 681; id <= 690; ++id)
        EXPECT_FALSE(LoadUiIcon(id, 25, 25).isNull()) << id;
}

TEST_F(CQVXThumbnailWndTest, KeysActivateButNeverDelete)
{
    const QString a = Jpeg(QStringLiteral("a.jpg"));
    const QString b = Jpeg(QStringLiteral("b.jpg"));

    // Space without a focused item posts nothing but is consumed.
    ASSERT_EQ(m_list->GetFocusIndex(), -1);
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    // A new key event starts out accepted, so it is cleared first; otherwise the check below would
    // pass even if the list ignored the key.
    space.ignore();
    QCoreApplication::sendEvent(m_list, &space);
    EXPECT_TRUE(space.isAccepted());
    // Activations are posted, not sent, so the queue has to run before an empty record means
    // anything.
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_parent.m_activations.empty());

    m_list->SetFileList({a, b});
    ThumbnailWndSendKey(m_list, Qt::Key_Right); // the focus moves onto an item
    const int focus = m_list->GetFocusIndex();
    ASSERT_GE(focus, 0);
    ThumbnailWndSendKey(m_list, Qt::Key_Space);
    ThumbnailWndSendKey(m_list, Qt::Key_Return);
    // With both items selected, Delete would have files to act on if the list handled it.
    m_list->SelectAll(false);
    ThumbnailWndSendKey(m_list, Qt::Key_Delete);
    ASSERT_TRUE(WaitUntil([&] { return m_parent.m_activations.size() == 2; }));
    // The first number tells how the item was activated, 7 for Space and 2 for Return, and the
    // second is the index of the focused item. Posted messages keep the order of the keys.
    EXPECT_EQ(m_parent.m_activations[0], std::make_pair(7, focus));
    EXPECT_EQ(m_parent.m_activations[1], std::make_pair(2, focus));
    EXPECT_TRUE(QFile::exists(a));
    EXPECT_TRUE(QFile::exists(b));
    EXPECT_EQ(m_list->GetItemCount(), 2);
}

// Qt sends ShortcutOverride to the focused widget before it looks for a matching shortcut.
// Accepting it makes the key arrive as an ordinary key press; leaving it ignored lets the window's
// shortcut run.
TEST_F(CQVXThumbnailWndTest, KeysItTakesItselfAreKeptFromTheWindowsShortcuts)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool kept;
    };
    const Case cases[] = {
        {Qt::Key_A, Qt::ControlModifier, true},      // select all in the list, not on the page
        {Qt::Key_Space, Qt::ControlModifier, true},  // the preview, as a plain Space
        {Qt::Key_Right, Qt::NoModifier, true},
        {Qt::Key_Delete, Qt::NoModifier, false},     // a program list deletes no files
        {Qt::Key_Delete, Qt::AltModifier, false},
        {Qt::Key_Z, Qt::ControlModifier, false},
        {Qt::Key_A, Qt::NoModifier, false},
    };
    for (const Case& c : cases) {
        QKeyEvent override(QEvent::ShortcutOverride, c.key, c.modifiers);
        // The event is cleared first, so that an accepted state can come only from the list.
        override.ignore();
        QCoreApplication::sendEvent(m_list, &override);
        EXPECT_EQ(override.isAccepted(), c.kept) << c.key << " " << c.modifiers.toInt();
    }
}

TEST_F(CQVXThumbnailWndTest, NearestItemTakesTheLowerIndexOnATie)
{
    // An empty list has no nearest item, which is reported as -1.
    EXPECT_EQ(m_list->FindNearestItem(POINT{10, 10}), -1);
    // Pictures 119 wide: cells 129 wide, 134 apart, so two centres lie an
    // even distance apart and a point halfway is a true tie.
    m_list->SetCellScale(0.995);
    m_list->SetFileList({Jpeg(QStringLiteral("a.jpg")), Jpeg(QStringLiteral("b.jpg"))});
    RECT first;
    RECT second;
    m_list->GetItemRect(&first, 0);
    m_list->GetItemRect(&second, 1);
    // Both cells must lie in one row, so that their vertical distances are equal and only the
    // horizontal one decides.
    ASSERT_EQ(first.top, second.top);
    const int cx0 = (first.left + first.right) / 2;
    const int cx1 = (second.left + second.right) / 2;
    ASSERT_EQ((cx1 - cx0) % 2, 0);
    const int y = (first.top + first.bottom) / 2;
    EXPECT_EQ(m_list->FindNearestItem(POINT{(cx0 + cx1) / 2, y}), 0);
    // One pixel past the middle is enough for the second item. The point lies 500 below the cell
    // centres, so a point outside all cells still finds one.
    EXPECT_EQ(m_list->FindNearestItem(POINT{(cx0 + cx1) / 2 + 1, y + 500}), 1);
    EXPECT_EQ(m_list->FindNearestItem(POINT{cx0 - 100, y}), 0);
}

TEST_F(CQVXThumbnailWndTest, PreviewLoaderShowsPagePreviewsAndDropsDeletedFiles)
{
    const QString page = WriteFixtureFile(m_dir.path(), QStringLiteral("p.qvpage"), BuildPageFileBytes(JpegBytes(Qt::blue)));
    TContainerFixture book;
    book.thumbnails = {JpegBytes(Qt::green)};
    const QString bookPath = WriteFixtureFile(m_dir.path(), QStringLiteral("b.qv2"), BuildContainerBytes(book));
    const QString gone = WriteFixtureFile(m_dir.path(), QStringLiteral("gone.qvpage"), BuildPageFileBytes(JpegBytes(Qt::red)));
    // The mode is chosen before the files are added, so they are not first loaded in another mode.
    m_list->SetLoaderMode(THUMBLOADER_PREVIEWS);
    ASSERT_EQ(m_list->SetFileList({page, bookPath, gone}), 3);
    // Removing the file after it was listed leaves an item whose file is already gone when
    // StartLoading runs.
    ASSERT_TRUE(QFile::remove(gone));
    m_list->StartLoading();
    // Reads one item under the data lock. The picture flag and the state are copied before
    // unlocking, so no pointer into the list's data is used once the lock is released. An index
    // without an item gives false and -1.
    auto pictureOf = [&](int index) {
        m_list->LockData();
        const CKD_ThumbnailData* item = m_list->GetDataManager()->GetAt(index);
        const bool has = item && item->m_picture && item->m_picture->bits;
        const int state = item ? item->m_loadState : -1;
        m_list->UnlockData();
        return std::make_pair(has, state);
    };
    // Indexes are looked up by path, so the test does not depend on how the list orders its items.
    const int pageIndex = m_list->FindItem(page);
    const int bookIndex = m_list->FindItem(bookPath);
    const int goneIndex = m_list->FindItem(gone);
    // Files may finish in any order, so the wait covers all three final states before any picture
    // is checked.
    ASSERT_TRUE(WaitUntil([&] {
        return pictureOf(goneIndex).second == THUMBLOAD_FAILED && pictureOf(bookIndex).second == THUMBLOAD_DONE &&
               pictureOf(pageIndex).second == THUMBLOAD_DONE;
    }));
    EXPECT_TRUE(pictureOf(pageIndex).first);
    EXPECT_TRUE(pictureOf(bookIndex).first);
    EXPECT_FALSE(pictureOf(goneIndex).first);
    // Preview loading draws no use marks.
    m_host.m_book = true;
    // The page now has a picture, an open book and three uses, which would earn a mark in the
    // normal mode; the loader mode alone withholds it.
    m_host.m_uses = {{page, 3}};
    EXPECT_EQ(m_list->GetUseMarkIconId(pageIndex), 0u);
}

TEST_F(CQVXThumbnailWndTest, FilteredListingsStayFilteredWhenTheFolderChanges)
{
    const QString page = WriteFixtureFile(m_dir.path(), QStringLiteral("p.qvpage"), BuildPageFileBytes(JpegBytes(Qt::blue)));
    TContainerFixture bad;
    bad.thumbnails = {JpegBytes(Qt::green)};
    // This one setting makes the container unacceptable to the filtered listing, although its name
    // matches a pattern.
    bad.upperCaseChecksum = true;
    WriteFixtureFile(m_dir.path(), QStringLiteral("bad.qv2"), BuildContainerBytes(bad));
    const QString photo = Jpeg(QStringLiteral("a.jpg"));
    Jpeg(QStringLiteral("._a.jpg"));
    const QStringList patterns = {QStringLiteral("*.qvpage"), QStringLiteral("*.qv2"), QStringLiteral("*.jpg")};
    // Four files lie in the folder and all match a pattern by name. The count is two because the
    // bad container and the file starting with "._" are left out.
    EXPECT_EQ(m_list->SetFolderFiltered(m_dir.path(), patterns, false), 2);
    EXPECT_GE(m_list->FindItem(page), 0);
    EXPECT_GE(m_list->FindItem(photo), 0);

    // The folder watch's handler, as a change would run it.
    const QString later = WriteFixtureFile(m_dir.path(), QStringLiteral("later.qvpage"), BuildPageFileBytes(JpegBytes(Qt::red)));
    // No patterns are passed here, so the list has to remember them. The folder now holds five
    // files; a count of three means that the new page was added and the two rejected files did not
    // come back.
    m_list->SyncWithFolder();
    EXPECT_EQ(m_list->GetItemCount(), 3);
    EXPECT_GE(m_list->FindItem(page), 0);
    EXPECT_GE(m_list->FindItem(later), 0);
}

} // namespace
