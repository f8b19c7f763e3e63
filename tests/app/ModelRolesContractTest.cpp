// The page model's roles (the active book, its pictures and colour space, the
// user, the editor's notices) as the fakes of tests/support answer them and
// as the application's adapter answers them over a main frame with a book of
// the demo catalogue. The same cases run on both: a fake may answer only
// what the adapter answers, and an adapter that answers as if no book were
// open fails.

#include "definitions/TQVXOptionSetting.h"
#include "editor/QVXTools.h"
#include "foundation/ProgramMessages.h"
#include "foundation/SaveStyle.h"
#include "model/IModelBook.h"
#include "model/IModelColourProfiles.h"
#include "model/IModelEditorState.h"
#include "model/IModelLoading.h"
#include "model/IModelPictures.h"
#include "model/IModelPrompts.h"
#include "model/IModelSettings.h"
#include "model/IModelWorkFiles.h"
#include "model/ModelServices.h"
#include "project/IProjectFrame.h"
#include "project/ProjectServices.h"
#include "project/CQVXDecoration.h"
#include "shared/CKD_DibBuffer.h"
#include "ui/ProgramCommands.h"

#include "support/FakeModelServices.h"
#include "support/TestWait.h"

#include "RealBookWorld.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// What a page of the active book shows: a board of the page's size, a mask
// and a sloppy border in a colour.
struct TPageMaterials {
    QString board;
    double boardWidth = 0;
    double boardHeight = 0;
    QString mask;
    QString border;
    COLORREF borderColour = 0;
};

constexpr COLORREF kBorderColour = 0x3060C0;

// The application's adapter over the frame of a real world.
class CRealModelRoles {
public:
    IModelServices& Roles() { return world.app->ModelServices(); }
    std::unique_ptr<CProject> NewBook() { return world.NewBook(); }
    void Activate(std::unique_ptr<CProject> book, const TPageMaterials&) { m_active = world.Open(std::move(book)); }
    CProject* Active() const { return m_active; }
    void AnswerWith(int answer) { world.user.m_answers = {answer}; }
    std::vector<int> ShownMessages() const { return world.user.ShownNumbers(); }
    QStringList ShownTexts() const { return world.user.m_texts; }
    // The main window marks the book changed.
    bool HasHeardChangeOf(int) const { return world.frame.IsBookModified(); }
    // The page-data readers tell what they read through the project's role.
    void StartReading(int formatVersion, bool asTemplate, int saveStyle)
    {
        IProjectFrame& frame = world.app->ProjectServices().GetFrame();
        frame.SetLoadingState(formatVersion, asTemplate);
        frame.SetLoadingSaveStyle(saveStyle);
    }
    // The user picks the tool in the main window.
    void ChooseTool(UINT command) { world.frame.RunCommand(command); }
    void SetTemplateSaveStyle(const TQVXTemplateSaveStyle& style) { world.app->Options().templateSaveStyle = style; }

    CRealBookWorld world;

private:
    CProject* m_active = nullptr; // the frame's
};

// The fakes, set up with what the active book holds.
class CFakeModelRoles {
public:
    // The border base the book builds its borders on, as the application has it.
    // The border base and the sRGB profile as the application has them; copies
    // go to a folder of the fake's own.
    CFakeModelRoles()
    {
        m_fake.borderBaseImage = m_world.app->ModelServices().GetBorderBaseImage(4, QString());
        m_fake.srgbProfile = m_world.app->ModelServices().GetSRGBProfilePath();
        m_fake.workFolder = m_workFolder.path();
    }
    IModelServices& Roles() { return m_fake; }
    std::unique_ptr<CProject> NewBook() { return m_world.NewBook(); }
    void Activate(std::unique_ptr<CProject> book, const TPageMaterials& materials)
    {
        m_active = std::move(book);
        m_fake.activeSaveStyle = m_active->saveStyle;
        m_fake.templateLock = m_active->templateLock;
        m_fake.captionText = m_active->captionText;
        m_fake.colorSpaceProfile = m_active->GetColorSpaceProfilePath(QString());
        m_fake.mountPictures.insert(materials.board, m_active->GetMountPicture(materials.board, materials.boardWidth,
                                                                               materials.boardHeight, false));
        m_fake.decorationPictures.insert(materials.mask,
                                         m_active->GetDecorationPicture(materials.mask, DECORATION_MASK, 0, 0));
        m_fake.decorationPictures.insert(
            materials.border, m_active->GetDecorationPicture(materials.border, DECORATION_SLOPPYBORDER,
                                                             materials.borderColour, materials.borderColour));
    }
    CProject* Active() const { return m_active.get(); }
    void AnswerWith(int answer) { m_fake.messageAnswer = answer; }
    std::vector<int> ShownMessages() const { return m_fake.shownMessages; }
    QStringList ShownTexts() const { return m_fake.shownTexts; }
    bool HasHeardChangeOf(int page) const
    {
        for (const auto& change : m_fake.viewChanges)
            if (change.pageIndex == page)
                return true;
        return false;
    }
    void StartReading(int formatVersion, bool asTemplate, int saveStyle)
    {
        m_fake.loadingFormatVersion = formatVersion;
        m_fake.loadingTemplate = asTemplate;
        m_fake.loadingSaveStyle = saveStyle;
    }
    void ChooseTool(UINT command)
    {
        if (command == ID_QVX_TOOL_HAND)
            m_fake.toolMode = QVXTOOL_HAND;
    }
    void SetTemplateSaveStyle(const TQVXTemplateSaveStyle& style)
    {
        m_fake.templateImageSettings = MakeTemplateImageSettings(style);
    }

private:
    CRealBookWorld m_world; // the catalogue and services the book is made with
    QTemporaryDir m_workFolder;
    CFakeModelServices m_fake;
    std::unique_ptr<CProject> m_active;
};

template <class TSubject>
class ModelRolesContract : public ::testing::Test {
protected:
    // A book whose first page shows a board; its save style, template lock and
    // caption differ from a new book's.
    void ActivateDecoratedBook()
    {
        std::unique_ptr<CProject> book = subject.NewBook();
        ASSERT_NE(book, nullptr);
        const CQVXLayerManager* page = book->GetCurrentState(0);
        ASSERT_TRUE(page && page->GetPageSpec());
        materials.board = DemoBoardPath();
        PageBoardSize(*page->GetPageSpec(), &materials.boardWidth, &materials.boardHeight);
        book->PrepareBoardMount(materials.board, QString(), *page->GetPageSpec());
        materials.mask = DemoMaskPath();
        materials.border = DemoBorderPath();
        materials.borderColour = kBorderColour;
        book->saveStyle = QVXSAVESTYLE_COPIED;
        book->templateLock = 1;
        book->captionText = QStringLiteral("Summer 2025");
        subject.Activate(std::move(book), materials);
    }

    TSubject subject;
    TPageMaterials materials;
};

// The model's own answers while no application has installed its services.
class CNothingOpenRoles {
public:
    CNothingOpenRoles() { SetModelServices(nullptr); }
    IModelServices& Roles() { return GetModelServices(); }
};

using ModelRolesSubjects = ::testing::Types<CFakeModelRoles, CRealModelRoles>;
TYPED_TEST_SUITE(ModelRolesContract, ModelRolesSubjects);

// The cases that hold with no book open, run on the null default too.
template <class TSubject>
class ModelRolesWithNothingOpen : public ModelRolesContract<TSubject> {};

using NothingOpenSubjects = ::testing::Types<CFakeModelRoles, CRealModelRoles, CNothingOpenRoles>;
TYPED_TEST_SUITE(ModelRolesWithNothingOpen, NothingOpenSubjects);

TYPED_TEST(ModelRolesWithNothingOpen, WithoutABookEveryBookAnswerIsNeutral)
{
    IModelServices& roles = this->subject.Roles();
    EXPECT_FALSE(roles.GetBook().HasActiveBook());
    EXPECT_EQ(roles.GetBook().GetActiveSaveStyle(), 0);
    EXPECT_EQ(roles.GetBook().GetActiveTemplateLock(), 0);
    EXPECT_EQ(roles.GetBook().GetActiveCaptionText(), QString());
    EXPECT_EQ(roles.GetColourProfiles().GetColorSpaceProfilePath(), QString());
    EXPECT_EQ(roles.GetPictures().GetMountPicture(DemoBoardPath(), 2480, 3508, false), nullptr);
    EXPECT_EQ(roles.GetPictures().GetDecorationPicture(DemoMaskPath(), DECORATION_MASK, 0, 0), nullptr);
}

TYPED_TEST(ModelRolesContract, TheActiveBookAnswersWithItsValuesAndColourSpace)
{
    this->ActivateDecoratedBook();
    const CProject* book = this->subject.Active();
    ASSERT_NE(book, nullptr);
    IModelServices& roles = this->subject.Roles();
    EXPECT_TRUE(roles.GetBook().HasActiveBook());
    EXPECT_EQ(roles.GetBook().GetActiveSaveStyle(), 2);
    EXPECT_EQ(roles.GetBook().GetActiveTemplateLock(), 1);
    EXPECT_EQ(roles.GetBook().GetActiveCaptionText(), QStringLiteral("Summer 2025"));
    const QString profile = roles.GetColourProfiles().GetColorSpaceProfilePath();
    EXPECT_FALSE(profile.isEmpty());
    EXPECT_EQ(profile, book->GetColorSpaceProfilePath(QString()));
}

TYPED_TEST(ModelRolesContract, TheActiveBookDrawsItsBoardsMasksAndBorders)
{
    this->ActivateDecoratedBook();
    IModelPictures& pictures = this->subject.Roles().GetPictures();
    const TPageMaterials& m = this->materials;

    const std::shared_ptr<CKD_DibBuffer> board = pictures.GetMountPicture(m.board, m.boardWidth, m.boardHeight, false);
    ASSERT_NE(board, nullptr);
    // The display picture of a board is a quarter of the page.
    EXPECT_NEAR(GetDibWidth(board.get()), m.boardWidth / 4, 1);
    EXPECT_NEAR(GetDibHeight(board.get()), m.boardHeight / 4, 1);
    EXPECT_EQ(pictures.GetMountPicture(DemoMaskPath(), m.boardWidth, m.boardHeight, false), nullptr);

    const std::shared_ptr<CKD_DibBuffer> mask = pictures.GetDecorationPicture(m.mask, DECORATION_MASK, 0, 0);
    ASSERT_NE(mask, nullptr);
    EXPECT_GT(GetDibWidth(mask.get()), 0);
    const std::shared_ptr<CKD_DibBuffer> border =
        pictures.GetDecorationPicture(m.border, DECORATION_SLOPPYBORDER, m.borderColour, m.borderColour);
    ASSERT_NE(border, nullptr);
    EXPECT_GT(GetDibWidth(border.get()), 0);
}

TYPED_TEST(ModelRolesContract, RefusalsReachTheUserAndTheUsersAnswerComesBack)
{
    this->subject.AnswerWith(IDNO);
    EXPECT_EQ(this->subject.Roles().GetPrompts().ShowMessage(kMsgLargeImage, MB_YESNO), IDNO);
    EXPECT_EQ(this->subject.ShownMessages(), std::vector<int>{30042});

    this->subject.AnswerWith(IDYES);
    const QString text = QStringLiteral("The picture cannot be placed here.");
    EXPECT_EQ(this->subject.Roles().GetPrompts().ShowMessageText(text, MB_YESNO), IDYES);
    EXPECT_EQ(this->subject.ShownTexts(), QStringList{text});
}

TYPED_TEST(ModelRolesWithNothingOpen, AFreshProgramAnswersWithItsDefaultSettingsAndReadsNothing)
{
    const IModelSettings& settings = this->subject.Roles().GetSettings();
    EXPECT_EQ(settings.GetUndoLimit(), 100);
    EXPECT_FALSE(settings.IsTemplateEditing());
    EXPECT_EQ(settings.GetShowTrimArea(), 1);
    EXPECT_EQ(settings.GetShowDescription(), 1);
    EXPECT_EQ(settings.GetCautionUpperLimit(), 200);
    EXPECT_EQ(settings.GetCautionLowerLimit(), 10);
    EXPECT_EQ(settings.GetPreviewSizeLimit(), 640);
    EXPECT_DOUBLE_EQ(settings.GetScreenPixelsPerInch(), 96.0);

    const IModelLoading& loading = this->subject.Roles().GetLoading();
    EXPECT_FALSE(loading.IsLoadingProject());
    EXPECT_EQ(loading.GetLoadingSaveStyle(), 1);
    EXPECT_EQ(loading.GetLoadingFormatVersion(), 0);
    EXPECT_FALSE(loading.IsLoadingTemplate());
}

TYPED_TEST(ModelRolesContract, WhatAReaderIsReadingReachesThePagesItBuilds)
{
    const IModelLoading& loading = this->subject.Roles().GetLoading();
    const struct {
        int formatVersion;
        bool asTemplate;
        int saveStyle;
    } reads[] = {{27, true, 3}, {28, false, 2}};
    for (const auto& read : reads) {
        this->subject.StartReading(read.formatVersion, read.asTemplate, read.saveStyle);
        EXPECT_EQ(loading.GetLoadingFormatVersion(), read.formatVersion);
        EXPECT_EQ(loading.IsLoadingTemplate(), read.asTemplate);
        EXPECT_EQ(loading.GetLoadingSaveStyle(), read.saveStyle);
    }
}

TYPED_TEST(ModelRolesContract, TemplateImagesAreWrittenAsTheTemplateSaveStyleSays)
{
    TQVXTemplateSaveStyle style;
    style.fontSizeKind = TEMPLATECAPTION_POINTS;
    style.fontSize = 14.5;
    style.fontName = QStringLiteral("Serif");
    style.textColor = 0x102030;
    style.edgeColor = 0xF0E0D0;
    style.edgeSize = 3;
    style.imageSize = {TEMPLATESIZE_PIXELS, 1600, 1200};
    this->subject.SetTemplateSaveStyle(style);

    const TQVXTemplateImageSettings settings = this->subject.Roles().GetBook().GetTemplateImageSettings();
    EXPECT_EQ(settings.sizeMode, TEMPLATESIZE_PIXELS);
    EXPECT_EQ(settings.maxWidth, 1600);
    EXPECT_EQ(settings.maxHeight, 1200);
    EXPECT_EQ(settings.captionMode, TEMPLATECAPTION_POINTS);
    EXPECT_DOUBLE_EQ(settings.captionValue, 14.5);
    EXPECT_EQ(settings.fontFace, QStringLiteral("Serif"));
    EXPECT_EQ(settings.textColor, COLORREF(0x102030));
    EXPECT_EQ(settings.edgeColor, COLORREF(0xF0E0D0));
    EXPECT_EQ(settings.edgeSize, 3);
}

TYPED_TEST(ModelRolesContract, TheModelReturnsTheEditorToTheSelectToolOnly)
{
    IModelEditorState& editor = this->subject.Roles().GetEditorState();
    EXPECT_EQ(editor.GetToolMode(), QVXTOOL_SELECT);
    this->subject.ChooseTool(ID_QVX_TOOL_HAND);
    ASSERT_EQ(editor.GetToolMode(), QVXTOOL_HAND);
    // Other tools are the user's to choose.
    editor.SetToolMode(QVXTOOL_TEXT);
    EXPECT_EQ(editor.GetToolMode(), QVXTOOL_HAND);
    editor.SetToolMode(QVXTOOL_SELECT);
    EXPECT_EQ(editor.GetToolMode(), QVXTOOL_SELECT);
}

TYPED_TEST(ModelRolesContract, PicturesWithoutProfilesAreDrawnInSRGBAndTheScreenHasAProfile)
{
    const IModelColourProfiles& profiles = this->subject.Roles().GetColourProfiles();
    const QString srgb = profiles.GetSRGBProfilePath();
    EXPECT_TRUE(QFileInfo(srgb).isFile()) << srgb.toStdString();
    // The screen's profile is the system's when it has one.
    EXPECT_TRUE(QFileInfo(profiles.GetMonitorProfilePath()).isFile());
    EXPECT_EQ(profiles.GetImageProfilePath(DemoBoardPath()), srgb);
}

TYPED_TEST(ModelRolesContract, AnImageIsCopiedIntoTheWorkFolderOnce)
{
    IModelWorkFiles& files = this->subject.Roles().GetWorkFiles();
    const QString copy = files.CopyImageToWorkFolder(DemoBoardPath());
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_NE(copy, DemoBoardPath());
    QFile original(DemoBoardPath());
    QFile copied(copy);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), original.readAll());

    EXPECT_EQ(files.CopyImageToWorkFolder(DemoBoardPath()), copy);
    // The copy already lies in the work folder.
    EXPECT_EQ(files.CopyImageToWorkFolder(copy), copy);
    // A file that is not there has no copy.
    for (const QString& missing : {DemoBoardPath() + QStringLiteral(".gone"), QString()})
        EXPECT_EQ(files.CopyImageToWorkFolder(missing), QString()) << missing.toStdString();
}

TYPED_TEST(ModelRolesContract, AChangeFromOutsideReachesTheMainWindow)
{
    this->ActivateDecoratedBook();
    auto info = std::make_unique<TQVXSelChangeInfo>();
    info->pageIndex = 0;
    ASSERT_FALSE(this->subject.HasHeardChangeOf(0));
    // A page replaced while no window shows it.
    this->subject.Roles().GetEditorState().PostViewChanged(4, std::move(info));
    EXPECT_TRUE(WaitUntil([this] { return this->subject.HasHeardChangeOf(0); }));
}

} // namespace
