// The single-image preview over a thumbnail list: where a step goes (one
// table over the list shapes), the photo shown, an unreadable file, and the
// window's messages.

#include "dialogs/project/CDialogPreviewImage.h"
#include "dialogs/project/CDialogPreviewRules.h"

#include "platform/AppMessage.h"
#include "platform/AppMessageNumbers.h"
#include "shared/CKD_ThumbnailData.h"
#include "shared/CKD_ThumbnailDataManager.h"
#include "shared/widgets/CKD_ThumbnailWnd.h"
#include "ui/CQVXImageWndPreview.h"
#include "ui/UiServices.h"

#include "support/TestFiles.h"
#include "support/TestImages.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Checks the step rule alone, without a window. Two or more selected items form the round; with
// one or none, the steps run through the whole list.
TEST(ImagePreviewStepTest, StepsThroughTheSelectionOrTheWholeList)
{
    using P = TPreviewImagePosition;
    const struct {
        const char* name;
        int count;
        std::vector<int> selected;
        // The current item and its place within the selection. The first is -1 while nothing is
        // shown, the second while nothing is selected.
        P start;
        std::vector<int> forward;  // items after each forward step
        std::vector<int> backward; // items after each backward step from the start
    } cases[] = {
        {"one item", 1, {}, P{0, -1}, {0, 0}, {0, 0}},
        {"one selected of many", 4, {2}, P{2, 0}, {3, 0, 1, 2}, {1, 0, 3}},
        {"three selected", 6, {1, 3, 4}, P{1, 0}, {3, 4, 1}, {4, 3, 1}},
        {"none selected", 3, {}, P{-1, -1}, {0, 1, 2, 0}, {}},
        {"none selected, backward", 3, {}, P{-1, -1}, {}, {2, 1, 0, 2}},
        {"empty list", 0, {}, P{-1, -1}, {-1, -1}, {-1}},
        {"list shrank under the current item", 2, {}, P{5, -1}, {0}, {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        P position = c.start;
        // Each result feeds the next step, so the selection place is tested too. With 1, 3 and 4
        // selected, three forward steps from item 1 give 3, 4 and then 1 again; a lost place would
        // break the round.
        for (int expected : c.forward) {
            position = StepPreviewImage(c.count, c.selected, position, true);
            EXPECT_EQ(position.current, expected);
        }
        // Goes back to the start so that the backward row does not depend on the forward one. From
        // -1 the first backward step reaches the last item, and from item 5 of a list shrunk to
        // two it lands on 1.
        position = c.start;
        for (int expected : c.backward) {
            position = StepPreviewImage(c.count, c.selected, position, false);
            EXPECT_EQ(position.current, expected);
        }
    }
}

// Provides four files in a thumbnail list. The photos are 10, 11 and 13 wide, so the width shown
// tells which one is in the window.
class ImagePreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Widths tell the photos apart; photo 2 cannot be read.
        for (int i = 0; i < 4; ++i) {
            files.append(dir.path() + QStringLiteral("/p%1.jpg").arg(i));
            if (i == 2)
                WriteTestFile(files.back());
            else
                ASSERT_TRUE(WriteTestJpeg(files.back(), 10 + i, 8));
        }
        list.Initialize(0);
        list.SetFileList(files);
        list.StopLoading();
    }

    // Sets the marks directly in the list's data. Call it before SetThumbnailSource, which takes
    // the starting item from the selection.
    void Select(std::initializer_list<int> indices)
    {
        for (int i : indices)
            list.GetDataManager()->GetAt(i)->m_selected = true;
    }

    // Returns 0 for an empty window, a width that none of the test photos has.
    int ShownWidth(const CDialogPreviewImage& dialog) const
    {
        const CQVXImageWndPreviewImage* window = dialog.GetImageWindow();
        return window->HasImage() ? window->GetImage().header->bmi.biWidth : 0;
    }

    QTemporaryDir dir;
    QStringList files;
    CKD_ThumbnailWnd list;
};

// With one photo selected, the steps run over the whole list: 1, 2, 3. Item 2 becomes current
// although nothing can be shown, so the next step still moves on to 3 and two steps back pass over
// it to 1.
TEST_F(ImagePreviewTest, AnUnreadablePhotoLeavesTheWindowEmptyAndSteppingGoesOn)
{
    Select({1});
    CDialogPreviewImage dialog;
    dialog.SetThumbnailSource(&list, 0);
    dialog.show();
    EXPECT_EQ(ShownWidth(dialog), 11);
    SendAppMessage(&dialog, WM_QVX_PREVIEWNEXT);
    EXPECT_EQ(dialog.GetCurrentItem(), 2);
    EXPECT_EQ(ShownWidth(dialog), 0);
    SendAppMessage(&dialog, WM_QVX_PREVIEWNEXT);
    EXPECT_EQ(dialog.GetCurrentItem(), 3);
    EXPECT_EQ(ShownWidth(dialog), 13);
    SendAppMessage(&dialog, WM_QVX_PREVIEWPREVIOUS);
    SendAppMessage(&dialog, WM_QVX_PREVIEWPREVIOUS);
    EXPECT_EQ(ShownWidth(dialog), 11);
}

TEST_F(ImagePreviewTest, TwoSelectedPhotosCycleAndUnknownKindsAreIgnored)
{
    Select({0, 3});
    CDialogPreviewImage dialog;
    dialog.SetThumbnailSource(&list, 5);
    // Kind 5 is unknown, so the source stays unset at -1; the valid call after it must still work.
    EXPECT_EQ(dialog.GetSourceKind(), -1);
    dialog.SetThumbnailSource(&list, 1);
    EXPECT_EQ(dialog.GetCurrentItem(), 0);
    EXPECT_EQ(dialog.GetSelectionPosition(), 0);
    dialog.show();
    dialog.StepImage(true);
    EXPECT_EQ(ShownWidth(dialog), 13);
    // The round has two places, so the second step wraps from photo 3 to photo 0, whose width is
    // 10.
    dialog.StepImage(true);
    EXPECT_EQ(ShownWidth(dialog), 10);
}

TEST_F(ImagePreviewTest, NothingSelectedShowsNothingUntilAStep)
{
    CDialogPreviewImage dialog;
    dialog.SetThumbnailSource(&list, 0);
    dialog.show();
    EXPECT_EQ(dialog.GetCurrentItem(), -1);
    EXPECT_EQ(ShownWidth(dialog), 0);
    // There is no current item to step from, so going back starts at the last of the four photos.
    dialog.StepImage(false);
    EXPECT_EQ(dialog.GetCurrentItem(), 3);
}

TEST_F(ImagePreviewTest, TheWindowsMessagesGrabAndClose)
{
    Select({0});
    CDialogPreviewImage dialog;
    dialog.SetThumbnailSource(&list, 0);
    QTimer::singleShot(0, &dialog, [&] {
        // The coordinates are packed as in Windows mouse messages: x 10 in the low word, y 20 in
        // the high word.
        SendAppMessage(&dialog, WM_QVX_PREVIEWBUTTONDOWN, 0, LPARAM((20 << 16) | 10));
        EXPECT_TRUE(dialog.IsGrabbing());
        SendAppMessage(&dialog, WM_QVX_PREVIEWBUTTONUP);
        EXPECT_FALSE(dialog.IsGrabbing());
        // Posted and not sent, so the close is handled after this callback has returned.
        PostAppMessage(&dialog, WM_QVX_PREVIEWCLOSE);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

} // namespace
