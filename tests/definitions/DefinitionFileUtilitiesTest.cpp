/*
 * Checks three free functions: one finds the id and version in the raw head of a file, one matches
 * a value against a comma list, and one joins a relative path to the definition folder. Each test
 * runs a table of cases, and the functions with output parameters are also checked for leaving
 * them alone on failure.
 */
#include "definitions/DefinitionFileUtilities.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

TEST(DefinitionFileUtilities, SniffsIdAndVersionFromTheHead)
{
    // The declaration has a version of its own before any id. Expecting 1.2.3 and not 1.0 shows
    // that the version is looked for after the id.
    const QByteArray declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    struct Case {
        const char* name;
        QByteArray bytes;
        bool found;
        const char* id;
        const char* version;
    };
    // The search is textual: the end of width="100" already matches as an id, giving 100 and not
    // b. In the second-block case the comment moves the root element to offset 347. The UTF-16
    // case spans 23 characters plus the terminator, 48 bytes in all.
    const Case cases[] = {
        {"root attributes", declaration + "<office id=\"office\" version=\"1.2.3\" checksum=\"x\">", true, "office",
         "1.2.3"},
        {"id inside a longer word", declaration + "<book width=\"100\" id=\"b\" version=\"2\">", true, "100", "2"},
        {"no version after the id", declaration + "<office id=\"office\">\n</office>", false, "", ""},
        {"id without closing quote", declaration + "<office id=\"off", false, "", ""},
        {"in the second block", declaration + "<!--" + QByteArray(300, '-') + "-->\n<a id=\"x\" version=\"9\"/>", true,
         "x", "9"},
        {"UTF-16", QByteArray::fromRawData(reinterpret_cast<const char*>(u"<a id=\"x\" version=\"9\"/>"), 48), false,
         "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = WriteFixtureFile(QStringLiteral("file.xml"), c.bytes);
        // The old values must survive a failed search, so the outputs start out filled.
        QString id = QStringLiteral("old id");
        QString version = QStringLiteral("old version");
        EXPECT_EQ(ReadXmlFileIdAndVersion(path, &id, &version), c.found);
        EXPECT_EQ(id, c.found ? QString::fromUtf8(c.id) : QStringLiteral("old id"));
        EXPECT_EQ(version, c.found ? QString::fromUtf8(c.version) : QStringLiteral("old version"));
    }
    QString id;
    QString version;
    EXPECT_FALSE(ReadXmlFileIdAndVersion(FixturePath(QStringLiteral("missing.xml")), &id, &version));
}

TEST(DefinitionFileUtilities, MatchesCommaListsOrAll)
{
    struct Case {
        const char* value;
        const char* list;
        bool match;
    };
    // Items are compared whole and with case, and ALL counts anywhere in the list. An empty value
    // matches an empty item, as in "A4,,B5", and also an empty list.
    const Case cases[] = {
        {"B5", "A4, B5", true},      // items are trimmed
        {" B5", "A4,B5", false},     // the value is not
        {"B5", "A4,\tB5 \r\n", true},
        {"X9", "A4,ALL", true},
        {"X9", " ALL ", true},
        {"X9", "all", false},
        {"", "", true},
        {"", "A4,,B5", true},
        {"A4", "", false},
        {"a4", "A4", false},
        {"A4", "A4B5", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " in " + c.list);
        EXPECT_EQ(MatchListOrAll(QString::fromUtf8(c.value), QString::fromUtf8(c.list)), c.match);
    }
}

TEST(DefinitionFileUtilities, JoinsPathsOnlyInsideTheDefinitionFolder)
{
    const QString folder = QStringLiteral("/data/root");
    struct Case {
        const char* relative;
        const char* expected; // null: refused
    };
    // A leading slash still means the definition folder, and dots are resolved before the check,
    // so /../root/b.xml leads back inside. /../rootless.xml becomes /data/rootless.xml, which
    // shares the folder's prefix as text but lies outside it. A path that names the folder itself
    // is refused.
    const Case cases[] = {
        {"/selvaro/match.xml", "/data/root/selvaro/match.xml"},
        {"\\selvaro\\match.xml", "/data/root/selvaro/match.xml"},
        {"charset_ja.xml", "/data/root/charset_ja.xml"},
        {"/a/../b.xml", "/data/root/b.xml"},
        {"/../root/b.xml", "/data/root/b.xml"},
        {"/../other/b.xml", nullptr},
        {"..\\..\\etc\\passwd", nullptr},
        {"/../rootless.xml", nullptr},
        {"", nullptr},
        {"/", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relative);
        QString path = QStringLiteral("untouched");
        EXPECT_EQ(BuildDefinitionFilePath(folder, QString::fromUtf8(c.relative), &path), c.expected != nullptr);
        EXPECT_EQ(path, c.expected ? QString::fromUtf8(c.expected) : QStringLiteral("untouched"));
    }
    QString path;
    EXPECT_FALSE(BuildDefinitionFilePath(QString(), QStringLiteral("a.xml"), &path));
}

} // namespace
