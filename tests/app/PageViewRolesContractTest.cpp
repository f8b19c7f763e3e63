// What a page view asks of the main frame (the page-display settings and the
// white base's trimmed rectangle and outline, the originals and turns of
// photos it places, the JPEG output switch of its menu, the current tool) as
// the fakes of
// tests/support answer it and as the main frame and its placing hosts answer
// it with a book of the demo catalogue. The same cases run on both.

#include "editor/IQVXInputHost.h"
#include "editor/IQVXObjectCommandHost.h"
#include "editor/IQVXPageViewSettings.h"
#include "editor/IQVXPhotoSources.h"
#include "editor/IQVXPlacingPrompts.h"
#include "app/CQVXImageCopyRegister.h"
#include "dialogs/CDialogMsgBoxConfirm.h"
#include "foundation/ProgramMessages.h"
#include "frame/CFrameInputHost.h"
#include "frame/CFramePageViewServices.h"
#include "frame/CFramePlacingHosts.h"
#include "frame/TFrameGivenRoles.h"

#include "support/FakeInputHost.h"
#include "support/FakeObjectCommandHost.h"
#include "support/FakePageViewSettings.h"
#include "support/FakePlacingHost.h"
#include "support/TestImages.h"
#include "support/TestWait.h"
#include "ui/ProgramCommands.h"

#include "RealBookWorld.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QPushButton>
#include <QTimer>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// The main frame of a real world and the placing hosts its page windows get.
class CRealPageViewRoles {
public:
    // The message boxes the application gives with the edit settings.
    CRealPageViewRoles() { world.frame.SetEditSettings(nullptr, &world.user); }
    // The frame gets the message boxes from the world, which is a member and outlives this body.
    // They are taken back while both still exist.
    ~CRealPageViewRoles() { world.frame.SetEditSettings(nullptr, nullptr); }
    IQVXPageViewSettings& Settings() { return world.frame.PageViewServices(); }
    IQVXPhotoSources& Sources() { return m_hosts; }
    IQVXPlacingPrompts& Prompts() { return m_hosts; }
    IQVXObjectCommandHost& Commands() { return m_hosts; }
    IQVXInputHost& Tools() { return m_tools; }
    std::unique_ptr<CProject> NewBook() { return world.NewBook(); }

    void ChooseTextTool() { world.frame.RunCommand(ID_QVX_TOOL_TEXT); }

    // The option is changed in the application, not in a fake, so the frame's answer shows that it
    // really reads it from there.
    void SetAddMovableOption(bool movable) { world.app->Options().boxMovable = movable; }
    void SetTemplateEditingOption(bool on) { world.app->Options().testMode = on; }
    void SetPreviewSizeOption(int size) { world.app->Options().previewSize = size; }
    // Besides giving the numbers, this checks that each box had just an OK button. It is a check,
    // not a filter: a box with other buttons is reported as a failure and still listed.
    std::vector<int> ShownMessages() const
    {
        for (const auto& shown : world.user.m_shown)
            EXPECT_EQ(shown.second, MB_OK);
        return world.user.ShownNumbers();
    }
    void SetJpegExportSetting(int value) { world.options.m_settings[{QStringLiteral("JPEG"), QStringLiteral("EXPORT")}] = value; }
    // Nothing to prepare: the real frame works the rectangle out from the white base it is given.
    // The fake has to be told beforehand, which is why the shared case makes this call.
    void ShowWhiteBase(const CPageWhiteBase&) {}
    // The application copies the photo into the work folder; the copy's path.
    QString CopyIntoWorkFolder(const QString& photo) { return world.app->ImageCopies().CopyImageToWorkFolder(photo); }
    // Puts the photo into a folder list of its own and hands that to the world's Selvaro list,
    // where the frame's hosts look up the angle.
    void AddSelvaroPhoto(const QString& path, double angle)
    {
        auto folder = std::make_unique<CSelvaroFolderList>();
        folder->images.push_back({path, 0, 5, angle});
        world.selvaroList.AppendFolder(std::move(folder));
    }
    // One pixel that is not pure white is enough. The caller has to fill the image with white
    // first, or this would be true without any drawing.
    bool OutlineShows(const QImage& page) const
    {
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (page.pixel(x, y) != qRgb(255, 255, 255))
                    return true;
        return false;
    }

    // The user answers the large-picture notice: its box ticked or not, then OK.
    void AnswerLargeImageNotice(bool tick)
    {
        // The notice is modal and holds up the call that opens it, so the answer has to be queued
        // before that call. It runs inside the dialog's own event loop, waits until the notice is
        // the active modal window and clicks OK. The flag is captured by value because this
        // function has returned by then.
        QTimer::singleShot(0, [tick] {
            const auto notice = [] { return dynamic_cast<CDialogMsgBoxConfirm*>(QApplication::activeModalWidget()); };
            ASSERT_TRUE(WaitUntil([&notice] { return notice() != nullptr; }));
            CDialogMsgBoxConfirm* shown = notice();
            EXPECT_EQ(shown->m_nMessageId, 30042);
            EXPECT_EQ(shown->m_nCheckTextId, 30043);
            // The box has to start unticked each time, also after an earlier notice in the same
            // test.
            EXPECT_FALSE(shown->m_chkCheck->isChecked());
            shown->m_chkCheck->setChecked(tick);
            shown->m_btnOk->click();
        });
    }

    // Must stay above the members below: they are built from the world's frame, options and
    // command roles, and members are set up in the order of their declaration.
    CRealBookWorld world;

private:
    // The roles the application gives the frame: its option settings, no
    // output roles.
    TFrameGivenRoles m_given{.optionSettings = world.commandRoles.get()};
    CFramePlacingHosts m_hosts{world.frame, world.options, m_given};
    CFrameInputHost m_tools{world.frame};
};

// The fakes, set up as the frame answers.
class CFakePageViewRoles {
public:
    IQVXPageViewSettings& Settings() { return m_settings; }
    IQVXPhotoSources& Sources() { return m_placing; }
    IQVXPlacingPrompts& Prompts() { return m_placing; }
    IQVXObjectCommandHost& Commands() { return m_commands; }
    IQVXInputHost& Tools() { return m_tools; }
    std::unique_ptr<CProject> NewBook() { return m_world.NewBook(); }

    void ChooseTextTool() { m_tools.tool = QVXTOOL_TEXT; }

    void SetAddMovableOption(bool movable) { m_settings.addMovable = movable; }
    void SetTemplateEditingOption(bool on) { m_settings.templateEditing = on; }
    void SetPreviewSizeOption(int size) { m_settings.previewSizeLimit = size; }
    std::vector<int> ShownMessages() const { return m_tools.shown; }
    // Only the value 1 switches the output on, so the fake follows the stored setting, not merely
    // any value other than zero.
    void SetJpegExportSetting(int value) { m_commands.jpegExport = value == 1; }
    // The fake does not calculate: it gives back the finish area stored here, and has none until
    // this was called.
    void ShowWhiteBase(const CPageWhiteBase& whiteBase)
    {
        m_settings.hasFinishedRect = true;
        m_settings.finishedRect = whiteBase.finishArea;
    }
    // No file is written. The fake only remembers which photo the copy's path stands for: a photo
    // beach.jpg gets the path beach.jpg in the cache folder, and asking for the original of that
    // path gives the first one back.
    QString CopyIntoWorkFolder(const QString& photo)
    {
        const QString copy = QDir(GetAppFolderPath(APPFOLDER_CACHE)).filePath(QFileInfo(photo).fileName());
        m_placing.originals.insert(copy, photo);
        return copy;
    }
    void AddSelvaroPhoto(const QString& path, double angle) { m_placing.angles.insert(path, angle); }
    // The fake counts the calls to draw the outline and paints nothing that could be looked for,
    // so the image is ignored.
    bool OutlineShows(const QImage&) const { return m_settings.outlinesDrawn > 0; }
    // There is no dialog to click here; the tick is kept as the answer for the next question.
    void AnswerLargeImageNotice(bool tick) { m_placing.tickDoNotShow = tick; }

private:
    // The pages are made from this world's catalogue, so even the fake side needs one for its
    // books.
    CRealBookWorld m_world; // the catalogue and services the book is made with
    CFakePageViewSettings m_settings;
    CFakePlacingHost m_placing;
    CFakeObjectCommandHost m_commands;
    CFakeInputHost m_tools;
};

// Holds one of the two subjects. Each test gets a new one, so options and tools set in one case do
// not reach the next. The base class depends on the template parameter, which is why the cases
// have to write this->subject.
template <class TSubject>
class PageViewRolesContract : public ::testing::Test {
protected:
    TSubject subject;
};

using PageViewRolesSubjects = ::testing::Types<CFakePageViewRoles, CRealPageViewRoles>;
// Each case below is registered once per type in the list. A case may therefore use only what both
// classes offer under the same name.
TYPED_TEST_SUITE(PageViewRolesContract, PageViewRolesSubjects);

TYPED_TEST(PageViewRolesContract, NewBoxesAreMovableAsTheOptionSays)
{
    // Both values are tried, so an answer that never changes fails in one of the passes.
    for (const bool movable : {true, false}) {
        this->subject.SetAddMovableOption(movable);
        EXPECT_EQ(this->subject.Settings().IsAddMovable(), movable);
    }
}

TYPED_TEST(PageViewRolesContract, TemplateEditingAndThePreviewLimitAreTheOptions)
{
    struct Case {
        bool templateEditing;
        int previewSize;
    } const cases[] = {{true, 960}, {false, 640}, {true, 320}};
    // One subject goes through all the cases, so the settings have to be read anew at each
    // question. A value kept from the first case, such as the limit 960, would fail in the second,
    // which expects 640.
    for (const Case& c : cases) {
        this->subject.SetTemplateEditingOption(c.templateEditing);
        this->subject.SetPreviewSizeOption(c.previewSize);
        EXPECT_EQ(this->subject.Settings().IsTemplateEditing(), c.templateEditing);
        EXPECT_EQ(this->subject.Settings().GetPreviewSizeLimit(), c.previewSize);
    }
}

TYPED_TEST(PageViewRolesContract, TheToolsMessagesAreOkBoxesInOrder)
{
    IQVXInputHost& tools = this->subject.Tools();
    tools.ShowMessage(kMsgTooManyObjects);
    tools.ShowMessage(kMsgTextsPageCouldNot);
    // The numbers are written out to fix what the two named messages stand for, and their order is
    // that of the calls.
    EXPECT_EQ(this->subject.ShownMessages(), (std::vector<int>{30007, 30045}));
}

TYPED_TEST(PageViewRolesContract, TheToolIsTheFramesAndTheSelectToolComesBack)
{
    IQVXInputHost& tools = this->subject.Tools();
    EXPECT_EQ(tools.GetCurrentTool(), QVXTOOL_SELECT);
    this->subject.ChooseTextTool();
    EXPECT_EQ(tools.GetCurrentTool(), QVXTOOL_TEXT);
    // The tool was changed through the frame's command and is put back through the host, so both
    // have to work on the same current tool.
    tools.ReturnToSelectTool();
    EXPECT_EQ(tools.GetCurrentTool(), QVXTOOL_SELECT);
}

TYPED_TEST(PageViewRolesContract, TheWhiteBaseGivesItsTrimmedRectangleAndDrawsItsOutline)
{
    std::unique_ptr<CProject> book = this->subject.NewBook();
    ASSERT_NE(book, nullptr);
    const CPageWhiteBase* whiteBase = book->GetCurrentState(0)->GetPageSpec();
    ASSERT_NE(whiteBase, nullptr);
    // Without a shape there would be no outline to find, and the last check of this test would
    // fail for the wrong reason.
    ASSERT_FALSE(whiteBase->outlineShapes.empty());
    this->subject.ShowWhiteBase(*whiteBase);

    CKD_RectW finished;
    ASSERT_TRUE(this->subject.Settings().GetFinishedRect(*whiteBase, &finished));
    EXPECT_EQ(finished.left, whiteBase->finishArea.left);
    EXPECT_EQ(finished.bottom, whiteBase->finishArea.bottom);
    EXPECT_GT(finished.Width(), 0);

    // The scale below is 200 divided by the longer side of the page, so the whole page fits. A
    // page of 1000 by 500 would be drawn at 0.2 and cover 200 by 100 pixels.
    QImage page(200, 200, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        // The painter lives only in this block, so it has finished with the image before the
        // pixels are read.
        QPainter painter(&page);
        // The page fills the image.
        this->subject.Settings().DrawWhiteBaseOutline(painter, *whiteBase, CKD_PointW(0, 0),
                                                      200.0 / std::max(whiteBase->pageWidth, whiteBase->pageHeight));
    }
    EXPECT_TRUE(this->subject.OutlineShows(page));
}

TYPED_TEST(PageViewRolesContract, PlacedOrganizerPhotosKeepTheirOriginals)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString photo = folder.filePath(QStringLiteral("beach.jpg"));
    ASSERT_TRUE(WriteTestJpeg(photo, 40, 30));
    // A photo outside the work folder is its own original.
    EXPECT_EQ(this->subject.Sources().GetOrganizerOriginalPath(photo), photo);

    const QString copy = this->subject.CopyIntoWorkFolder(photo);
    ASSERT_FALSE(copy.isEmpty());
    // Were the copy and the photo the same path, the check below would only repeat the first one
    // and show nothing about the lookup.
    ASSERT_NE(copy, photo);
    EXPECT_EQ(this->subject.Sources().GetOrganizerOriginalPath(copy), photo);
}

TYPED_TEST(PageViewRolesContract, SelvaroPhotosKeepTheirTurn)
{
    const QString photo = QStringLiteral("/photos/selvaro/dunes.jpg");
    // The photo does not have to exist, since the angle is looked up by its path alone. A path
    // that is not in the list gives 0.
    this->subject.AddSelvaroPhoto(photo, 270.0);
    EXPECT_DOUBLE_EQ(this->subject.Sources().GetSelvaroImageAngle(photo), 270.0);
    EXPECT_DOUBLE_EQ(this->subject.Sources().GetSelvaroImageAngle(QStringLiteral("/photos/other.jpg")), 0.0);
}

TYPED_TEST(PageViewRolesContract, TheJpegOutputOfThePageMenuFollowsTheSystemSetting)
{
    // Nothing has been stored yet in a new subject, and a missing setting means off.
    EXPECT_FALSE(this->subject.Commands().IsJpegExportOn());
    this->subject.SetJpegExportSetting(1);
    EXPECT_TRUE(this->subject.Commands().IsJpegExportOn());
}

} // namespace

TYPED_TEST(PageViewRolesContract, TheLargePictureNoticeOffersNotToShowItAgain)
{
    // The untouched box comes first. The result is the state of the box: false while the notice
    // may come again, true once the user has ticked it.
    for (const bool tick : {false, true}) {
        // This has to come before the question, because on the real frame ConfirmLargeImage does
        // not return until the notice is closed.
        this->subject.AnswerLargeImageNotice(tick);
        EXPECT_EQ(this->subject.Prompts().ConfirmLargeImage(), tick);
    }
}
