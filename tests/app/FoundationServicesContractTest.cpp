// The message table as the foundation reads it, as the fake of tests/support
// answers and as the application object answers over a table file it loaded.
// The same cases run on both.

#include "app/CQuentarisZuzav2App.h"

#include "support/FakeFoundationServices.h"

#include "MessageTableFixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs the cases over a real table file: Load() has the entries written to a file in a temporary
// folder and lets the application object read it back. m_folder comes before m_app because members
// are built in order of declaration and the registry path of m_app is taken from m_folder.
class CRealFoundationServices {
public:
    IFoundationServices& Services() { return m_app; }
    void Load(const MessageEntries& messages)
    {
        // A failed ASSERT leaves only Load(), not the case that called it, so the lookups that
        // follow then fail as well.
        ASSERT_TRUE(m_app.LoadStringTable(WriteMessageTable(QDir(m_folder.path()), messages)));
    }

private:
    QTemporaryDir m_folder;
    CQuentarisZuzav2App m_app{m_folder.filePath(QStringLiteral("registry.ini"))};
};

class CFakeFoundationServicesSubject {
public:
    IFoundationServices& Services() { return m_services; }
    void Load(const MessageEntries& messages)
    {
        for (const auto& [number, message] : messages)
            m_services.m_messages.insert(number, message);
    }

private:
    CFakeFoundationServices m_services;
};

template <class TSubject>
class FoundationServicesContract : public ::testing::Test {
protected:
    // The text, or "<none>" when the lookup fails (and left the text alone).
    QString Lookup(int number)
    {
        // The starting text doubles as the failure mark: a lookup that fails but still writes to
        // the text is caught here, and a failed lookup can be compared like a message.
        QString text = QStringLiteral("<none>");
        if (!subject.Services().GetMessageText(number, text)) {
            EXPECT_EQ(text, QStringLiteral("<none>")) << number;
        }
        return text;
    }

    TSubject subject;
};

using FoundationServicesSubjects = ::testing::Types<CFakeFoundationServicesSubject, CRealFoundationServices>;
TYPED_TEST_SUITE(FoundationServicesContract, FoundationServicesSubjects);

TYPED_TEST(FoundationServicesContract, EveryLookupFailsBeforeATableIsRead)
{
    for (int number : {0, 100, 30006})
        EXPECT_EQ(this->Lookup(number), QStringLiteral("<none>")) << number;
}

TYPED_TEST(FoundationServicesContract, TheTableAnswersItsNumbersOnly)
{
    this->subject.Load({{100, QStringLiteral("Quentaris")},
                        {30006, QStringLiteral("Save the book?")},
                        {12, QString::fromUtf8("写真")}});
    struct Case {
        int number;
        QString expected;
    } const cases[] = {
        {100, QStringLiteral("Quentaris")},
        {30006, QStringLiteral("Save the book?")},
        {12, QString::fromUtf8("写真")},
        {101, QStringLiteral("<none>")},
        {3000, QStringLiteral("<none>")},
        {-1, QStringLiteral("<none>")},
    };
    // The numbers that must fail lie close to stored ones: 101 follows 100, and 3000 is 30006
    // without its last two digits.
    for (const Case& c : cases)
        EXPECT_EQ(this->Lookup(c.number), c.expected) << c.number;
}

} // namespace
