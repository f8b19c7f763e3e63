// The linked-image list: one row per use with its page and box, and the
// hand-over of a missing file on a double click.

#include "dialogs/CQVXLinkImageListThumb.h"
#include "dialogs/CQVXLinkImageListThumbnailData.h"
#include "dialogs/CQVXLinkImageListThumbnailWnd.h"
#include "dialogs/ILinkImageListHost.h"

#include "shared/CKD_ThumbnailDataManager.h"

#include "support/FakeFoundationServices.h"
#include "support/TestImages.h"

#include <QMap>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Plays the part of the list's surroundings: it answers from m_paths and m_uses, which a test
// fills beforehand, and keeps what the view hands back so that the test can compare it afterwards.
class CFakeLinkImageListHost : public ILinkImageListHost {
public:
    QStringList GetLinkedImagePaths() const override { return m_paths; }
    // QMap::value yields an empty vector for a path without an entry and adds nothing to the map,
    // so a path with no uses needs no special case.
    std::vector<TQVXLinkImageUse> GetImageUses(const QString& path) const override { return m_uses.value(path); }
    void SetChosenMissingImage(const QString& name, const TQVXLinkImageUse& use) override
    {
        m_chosenName = name;
        m_chosenUse = use;
    }
    // Counted instead of flagged, so that a second, unwanted confirmation would show up as 2.
    void ConfirmDialog() override { ++m_confirmations; }

    QStringList m_paths;
    QMap<QString, std::vector<TQVXLinkImageUse>> m_uses;
    QString m_chosenName;
    TQVXLinkImageUse m_chosenUse;
    int m_confirmations = 0;
};

// The cast gives null when the entry is not a thumbnail row, so a test must assert the pointer
// before it reads a field.
const CQVXLinkImageListThumbnailData* Row(const CQVXLinkImageListThumb& view, int index)
{
    return dynamic_cast<const CQVXLinkImageListThumbnailData*>(view.GetList()->GetDataManager()->GetAt(index));
}

} // namespace

TEST(LinkImageList, RowsPerUseAndMissingFilesHandedOver)
{
    CFakeFoundationServices messages;
    QTemporaryDir dir;
    const QString present = dir.path() + QStringLiteral("/sea.jpg");
    const QString gone = dir.path() + QStringLiteral("/gone.jpg");
    const QString lost = dir.path() + QStringLiteral("/lost.png");
    // If the picture could not be written, the rows meant to be present would count as missing and
    // the expectations below would fail for the wrong reason.
    ASSERT_TRUE(WriteTestJpeg(present, 8, 6));

    CFakeLinkImageListHost host;
    // The nth occurrence of a path takes the nth use of that path. The file present stands at 0, 2
    // and 4 and gets the boxes with left edges 1, 5 and 9; gone stands at 1 and 5 but has one use,
    // so row 5 is left without any.
    host.m_paths = {present, gone, present, lost, present, gone};
    host.m_uses[present] = {{QStringLiteral("Page 2"), 1, 2, 3, 4},
                            {QStringLiteral("Page 2"), 5, 6, 7, 8},
                            {QStringLiteral("Page 5"), 9, 10, 11, 12}};
    host.m_uses[gone] = {{QStringLiteral("Page 3"), 1, 1, 2, 2}};
    host.m_uses[lost] = {{QStringLiteral("Page 4"), 0, 0, 5, 5}};

    CQVXLinkImageListThumb view(&host);
    // The view works on the caller's list through the pointer, so the list must outlive the view's
    // use of it. It starts with gone.jpg as a bare file name and is compared again near the end.
    QStringList missingNames{QStringLiteral("gone.jpg")};
    view.SetMissingNames(&missingNames);
    // Shown, so that the list's rows take the view's width.
    view.resize(600, 400);
    view.show();
    view.OnInitialUpdate();
    ASSERT_EQ(view.GetList()->GetItemCount(), 6);

    struct Expected {
        int index;
        QString page;
        double left;
        int missing;
    };
    // Ordered by file and not by row index, which puts the successive uses of one path side by
    // side.
    for (const Expected& e : {Expected{0, "Page 2", 1, 0}, Expected{2, "Page 2", 5, 0}, Expected{4, "Page 5", 9, 0},
                              Expected{1, "Page 3", 1, 1}, Expected{3, "Page 4", 0, 1},
                              // the second row of gone.jpg has no use of its own
                              Expected{5, "", 0, 1}}) {
        SCOPED_TRACE(e.index);
        const CQVXLinkImageListThumbnailData* row = Row(view, e.index);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->m_pageName, e.page);
        EXPECT_DOUBLE_EQ(row->m_boxLeft, e.left);
        EXPECT_EQ(row->m_missing, e.missing);
    }
    // Row 5 found no use to copy, so its box stays at zero. The loop above has already asserted
    // that this row exists.
    EXPECT_EQ(Row(view, 5)->m_boxRight, 0.0);

    // A missing row shows the name and the folder the book links to under
    // their headers, before any picture has loaded.
    const QStringList columns = view.GetList()->GetItemColumnTexts(1);
    ASSERT_EQ(columns.size(), 3);
    EXPECT_TRUE(columns[0].startsWith(QStringLiteral("gone"))) << columns[0].toStdString();
    EXPECT_EQ(columns[1], dir.path());
    EXPECT_EQ(columns[2], QStringLiteral("Page 3"));
    const int client = view.GetList()->viewport()->width();
    // The boundary comes from the window's own layout function, with 85 and client - 170 as the
    // outer limits. Name and folder can then be searched for ink separately at whatever width the
    // view got.
    const int folderLeft = CQVXLinkImageListThumbnailWnd::FolderColumnLeft(85, client - 170);
    QImage canvas(client, 80, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        const POINT origin{0, 0};
        view.GetList()->DrawItem(painter, 1, &origin);
    }
    // The caption is drawn in red.
    auto inked = [&canvas](int from, int to) {
        // Counts pixels whose red exceeds both green and blue by more than 80. White and grey have
        // equal channels and score nothing, and a pale edge such as 255, 200, 200 is skipped too,
        // while 255, 100, 100 counts. The column range is clipped to the canvas, so pixelColor is
        // not asked for a point outside it.
        int count = 0;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = std::max(0, from); x < std::min(canvas.width(), to); ++x) {
                const QColor c = canvas.pixelColor(x, y);
                count += c.red() > c.green() + 80 && c.red() > c.blue() + 80 ? 1 : 0;
            }
        return count;
    };
    EXPECT_GT(inked(85, folderLeft), 10) << "no name";
    EXPECT_GT(inked(folderLeft, client - 170), 10) << "no folder";

    // A present file does nothing.
    view.OnThumbActivate(1, 0);
    EXPECT_EQ(host.m_confirmations, 0);
    EXPECT_TRUE(host.m_chosenName.isEmpty());

    // The first argument is 1 for a double click and 0 for a single one; the second is the row.
    // Row 3 is lost.png.
    view.OnThumbActivate(1, 3);
    EXPECT_EQ(host.m_confirmations, 1);
    EXPECT_EQ(host.m_chosenName, QStringLiteral("lost.png"));
    EXPECT_EQ(host.m_chosenUse.pageName, QStringLiteral("Page 4"));
    EXPECT_DOUBLE_EQ(host.m_chosenUse.right, 5);
    // The caller's list has gained lost.png, and gone.jpg still stands in it once although two
    // rows show that file.
    EXPECT_EQ(missingNames, (QStringList{"gone.jpg", "lost.png"}));

    // A single click does nothing either.
    view.OnThumbActivate(0, 1);
    // The count is still the 1 left by the double click on row 3.
    EXPECT_EQ(host.m_confirmations, 1);
}

TEST(LinkImageList, NoBookNoRows)
{
    CFakeFoundationServices messages;
    CFakeLinkImageListHost host;
    CQVXLinkImageListThumb view(&host);
    view.OnInitialUpdate();
    EXPECT_EQ(view.GetList()->GetItemCount(), 0);
    QImage canvas(300, 100, QImage::Format_ARGB32);
    QPainter painter(&canvas);
    // Row 0 does not exist in the empty list and the origin is null. No result is compared: the
    // call just has to return.
    view.GetList()->DrawItem(painter, 0, nullptr);
}
