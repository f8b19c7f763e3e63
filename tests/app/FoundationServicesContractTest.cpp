// The message table as the foundation reads it, as the fake of tests/support
// answers and as the application object answers over a table file it loaded.
// The same cases run on both.

#include "app/CQuentarisZuzav2App.h"

#include "support/FakeFoundationServices.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Messages = std::vector<std::pair<int, QString>>;

class CRealFoundationServices {
public:
    IFoundationServices& Services() { return m_app; }
    // The table file as the program installs it: UTF-16 with a byte order
    // mark, one "number<TAB>text" line per entry.
    void Load(const Messages& messages)
    {
        QString text;
        for (const auto& [number, message] : messages)
            text += QStringLiteral("%1\t%2\r\n").arg(number, 5, 10, QLatin1Char('0')).arg(message);
        QByteArray bytes("\xFF\xFE", 2);
        for (const QChar c : text) {
            bytes.append(char(c.unicode() & 0xFF));
            bytes.append(char(c.unicode() >> 8));
        }
        const QString path = m_folder.filePath(QStringLiteral("String_EN.txt"));
        ASSERT_TRUE(WriteTestFile(path, bytes));
        ASSERT_TRUE(m_app.LoadStringTable(path));
    }

private:
    QTemporaryDir m_folder;
    CQuentarisZuzav2App m_app{m_folder.filePath(QStringLiteral("registry.ini"))};
};

class CFakeFoundationServicesSubject {
public:
    IFoundationServices& Services() { return m_services; }
    void Load(const Messages& messages)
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
        QString text = QStringLiteral("<none>");
        if (!subject.Services().GetMessageText(number, text)) {
            EXPECT_EQ(text, QStringLiteral("<none>")) << number;
        }
        return text;
    }

    TSubject subject;
};

using Subjects = ::testing::Types<CFakeFoundationServicesSubject, CRealFoundationServices>;
TYPED_TEST_SUITE(FoundationServicesContract, Subjects);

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
    for (const Case& c : cases)
        EXPECT_EQ(this->Lookup(c.number), c.expected) << c.number;
}

} // namespace
