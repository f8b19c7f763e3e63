// What the definition files read of the application (text variables, the
// user's character set, the chosen language and office, the installed
// fonts), as the fake of tests/support answers and as the application object
// answers while its main window is up. The same cases run on both.

#include "app/CQuentarisZuzav2App.h"
#include "definitions/CQVXXmlCharaSet.h"
#include "definitions/TextReference.h"
#include "platform/InstalledFontFamilies.h"
#include "platform/TextMetrics.h"

#include "support/FakeDefinitionServices.h"

#include "RealBookWorld.h"

#include <QFontDatabase>

#include <gtest/gtest.h>

namespace {

// The office may be a reference such as "#office-a", whose text then comes from the character set.
struct SChoice {
    QString language;
    QString office;
    QString bookIndex;
};

// The typed tests use this class and the fake one below through the same member names, without a
// common base class. A member that a test calls must therefore exist in both, or the suite does
// not compile.
class CRealDefinitionServices {
public:
    IDefinitionServices& Services() { return *world.app; }
    void AddText(const QString& id, const QString& text) { world.app->CharaSet().AddText(id, text); }
    void Choose(const SChoice& choice)
    {
        // The current setting is read first and only three fields are replaced, so the rest of the
        // application's setting survives the call.
        TQVXSystemSetting setting = world.app->GetSystemSetting();
        setting.language.id = choice.language;
        setting.office.id = choice.office;
        setting.office.bookIndex = choice.bookIndex;
        world.app->SetSystemSetting(setting);
    }
    // As a definition file sets a variable of its own.
    void SetCustom(const QString& name, const QString& value) { world.app->SetTextVariable(name, value, QString()); }
    // The font list is the system's.
    void Install(const QString&) {}

    CRealBookWorld world;
};

class CFakeDefinitionServicesSubject {
public:
    IDefinitionServices& Services() { return m_services; }
    void AddText(const QString& id, const QString& text) { m_services.m_charset.AddText(id, text); }
    // The fake keeps the chosen records and the text variables apart, so both are filled here; the
    // real application needs only its system setting. The office goes in as the unresolved id,
    // although the contract expects its text back from the variable.
    void Choose(const SChoice& choice)
    {
        m_services.m_language.id = choice.language;
        m_services.m_office.id = choice.office;
        m_services.m_office.bookIndex = choice.bookIndex;
        m_services.m_variables.insert(QStringLiteral("language"), choice.language);
        m_services.m_variables.insert(QStringLiteral("office"), choice.office);
    }
    void SetCustom(const QString& name, const QString& value) { m_services.m_variables.insert(name, value); }
    void Install(const QString& face) { m_services.m_fonts.append(face); }

private:
    CFakeDefinitionServices m_services;
};

// The test framework builds a new fixture, and with it a new subject, for each test and each type,
// so texts and variables set in one case are not seen by the next.
template <class TSubject>
class DefinitionServicesContract : public ::testing::Test {
protected:
    QString Variable(const char* name) { return subject.Services().GetTextVariable(QString::fromLatin1(name)); }

    TSubject subject;
};

using DefinitionServicesSubjects = ::testing::Types<CFakeDefinitionServicesSubject, CRealDefinitionServices>;
// Must stand before the first TYPED_TEST of the suite, which takes its list of types from here.
TYPED_TEST_SUITE(DefinitionServicesContract, DefinitionServicesSubjects);

// The chosen office keeps its id as given, "#office-a", while the variable "office" answers with
// the text behind it, "Office A". Code that needs the id must therefore ask GetChosenOffice and
// not the variable.
TYPED_TEST(DefinitionServicesContract, TheChosenLanguageAndOfficeAreAnsweredAndTheirIdsResolve)
{
    this->subject.AddText(QStringLiteral("office-a"), QStringLiteral("Office A"));
    this->subject.Choose({QStringLiteral("JA"), QStringLiteral("#office-a"), QStringLiteral("books/index.xml")});
    EXPECT_EQ(this->subject.Services().GetChosenLanguage().id, QStringLiteral("JA"));
    EXPECT_EQ(this->subject.Services().GetChosenOffice().id, QStringLiteral("#office-a"));
    EXPECT_EQ(this->subject.Services().GetChosenOffice().bookIndex, QStringLiteral("books/index.xml"));
    EXPECT_EQ(this->Variable("language"), QStringLiteral("JA"));
    EXPECT_EQ(this->Variable("office"), QStringLiteral("Office A"));
}

// Unlike "office", a custom variable is not resolved: "#office-a" comes back unchanged even though
// the character set has a text for it. Setting a name again replaces its value.
TYPED_TEST(DefinitionServicesContract, AVariableOfItsOwnIsAnsweredAsSetAndAnUnknownOneIsEmpty)
{
    this->subject.AddText(QStringLiteral("office-a"), QStringLiteral("Office A"));
    this->subject.SetCustom(QStringLiteral("city"), QStringLiteral("Sapporo"));
    this->subject.SetCustom(QStringLiteral("reference"), QStringLiteral("#office-a"));
    EXPECT_EQ(this->Variable("city"), QStringLiteral("Sapporo"));
    EXPECT_EQ(this->Variable("reference"), QStringLiteral("#office-a"));
    // Qt treats a null and an empty string as equal, so this accepts either.
    EXPECT_EQ(this->Variable("no-such-variable"), QString());
    this->subject.SetCustom(QStringLiteral("city"), QStringLiteral("Kobe"));
    EXPECT_EQ(this->Variable("city"), QStringLiteral("Kobe"));
}

TYPED_TEST(DefinitionServicesContract, TheCharacterSetIsTheUsersAndResolvesItsEntries)
{
    this->subject.AddText(QStringLiteral("title"), QStringLiteral("Photo Book"));
    const CQVXXmlCharaSet* charset = this->subject.Services().GetCharaSet();
    ASSERT_NE(charset, nullptr);
    // Two calls must give the same object, not a new one each time.
    EXPECT_EQ(charset, this->subject.Services().GetCharaSet());
    EXPECT_EQ(ResolveTextReference(charset, QStringLiteral("#title")), QStringLiteral("Photo Book"));
    // A reference without an entry comes back whole, with its "#", and not as an empty text.
    EXPECT_EQ(ResolveTextReference(charset, QStringLiteral("#missing")), QStringLiteral("#missing"));
}

TYPED_TEST(DefinitionServicesContract, AnInstalledFaceIsFoundWhateverItsCase)
{
    const QStringList families = QFontDatabase::families();
    // Calling first() on an empty list is not allowed, so the test stops here on a system without
    // fonts.
    ASSERT_FALSE(families.isEmpty());
    // By the name the font list offers it under.
    const QString face = FamilyWithoutFoundry(families.first());
    // Only the fake takes the face in; for the application this does nothing, which is why the
    // face is picked from the system's own list.
    this->subject.Install(face);
    for (const QString& asked : {face, face.toUpper(), face.toLower()}) {
        SCOPED_TRACE(asked.toStdString());
        LOGFONTW font;
        ASSERT_TRUE(this->subject.Services().FindFont(asked, &font));
        // The answer has the spelling of the font list, not the one that was asked for.
        EXPECT_EQ(GetFaceName(font), face);
        // With a null pointer the call only tells whether the face exists.
        EXPECT_TRUE(this->subject.Services().FindFont(asked, nullptr));
    }
    EXPECT_FALSE(this->subject.Services().FindFont(QStringLiteral("No Such Face Qx"), nullptr));
    EXPECT_FALSE(this->subject.Services().FindFont(QString(), nullptr));
}

} // namespace
