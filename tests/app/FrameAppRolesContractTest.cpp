// The main frame's roles the application answers (its folders, options,
// user lists and paths, edit settings, option settings, services and book
// history) as the fakes of tests/support answer and as the application's
// adapters answer over a main frame with a book of the demo catalogue. The
// same cases run on both. The fakes are separate objects where the
// application is one: the fake record hands what one fake was told to the
// fake that reads it back, as a test sets up its fakes.

#include "app/CAppBookHistory.h"
#include "app/CAppFrameEditSettings.h"
#include "app/CAppFrameRoles.h"
#include "foundation/AppFolders.h"
#include "foundation/ProgramMessages.h"

#include "support/FakeFrameAppServices.h"
#include "support/FakeFrameBookHistory.h"
#include "support/FakeFrameEditSettings.h"
#include "support/FakeFrameUserLists.h"
#include "support/FakeFrameUserPaths.h"
#include "support/TestFiles.h"

#include "RealBookWorld.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// No such file is made by the cases. It stands for a photo that was never copied and cannot be.
const QString kPhoto = QStringLiteral("/photos/summer/beach.jpg");

// The application's adapters over the application object of a real world.
class CRealFrameAppRoles {
public:
    CRealFrameAppRoles()
    {
        world.app->LoadOptionSettings(); // as the start-up reads them
        // The edit settings find the open book through the frame, so this has to be done before a
        // case asks for it.
        m_edit.SetFrame(&world.frame);
    }

    // One adapter object answers the folders, options, lists and paths, so what is set through one
    // of these roles is seen by the others at once.
    IFrameFolders& Folders() { return m_roles; }
    IFrameOptions& Options() { return m_roles; }
    IFrameUserLists& Lists() { return m_roles; }
    IFrameUserPaths& Paths() { return m_roles; }
    IFrameEditSettings& Edit() { return m_edit; }
    // This role and the services come from the world's own objects, which its frame uses too, and
    // not from adapters made here.
    IFrameOptionSettings& OptionSettings() { return *world.commandRoles; }
    IFrameAppServices& Services() { return *world.frameServices; }
    IFrameBookHistory& History() { return m_history; }

    // The book is handed over to the world on opening; the caller gets a plain pointer and must
    // not delete it.
    CProject* OpenBook() { return world.Open(world.NewBook()); }
    QString RegistryFile() const { return world.app->Registry().FilePath(); }
    QStringList ProgramsAdded() const { return world.app->OpenWithList().Programs(); }
    int ReferenceFolderFlag() const { return m_roles.ReferenceFolderFlag(); }
    int BookLoading() { return world.app->ModelServices().LoadingState().bookLoading.load(); }
    // As the start-up keeps it, and as a second instance's hand-over replaces it.
    void SetCommandLineBookPath(const QString& path) { world.app->SetCommandLineBookPath(path); }
    bool ResolveCharaSet(const QString& reference, QString* text) const
    {
        return world.app->CharaSet().ResolveReference(reference, text);
    }

    // Declared before the adapters, which are built from *world.app. Members are made in this
    // order and destroyed in reverse, so the application exists for as long as they do.
    CRealBookWorld world;

private:
    CAppFrameRoles m_roles{*world.app};
    CAppFrameEditSettings m_edit{*world.app};
    CAppBookHistory m_history{*world.app};
};

// The fakes; a reading fake answers what the writing one was told.
class CFakeFrameAppRoles {
public:
    CFakeFrameAppRoles()
    {
        // The installed English table, as far as the cases read it.
        m_optionSettings.m_tables.insert(QStringLiteral("EN"), {{101, QStringLiteral("Boxes")}});
        m_services.m_workFolder = GetAppFolderPath(APPFOLDER_CACHE);
    }

    // The lists are copied over at the moment of this call. A reference kept from earlier is to
    // the same object but shows later additions only after Folders() has been called again, which
    // is why the cases ask the subject anew after writing.
    IFrameFolders& Folders()
    {
        m_folders.m_history = m_lists.m_folders;
        m_folders.m_folderSizes = m_services.m_folderSizes;
        return m_folders;
    }
    // The tab view is told to the services and the language to the option settings, while both are
    // read here, so a case has to call Options() again after changing either.
    IFrameOptions& Options()
    {
        m_options.m_tabView = m_services.m_tabView;
        m_options.m_language = m_optionSettings.m_system.language.id;
        return m_options;
    }
    IFrameUserLists& Lists() { return m_lists; }
    // The kinds 0, 1 and 2 are the project, page data and organizer folders. A kind that was never
    // saved gives an empty path.
    IFrameUserPaths& Paths()
    {
        m_paths.m_lastProject = m_services.m_lastPaths.value(0);
        m_paths.m_lastPageData = m_services.m_lastPaths.value(1);
        m_paths.m_lastOrgAuto = m_services.m_lastPaths.value(2);
        return m_paths;
    }
    IFrameEditSettings& Edit() { return m_edit; }
    IFrameOptionSettings& OptionSettings() { return m_optionSettings; }
    // The page window limit belongs to the option settings and is carried over here: after a
    // limitNum of 12 is set, the next call makes the services answer 12.
    IFrameAppServices& Services()
    {
        m_services.m_limit = m_optionSettings.m_optionSetting.limitNum;
        return m_services;
    }
    IFrameBookHistory& History() { return m_history; }

    // The fake keeps the book itself, and the edit settings get a plain pointer to it. A second
    // call replaces both, so a pointer from the first call is then dead.
    CProject* OpenBook()
    {
        m_book = m_world.NewBook();
        m_edit.m_book = m_book.get();
        return m_book.get();
    }
    QStringList ProgramsAdded() const { return m_lists.m_programs; }
    int ReferenceFolderFlag() const { return m_paths.m_flag; }
    int BookLoading() const { return m_history.m_loading; }
    void SetCommandLineBookPath(const QString& path) { m_history.m_commandLinePath = path; }
    bool ResolveCharaSet(const QString& reference, QString* text) const
    {
        return m_optionSettings.m_charaSet.ResolveReference(reference, text);
    }

private:
    // Comes first so that it is destroyed last, after the book that was made with its catalogue.
    CRealBookWorld m_world; // the catalogue and user root the fakes work in
    CFakeFrameFolders m_folders;
    CFakeFrameOptions m_options;
    CFakeFrameUserLists m_lists;
    CFakeFrameUserPaths m_paths;
    CFakeFrameEditSettings m_edit;
    // Built over the fake options, because a message table loaded through the option settings is
    // read back through the options. It must therefore stay below m_options.
    CFakeFrameOptionSettings m_optionSettings{m_options};
    CFakeFrameAppServices m_services;
    CFakeFrameBookHistory m_history;
    std::unique_ptr<CProject> m_book;
};

// The test framework makes a new fixture for each case, so each one starts with a subject that
// nothing has been told yet.
template <class TSubject>
class FrameAppRolesContract : public ::testing::Test {
protected:
    TSubject subject;
};

using FrameAppRolesSubjects = ::testing::Types<CFakeFrameAppRoles, CRealFrameAppRoles>;
// Instantiates each typed case once per subject. A behaviour added to a case must therefore hold
// for the fakes and for the application alike.
TYPED_TEST_SUITE(FrameAppRolesContract, FrameAppRolesSubjects);

TYPED_TEST(FrameAppRolesContract, TheFolderHistoryKeepsEachFolderOnceInTheOrderAdded)
{
    // The base class depends on the template parameter, so its members are reached through this->
    // in all the typed cases.
    EXPECT_TRUE(this->subject.Folders().GetFolderHistory().isEmpty());
    IFrameUserLists& lists = this->subject.Lists();
    lists.AddFolderHistory(QStringLiteral("/photos/summer"));
    // An empty path is dropped and leaves no entry.
    lists.AddFolderHistory(QString());
    lists.AddFolderHistory(QStringLiteral("/photos/winter"));
    // Adding a folder again neither doubles it nor moves it: summer stays ahead of winter.
    lists.AddFolderHistory(QStringLiteral("/photos/summer"));
    EXPECT_EQ(this->subject.Folders().GetFolderHistory(),
              QStringList({QStringLiteral("/photos/summer"), QStringLiteral("/photos/winter")}));
}

TYPED_TEST(FrameAppRolesContract, OpenWithKeepsTheLastFiveProgramsEachOnce)
{
    IFrameUserLists& lists = this->subject.Lists();
    lists.AddOpenWithProgram(QStringLiteral("/usr/bin/viewer"));
    lists.AddOpenWithProgram(QString());
    lists.AddOpenWithProgram(QStringLiteral("/usr/bin/viewer"));
    // Three calls leave one entry, as the empty name and the repeated one are both ignored.
    EXPECT_EQ(this->subject.ProgramsAdded(), QStringList{QStringLiteral("/usr/bin/viewer")});
    QStringList programs{QStringLiteral("/usr/bin/viewer")};
    for (int i = 1; i <= 5; ++i) {
        programs << QStringLiteral("/usr/bin/editor%1").arg(i);
        lists.AddOpenWithProgram(programs.last());
    }
    // Six different programs were added, the viewer and editor1 to editor5. The oldest goes once
    // there are more than five, so the expected list is the six without the first.
    EXPECT_EQ(this->subject.ProgramsAdded(), programs.mid(1));
}

TYPED_TEST(FrameAppRolesContract, ThePicturesFolderIsAnAbsolutePath)
{
    const QString folder = this->subject.Folders().GetPicturesFolder();
    EXPECT_FALSE(folder.isEmpty());
    EXPECT_TRUE(QDir::isAbsolutePath(folder)) << folder.toStdString();
}

TYPED_TEST(FrameAppRolesContract, AFolderPanesThumbnailSizeIsTheOneSet)
{
    this->subject.Services().SetFolderThumbSize(0, 60);
    this->subject.Services().SetFolderThumbSize(9, 120);
    // Panes 0 and 9 keep their sizes, while 10 is out of range: setting it has no effect and
    // reading it gives 0, as does reading -1.
    this->subject.Services().SetFolderThumbSize(10, 90);
    EXPECT_EQ(this->subject.Folders().GetFolderThumbSize(0), 60);
    EXPECT_EQ(this->subject.Folders().GetFolderThumbSize(9), 120);
    EXPECT_EQ(this->subject.Folders().GetFolderThumbSize(10), 0);
    EXPECT_EQ(this->subject.Folders().GetFolderThumbSize(-1), 0);
}

TYPED_TEST(FrameAppRolesContract, TheLastFoldersAreTheOnesSavedByKind)
{
    IFrameAppServices& services = this->subject.Services();
    EXPECT_EQ(this->subject.Paths().GetLastProjectPath(), QString());
    services.SaveLastPath(0, QStringLiteral("/books"));
    services.SaveLastPath(1, QStringLiteral("/pagedata"));
    services.SaveLastPath(2, QStringLiteral("/organizer"));
    // Neither an empty path nor an unknown kind replaces a saved folder.
    services.SaveLastPath(0, QString());
    services.SaveLastPath(3, QStringLiteral("/elsewhere"));
    // Asked for only after the saving, since the fake takes over the saved folders when Paths() is
    // called.
    IFrameUserPaths& paths = this->subject.Paths();
    EXPECT_EQ(paths.GetLastProjectPath(), QStringLiteral("/books"));
    EXPECT_EQ(paths.GetLastPageDataPath(), QStringLiteral("/pagedata"));
    EXPECT_EQ(paths.GetLastOrgAutoPath(), QStringLiteral("/organizer"));
    paths.SetReferenceFolderFlag(2);
    EXPECT_EQ(this->subject.ReferenceFolderFlag(), 2);
}

TYPED_TEST(FrameAppRolesContract, OptionsAnswerWhatWasSetThroughTheFrame)
{
    IFrameOptions& options = this->subject.Options();
    EXPECT_EQ(options.GetToolBarLines(), 1);
    // A setting that does not exist answers -1, and a message number without a text answers false.
    EXPECT_EQ(options.GetSystemSettingInt(QStringLiteral("NoSuchSection"), QStringLiteral("NoSuchKey")), -1);
    QString text = QStringLiteral("unchanged");
    EXPECT_FALSE(options.GetMessageText(987654, text));

    // Both values are set in turn, so an answer that stays at its default fails one of the two
    // rounds. The tab view below is tried in the same way.
    for (const bool locked : {true, false}) {
        options.SetPaletteLocked(locked);
        EXPECT_EQ(options.IsPaletteLocked(), locked);
    }
    options.SetPaneThumbSize(QStringLiteral("ThumbSize_Page"), 80);
    options.SetPaneThumbSize(QStringLiteral("ThumbSize_Organizer"), 140);
    EXPECT_EQ(options.GetPaneThumbSize(QStringLiteral("ThumbSize_Page")), 80);
    EXPECT_EQ(options.GetPaneThumbSize(QStringLiteral("ThumbSize_Organizer")), 140);
    // A key no pane has keeps no size.
    options.SetPaneThumbSize(QStringLiteral("ThumbSize_Unknown"), 90);
    EXPECT_EQ(options.GetPaneThumbSize(QStringLiteral("ThumbSize_Unknown")), 0);

    for (const bool tabs : {false, true}) {
        this->subject.Services().SetDocumentTabView(tabs);
        EXPECT_EQ(this->subject.Options().IsDocumentTabView(), tabs);
    }
}

TYPED_TEST(FrameAppRolesContract, TheEditBookIsTheOpenBook)
{
    // The role is fetched before a book is open and kept. It must answer for the book opened
    // later, so the book may not be looked up just once.
    IFrameEditSettings& edit = this->subject.Edit();
    EXPECT_EQ(edit.GetEditBook(), nullptr);
    CProject* book = this->subject.OpenBook();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(edit.GetEditBook(), book);
}

TYPED_TEST(FrameAppRolesContract, EditSettingsAnswerNoneForWhatIsNotThere)
{
    IFrameEditSettings& edit = this->subject.Edit();
    EXPECT_TRUE(edit.IsAutoAdjust());
    edit.SetAutoAdjust(false);
    EXPECT_FALSE(edit.IsAutoAdjust());
    EXPECT_FALSE(edit.IsTemplateEditing());
    LOGFONTW font{};
    EXPECT_FALSE(edit.FindFont(QStringLiteral("No Such Face 7f3a"), &font));
    // Neither -1 nor 6 is a kind with presets. Both give an empty list, so a caller needs no range
    // check of its own.
    for (const int kind : {-1, 6})
        EXPECT_TRUE(edit.GetEffectPresetList(kind).isEmpty()) << kind;
}

TYPED_TEST(FrameAppRolesContract, OptionSettingsKeepWhatIsSet)
{
    IFrameOptionSettings& settings = this->subject.OptionSettings();
    // The whole setting is read, changed in one field and set again. Setting a newly made
    // structure instead would replace the other fields as well.
    TQVXSystemSetting system = settings.GetSystemSetting();
    system.userId = QStringLiteral("user-42");
    settings.SetSystemSetting(system);
    EXPECT_EQ(settings.GetSystemSetting().userId, QStringLiteral("user-42"));

    TQVXOptionSetting options = settings.GetOptionSetting();
    options.limitNum = 12;
    options.zoomTexts = {QStringLiteral("Fit"), QStringLiteral("50%")};
    settings.SetOptionSetting(options);
    EXPECT_EQ(settings.GetOptionSetting().limitNum, 12);
    EXPECT_EQ(settings.GetZoomTexts(), options.zoomTexts);
    // The limit is set through one role and read through another, so the two must share the value.
    EXPECT_EQ(this->subject.Services().GetPageWindowLimit(), 12);
}

// On the application the options dialog's values reach the registry as
// they are set: the next start has them even when this run never exits.
TEST(FrameAppRolesOnTheApplication, OptionSettingsAreWrittenWhenSet)
{
    CRealFrameAppRoles real;
    IFrameOptionSettings& settings = real.OptionSettings();
    TQVXSystemSetting system = settings.GetSystemSetting();
    system.userName = QStringLiteral("Alex Example");
    settings.SetSystemSetting(system);
    TQVXOptionSetting options = settings.GetOptionSetting();
    options.showExtension = 0;
    options.folderPane = false;
    settings.SetOptionSetting(options);

    // Opened on the same registry file while the first application still exists and has saved
    // nothing at an exit. LoadSettings brings the system setting and LoadOptionSettings the
    // options, so both are needed.
    CQuentarisZuzav2App next(real.RegistryFile());
    next.LoadSettings();
    next.LoadOptionSettings();
    EXPECT_EQ(next.GetSystemSetting().userName, QStringLiteral("Alex Example"));
    EXPECT_EQ(next.Options().showExtension, 0);
    EXPECT_FALSE(next.Options().folderPane);
}

TYPED_TEST(FrameAppRolesContract, AMessageTableOfAnUnknownLanguageLeavesNoMessages)
{
    // A failed reload does not keep the former table: the lookup below must find nothing, even for
    // a message the program has.
    EXPECT_FALSE(this->subject.OptionSettings().ReloadMessageTable(QStringLiteral("zz-no-such-language")));
    QString text;
    EXPECT_FALSE(this->subject.Options().GetMessageText(kMsgPicturesSavedInsideBook, text));
}

TYPED_TEST(FrameAppRolesContract, TheLanguageIsTheSystemSettingsAndItsTableGivesTheMessages)
{
    IFrameOptionSettings& settings = this->subject.OptionSettings();
    TQVXSystemSetting system = settings.GetSystemSetting();
    system.language.id = QStringLiteral("EN");
    settings.SetSystemSetting(system);
    EXPECT_EQ(this->subject.Options().GetLanguageId(), QStringLiteral("EN"));
    // Setting the language id and loading its table are two separate calls here. If the load fails
    // the case stops, as the text below would mean nothing.
    ASSERT_TRUE(settings.ReloadMessageTable(QStringLiteral("EN")));
    QString text;
    EXPECT_TRUE(this->subject.Options().GetMessageText(kMsgBoxes, text));
    // The application reads this from the installed English table and the fake from its single
    // entry, number 101. If the installed text changes, the fake's entry has to follow.
    EXPECT_EQ(text, QStringLiteral("Boxes"));
}

TYPED_TEST(FrameAppRolesContract, ATakenCharaSetReplacesTheOneInUseAndLeavesTheSourceEmpty)
{
    CQVXXmlCharaSet table;
    // The text is stored under its bare name and looked up with a leading #, so "title" is found
    // as "#title".
    table.AddText(QStringLiteral("title"), QStringLiteral("Our summer"));
    // The table is passed by reference and emptied, as the last check shows. A caller that still
    // needs its texts has to keep a copy.
    this->subject.OptionSettings().TakeCharaSet(table);
    QString text;
    EXPECT_TRUE(this->subject.ResolveCharaSet(QStringLiteral("#title"), &text));
    EXPECT_EQ(text, QStringLiteral("Our summer"));
    EXPECT_FALSE(table.ResolveReference(QStringLiteral("#title"), &text));
}

TYPED_TEST(FrameAppRolesContract, ServicesAnswerTheProgramsSettings)
{
    IFrameAppServices& services = this->subject.Services();
    EXPECT_TRUE(services.IsWorkingSetWithinLimit());
    // Nothing has been set, so 6 and the shown folder pane are the defaults that the fakes must
    // have as well.
    EXPECT_EQ(services.GetPageWindowLimit(), 6);
    EXPECT_TRUE(services.IsFolderPaneShown());
    // The registry is fetched once for writing and once more for reading, so both calls have to
    // lead to the same store.
    services.GetRegistry().SetString(QStringLiteral("Contract"), QStringLiteral("Name"), QStringLiteral("kept"));
    EXPECT_EQ(services.GetRegistry().GetString(QStringLiteral("Contract"), QStringLiteral("Name"), QString()),
              QStringLiteral("kept"));
}

TYPED_TEST(FrameAppRolesContract, AWorkFolderCopyNamesItsPhotoUntilTheCopiesAreCleared)
{
    const QString photo = WriteFixtureFile(QStringLiteral("photos/beach.jpg"), "jpeg bytes");
    IFrameAppServices& services = this->subject.Services();
    const QString copy = services.CopyImageToWorkFolder(photo);
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_NE(copy, photo);
    EXPECT_EQ(ReadTestFile(copy), QByteArray("jpeg bytes"));
    // A copy is its own; a file that is not there has none.
    EXPECT_EQ(services.CopyImageToWorkFolder(copy), copy);
    EXPECT_EQ(services.CopyImageToWorkFolder(kPhoto), QString());
    // A path that is no copy is its own original, whether or not the file exists.
    EXPECT_EQ(services.GetOriginalImagePath(kPhoto), kPhoto);
    EXPECT_EQ(services.GetOriginalImagePath(copy), photo);
    services.ClearCopiedImages();
    // Once cleared, the former copy answers an empty path and not itself, unlike kPhoto, which
    // never was a copy. A caller must be ready for the empty answer.
    EXPECT_EQ(services.GetOriginalImagePath(copy), QString());
    EXPECT_EQ(services.GetOriginalImagePath(kPhoto), kPhoto);
}

// While another book is made or read the open book's copies are set aside
// with its work folder: it still finds them, the coming book gets copies of
// its own; with no book coming they are the open book's again, and a book
// that came lets them go.
TYPED_TEST(FrameAppRolesContract, CopiesSetAsideComeBackWhenNoBookCameAndGoWhenOneDid)
{
    const QString photo = WriteFixtureFile(QStringLiteral("photos/beach.jpg"), "jpeg bytes");
    IFrameAppServices& services = this->subject.Services();
    const QString kept = services.CopyImageToWorkFolder(photo);
    ASSERT_FALSE(kept.isEmpty());
    // Copying the same photo twice gives the same file, so the different path expected after
    // setting aside is a real difference.
    EXPECT_EQ(services.CopyImageToWorkFolder(photo), kept);

    services.SetCopiesAside();
    EXPECT_EQ(services.GetOriginalImagePath(kept), photo);
    // The photo already has a copy, but that one is set aside, so a second file with another path
    // is made for the coming book.
    const QString coming = services.CopyImageToWorkFolder(photo);
    ASSERT_FALSE(coming.isEmpty());
    EXPECT_NE(coming, kept);
    // Taking back ends the coming book's copies: its path answers nothing from here on, and the
    // photo leads to the first copy again.
    services.TakeCopiesBack();
    EXPECT_EQ(services.GetOriginalImagePath(kept), photo);
    EXPECT_EQ(services.GetOriginalImagePath(coming), QString());
    EXPECT_EQ(services.CopyImageToWorkFolder(photo), kept);

    // The second round starts from the same state as the first but ends the other way: the kept
    // copy is forgotten and the replacing one still names the photo.
    services.SetCopiesAside();
    const QString replacing = services.CopyImageToWorkFolder(photo);
    services.DropCopiesSetAside();
    EXPECT_EQ(services.GetOriginalImagePath(kept), QString());
    EXPECT_EQ(services.GetOriginalImagePath(replacing), photo);
}

TYPED_TEST(FrameAppRolesContract, TheBookHistoryIsTheListSet)
{
    IFrameBookHistory& history = this->subject.History();
    EXPECT_TRUE(history.GetBookHistory().isEmpty());
    const QStringList books{QStringLiteral("/books/a.qvx"), QStringLiteral("/books/b.qvx")};
    // The list is set as a whole and comes back in the same order.
    history.SetBookHistory(books);
    EXPECT_EQ(history.GetBookHistory(), books);
    // The state is read from the subject, since on the application it lies in the loading state
    // that the model services share. Setting 0 after 1 shows that it can be ended again.
    for (const int loading : {1, 0}) {
        history.SetBookLoading(loading);
        EXPECT_EQ(this->subject.BookLoading(), loading);
    }
}

TYPED_TEST(FrameAppRolesContract, TheStartUpsBookAndHandOverAreAnsweredAsKept)
{
    IFrameBookHistory& history = this->subject.History();
    EXPECT_EQ(history.GetCommandLineBookPath(), QString());
    // Set on the subject and not through the role, which in this case only reads it.
    this->subject.SetCommandLineBookPath(QStringLiteral("/books/given.qvx"));
    EXPECT_EQ(history.GetCommandLineBookPath(), QStringLiteral("/books/given.qvx"));
    // The hand-over path is kept apart from the command line's book: it is still empty although a
    // book path has just been set.
    EXPECT_EQ(history.GetSelvaroHandOverPath(), QString());
    EXPECT_FALSE(history.IsSelvaroSet());
    history.SetSelvaroSet(true);
    EXPECT_TRUE(history.IsSelvaroSet());
    history.SetSelvaroSet(false);
    EXPECT_FALSE(history.IsSelvaroSet());
    // A hand-over file that does not exist makes the load answer false.
    EXPECT_FALSE(history.LoadSelvaroData(QStringLiteral("/no/such/handover.xml")));
}

} // namespace
