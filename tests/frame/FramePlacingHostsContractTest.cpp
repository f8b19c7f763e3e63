// What the page views ask the frame when photos, layouts and materials are
// placed: the organizer's page, the layout take-over option, the stable work
// copy of a material file and the large-image warning. The same cases on the
// frame's adapter over a real frame with a real book and its organizer pane,
// and on the fakes the page view's tests use.

#include "foundation/SaveStyle.h"
#include "frame/CFramePhotoPanes.h"
#include "frame/CFramePlacingHosts.h"
#include "frame/CPageWindowSet.h"
#include "frame/TFrameGivenRoles.h"
#include "panes/COrganizerPane.h"
#include "platform/AppMessage.h"
#include "platform/AppMessageNumbers.h"
#include "project/CProject.h"

#include "support/FakeFrameOptionSettings.h"
#include "support/FakeMaterialHost.h"
#include "support/FakePlacingHost.h"
#include "support/FrameOverFakes.h"
#include "support/ProjectFixture.h"

#include <QComboBox>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The frame's adapter, made as the frame makes its own, over the frame's
// windows and an option store of its own.
class CRealHosts : private CFrameOverFakes {
public:
    CRealHosts()
    {
        EXPECT_TRUE(CreateFrame());
        m_app.m_limit = 4;
        m_app.m_workFolder = GetAppFolderPath(APPFOLDER_CACHE);
        // m_hosts is already built when this body runs, so the option tests rely on it looking the
        // store up in m_given when asked, not at construction.
        m_given.optionSettings = &m_optionSettings;
        m_frame.show();
    }
    IQVXDropHost& Drop() { return m_hosts; }
    IQVXMaterialHost& Materials() { return m_hosts; }
    IQVXPlacingSettings& Settings() { return m_hosts; }

    // Takes the book.
    void Attach(std::unique_ptr<CProject> book) { m_frame.AttachProject(book.release()); }
    CProject* Book() const { return m_frame.GetProject(); }
    // Opens the page and activates the first window in the list. That is the right one while a
    // single page is open, as in the test that calls this; value(0) gives null for an empty list,
    // and nothing is activated.
    void ActivatePage(int page)
    {
        std::vector<DWORD> pages{DWORD(page)};
        SendAppMessage(&m_frame, WM_QVX_PAGEWINDOWS, CPageWindowSet::kOpenPages, LPARAM(&pages));
        if (QMdiSubWindow* window = m_frame.MdiArea()->subWindowList().value(0))
            m_frame.MdiArea()->setActiveSubWindow(window);
    }
    // The user picks the page in the organizer pane's page list.
    void ChooseOrganizerPage(int page)
    {
        // A failed ASSERT leaves only this helper, not the calling test, which then fails on the
        // page name it expects.
        COrganizerPane* pane = CFramePhotoPanes::OrganizerPaneOf(m_frame);
        ASSERT_NE(pane, nullptr);
        ASSERT_NE(pane->GetPageCombo(), nullptr);
        // The list's index is used as the page number. Qt signals the change just as for a user's
        // pick, but stays silent if the index is already current.
        pane->GetPageCombo()->setCurrentIndex(page);
    }
    void SetTakeOverOption(bool on)
    {
        // Reads all options, changes one and stores them again, so the others keep their values.
        TQVXOptionSetting options = m_optionSettings.GetOptionSetting();
        options.boxAutoRelocation = on;
        m_optionSettings.SetOptionSetting(options);
    }
    void SetWarningOption(int shown)
    {
        TQVXOptionSetting options = m_optionSettings.GetOptionSetting();
        options.giantImageWarning = shown;
        m_optionSettings.SetOptionSetting(options);
    }
    int StoredWarningOption() const { return m_optionSettings.GetOptionSetting().giantImageWarning; }

private:
    // The order of these three matters: the store is made before m_given can point to it, and both
    // outlive the hosts that use them.
    CFakeFrameOptionSettings m_optionSettings{m_options};
    TFrameGivenRoles m_given;
    CFramePlacingHosts m_hosts{m_frame, m_options, m_given};
};

// The fakes, told what the frame would show.
class CFakeHosts {
public:
    CFakeHosts()
    {
        // Both names are emptied so that a subject without a book answers with no page, like the
        // frame.
        m_drop.activePage.clear();
        m_drop.organizerPage.clear();
        m_materials.workCopies = true;
    }
    IQVXDropHost& Drop() { return m_drop; }
    IQVXMaterialHost& Materials() { return m_materials; }
    IQVXPlacingSettings& Settings() { return m_drop; }

    void Attach(std::unique_ptr<CProject> book)
    {
        m_book = std::move(book);
        // The material fake gets a plain pointer while m_book keeps the ownership. A test may thus
        // change the book's save style after attaching it and have the fake see the change.
        m_materials.project = m_book.get();
    }
    CProject* Book() const { return m_book.get(); }
    // Needs an attached book, as the page number is turned into a name through its specification.
    void ActivatePage(int page) { m_drop.activePage = m_book->bookSpec.GetPageName(page); }
    void ChooseOrganizerPage(int page) { m_drop.organizerPage = m_book->bookSpec.GetPageName(page); }
    void SetTakeOverOption(bool on) { m_materials.takeOver = on; }
    // Only 1 means shown. StoredWarningOption turns the flag back into 1 or 0, so both subjects
    // answer with the same numbers.
    void SetWarningOption(int shown) { m_drop.warningShown = shown == 1; }
    int StoredWarningOption() const { return m_drop.warningShown ? 1 : 0; }

private:
    std::unique_ptr<CProject> m_book;
    CFakePlacingHost m_drop;
    CFakeMaterialHost m_materials;
};

// Makes a new book and a new subject for each test, with the files in a temporary folder that is
// removed afterwards.
template <class Subject>
class FramePlacingHostsContractTest : public ::testing::Test, public CProjectFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir().mkpath(m_dir.filePath(QStringLiteral("work"))));
        // Set before CreateBook, so that the book is made with a work folder that exists and goes
        // away with the test.
        model.workFolder = m_dir.filePath(QStringLiteral("work"));
        ASSERT_TRUE(CreateBook());
    }

    // Writes a small file and returns its path. The file object closes on return, so the bytes are
    // on disk before the path is used.
    QString WriteMaterial(const QString& name)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("material bytes");
        return path;
    }

    // Declared before the subject, so the folder is removed only after the subject and its book
    // are gone.
    QTemporaryDir m_dir;
    std::unique_ptr<Subject> subject = std::make_unique<Subject>();
};

using FramePlacingHostsSubjects = ::testing::Types<CRealHosts, CFakeHosts>;
TYPED_TEST_SUITE(FramePlacingHostsContractTest, FramePlacingHostsSubjects);

// Gives an empty array for a file that cannot be opened, so a missing copy shows up as a failed
// comparison.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TYPED_TEST(FramePlacingHostsContractTest, TheOrganizerPageIsThePageChosenInItsPane)
{
    IQVXDropHost& drop = this->subject->Drop();
    EXPECT_TRUE(drop.GetOrganizerPageName().isEmpty()) << "no book, no page";
    this->subject->Attach(std::move(this->project));
    // Taken from the subject, since the fixture's own pointer is empty after the move.
    const CProject& book = *this->subject->Book();
    // The steps below use pages 0 and 2.
    ASSERT_GE(book.GetPageCount(), 3);

    // The window and the pane show different pages, so an answer taken from the wrong one of them
    // is noticed.
    this->subject->ActivatePage(0);
    this->subject->ChooseOrganizerPage(2);
    EXPECT_EQ(drop.GetOrganizerPageName(), book.bookSpec.GetPageName(2));
    EXPECT_EQ(drop.GetActivePageName(), book.bookSpec.GetPageName(0));
    this->subject->ChooseOrganizerPage(0);
    // The view compares the two names: equal for the page shown in both.
    EXPECT_EQ(drop.GetOrganizerPageName().compare(drop.GetActivePageName(), Qt::CaseInsensitive), 0);
}

TYPED_TEST(FramePlacingHostsContractTest, TheLayoutTakeOverFollowsTheBoxOption)
{
    this->subject->Attach(std::move(this->project));
    // Switching on, off and on again catches a value that was read once and kept, whatever the
    // option was at the start.
    for (const bool on : {true, false, true}) {
        this->subject->SetTakeOverOption(on);
        EXPECT_EQ(this->subject->Materials().IsLayoutTakeOver(), on);
    }
}

TYPED_TEST(FramePlacingHostsContractTest, AMaterialIsUsedFromAStableCopyUnlessTheBookKeepsFilesInPlace)
{
    const QString material = this->WriteMaterial(QStringLiteral("border.jpg"));
    this->subject->Attach(std::move(this->project));
    CProject& book = *this->subject->Book();

    // The style is changed on the book that is already attached, so it must be read at each
    // request.
    book.saveStyle = QVXSAVESTYLE_INSIDE;
    const QString copy = this->subject->Materials().GetStableWorkCopy(material);
    ASSERT_FALSE(copy.isEmpty());
    // Equal bytes alone would also fit the material's own path, hence the check that the copy lies
    // elsewhere.
    EXPECT_NE(copy, material);
    EXPECT_EQ(ReadAll(copy), QByteArray("material bytes"));
    // Replacing the material in its folder leaves the copy as it was.
    {
        // Truncating rewrites the same file in place, so a mere link to it would change as well.
        // The inner block closes the file, which puts the new bytes on disk before the copy is
        // read again.
        QFile file(material);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("another material");
    }
    EXPECT_EQ(ReadAll(copy), QByteArray("material bytes"));

    book.saveStyle = QVXSAVESTYLE_LINKED;
    // An empty path means that no copy was made: a linked book uses the material where it lies.
    EXPECT_TRUE(this->subject->Materials().GetStableWorkCopy(material).isEmpty());
}

TYPED_TEST(FramePlacingHostsContractTest, TheLargeImageWarningIsTheStoredOptionAndItsCheckBoxClearsIt)
{
    IQVXPlacingSettings& settings = this->subject->Settings();
    // Both values are set in turn, so the answer cannot come from a fixed default.
    this->subject->SetWarningOption(0);
    EXPECT_FALSE(settings.IsLargeImageWarningShown());
    this->subject->SetWarningOption(1);
    EXPECT_TRUE(settings.IsLargeImageWarningShown());
    // What the warning's check box does: it must clear the stored option and not just silence the
    // current run, which is why the store is read as well.
    settings.HideLargeImageWarning();
    EXPECT_FALSE(settings.IsLargeImageWarningShown());
    EXPECT_EQ(this->subject->StoredWarningOption(), 0);
}
