// The organizer-data reader: entries whose picture is gone are dropped,
// pictures come turned, and the records own their pictures.

#include "pagedata/CQVXXmlOrganizerData.h"

#include "support/DefinitionFixtures.h"
#include "support/FakeFoundationServices.h"
#include "support/FakeModelServices.h"
#include "support/TestFiles.h"
#include "support/TestImages.h"

#include <QFile>

#include <cstdlib>

#include <gtest/gtest.h>

namespace {

// The rotate argument is a whole attribute with its leading space, so an empty one leaves the
// attribute out. The path goes in unescaped and must hold no characters special to XML.
QByteArray Entry(const QString& path, const QByteArray& rotate)
{
    return "  <organizer-thumbnail><data name=\"" + path.toUtf8() + "\"" + rotate + "/></organizer-thumbnail>\n";
}

class OrganizerDataReaderTest : public ::testing::Test {
protected:
    // The counter gives successive calls different file names, so a later read does not overwrite
    // an earlier document. The result is the reader's own code, which is 0, 1 or E_FAIL in these
    // tests.
    unsigned Read(const QByteArray& entries)
    {
        const QString path = WriteFixtureFile(QStringLiteral("OrganizerData%1.xml").arg(++m_count),
                                              MakeChecksummedXml("<organizer-thumbnail-set checksum=\"\">\n" + entries
                                                                 + "</organizer-thumbnail-set>\n"));
        return reader.LoadOrganizerFile(path);
    }

    QString Photo(const char* name, int width, int height)
    {
        const QString path = FixturePath(QStringLiteral("photos/") + QLatin1StringView(name));
        // EXPECT, because gtest's ASSERT macros return without a value and cannot stand in a
        // function that returns one.
        EXPECT_TRUE(WriteTestJpeg(path, width, height));
        return path;
    }

    CFakeFoundationServices messages;
    CFakeModelServices model;
    CQVXXmlOrganizerData reader;
    int m_count = 0;
};

TEST_F(OrganizerDataReaderTest, EntriesWithoutAFileAreDropped)
{
    const QString one = Photo("one.jpg", 8, 4);
    const QString two = Photo("two.jpg", 8, 4);
    const QString three = Photo("three.jpg", 8, 4);
    // The picture is written first and then deleted, so its entry differs from its neighbours just
    // in the missing file.
    ASSERT_TRUE(QFile::remove(two));
    ASSERT_EQ(Read(Entry(one, R"( rotate="0")") + Entry(two, R"( rotate="0")") + Entry(three, R"( rotate="0")")), 0u);
    std::vector<TQVXOrgData> records = reader.TakeRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].path, one);
    EXPECT_EQ(records[1].path, three);
    EXPECT_NE(records[0].picture, nullptr);
    EXPECT_TRUE(reader.GetRecords().empty());
}

TEST_F(OrganizerDataReaderTest, PicturesComeTurnedByTheirRotation)
{
    const QString photo = Photo("wide.jpg", 16, 8);
    // One 16 by 8 photo under three angles: 90 swaps its sides, 0.000001 leaves them as they are,
    // and -90 swaps them again.
    ASSERT_EQ(Read(Entry(photo, R"( rotate="90.0")") + Entry(photo, R"( rotate="0.000001")")
                   + Entry(photo, R"( rotate="-90")")),
              0u);
    const std::vector<TQVXOrgData>& records = reader.GetRecords();
    ASSERT_EQ(records.size(), 3u);
    // Quick loading may scale the picture; the turn shows in its shape.
    const auto width = [&records](size_t i) { return records[i].picture->header->bmi.biWidth; };
    // A top-down bitmap has a negative biHeight, hence the absolute value.
    const auto height = [&records](size_t i) { return std::abs(records[i].picture->header->bmi.biHeight); };
    EXPECT_EQ(width(0), height(1));
    EXPECT_EQ(height(0), width(1));
    EXPECT_GT(width(1), height(1));
    // The angle is kept as read even where it is too small to turn the picture, and -90 below is
    // not rewritten as 270.
    EXPECT_EQ(records[1].rotation, 0.000001);
    EXPECT_EQ(width(2), width(0));
    EXPECT_EQ(records[2].rotation, -90.0);
}

TEST_F(OrganizerDataReaderTest, FailuresKeepTheRecordsReadBefore)
{
    const QString photo = Photo("a.jpg", 4, 4);
    EXPECT_EQ(Read(Entry(photo, R"( rotate="0")") + Entry(photo, "")), 1u); // no "rotate"
    EXPECT_EQ(reader.GetRecords().size(), 1u);
    // An entry without its data element gives E_FAIL, where a missing attribute gave 1. The size
    // is 1 again, not 2, so a load starts a fresh list instead of adding to the last one.
    EXPECT_EQ(Read(Entry(photo, R"( rotate="0")") + "  <organizer-thumbnail/>\n"), unsigned(E_FAIL));
    EXPECT_EQ(reader.GetRecords().size(), 1u);
    const QString other = WriteFixtureFile(QStringLiteral("other.xml"), MakeChecksummedXml("<set checksum=\"\"/>"));
    EXPECT_EQ(reader.LoadOrganizerFile(other), 1u);
}

} // namespace
