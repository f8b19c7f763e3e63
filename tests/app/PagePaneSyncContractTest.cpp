// The sign-in values the page pane's online commands read, as the fake of
// tests/support answers and as the frame's adapter answers from the
// application's settings. The dialogs are modal, the proof client asks the
// service and the web page starts the browser: they stay out.

#include "app/CAppWebServices.h"
#include "frame/CFramePagePaneSync.h"
#include "web/ServiceQuery.h"
#include "web/WebServices.h"

#include "support/FakePagePaneSync.h"

#include "RealBookWorld.h"

#include <gtest/gtest.h>

namespace {

class CFramePagePaneSyncSubject {
public:
    // The deleted copy constructor suppresses the implicit default one, so it is asked for here.
    // Copies are ruled out because the members below point at one another and a copy would still
    // refer to the first subject.
    CFramePagePaneSyncSubject() = default;
    CFramePagePaneSyncSubject(const CFramePagePaneSyncSubject&) = delete;
    CFramePagePaneSyncSubject& operator=(const CFramePagePaneSyncSubject&) = delete;

    IPagePaneSync& Sync() { return m_sync; }
    void UseSettings(const TQVXSystemSetting& setting) { m_world.app->SetSystemSetting(setting); }
    TQVXSystemSetting Settings() const { return m_world.app->GetSystemSetting(); }

private:
    // The order of these members matters: each takes references or pointers to ones above it, so
    // the world must be built first and destroyed last.
    CRealBookWorld m_world;
    CAppWebServices m_web{*m_world.app};
    TWebRoles m_roles{&m_web, &m_world.user};
    CFramePagePaneSync m_sync{m_world.frame, m_roles};
};

class CFakePagePaneSyncSubject {
public:
    IPagePaneSync& Sync() { return m_sync; }
    // As the program answers the settings.
    void UseSettings(const TQVXSystemSetting& setting)
    {
        // The whole setting is kept as well, so that Settings() gives back what was stored and a
        // test can change single fields of it.
        m_setting = setting;
        // ServiceUserId chooses between the two user ids by the office, so the fake holds only the
        // chosen one.
        m_sync.signIn.userId = ServiceUserId(setting);
        m_sync.signIn.hasPassword = !setting.password.isEmpty();
        m_sync.signIn.officeId = setting.office.id;
        m_sync.signIn.languageId = setting.language.id;
    }
    TQVXSystemSetting Settings() const { return m_setting; }

private:
    CFakePagePaneSync m_sync;
    TQVXSystemSetting m_setting;
};

template <class TSubject>
class PagePaneSyncContract : public ::testing::Test {
protected:
    TSubject subject;
};

using PagePaneSyncSubjects = ::testing::Types<CFakePagePaneSyncSubject, CFramePagePaneSyncSubject>;
TYPED_TEST_SUITE(PagePaneSyncContract, PagePaneSyncSubjects);

TYPED_TEST(PagePaneSyncContract, SignInTakesTheUserIdOfTheOfficesKind)
{
    // Office type 0 must answer "anna" and type 1 "anna-2". The second case also leaves the
    // password empty, so hasPassword has to turn false.
    struct Case {
        int officeType;
        QString password;
        QString userId;
    } const cases[] = {
        {0, QStringLiteral("secret"), QStringLiteral("anna")},
        {1, QString(), QStringLiteral("anna-2")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.officeType);
        TQVXSystemSetting setting = this->subject.Settings();
        setting.office.type = c.officeType;
        setting.office.id = QStringLiteral("DE");
        setting.language.id = QStringLiteral("de");
        setting.userId = QStringLiteral("anna");
        setting.userIdSecondKind = QStringLiteral("anna-2");
        setting.password = c.password;
        // Both cases run on one subject, so sign-in values kept from the first case would fail the
        // second.
        this->subject.UseSettings(setting);
        const TPagePaneSignIn signIn = this->subject.Sync().GetSignIn();
        EXPECT_EQ(signIn.userId, c.userId);
        EXPECT_EQ(signIn.hasPassword, !c.password.isEmpty());
        EXPECT_EQ(signIn.officeId, QStringLiteral("DE"));
        EXPECT_EQ(signIn.languageId, QStringLiteral("de"));
    }
}

} // namespace
