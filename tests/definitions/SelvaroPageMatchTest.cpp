/*
 * Reads the file that an office names for matching pages to folders and checks the entries it
 * yields. The file is given relative to a root folder, with either kind of slash, and must lie
 * inside that folder. No checksum is needed here, unlike for the office list itself.
 */
#include "definitions/CQVXXmlSelvaroPageMatch.h"
#include "foundation/ProgramMessages.h"

#include "support/FakeFoundationServices.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

// The first two entries have the same book type and page name, and the third has neither. All
// three are expected back in file order, so the reader neither merges duplicates nor drops entries
// without attributes.
const QByteArray kMatches = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<selvaro>\n"
                            "  <page-match booktype=\"hard\" qvx-page-name=\"cover\">\n"
                            "    <slw-folder-name>Front</slw-folder-name>\n"
                            "    <slw-folder-name>Back</slw-folder-name>\n"
                            "  </page-match>\n"
                            "  <page-match booktype=\"hard\" qvx-page-name=\"cover\"/>\n"
                            "  <page-match><slw-folder-name>Loose</slw-folder-name></page-match>\n"
                            "</selvaro>\n";

TEST(SelvaroPageMatch, ReadsTheFileTheOfficeNames)
{
    const QString root = FixturePath(QStringLiteral("root"));
    WriteFixtureFile(QStringLiteral("root/selvaro/match.xml"), kMatches);
    // Both spellings must lead to the same file. The reader is created anew each time, so the
    // counts cannot come from the round before.
    for (const char* selvaroFile : {"/selvaro/match.xml", "\\selvaro\\match.xml"}) {
        SCOPED_TRACE(selvaroFile);
        CQVXXmlSelvaroPageMatch reader;
        ASSERT_EQ(reader.Load(root, QString::fromUtf8(selvaroFile)), 0u);
        const std::vector<TQVXSelvaroPageMatch>& matches = reader.GetMatches();
        ASSERT_EQ(matches.size(), 3u);
        EXPECT_EQ(matches[0].bookType, QStringLiteral("hard"));
        EXPECT_EQ(matches[0].pageName, QStringLiteral("cover"));
        // Folder names belong to the entry they stand in, in the order written; the second entry
        // has none and its list stays empty.
        EXPECT_EQ(matches[0].folderNames, QStringList({QStringLiteral("Front"), QStringLiteral("Back")}));
        EXPECT_EQ(matches[1].pageName, QStringLiteral("cover"));
        EXPECT_TRUE(matches[1].folderNames.isEmpty());
        EXPECT_EQ(matches[2].bookType, QString());
        EXPECT_EQ(matches[2].folderNames, QStringList(QStringLiteral("Loose")));
    }
}

TEST(SelvaroPageMatch, FailsOnAnotherRootAMissingFileOrAPathOutsideTheFolder)
{
    CFakeFoundationServices messages;
    messages.m_messages.insert(kMsgDefinitionFileMissing, QStringLiteral("missing %s"));
    const QString root = FixturePath(QStringLiteral("root"));
    // The root here is a page-match itself. It is not taken as an entry, since entries count only
    // below the expected root.
    WriteFixtureFile(QStringLiteral("root/wrong.xml"), "<page-match booktype=\"hard\"/>\n");
    // This file exists and is valid, so the last load can fail only because its path leaves the
    // root folder.
    WriteFixtureFile(QStringLiteral("outside.xml"), kMatches);

    CQVXXmlSelvaroPageMatch reader;
    EXPECT_NE(reader.Load(root, QStringLiteral("/wrong.xml")), 0u);
    EXPECT_TRUE(reader.GetMatches().empty());
    EXPECT_NE(reader.Load(root, QStringLiteral("/nowhere.xml")), 0u);
    EXPECT_NE(reader.Load(root, QStringLiteral("/../outside.xml")), 0u);
    EXPECT_TRUE(reader.GetMatches().empty());
    // A path that leaves the folder is reported like a missing file, with the path as the caller
    // passed it and not the joined one.
    EXPECT_EQ(reader.GetErrorText(), QStringLiteral("missing /../outside.xml"));
}

} // namespace
