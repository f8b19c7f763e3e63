// The common service query, the wire form of addresses, the check matching
// and the pages opened in the browser.

#include "web/ServiceQuery.h"
#include "web/ServiceWebPage.h"

#include "definitions/TQVXSystemSetting.h"
#include "platform/XmlDom.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Pins down how a service address is put together and how the matching check of a reply is picked.
// Values() gives the address tests one filled-in set, whose user id holds characters that would
// break the query if they went in raw. BuildServiceCommandUrl makes readable text from such a set,
// and EncodeRequestAddress turns that text into bytes for the request. The matching test goes the
// other way: it writes small XML replies to disk, loads them and runs FindServiceCheck over the
// root.
TServiceQueryValues Values()
{
    TServiceQueryValues values;
    values.serviceBase = QStringLiteral("https://service.example/");
    values.userId = QStringLiteral("a&b=c%");
    values.officeId = QStringLiteral("JP");
    values.languageId = QStringLiteral("ja");
    values.version = QStringLiteral("2.30.1.0");
    return values;
}

} // namespace

TEST(ServiceQuery, KeysGoInTheirFixedOrderWithEscapedValues)
{
    EXPECT_EQ(BuildServiceCommandUrl(QStringLiteral("SERVERINFO"), Values()),
              QStringLiteral("https://service.example/clienttool/s/qvx2if.cgi?CMD=SERVERINFO&OS=W&BIT=64"
                             "&USERID=a%26b%3Dc%25&OFFICE=JP&LANG=ja&QVXV=2.30.1.0"));

    // The parameter comes last and is escaped like the other values; "+"
    // would arrive as a space.
    TServiceQueryValues values = Values();
    values.userId = QStringLiteral("x+y \u00e9");
    const QString image = BuildServiceCommandUrl(QStringLiteral("GETIMAGE"), values, QStringLiteral("A&B+1"));
    EXPECT_TRUE(image.endsWith(QStringLiteral("&USERID=x%2By \u00e9&OFFICE=JP&LANG=ja&QVXV=2.30.1.0&PARAM=A%26B%2B1")))
        << image.toStdString();
    // The built text still holds the space and the accented letter as characters; this step makes
    // them %20 and %C3%A9. The %2B already there must not be escaped again to %252B. The 23 bytes
    // compared are 7 + 5 + 3 + 6 + 2, up to the start of the next key.
    EXPECT_EQ(EncodeRequestAddress(image).mid(EncodeRequestAddress(image).indexOf("USERID=")).left(23),
              QByteArray("USERID=x%2By%20%C3%A9&O"));

    // The update checks' parameters are fixed; an empty base makes no address.
    EXPECT_TRUE(BuildServiceCommandUrl(QStringLiteral("PGUPD"), values).endsWith(QStringLiteral("&PARAM=1000")));
    EXPECT_TRUE(BuildServiceCommandUrl(QStringLiteral("XMLUPD"), values).endsWith(QStringLiteral("&PARAM=1001")));
    values.serviceBase.clear();
    EXPECT_TRUE(BuildServiceCommandUrl(QStringLiteral("SERVERINFO"), values).isEmpty());
}

TEST(ServiceQuery, TheUserIdFollowsTheOfficeType)
{
    TQVXSystemSetting setting;
    setting.userId = QStringLiteral("first");
    setting.userIdSecondKind = QStringLiteral("second");
    // Type 0 takes userId, while 1 and -1 both take userIdSecondKind, so a test for greater than
    // zero would fail here.
    for (const auto& [type, expected] : {std::pair{0, "first"}, {1, "second"}, {-1, "second"}}) {
        setting.office.type = type;
        const QString address = BuildServiceCommandUrl(
            QStringLiteral("SERVERINFO"), MakeServiceQueryValues(QStringLiteral("https://h"), setting, QString()));
        // The closing "&" makes the whole value count, not just its beginning.
        EXPECT_TRUE(address.contains(QStringLiteral("&USERID=") + QLatin1String(expected) + u'&')) << type;
    }
}

TEST(ServiceQuery, CheckMatching)
{
    QTemporaryDir dir;
    struct Case {
        const char* name;
        const char* checks;
        const char* expected; // the "id" of the check taken, "" for none
    };
    const Case cases[] = {
        {"case is ignored", R"(<check id="1" office="jp" language="JA"/>)", "1"},
        {"ALL for either", R"(<check id="1" office="all" language="ja"/><check id="2"/>)", "1"},
        {"another office", R"(<check id="1" office="US" language="ja"/>)", ""},
        {"missing attribute", R"(<check id="1" office="JP"/><check id="2" language="ja" office="ALL"/>)", "2"},
        {"an earlier ALL beats a later exact id",
         R"(<check id="1" office="ALL" language="ALL"/><check id="2" office="JP" language="ja"/>)", "1"},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QStringLiteral("reply.xml"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray("<images>") + c.checks + "</images>");
        // Load gets only the path, so the buffered bytes must be on disk before it runs.
        file.close();
        CXmlDocument document;
        ASSERT_TRUE(document.Load(path));
        const CXmlElement check = FindServiceCheck(document.Root(), QStringLiteral("JP"), QStringLiteral("ja"));
        // When nothing matches, the missing id becomes an empty string, which equals the "" in the
        // table.
        EXPECT_EQ(check.Attribute("id").value_or(QString()), QLatin1String(c.expected)) << c.name;
    }
}

TEST(ServiceWebPage, OnlyHttpsAddressesAreOpened)
{
    // The %26 is part of a value and must stay escaped; decoded, it would start a new parameter.
    const QUrl url = ServiceWebPageUrl(QStringLiteral("https://service.example/p?a=x y\u00e9&b=%26"));
    ASSERT_TRUE(url.isValid());
    EXPECT_EQ(url.toEncoded(), QByteArray("https://service.example/p?a=x%20y%C3%A9&b=%26"));
    for (const char* address : {"http://service.example/p", "", "ftp://service.example", "https://", "javascript:x"})
        EXPECT_FALSE(OpenServiceWebPage(QString::fromLatin1(address))) << address;
}
