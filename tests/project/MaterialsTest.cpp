// Frame materials shared by image boxes, the picture questions of the book
// (uses, links, missing files, folders) and the watchers of those folders.

#include "project/CProject.h"

#include "foundation/AppFolders.h"
#include "model/CQVX_LayerObject_Box.h"
#include "platform/AppMessage.h"
#include "platform/AppMessageNumbers.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/CKD_DirectoryWatcher.h"
#include "shared/DibImage.h"

#include "support/ProjectFixture.h"
#include "support/TestImages.h"
#include "support/TestWait.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// Border base and frame images in the installed folders.
class MaterialsTest : public CProjectTest {
protected:
    void SetUp() override
    {
        CProjectTest::SetUp();
        const QString borders = GetAppFolderPath(APPFOLDER_SLOPPYBORDERS);
        QImage image(40, 40, QImage::Format_ARGB32);
        image.fill(Qt::white);
        ASSERT_TRUE(QDir().mkpath(borders));
        ASSERT_TRUE(image.save(QDir(borders).filePath(QStringLiteral("BASE.png"))));
        frame = QDir(borders).filePath(QStringLiteral("wave.png"));
        ASSERT_TRUE(image.save(frame));
        mask = QDir(borders).filePath(QStringLiteral("oval.png"));
        ASSERT_TRUE(image.save(mask));
        // The base image in the model is 10 pixels wide, the frame and mask files 40 and the
        // picture made by the helper below 4, so a width tells where a picture came from.
        model.borderBaseImage = QImageToDibBuffer(image.scaled(10, 10), 32, 1);
    }

    static std::unique_ptr<CKD_DibBuffer> Picture()
    {
        QImage image(4, 4, QImage::Format_ARGB32);
        image.fill(Qt::black);
        return QImageToDibBuffer(image, 32, 1);
    }

    QString frame;
    QString mask;
};

TEST_F(MaterialsTest, ABorderInOneColourIsMadeOnce)
{
    const auto first = project->GetDecorationPicture(frame, 1, 0x112233, 0x112233);
    ASSERT_NE(first, nullptr);
    // The pointers are compared, not the pixels: asking again must return the very picture that is
    // stored in the list.
    EXPECT_EQ(project->GetDecorationPicture(frame, 1, 0x112233, 0x112233), first);
    ASSERT_EQ(project->sloppyBorders.size(), 1u);
    EXPECT_EQ(project->sloppyBorders[0]->colour, 0x112233u);
    EXPECT_EQ(project->sloppyBorders[0]->current, 1);

    // Colour is part of what identifies a border, so the same frame file in another colour gets a
    // record of its own.
    EXPECT_NE(project->GetDecorationPicture(frame, 1, 0x445566, 0x445566), first);
    EXPECT_EQ(project->sloppyBorders.size(), 2u);
    // A frame that cannot be read gives nothing and keeps nothing.
    EXPECT_EQ(project->GetDecorationPicture(frame + "x", 1, 0x112233, 0x112233), nullptr);
    // Kind 1 is a border and kind 2 a mask. An unknown kind such as 7 gives no picture, even
    // though the file can be read.
    EXPECT_EQ(project->GetDecorationPicture(frame, 7, 0, 0), nullptr);
    EXPECT_EQ(project->sloppyBorders.size(), 2u);
}

TEST_F(MaterialsTest, ABorderReadInAnOlderColourIsTintedInPlace)
{
    project->AddDecorationPicture(QStringLiteral("orig/wave.png"), frame, 1, 0x112233, Picture(), 1);
    ASSERT_EQ(project->sloppyBorders.size(), 1u);
    // Clearing this flag marks the picture as not yet made for its colour, which lets the next
    // request renew the record where it stands.
    project->sloppyBorders[0]->current = 0;
    // A drawing still holding the old picture keeps it.
    const std::shared_ptr<CKD_DibBuffer> held = project->sloppyBorders[0]->picture;

    // The third argument is the colour wanted and the fourth the colour the record is found by.
    // The record holds 0x112233, so it is found and becomes 0x445566 without a second one being
    // added.
    const auto tinted = project->GetDecorationPicture(frame, 1, 0x445566, 0x112233);
    ASSERT_NE(tinted, nullptr);
    EXPECT_NE(tinted, held);
    // Still the 4 pixel picture: the record was given a new buffer and the old one was not painted
    // over. Whoever shares the old one keeps it alive.
    EXPECT_EQ(GetDibWidth(held.get()), 4);
    ASSERT_EQ(project->sloppyBorders.size(), 1u);
    EXPECT_EQ(project->sloppyBorders[0]->colour, 0x445566u);
    EXPECT_EQ(project->sloppyBorders[0]->current, 1);
    EXPECT_EQ(project->sloppyBorders[0]->picture, tinted);

    // Another colour: a new record that takes the material's name and flags.
    ASSERT_NE(project->GetDecorationPicture(frame, 1, 0x778899, 0x778899), nullptr);
    // This time the record is already current, so it is left as it is and a second one is made for
    // the colour 0x778899.
    ASSERT_EQ(project->sloppyBorders.size(), 2u);
    EXPECT_EQ(project->sloppyBorders[1]->name, QStringLiteral("orig/wave.png"));
    EXPECT_EQ(project->sloppyBorders[1]->templateFlag, 1);
}

TEST_F(MaterialsTest, AddingAMaterialTheListHoldsKeepsTheOldRecord)
{
    project->AddDecorationPicture(QStringLiteral("a"), frame, 1, 0x112233, Picture(), 0);
    const auto kept = project->sloppyBorders[0]->picture;
    // Path, kind and colour are the same, just the name and the template flag differ. That is not
    // enough for a new record, so name and picture of the first one stay.
    project->AddDecorationPicture(QStringLiteral("b"), frame, 1, 0x112233, Picture(), 1);
    ASSERT_EQ(project->sloppyBorders.size(), 1u);
    EXPECT_EQ(project->sloppyBorders[0]->picture, kept);
    EXPECT_EQ(project->sloppyBorders[0]->name, QStringLiteral("a"));

    project->AddDecorationPicture(QStringLiteral("m"), mask, 2, 0, Picture(), 0);
    project->AddDecorationPicture(QStringLiteral("m"), mask, 2, 0, Picture(), 0);
    EXPECT_EQ(project->masks.size(), 1u);
}

TEST_F(MaterialsTest, MasksAreLoadedOnceAndTemplateMaterialsAreFlagged)
{
    const auto picture = project->GetDecorationPicture(mask, 2, 0, 0);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(GetDibWidth(picture.get()), 40);
    EXPECT_EQ(project->GetDecorationPicture(mask, 2, 0, 0), picture);
    EXPECT_EQ(project->masks.size(), 1u);

    // The mask is already in the list, but without the template flag. This call adds a second,
    // flagged record behind it and leaves the first unchanged.
    project->AddDecoration(mask, 2, 0);
    project->AddDecoration(frame, 1, 0x112233);
    // Kind 3 belongs to neither list and the next file does not exist, so neither call leaves a
    // record; the sizes below would show it.
    project->AddDecoration(frame, 3, 0);
    project->AddDecoration(mask + "x", 2, 0);
    ASSERT_EQ(project->masks.size(), 2u);
    EXPECT_EQ(project->masks[1]->templateFlag, 1);
    ASSERT_EQ(project->sloppyBorders.size(), 1u);
    EXPECT_EQ(project->sloppyBorders[0]->templateFlag, 1);
}

// Pictures on the pages of the book, by the flags that decide whether they
// are links.
class ImageLinksTest : public CProjectTest {
protected:
    // The tests fill this by position, so the order of the fields matters: in {gone, gone, 0, 1}
    // the 1 is the illustration flag. A new field belongs at the end.
    struct BoxSpec {
        QString path;
        QString originalPath;
        int description = 0;
        int illustration = 0;
        int rasterization = 0;
        int templateImage = 0;
    };

    void AddBox(int page, const BoxSpec& spec)
    {
        ChangePage(page, [&](CQVXLayerManager& state) {
            auto box = std::make_unique<CQVX_LayerObject_Box>();
            box->rect = CKD_RectW(10000, 10000, 50000, 50000);
            // The box is made by hand, so it has to be marked as holding an image; the paths alone
            // do not set this flag.
            box->hasImage = 1;
            box->path = spec.path;
            box->originalPath = spec.originalPath;
            box->description = spec.description;
            box->illustration = spec.illustration;
            box->rasterization = spec.rasterization;
            box->templateImage = spec.templateImage;
            state.AddObject(std::move(box));
        });
    }

    // Forms a path in the user data folder without creating anything, so a picture is missing
    // until a test writes it.
    QString Photo(const char* name) const { return QDir(GetAppFolderPath(APPFOLDER_USERDATA)).filePath(name); }
};

TEST_F(ImageLinksTest, OnlyPlainPicturesAreLinksAndMissingOnesCountPerUse)
{
    const QString present = Photo("photos/present.jpg");
    ASSERT_TRUE(WriteTestJpeg(present, 8, 8));
    const QString gone = Photo("photos/gone.jpg");
    AddBox(2, {present, present});
    AddBox(2, {gone, gone, 1});       // description
    AddBox(2, {gone, gone, 0, 1});    // illustration
    AddBox(2, {gone, gone, 0, 0, 1}); // rasterized
    // The picture exists but its original does not. Such a box counts as a link to the original,
    // so each of these two is a missing one.
    AddBox(3, {present, gone});
    AddBox(3, {present, gone});
    AddBox(1, {gone, present, 0, 0, 0, 1}); // a template image links its picture

    QStringList paths;
    project->GetLinkedImagePaths(paths);
    // In page order: the template image on page 1 gives its picture, page 2 its one plain picture,
    // and page 3 the originals of its two boxes. The three flagged boxes on page 2 give nothing.
    EXPECT_EQ(paths, (QStringList{gone, present, gone, gone}));
    EXPECT_EQ(project->CountLinkedImages(), 4);
    // A missing file counts once for each box that links it, so one absent file makes 3 here.
    EXPECT_EQ(project->CountMissingLinkedImages(), 3);

    // Uses by the page model's rules (descriptions are no uses of a photo),
    // summed over the pages in page order.
    EXPECT_EQ(project->CountImageUses(gone), 4);
    QStringList names;
    std::vector<CKD_RectW> rects;
    // With false each page is named once, while the rectangles still come one for each box, hence
    // 3 names and 6 rectangles. With true the name is repeated for each box as well.
    project->GetPageNamesUsingImage(gone, names, false, &rects);
    EXPECT_EQ(names, (QStringList{"Pages 1-2", "Page 3", "Page 4"}));
    EXPECT_EQ(rects.size(), 6u);
    names.clear();
    project->GetPageNamesUsingImage(gone, names, true, nullptr);
    EXPECT_EQ(names, (QStringList{"Pages 1-2", "Page 3", "Page 3", "Page 3", "Page 4", "Page 4"}));
}

TEST_F(ImageLinksTest, TheFirstMissingPictureNamesItsPictureElseItsOriginal)
{
    const QString present = Photo("present.jpg");
    ASSERT_TRUE(WriteTestJpeg(present, 8, 8));
    EXPECT_EQ(project->FindMissingImage(), QString());
    // This box is added first but stands on a later page, so the result shows that the search goes
    // by page and not by the order of adding.
    AddBox(3, {Photo("work.jpg"), Photo("original.jpg")});
    AddBox(2, {present, Photo("elsewhere.jpg")});
    AddBox(2, {QString(), QString()});
    AddBox(2, {QString(), Photo("only-original.jpg")});

    // On page 2 the first box passes because its picture exists, although its original does not.
    // The second has no path at all and is skipped. The third has just an original, so that is the
    // name given.
    EXPECT_EQ(project->FindMissingImage(), Photo("only-original.jpg"));
    // Both files of this box are missing, and the picture is named before the original.
    EXPECT_EQ(project->FindMissingImageOnPage(3), Photo("work.jpg"));
    EXPECT_EQ(project->FindMissingImageOnPage(0), QString());
    EXPECT_EQ(project->FindMissingImageOnPage(9), QString());
}

// Collects the messages the book's watchers post.
class CFolderMessages : public CAppMessageObject {
public:
    LRESULT OnAppMessage(UINT message, WPARAM, LPARAM lParam) override
    {
        messages.push_back(message);
        // The message carries a pointer to the folder name. The text is copied and a null pointer
        // adds an empty string, so both lists grow together and the same index belongs to the same
        // message.
        const auto* folder = reinterpret_cast<const QString*>(lParam);
        folders.push_back(folder ? *folder : QString());
        return 0;
    }
    std::vector<UINT> messages;
    QStringList folders;
};

TEST_F(ImageLinksTest, EachFolderIsWatchedOnceAndChangesReachTheFrame)
{
    const QString first = Photo("first");
    const QString second = Photo("second");
    ASSERT_TRUE(QDir().mkpath(first));
    ASSERT_TRUE(QDir().mkpath(second));
    AddBox(2, {first + "/a.jpg", first + "/a.jpg"});
    AddBox(2, {first + "/b.jpg", first + "/b.jpg"});
    AddBox(3, {second + "/c.jpg", second + "/c.jpg"});
    // The folder differs from the first one in a single capital letter. Folders are compared with
    // case, so it is collected as one of its own.
    AddBox(3, {Photo("First") + "/d.jpg", Photo("First") + "/d.jpg"});
    QStringList folders;
    project->CollectImageFolders(folders);
    // Each folder appears once, in the order in which the pages first use it.
    EXPECT_EQ(folders, (QStringList{first, second, Photo("First")}));

    CFolderMessages frame;
    services.folderMessageTarget = &frame;
    // The empty name and the repeated folder are skipped, and the second call finds its folder
    // already watched. Four names and one more therefore give 2 watchers.
    project->WatchFolders({first, QString(), second, first});
    project->WatchFolders({second});
    ASSERT_EQ(project->folderWatchers.size(), 2u);
    EXPECT_EQ(project->folderWatchers[0]->GetFolder(), first);

    ASSERT_TRUE(WriteTestJpeg(second + "/new.jpg", 8, 8));
    // The change is noticed on another thread, so the message comes some time after the file was
    // written and has to be waited for.
    ASSERT_TRUE(WaitUntil([&] { return !frame.messages.empty(); }));
    EXPECT_EQ(frame.messages[0], WM_QVX_FOLDERCHANGED);
    EXPECT_EQ(WM_QVX_FOLDERCHANGED, 32841u);
    // Posted from the reader thread with its own copy of the folder.
    EXPECT_EQ(frame.folders[0], second);
    // The watchers stop with the project, before the frame goes.
    project.reset();
}

} // namespace
