// The open-with list as the controls and windows read it through the
// user-interface services, from the fake of tests/support and from the
// application. Message boxes and the colour picker are modal dialogs and
// stay out.

#include "app/CAppUiServices.h"
#include "app/CQuentarisZuzav2App.h"

#include "support/FakeUiServices.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class CAppUiSubject {
public:
    IUiServices& Services() { return m_services; }
    void AddProgram(const QString& path) { m_app.AddOpenWithApplication(path); }

private:
    QTemporaryDir m_folder;
    CQuentarisZuzav2App m_app{m_folder.filePath(QStringLiteral("registry.ini"))};
    CAppUiServices m_services{m_app};
};

class CFakeUiSubject {
public:
    IUiServices& Services() { return m_services; }
    void AddProgram(const QString& path) { m_services.m_programs.append(path); }

private:
    CFakeUiServices m_services;
};

template <class TSubject>
class UiServicesContract : public ::testing::Test {
protected:
    TSubject subject;
};

using UiServicesSubjects = ::testing::Types<CFakeUiSubject, CAppUiSubject>;
TYPED_TEST_SUITE(UiServicesContract, UiServicesSubjects);

TYPED_TEST(UiServicesContract, TheOpenWithProgramsComeOldestFirst)
{
    EXPECT_EQ(this->subject.Services().GetOpenWithPrograms(), QStringList());
    this->subject.AddProgram(QStringLiteral("/opt/viewer"));
    this->subject.AddProgram(QStringLiteral("/opt/my editor"));
    EXPECT_EQ(this->subject.Services().GetOpenWithPrograms(),
              (QStringList{QStringLiteral("/opt/viewer"), QStringLiteral("/opt/my editor")}));
}

} // namespace
