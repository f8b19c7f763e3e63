// What the organizer reads of the application (the Selvaro photo list's
// folders, the open-with programs and stored values), as the
// fake of tests/support answers and as the application's adapter answers
// while the main window is up. The same cases run on both. Asking whether
// photos may go to other programs and the book preview are modal dialogs and
// stay out.

#include "app/CAppOrgServices.h"

#include "support/organizer/FakeOrgServices.h"
#include "support/TestFiles.h"

#include "SelvaroListFixture.h"
#include "RealBookWorld.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class CRealOrgServices {
public:
    IOrgServices& Services() { return m_services; }
    // A Selvaro hand-over with these folders, each of one photo.
    void LoadSelvaroList(const QStringList& folders)
    {
        ASSERT_TRUE(world.app->LoadSelvaroData(WriteSelvaroList(QDir(m_folder.path()), folders)));
    }
    void AddProgram(const QString& path) { world.app->AddOpenWithApplication(path); }

    // Must stay above m_services, which is built from world.app and has to be destroyed before it.
    CRealBookWorld world;

private:
    QTemporaryDir m_folder;
    CAppOrgServices m_services{*world.app};
};

class CFakeOrgServicesSubject {
public:
    IOrgServices& Services() { return m_services; }
    void LoadSelvaroList(const QStringList& folders)
    {
        m_services.m_selvaro = true;
        m_services.m_selvaroFolders = folders;
    }
    void AddProgram(const QString& path) { m_services.m_programs.append(path); }

private:
    CFakeOrgServices m_services;
};

// Built anew for each case, which is why the cases may begin by expecting no list, no programs and
// no stored values.
template <class TSubject>
class OrgServicesContract : public ::testing::Test {
protected:
    TSubject subject;
};

using OrgServicesSubjects = ::testing::Types<CFakeOrgServicesSubject, CRealOrgServices>;
// Runs each case on both types. A subject has to offer Services, LoadSelvaroList, AddProgram and
// LoadMessages.
TYPED_TEST_SUITE(OrgServicesContract, OrgServicesSubjects);

TYPED_TEST(OrgServicesContract, SelvaroModeIsOnWhileAListIsLoadedAndNamesItsFoldersInOrder)
{
    EXPECT_FALSE(this->subject.Services().IsSelvaroMode());
    EXPECT_EQ(this->subject.Services().GetSelvaroFolderNames(), QStringList());
    // Neither in rising nor in falling alphabetical order, so a sorted answer would fail the
    // comparison below.
    this->subject.LoadSelvaroList({QStringLiteral("Trip"), QStringLiteral("Best"), QStringLiteral("Alps")});
    EXPECT_TRUE(this->subject.Services().IsSelvaroMode());
    EXPECT_EQ(this->subject.Services().GetSelvaroFolderNames(),
              (QStringList{QStringLiteral("Trip"), QStringLiteral("Best"), QStringLiteral("Alps")}));
}

TYPED_TEST(OrgServicesContract, TheOpenWithProgramsComeOldestFirst)
{
    EXPECT_EQ(this->subject.Services().GetOpenWithPrograms(), QStringList());
    this->subject.AddProgram(QStringLiteral("/opt/viewer"));
    // The editor is added last but sorts before the viewer by name, so both a newest-first and an
    // alphabetical answer would be caught.
    this->subject.AddProgram(QStringLiteral("/opt/editor"));
    EXPECT_EQ(this->subject.Services().GetOpenWithPrograms(),
              (QStringList{QStringLiteral("/opt/viewer"), QStringLiteral("/opt/editor")}));
}

TYPED_TEST(OrgServicesContract, AStoredValueIsTheDefaultUntilWrittenAndKeptPerSectionAndName)
{
    IOrgServices& services = this->subject.Services();
    const QString organizer = QStringLiteral("Organizer");
    const QString slider = QStringLiteral("Thumb_Slider_Pos");
    // The default of -1 is none of the values written below (7, 0 and 3), so reading it means that
    // nothing was found.
    EXPECT_EQ(services.GetStoredInt(organizer, slider, -1), -1);
    services.SetStoredInt(organizer, slider, 7);
    // A stored 0 is a value like others: it must come back as 0 and not be taken for a missing
    // entry, which would give -1.
    services.SetStoredInt(organizer, QStringLiteral("Sort"), 0);
    // The last two rows have to miss. One has the right name in another section; the other asks
    // for Thumb_Slider, the mere beginning of the stored Thumb_Slider_Pos, so a lookup by prefix
    // would wrongly answer 7.
    struct Case {
        QString section;
        QString name;
        int expected;
    } const cases[] = {
        {organizer, slider, 7},
        {organizer, QStringLiteral("Sort"), 0},
        {QStringLiteral("AutoLayout"), slider, -1},
        {organizer, QStringLiteral("Thumb_Slider"), -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(services.GetStoredInt(c.section, c.name, -1), c.expected) << c.section.toStdString() << "/"
                                                                           << c.name.toStdString();
    // Writing again replaces the 7; the first value is not kept.
    services.SetStoredInt(organizer, slider, 3);
    EXPECT_EQ(services.GetStoredInt(organizer, slider, -1), 3);
}

} // namespace
