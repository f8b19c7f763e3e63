// The open commands with their template choice, the link check after an
// open and the link-list command's enabling, the command-line open, the
// folders an opened book hands to the folder tabs and the hand-over from the
// progress window, on a fake of the frame's book and window, and the page
// loads of an M-variant book so opened on a fake host: the guide, all or
// chosen pages, a cancelled load and the load of single pages. On a real
// frame its routing of those commands, the folder tabs an opened book
// brings, the hand-over from the frame's progress window and the load of a
// marked page before its window opens.

#include "foundation/ProgramMessages.h"
#include "foundation/SaveStyle.h"
#include "frame/CFrameOpenCommands.h"
#include "ui/ProgramCommands.h"
#include "frame/CFrameStartRequests.h"
#include "frame/CFrameProjectCommands.h"
#include "frame/CFrameCommandGroups.h"
#include "frame/CMainFrame.h"
#include "frame/CFramePalettes.h"

#include "frame/CFrameMVariantCommands.h"
#include "frame/FrameStartPaths.h"

#include "foundation/AppFolders.h"
#include "foundation/FolderOperations.h"
#include "frame/CFrameBookDialogs.h"
#include "frame/CFrameCommandTable.h"
#include "frame/CPageWindowSet.h"
#include "frame/CProjectSession.h"
#include "frame/CFrameBookState.h"
#include "model/CQVXLayerManager.h"
#include "panes/CFolderPane.h"
#include "model/CQVX_LayerObject_Box.h"
#include "platform/AppMessageNumbers.h"
#include "platform/CWorkCopyWriter.h"
#include "project/ProjectOpenThread.h"

#include "support/DemoCatalogue.h"
#include "support/FakeDialogFrame.h"
#include "support/FakeFrameAppServices.h"
#include "support/FakeFrameBookDialogs.h"
#include "support/FakeFrameBookWindow.h"
#include "support/FakeFrameBookHistory.h"
#include "support/FakeFrameFolders.h"
#include "support/FakeFrameMVariantHost.h"
#include "support/FakeFrameOpenDialogs.h"
#include "support/FakeFrameOptions.h"
#include "support/FakeFrameProjectDialogs.h"
#include "support/FakeFrameProjectSave.h"
#include "support/FakeFrameQuestions.h"
#include "support/FakeUiServices.h"
#include "support/FrameStartRequestsOnFakes.h"
#include "support/ProjectFixture.h"
#include "support/ProjectSaveRun.h"
#include "support/TestFiles.h"
#include "support/TestWait.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>


namespace {

// What the open commands' cases share: the demo catalogue, the loading state
// the model reads, an empty books folder and demo books saved into it.
class OpenCommandFixture : public ::testing::Test, public CProjectFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(InstallDemoCatalogue());
        services.bookIndexPath = DemoBookIndexPath();
        services.onSetLoadingState = [this](int version, bool asTemplate) {
            model.loadingFormatVersion = version;
            model.loadingTemplate = asTemplate;
        };
        model.activeSaveStyle = QVXSAVESTYLE_INSIDE;
        services.onSetLoadingSaveStyle = [this](int style) { model.loadingSaveStyle = style; };
        DeleteFolderRecursive(GetAppFolderPath(APPFOLDER_CACHE));
        DeleteFolderRecursive(GetAppFolderPath(APPFOLDER_OLDCACHE));
        m_folder = FixturePath(QStringLiteral("books"));
        DeleteFolderRecursive(m_folder);
        ASSERT_TRUE(QDir().mkpath(m_folder));
    }

    // A demo book of the save style written by the project's save worker;
    // `change` may alter `project` before it is written.
    QString SaveBook(const QString& name, int style = 1, const std::function<void()>& change = {})
    {
        project = MakeDemoBook(GetAppFolderPath(APPFOLDER_DATA_ROOT));
        if (change)
            change();
        const QString path = QDir(m_folder).filePath(name);
        EXPECT_EQ(RunProjectSave(*project, path, style, style, kProjectModeSaveAs).Result(), kProjectProgressDone);
        const QString written = project->projectFilePath.isEmpty() ? path : project->projectFilePath;
        project.reset();
        return written;
    }

    // A picture box whose picture and original are the path given.
    static void AddPictureBox(CQVXLayerManager& state, const QString& picture)
    {
        auto box = std::make_unique<CQVX_LayerObject_Box>();
        box->rect = CKD_RectW(10000, 10000, 50000, 50000);
        box->hasImage = 1;
        box->path = picture;
        box->originalPath = picture;
        state.AddObject(std::move(box));
    }

    // A demo book of the style, with a picture box on page 0 whose picture
    // and original are the path given (none for an empty path).
    CProject* MakeBookWithPicture(int style, const QString& picture)
    {
        project = MakeDemoBook(GetAppFolderPath(APPFOLDER_DATA_ROOT));
        project->saveStyle = style;
        if (!picture.isEmpty())
            ChangePage(0, [&](CQVXLayerManager& state) { AddPictureBox(state, picture); });
        return project.release();
    }

    // A folder in the books folder, made there unless `make` is false.
    QString Subfolder(const QString& name, bool make = true)
    {
        const QString path = QDir(m_folder).filePath(name);
        if (make) {
            EXPECT_TRUE(QDir().mkpath(path));
        }
        return path;
    }

    // A file of a few bytes in the books folder.
    QString WriteFile(const QString& name)
    {
        const QString path = QDir(m_folder).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("jpeg");
        return path;
    }

    QString m_folder;
    CFakeFrameQuestions m_questions;
    CFakeFrameBookDialogs m_bookDialogs;
    CFakeFrameBookHistory m_history;
    CFakeFrameOpenDialogs m_openDialogs;
};

// The open commands on a fake of the frame's book and window.
class FrameOpenCommandsTest : public OpenCommandFixture {
protected:
    void SetUp() override
    {
        OpenCommandFixture::SetUp();
        m_commands.SetBookRoles(m_bookDialogs, m_history, m_questions);
        m_commands.SetOpenDialogs(m_openDialogs);
        m_commands.SetLoadingRoles(services.GetSettings(), model.GetLoading());
        m_commands.Register(m_table);
    }

    CProjectSession& Session() { return *m_window.GetProjectSession(); }
    bool IsEnabled(int command) const
    {
        bool enabled = false;
        m_commands.UpdateCommands([&](int id, bool on) {
            if (id == command)
                enabled = on;
        });
        return enabled;
    }

    CFrameBookState m_state;
    CFakeFrameBookWindow m_window{m_state};
    CFrameOpenCommands m_commands{m_window, m_window, m_window, m_state};
    CFrameCommandTable m_table;
};

// The start requests' command-line open on the same fake.
class FrameCommandLineOpenTest : public FrameOpenCommandsTest {
protected:
    CFrameStartRequestsOnFakes m_start{m_window, m_commands, m_history, m_state};
};

// The open commands as the frame routes them.
class MainFrameOpenCommandTest : public OpenCommandFixture {
protected:
    void SetUp() override
    {
        OpenCommandFixture::SetUp();
        ASSERT_TRUE(m_frame.Create());
        m_frame.Groups().SetProjectRoles(m_app, m_questions, m_dialogs, m_save);
        m_frame.Groups().SetBookDialogs(m_bookDialogs, m_history, m_questions);
        m_frame.Groups().SetOpenDialogs(m_openDialogs, services.GetSettings(), model.GetLoading());
    }

    CProject* AttachBookWithPicture(int style, const QString& picture)
    {
        CProject* book = MakeBookWithPicture(style, picture);
        m_frame.AttachProject(book);
        return book;
    }

    CFakeFrameOptions m_options;
    CFakeFrameFolders m_folders;
    CFakeFrameAppServices m_app;
    CFakeFrameProjectDialogs m_dialogs;
    CFakeFrameProjectSave m_save;
    CMainFrame m_frame{m_options, m_folders};
};

TEST_F(FrameOpenCommandsTest, TheOpenDialogOpensTheChosenBookAndRemembersItsFolder)
{
    const QString path = SaveBook(QStringLiteral("book.qv2"));
    // The first open of a run starts in the last run's book folder.
    Session().storedProjectFolder = QStringLiteral("/books/of/last/run");

    // Cancelled: nothing is read. Without a book the program's save style
    // is preselected.
    services.currentSaveStyle = QVXSAVESTYLE_PAGE_SET;
    ASSERT_TRUE(m_table.Run(ID_QVX_FILE_OPEN));
    ASSERT_EQ(m_openDialogs.m_openRequests.size(), 1);
    EXPECT_EQ(m_openDialogs.m_openRequests.front().currentStyle, 4);
    EXPECT_EQ(m_openDialogs.m_openRequests.front().startFolder, QStringLiteral("/books/of/last/run"));
    EXPECT_TRUE(m_bookDialogs.m_loads.isEmpty());
    EXPECT_FALSE(m_openDialogs.m_openRequests.front().filter.isEmpty());
    EXPECT_TRUE(m_openDialogs.m_openRequests.front().filter.contains(QStringLiteral("*.qv2template")));

    m_openDialogs.m_chosenPath = path;
    m_openDialogs.m_chosenFolder = m_folder;
    m_state.MarkChanged();
    ASSERT_TRUE(m_table.Run(ID_QVX_FILE_OPEN));
    ASSERT_NE(m_window.GetProject(), nullptr);
    EXPECT_EQ(m_window.GetProject()->projectFilePath, path);
    EXPECT_EQ(Session().lastProjectFolder, m_folder);
    EXPECT_FALSE(m_state.IsChanged());
    EXPECT_EQ(m_openDialogs.m_templateChoices, 0);
    // A plain book shows no link list.
    EXPECT_EQ(m_openDialogs.m_linkLists, 0);
    // The next open starts where this one ended, with the open book's style.
    m_openDialogs.m_chosenPath.clear();
    ASSERT_TRUE(m_table.Run(ID_QVX_FILE_OPEN));
    EXPECT_EQ(m_openDialogs.m_openRequests.back().startFolder, m_folder);
    EXPECT_EQ(m_openDialogs.m_openRequests.back().currentStyle, 1);
}

TEST_F(FrameOpenCommandsTest, ATemplateFromTheDialogLeadsToTheTemplateChoiceButNotFromTheHistory)
{
    const QString path = SaveBook(QStringLiteral("layout.QV2TEMPLATE"));
    const struct {
        int choice;
        bool opened;
    } cases[] = {{IDCANCEL, false}, {100, true}, {101, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "choice " << c.choice);
        m_window.AttachProject(nullptr);
        m_bookDialogs.m_loads.clear();
        m_openDialogs.m_templateChoices = 0;
        m_openDialogs.m_templateChoice = c.choice;
        m_openDialogs.m_chosenPath = path;
        ASSERT_TRUE(m_table.Run(ID_QVX_FILE_OPEN));
        EXPECT_EQ(m_openDialogs.m_templateChoices, 1);
        EXPECT_EQ(m_bookDialogs.m_loads.size(), c.opened ? 1 : 0);
        EXPECT_EQ(m_window.GetProject() != nullptr, c.opened);
        EXPECT_FALSE(m_state.IsChanged());
    }
    // From the history the same file is opened without the choice.
    m_window.AttachProject(nullptr);
    m_openDialogs.m_templateChoices = 0;
    m_history.m_history = {path};
    ASSERT_TRUE(m_table.Run(ID_QVX_HISTORY_FIRST));
    EXPECT_EQ(m_openDialogs.m_templateChoices, 0);
    EXPECT_NE(m_window.GetProject(), nullptr);
}

TEST_F(FrameOpenCommandsTest, TheLinkListOpensOnlyForALinkedBookWithAMissingPicture)
{
    const QString present = WriteFile(QStringLiteral("present.jpg"));
    const QString gone = QDir(m_folder).filePath(QStringLiteral("gone.jpg"));
    const struct {
        int style;
        QString picture;
        int lists;       // link lists shown by the check
        bool commandOn;  // ID_QVX_IMAGE_LINK_LIST enabled
    } cases[] = {
        {3, gone, 1, true},
        {3, present, 0, true},
        {3, QString(), 0, false},
        {1, gone, 0, false},
        {2, gone, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " " << c.picture.toStdString());
        m_openDialogs.m_linkLists = 0;
        m_window.AttachProject(MakeBookWithPicture(c.style, c.picture));
        m_commands.CheckImageLinks();
        EXPECT_EQ(m_openDialogs.m_linkLists, c.lists);
        EXPECT_EQ(m_commands.CanShowImageLinkList(), c.commandOn);
        EXPECT_EQ(IsEnabled(ID_QVX_IMAGE_LINK_LIST), c.commandOn);
        ASSERT_TRUE(m_table.Run(ID_QVX_IMAGE_LINK_LIST));
        EXPECT_EQ(m_openDialogs.m_linkLists, c.lists + (c.commandOn ? 1 : 0));
    }
    // With the automatic layout open its own book's links count; the frame's
    // book still decides whether the list is offered at all.
    m_window.AttachProject(MakeBookWithPicture(3, QString()));
    std::unique_ptr<CProject> layoutBook(MakeBookWithPicture(3, gone));
    m_window.m_autoLayoutBook = layoutBook.get();
    m_window.m_autoLayoutOpen = true;
    EXPECT_TRUE(m_commands.CanShowImageLinkList());
    m_window.AttachProject(MakeBookWithPicture(3, gone));
    m_window.m_autoLayoutBook = nullptr;
    EXPECT_FALSE(m_commands.CanShowImageLinkList()) << "the window holds no book";
    m_window.m_autoLayoutBook = layoutBook.get();
    m_window.AttachProject(MakeBookWithPicture(1, gone));
    EXPECT_FALSE(m_commands.CanShowImageLinkList());
    m_window.m_autoLayoutOpen = false;
    m_window.m_autoLayoutBook = nullptr;

    // Without a book the command does nothing.
    m_window.AttachProject(nullptr);
    m_openDialogs.m_linkLists = 0;
    EXPECT_FALSE(m_commands.CanShowImageLinkList());
    m_commands.CheckImageLinks();
    EXPECT_EQ(m_openDialogs.m_linkLists, 0);
}

TEST_F(FrameOpenCommandsTest, AfterTheOpenGoneFoldersAreForgottenAndPagesWithNewerPicturesMarked)
{
    const QString photo = WriteFile(QStringLiteral("photo.jpg"));
    const QString gone = QDir(m_folder).filePath(QStringLiteral("gone"));
    const QString path = SaveBook(QStringLiteral("linked.qv2l"), 3, [&] {
        // The folder tabs open at the save are the book's folders.
        services.folderTabPaths = {m_folder, gone};
        for (int& flag : project->proofUpdateFlags)
            flag = 0;
        // Page 2 was stored before its picture was written, page 3 after.
        project->proofTimes[2] = QDateTime::currentDateTime().addDays(-1);
        project->proofTimes[3] = QDateTime::currentDateTime().addDays(1);
        for (int page : {2, 3})
            ChangePage(page, [&](CQVXLayerManager& state) { AddPictureBox(state, photo); });
    });

    ASSERT_EQ(m_commands.OpenProjectFile(path), 1);

    CProject* book = m_window.GetProject();
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(book->saveStyle, 3);
    EXPECT_EQ(book->referenceFolders, QStringList{m_folder});
    ASSERT_GT(book->proofUpdateFlags.size(), 3u);
    EXPECT_EQ(book->proofUpdateFlags[2], 1);
    EXPECT_EQ(book->proofUpdateFlags[3], 0);
    EXPECT_EQ(book->proofUpdateFlags[1], 0);
    // Every page gets its page-loaded notice, and they leave the book
    // unmodified.
    EXPECT_EQ(int(m_window.m_openedPages.size()), book->GetPageCount());
    EXPECT_FALSE(m_state.IsChanged());
}

TEST_F(FrameOpenCommandsTest, ABookClosedWhileAnOpenMessageIsUpIsLeftAlone)
{
    // A linked book whose picture is gone: the open says so in a message box,
    // and a quit during that box closes the book.
    const QString gone = QDir(m_folder).filePath(QStringLiteral("gone.jpg"));
    const QString path = SaveBook(QStringLiteral("linked.qv2l"), 3, [&] {
        ChangePage(0, [&](CQVXLayerManager& state) { AddPictureBox(state, gone); });
    });
    m_questions.m_whileShown = [this](int) { m_window.AttachProject(nullptr); };

    EXPECT_EQ(m_commands.OpenProjectFile(path), 1);
    ASSERT_FALSE(m_questions.m_shown.isEmpty()) << "the open said nothing of the missing picture";
    EXPECT_EQ(m_window.GetProject(), nullptr);
    EXPECT_TRUE(m_window.m_openedPages.empty()) << "pages of the closed book were announced";
}

TEST_F(MainFrameOpenCommandTest, TheFrameRoutesTheOpenCommandsToTheGroup)
{
    const QString path = SaveBook(QStringLiteral("book.qv2"));
    // The start paths reach the open command's dialog.
    TFrameStartPaths start;
    start.storedProjectPath = QStringLiteral("/books/of/last/run");
    m_frame.ProjectCommands().ApplyStartPaths(start);
    m_openDialogs.m_chosenPath = path;
    m_openDialogs.m_chosenFolder = m_folder;
    ASSERT_TRUE(m_frame.RunCommand(ID_QVX_FILE_OPEN));
    ASSERT_EQ(m_openDialogs.m_openRequests.size(), 1);
    EXPECT_EQ(m_openDialogs.m_openRequests.front().startFolder, start.storedProjectPath);
    ASSERT_NE(m_frame.GetProject(), nullptr);
    EXPECT_EQ(m_frame.GetProject()->projectFilePath, path);
    EXPECT_EQ(m_frame.ProjectCommands().GetProjectSession()->lastProjectFolder, m_folder);
    EXPECT_FALSE(m_frame.IsBookModified());

    // The link list command and its enabling.
    const QString gone = QDir(m_folder).filePath(QStringLiteral("gone.jpg"));
    m_openDialogs.m_linkLists = 0;
    AttachBookWithPicture(3, gone);
    m_frame.OpenCommands().CheckImageLinks();
    EXPECT_EQ(m_openDialogs.m_linkLists, 1);
    m_frame.UpdateEditCommands();
    ASSERT_TRUE(m_frame.RunCommand(ID_QVX_IMAGE_LINK_LIST));
    EXPECT_EQ(m_openDialogs.m_linkLists, 2);
    m_frame.RunCommand(ID_QVX_FILE_CLOSE);
    EXPECT_EQ(m_frame.GetProject(), nullptr);

    // A history entry.
    m_history.m_history = {path};
    ASSERT_TRUE(m_frame.RunCommand(ID_QVX_HISTORY_FIRST));
    EXPECT_NE(m_frame.GetProject(), nullptr);
}

TEST_F(FrameCommandLineOpenTest, ATemplateOnTheCommandLineLeadsToTheTemplateChoice)
{
    const QString path = SaveBook(QStringLiteral("layout.QV2TEMPLATE"));
    const struct {
        int choice;
        bool opened;
    } cases[] = {{IDCANCEL, false}, {100, true}, {101, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "choice " << c.choice);
        m_window.AttachProject(nullptr);
        m_bookDialogs.m_loads.clear();
        m_openDialogs.m_templateChoices = 0;
        m_openDialogs.m_templateChoice = c.choice;
        m_history.m_commandLinePath = path;
        EXPECT_TRUE(m_start.requests.OnStartRequest(WM_QVX_OPENCOMMANDLINEFILE));
        EXPECT_EQ(m_openDialogs.m_templateChoices, 1);
        EXPECT_EQ(m_bookDialogs.m_loads.size(), c.opened ? 1 : 0);
        EXPECT_EQ(m_window.GetProject() != nullptr, c.opened);
        EXPECT_FALSE(m_state.IsChanged());
    }
}

TEST_F(FrameCommandLineOpenTest, ABookBegunBeforeItsRequestIsShownFromWhereItIs)
{
    const QString path = SaveBook(QStringLiteral("book.qv2"));
    m_history.m_commandLinePath = path;
    ASSERT_TRUE(m_start.requests.BeginCommandLineOpen());
    EXPECT_EQ(m_history.m_loading, 1);
    EXPECT_TRUE(m_start.requests.OnStartRequest(WM_QVX_OPENCOMMANDLINEFILE));
    EXPECT_EQ(m_bookDialogs.m_startedOpens, QStringList{path});
    ASSERT_NE(m_window.GetProject(), nullptr);
    EXPECT_EQ(m_window.GetProject()->projectFilePath, path);
    EXPECT_EQ(m_window.m_pageWindowRequests, (std::vector<std::vector<DWORD>>{{0}}));
    EXPECT_EQ(m_history.m_loadingSet, 1);
    EXPECT_EQ(m_history.m_loading, 0);
    EXPECT_FALSE(m_state.IsChanged());

    // Where the request would not read the file straight away nothing begins.
    const QString layout = SaveBook(QStringLiteral("layout.qv2template"));
    const QString notABook = WriteFile(QStringLiteral("photo.jpg"));
    const struct {
        QString path;
        bool bookOpen;
    } refused[] = {{path, true}, {layout, false}, {notABook, false}, {QString(), false}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.path.toStdString());
        if (!c.bookOpen)
            m_window.AttachProject(nullptr);
        m_history.m_commandLinePath = c.path;
        EXPECT_FALSE(m_start.requests.BeginCommandLineOpen());
    }

    // An open of another file cancels the begun one and reads its own.
    m_window.AttachProject(nullptr);
    const QString other = SaveBook(QStringLiteral("other.qv2"));
    m_history.m_commandLinePath = path;
    ASSERT_TRUE(m_start.requests.BeginCommandLineOpen());
    m_bookDialogs.m_startedOpens.clear();
    m_bookDialogs.m_loads.clear();
    EXPECT_EQ(m_commands.OpenProjectFile(other), 1);
    EXPECT_TRUE(m_bookDialogs.m_startedOpens.isEmpty());
    ASSERT_EQ(m_bookDialogs.m_loads.size(), 1);
    EXPECT_EQ(m_bookDialogs.m_loads.front().second, other);
    EXPECT_EQ(m_window.GetProject()->projectFilePath, other);
    EXPECT_EQ(m_history.m_loading, 0);

    // A begun open whose file went before its request leaves no book loading.
    m_window.AttachProject(nullptr);
    const QString gone = SaveBook(QStringLiteral("gone.qv2"));
    m_history.m_commandLinePath = gone;
    ASSERT_TRUE(m_start.requests.BeginCommandLineOpen());
    ASSERT_TRUE(QFile::remove(gone));
    EXPECT_EQ(m_commands.OpenProjectFile(gone), 0);
    EXPECT_EQ(m_window.GetProject(), nullptr);
    EXPECT_EQ(m_history.m_loading, 0);
}

TEST_F(FrameOpenCommandsTest, TheBooksExistingFoldersGoToTheFolderTabsAndTheTabsAreHiddenWhenOff)
{
    const QString first = Subfolder(QStringLiteral("first"));
    const QString second = Subfolder(QStringLiteral("second"));
    const QString gone = Subfolder(QStringLiteral("gone"), false);
    const struct {
        const char* name;
        QStringList saved;
        QStringList tabs; // handed to the folder tabs; none: no request
    } cases[] = {
        {"two of three there", {first, gone, second}, {first, second}},
        {"none there", {gone}, {}},
        {"none saved", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = SaveBook(QStringLiteral("folders.qv2"), 1, [&] { services.folderTabPaths = c.saved; });
        m_window.m_referenceFolders = QStringList{QStringLiteral("untouched")};
        m_window.m_folderPaneHides = 0;

        ASSERT_EQ(m_commands.OpenProjectFile(path), 1);

        EXPECT_EQ(m_window.GetProject()->referenceFolders, c.tabs);
        EXPECT_EQ(m_window.m_referenceFolders, c.tabs.isEmpty() ? QStringList{QStringLiteral("untouched")} : c.tabs);
        // Whether the tabs are off is the frame's to say: it is asked at every open.
        EXPECT_EQ(m_window.m_folderPaneHides, 1);
    }
}

// The frame's own folder tabs after an open: the wiring of the case above.
TEST_F(MainFrameOpenCommandTest, TheBooksFoldersBecomeTheFolderTabsUnlessTheTabsAreOff)
{
    const QString first = Subfolder(QStringLiteral("first"));
    const QString second = Subfolder(QStringLiteral("second"));
    const QString gone = Subfolder(QStringLiteral("gone"), false);
    const QString path = SaveBook(QStringLiteral("folders.qv2"), 1, [&] {
        services.folderTabPaths = {first, gone, second};
    });
    // Three tabs open before: two are closed, the first shows the first folder.
    m_frame.Palettes().ShowFirstFolderTab();
    m_frame.Palettes().OnNewFolderTab();
    m_frame.Palettes().OnNewFolderTab();
    ASSERT_EQ(m_frame.FolderTabList().Entries().size(), 3u);

    ASSERT_EQ(m_frame.OpenCommands().OpenProjectFile(path), 1);

    EXPECT_EQ(m_frame.GetProject()->referenceFolders, (QStringList{first, second}));
    const std::vector<int> tabs = m_frame.FolderTabList().Entries();
    ASSERT_EQ(tabs.size(), 2u);
    EXPECT_EQ(m_frame.GetFolderPaneAt(tabs[0])->GetFolder(), first);
    EXPECT_EQ(m_frame.GetFolderPaneAt(tabs[1])->GetFolder(), second);
    for (int i = 0; i < 10; ++i) {
        const bool isTab = std::find(tabs.begin(), tabs.end(), i) != tabs.end();
        EXPECT_EQ(!m_frame.GetFolderPaneAt(i)->isHidden(), isTab) << i;
    }

    // With the folder tabs switched off they end hidden.
    m_app.m_folderPaneShown = false;
    ASSERT_EQ(m_frame.OpenCommands().OpenProjectFile(path), 1);
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(m_frame.GetFolderPaneAt(i)->isHidden()) << i;
}

// The page file beside the book file at `bookPath`.
QString PageFile(const QString& bookPath, const CProject& book, int page)
{
    return QFileInfo(bookPath).absoluteDir().filePath(book.bookSpec.GetPageLabel(page) + QStringLiteral(".qvpage"));
}

int MarkedPages(const CFrameMVariantCommands& commands, const CProject& book)
{
    int marked = 0;
    for (int page = 0; page < book.GetPageCount(); ++page)
        marked += commands.IsPageNotLoaded(page) ? 1 : 0;
    return marked;
}

// The M-variant commands on a fake host, with an M-variant book the open
// commands opened on the fake of the frame's book and window.
class FrameMVariantBookTest : public FrameOpenCommandsTest {
protected:
    void SetUp() override
    {
        FrameOpenCommandsTest::SetUp();
        m_mVariant.SetBookDialogs(m_bookDialogs);
        m_mVariant.SetOpenDialogs(m_openDialogs);
    }

    // A demo book saved and opened as an M-variant book, its pages not yet
    // read; the book open before is closed first, as the frame does.
    CProject* OpenPageSetBook()
    {
        m_window.AttachProject(nullptr);
        m_mVariant.OnBookAttached(nullptr);
        m_path = SaveBook(QStringLiteral("pages.qv2m"), 4);
        EXPECT_EQ(m_commands.OpenProjectFile(m_path), 1);
        CProject* book = m_window.GetProject();
        EXPECT_NE(book, nullptr);
        if (book) {
            EXPECT_EQ(book->saveStyle, 4);
        }
        m_host.m_book = book;
        m_mVariant.OnBookAttached(book);
        m_bookDialogs.m_loads.clear();
        return book;
    }

    QString PageFile(const CProject& book, int page) const { return ::PageFile(m_path, book, page); }
    int MarkedPages(const CProject& book) const { return ::MarkedPages(m_mVariant, book); }

    QString m_path;
    CFakeUiServices m_ui;
    CFakeFrameMVariantHost m_host;
    CFrameMVariantCommands m_mVariant{m_host};
};

TEST_F(FrameMVariantBookTest, ACancelledGuideMarksEveryPageAndAMarkedPageIsReadFromItsFile)
{
    CProject* book = OpenPageSetBook();
    ASSERT_NE(book, nullptr);
    ASSERT_TRUE(QFileInfo(PageFile(*book, 3)).isFile());
    book->bookType.convert = 0;

    m_mVariant.OnMProjectGuide();
    EXPECT_EQ(m_openDialogs.m_guides, 1);
    EXPECT_EQ(MarkedPages(*book), book->GetPageCount());
    EXPECT_TRUE(m_bookDialogs.m_loads.isEmpty());
    EXPECT_TRUE(m_host.IsPageVeiled(3));

    m_mVariant.OnLoadPageData({3});
    EXPECT_FALSE(m_mVariant.IsPageNotLoaded(3));
    EXPECT_FALSE(m_host.IsPageVeiled(3));
    EXPECT_EQ(MarkedPages(*book), book->GetPageCount() - 1);
    EXPECT_EQ(book->allPagesLoaded, 0);
    // The load opens no window: the frame asks for it after the load.
    EXPECT_TRUE(m_host.m_opened.empty());

    // A missing page file is skipped without a word; the page stays marked.
    ASSERT_TRUE(QFile::remove(PageFile(*book, 4)));
    m_mVariant.OnLoadPageData({4});
    EXPECT_TRUE(m_mVariant.IsPageNotLoaded(4));
    EXPECT_TRUE(m_host.m_errors.isEmpty());
    // A page file that cannot be read keeps the mark too, and says why.
    messages.m_messages.insert(kMsgPageDataUnusable, QStringLiteral("The page file is damaged."));
    {
        QFile broken(PageFile(*book, 5));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
        broken.write("not a page");
    }
    m_mVariant.OnLoadPageData({5});
    EXPECT_TRUE(m_mVariant.IsPageNotLoaded(5));
    EXPECT_TRUE(m_host.IsPageVeiled(5));
    EXPECT_EQ(m_host.m_errors.size(), 1);
}

TEST_F(FrameMVariantBookTest, OpenAllMarksTheFailedPagesAndOpensTheFirstReadOne)
{
    CProject* book = OpenPageSetBook();
    ASSERT_NE(book, nullptr);
    ASSERT_TRUE(QFile::remove(PageFile(*book, 0)));

    m_mVariant.OnMProjectOpenAll();

    ASSERT_EQ(m_bookDialogs.m_loads.size(), 1);
    EXPECT_EQ(m_bookDialogs.m_loads.front().first, 3);
    EXPECT_TRUE(m_mVariant.IsPageNotLoaded(0));
    EXPECT_TRUE(m_host.IsPageVeiled(0));
    EXPECT_EQ(MarkedPages(*book), 1);
    EXPECT_EQ(book->allPagesLoaded, 0);
    EXPECT_EQ(m_host.m_opened, std::vector<int>{1});
}

TEST_F(FrameMVariantBookTest, OpenAllWithoutFailuresLoadsTheBookAndChosenPagesLeaveTheRestMarked)
{
    CProject* book = OpenPageSetBook();
    ASSERT_NE(book, nullptr);
    m_mVariant.OnMProjectOpenAll();
    EXPECT_EQ(MarkedPages(*book), 0);
    EXPECT_EQ(book->allPagesLoaded, 1);
    EXPECT_EQ(m_host.m_opened, std::vector<int>{0});

    // Choosing two pages: they are loaded and the first opens; the rest wait.
    book = OpenPageSetBook();
    ASSERT_NE(book, nullptr);
    m_host.m_opened.clear();
    m_openDialogs.m_chosenPages = {2, 6};
    m_mVariant.OnMProjectSelectPages();
    ASSERT_EQ(m_bookDialogs.m_loads.size(), 1);
    EXPECT_EQ(m_bookDialogs.m_loads.front().first, 4);
    EXPECT_EQ(m_bookDialogs.m_chosenPages, (std::vector<int>{2, 6}));
    EXPECT_EQ(MarkedPages(*book), book->GetPageCount() - 2);
    EXPECT_FALSE(m_mVariant.IsPageNotLoaded(2));
    EXPECT_EQ(book->allPagesLoaded, 0);
    EXPECT_EQ(m_host.m_opened, std::vector<int>{2});

    // Choosing nothing leaves every page for later and loads none.
    book = OpenPageSetBook();
    ASSERT_NE(book, nullptr);
    m_host.m_opened.clear();
    m_openDialogs.m_chosenPages.clear();
    m_mVariant.OnMProjectSelectPages();
    EXPECT_TRUE(m_bookDialogs.m_loads.isEmpty());
    EXPECT_EQ(MarkedPages(*book), book->GetPageCount());
    EXPECT_TRUE(m_host.m_opened.empty());
}

TEST_F(FrameMVariantBookTest, ACancelledLoadKeepsTheBookAndAConvertingTypeSkipsTheGuide)
{
    CProject* book = OpenPageSetBook();
    ASSERT_NE(book, nullptr);
    TProjectLoadResult cancelled;
    cancelled.resultCode = -1;
    m_bookDialogs.m_scriptedLoad = cancelled;
    m_questions.m_shown.clear();

    m_mVariant.OnMProjectOpenAll();

    EXPECT_EQ(m_window.GetProject(), book);
    EXPECT_TRUE(m_questions.m_shown.isEmpty());
    EXPECT_TRUE(m_host.m_errors.isEmpty());
    EXPECT_EQ(book->allPagesLoaded, 0);
    EXPECT_TRUE(m_host.m_opened.empty());

    for (const int convert : {0, 1}) {
        SCOPED_TRACE(convert);
        m_openDialogs.m_guides = 0;
        book->bookType.convert = convert;
        m_mVariant.OnMProjectGuide();
        EXPECT_EQ(m_openDialogs.m_guides, convert ? 0 : 1);
    }
}

TEST_F(MainFrameOpenCommandTest, AnMVariantBooksMarkedPageGetsItsWindowOnceTheFrameHasReadIt)
{
    const QString path = SaveBook(QStringLiteral("pages.qv2m"), 4);
    ASSERT_EQ(m_frame.OpenCommands().OpenProjectFile(path), 1);
    CProject* book = m_frame.GetProject();
    ASSERT_NE(book, nullptr);
    // An M-variant book opens no page window by itself.
    EXPECT_EQ(m_frame.ProjectCommands().GetPageWindows()->GetWindowCount(), 0);
    book->bookType.convert = 0;
    m_frame.Groups().MVariantCommands().OnMProjectGuide();
    EXPECT_EQ(m_openDialogs.m_guides, 1);
    EXPECT_EQ(MarkedPages(m_frame.Groups().MVariantCommands(), *book), book->GetPageCount());

    // A marked page gets no window.
    std::vector<DWORD> third{3};
    SendAppMessage(&m_frame, WM_QVX_PAGEWINDOWS, 0, LPARAM(&third));
    EXPECT_EQ(m_frame.ProjectCommands().GetPageWindows()->GetWindowCount(), 0);
    // Reading it first lets its window open.
    SendAppMessage(&m_frame, WM_QVX_LOADPAGEDATA, 0, LPARAM(&third));
    EXPECT_FALSE(m_frame.Groups().MVariantCommands().IsPageNotLoaded(3));
    SendAppMessage(&m_frame, WM_QVX_PAGEWINDOWS, 0, LPARAM(&third));
    EXPECT_EQ(m_frame.ProjectCommands().GetPageWindows()->GetWindowCount(), 1);

    // The frame's group loads with the frame's dialogs and opens the first
    // page's window.
    m_bookDialogs.m_loads.clear();
    m_frame.Groups().MVariantCommands().OnMProjectOpenAll();
    ASSERT_EQ(m_bookDialogs.m_loads.size(), 1);
    EXPECT_EQ(MarkedPages(m_frame.Groups().MVariantCommands(), *book), 0);
    EXPECT_NE(m_frame.ProjectCommands().FindDocumentWnd(book->bookSpec.GetPageName(0)), nullptr);
}

TEST_F(FrameOpenCommandsTest, TheProgressWindowGivesTheOpenedBookBackOnlyWithItsResult)
{
    CFakeUiServices ui;
    const QString path = SaveBook(QStringLiteral("book.qv2"));
    CFakeDialogFrame links;
    CFrameBookDialogs dialogs({&m_window.m_window, &m_commands, &links, &ui}, [] { return DemoBookIndexPath(); });

    auto book = std::make_unique<CProject>();
    CProject* opened = book.get();
    TProjectOpenResult result = dialogs.RunProjectOpen(std::move(book), path);

    // The frame is handed nothing while the window runs.
    EXPECT_TRUE(result.done);
    EXPECT_EQ(result.book.get(), opened);
    EXPECT_EQ(m_window.GetProject(), nullptr);
    EXPECT_TRUE(m_window.m_pageWindowRequests.empty());
    EXPECT_FALSE(m_commands.LastOpenWasTemplate());
    model.loadingTemplate = true;
    EXPECT_TRUE(m_commands.LastOpenWasTemplate());
    model.loadingTemplate = false;

    // A file that is no book: the window ends without OK and the book
    // comes back to the caller; the open book stays.
    const QString broken = QDir(m_folder).filePath(QStringLiteral("broken.qv2"));
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a book");
    }
    auto other = std::make_unique<CProject>();
    CProject* refused = other.get();
    const TProjectOpenResult failed = dialogs.RunProjectOpen(std::move(other), broken);
    EXPECT_FALSE(failed.done);
    EXPECT_EQ(failed.book.get(), refused);
    EXPECT_EQ(m_window.GetProject(), nullptr);

    // The same over opens begun before the window, whether their worker is
    // through by then or not.
    for (const bool through : {true, false}) {
        SCOPED_TRACE(through ? "through" : "running");
        m_window.AttachProject(nullptr);
        const QString firstPageCopy = GetAppFolderPath(APPFOLDER_PAGEDATA) + QStringLiteral("/000.tmp");
        ASSERT_TRUE(WorkCopyWriter().Finish());
        QFile::remove(firstPageCopy);
        CProjectOpenRun run(std::make_unique<CProject>(), path, 2);
        CProject* begun = run.GetBook();
        if (through) {
            ASSERT_TRUE(WaitUntil([&] { return run.IsThrough(); }));
            // The run has written the working copy that attaching would.
            EXPECT_TRUE(begun->workCopyWritten);
            ASSERT_TRUE(WorkCopyWriter().Finish());
            EXPECT_TRUE(QFileInfo::exists(firstPageCopy));
        }
        TProjectOpenResult started = dialogs.RunStartedProjectOpen(run);
        EXPECT_TRUE(started.done);
        EXPECT_EQ(started.book.get(), begun);
        EXPECT_EQ(m_window.GetProject(), nullptr);
        EXPECT_EQ(run.GetBook(), nullptr);
        // Attached, the book keeps the working copy the run wrote.
        m_window.AttachProject(started.book.release());
        EXPECT_FALSE(begun->workCopyWritten);
        ASSERT_TRUE(WorkCopyWriter().Finish());
        EXPECT_TRUE(QFileInfo::exists(firstPageCopy));
    }
    CProjectOpenRun refusedRun(std::make_unique<CProject>(), broken, 2);
    CProject* refusedBook = refusedRun.GetBook();
    const TProjectOpenResult refusedResult = dialogs.RunStartedProjectOpen(refusedRun);
    EXPECT_FALSE(refusedResult.done);
    EXPECT_EQ(refusedResult.book.get(), refusedBook);
    EXPECT_NE(m_window.GetProject(), refusedBook);
}

// The open command over the fake window attaches what the window gave
// back; a book read while the program ended goes nowhere.
TEST_F(FrameOpenCommandsTest, TheOpenAttachesTheBookTheWindowGaveBackUnlessTheFrameClosedMeanwhile)
{
    const QString path = SaveBook(QStringLiteral("book.qv2"));
    ASSERT_EQ(m_commands.OpenProjectFile(path), 1);
    ASSERT_NE(m_window.GetProject(), nullptr);
    EXPECT_EQ(m_window.m_pageWindowRequests, (std::vector<std::vector<DWORD>>{{0}}));

    m_window.AttachProject(nullptr);
    m_window.m_pageWindowRequests.clear();
    m_bookDialogs.m_whileOpen = [&] { m_window.m_frameClosed = true; };
    EXPECT_EQ(m_commands.OpenProjectFile(path), 0);
    EXPECT_EQ(m_window.GetProject(), nullptr);
    EXPECT_TRUE(m_window.m_pageWindowRequests.empty());
    EXPECT_TRUE(m_questions.m_shown.empty());
}

TEST_F(MainFrameOpenCommandTest, TheFramesBookDialogsGiveTheOpenedBookBackToTheFrame)
{
    CFakeUiServices ui;
    const QString path = SaveBook(QStringLiteral("book.qv2"));
    CFrameBookDialogs dialogs(&m_frame, services.GetSettings(), &ui, [] { return DemoBookIndexPath(); });

    auto book = std::make_unique<CProject>();
    CProject* opened = book.get();
    TProjectOpenResult result = dialogs.RunProjectOpen(std::move(book), path);

    EXPECT_TRUE(result.done);
    EXPECT_EQ(result.book.get(), opened);
    EXPECT_EQ(m_frame.GetProject(), nullptr);
    EXPECT_EQ(m_frame.ProjectCommands().GetPageWindows()->GetWindowCount(), 0);
    EXPECT_FALSE(m_frame.OpenCommands().LastOpenWasTemplate());
    result.book->Close();
}

TEST_F(MainFrameOpenCommandTest, ABookReadWhileTheFrameClosesIsNotAttached)
{
    const QString path = SaveBook(QStringLiteral("book.qv2"));
    m_bookDialogs.m_whileOpen = [&] { m_frame.CloseWithoutQuestions(); };
    EXPECT_EQ(m_frame.OpenCommands().OpenProjectFile(path), 0);
    EXPECT_TRUE(m_frame.IsClosed());
    EXPECT_EQ(m_frame.GetProject(), nullptr);
    EXPECT_EQ(m_frame.ProjectCommands().GetPageWindows()->GetWindowCount(), 0);
}

} // namespace
