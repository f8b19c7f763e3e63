/*
 * Feeds JSON photo lists to LoadSelvaroData and checks the folders, product and version text that
 * the application then holds. Json turns the $ marks into fixture paths, Load writes the bytes to
 * a file and passes its path on, and FolderPaths cuts a folder's images down to file names for
 * comparing. A successful load replaces what the one before left, and a failed one leaves the list
 * empty.
 */
#include "app/CQuentarisZuzav2App.h"

#include <QFile>

#include <climits>

#include "support/FakeAppFrameHooks.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

// $A, $B and $C stand for existing photos, $GONE for a deleted one.
QByteArray Json(const char* text)
{
    // Each mark is replaced wherever it occurs, with the letter in lower case: $B becomes the path
    // of photos/b.jpg. Any other mark, such as $NOTLISTED, stays as written and so names no listed
    // image.
    QString json = QString::fromUtf8(text);
    json.replace(QStringLiteral("$GONE"), FixturePath(QStringLiteral("photos/gone.jpg")));
    for (const char* name : {"A", "B", "C"})
        json.replace(QStringLiteral("$") + QLatin1String(name),
                     FixturePath(QStringLiteral("photos/%1.jpg").arg(QLatin1String(name).toString().toLower())));
    return json.toUtf8();
}

// Rates lose their fraction towards zero: 5.9 becomes 5 and -1.5 becomes -1. An angle becomes
// (Angle - 1) * 90 degrees, so 2 gives 90 and 4 gives 270. $NOTLISTED has no entry under
// ImageFiles, which leaves Best with b.jpg alone.
const char* const kGood = R"({
  "ImageFiles": [
    {"Path": "$A", "Rate": 5.9, "Label": 2, "Angle": 2},
    {"Path": "$GONE", "Rate": 1, "Label": 1, "Angle": 1},
    {"Path": "$B", "Rate": -1.5, "Label": 5, "Angle": 4}
  ],
  "ProductCode": [
    {"Booktype": "HC", "Size": "A4", "Page": "24", "Finish": "Matt"},
    {"Booktype": "SC", "Size": "A5", "Page": "36", "Finish": "Gloss"}
  ],
  "Folder": {"FolderList": [
    {"Name": "Trip", "PhotoList": ["$A", "$GONE", "$B"]},
    {"Name": "Best", "PhotoList": ["$B", "$NOTLISTED"]}
  ]},
  "AppVersion": "Selvaro 5.1"
})";

// Gives an empty list for a missing folder as well as for one without images, so tests check the
// folder count separately.
QStringList FolderPaths(const TQVXSelvaroPhotoList& list, int folder)
{
    QStringList paths;
    if (const CSelvaroFolderList* found = list.GetFolder(folder)) {
        for (const CSelvaroImageFile& image : found->images)
            paths << image.path.section(u'/', -1);
    }
    return paths;
}

class SelvaroImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The content is no real picture. Loading a list needs the photos to exist but does not
        // decode them. gone.jpg is deliberately not written.
        for (const char* name : {"photos/a.jpg", "photos/b.jpg", "photos/c.jpg"})
            WriteFixtureFile(QString::fromLatin1(name), "jpeg");
        m_app.AttachFrame(&m_frame);
    }
    void TearDown() override { m_app.AttachFrame(nullptr); }

    bool Load(const QByteArray& bytes)
    {
        // Every call writes the same file name, so a second load in one test reads the new bytes.
        return m_app.LoadSelvaroData(WriteFixtureFile(QStringLiteral("list.slx"), bytes));
    }

    // Declared before the application and therefore destroyed after it.
    CFakeAppFrameHooks m_frame;
    CQuentarisZuzav2App m_app;
};

TEST_F(SelvaroImportTest, AGoodListWithAndWithoutByteOrderMark)
{
    // The second pass loads into the same application, so a folder count of 2 there also shows
    // that the first list was replaced and not added to.
    for (const QByteArray& prefix : {QByteArray(), QByteArray("\xEF\xBB\xBF")}) {
        ASSERT_TRUE(Load(prefix + Json(kGood))) << prefix.size();
        const TQVXSelvaroPhotoList& list = m_app.SelvaroPhotoList();
        ASSERT_EQ(list.GetFolderCount(), 2);
        EXPECT_EQ(list.GetFolder(0)->name, u"Trip");
        EXPECT_EQ(FolderPaths(list, 0), QStringList({"a.jpg", "b.jpg"})); // the deleted photo left out
        EXPECT_EQ(FolderPaths(list, 1), QStringList({"b.jpg"}));
        const CSelvaroImageFile* a = list.GetImageAt(0);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->rate, 5);
        EXPECT_EQ(a->label, 2);
        EXPECT_DOUBLE_EQ(a->angle, 90.0);
        // Index 1 is b.jpg: the deleted photo between the two takes no index.
        EXPECT_EQ(list.GetImageAt(1)->rate, -1);
        EXPECT_DOUBLE_EQ(list.GetImageAt(1)->angle, 270.0);
        // Two products: the first.
        EXPECT_EQ(list.GetProduct().state, 1);
        EXPECT_EQ(list.GetProduct().bookType, u"HC");
        EXPECT_EQ(list.GetProduct().size, u"A4");
        EXPECT_EQ(list.GetProduct().page, u"24");
        EXPECT_EQ(list.GetProduct().finish, u"Matt");
        EXPECT_EQ(list.GetAppVersion(), u"Selvaro 5.1");
        // The version text is also offered as a text variable, which has to follow the list, here
        // and when a load fails.
        EXPECT_EQ(m_app.GetTextVariable(QStringLiteral("madeby-application")), u"Selvaro 5.1");
    }
}

TEST_F(SelvaroImportTest, AnglesRepeatsAndLetterCase)
{
    // The folder Case names photos/c.jpg in capitals. That path is put in after Json has run,
    // since Json knows no mark for it. It still finds the image, which keeps the spelling from
    // ImageFiles.
    ASSERT_TRUE(Load(Json(R"({
      "ImageFiles": [
        {"Path": "$A", "Rate": 1, "Label": 1, "Angle": 0},
        {"Path": "$B", "Rate": 1, "Label": 1, "Angle": 1},
        {"Path": "$C", "Rate": 1, "Label": 1, "Angle": 2},
        {"Path": "$A", "Rate": 9, "Label": 1, "Angle": 4}
      ],
      "Folder": {"FolderList": [{"Name": "All", "PhotoList": ["$A", "$B", "$C"]},
                                {"Name": "Case", "PhotoList": ["PHOTOS-CASE"]}]},
      "AppVersion": ""
    })").replace("PHOTOS-CASE", FixturePath(QStringLiteral("PHOTOS/C.JPG")).toUtf8())));
    const TQVXSelvaroPhotoList& list = m_app.SelvaroPhotoList();
    // The path listed twice stands twice, both times where the folder names it.
    EXPECT_EQ(FolderPaths(list, 0), QStringList({"a.jpg", "a.jpg", "b.jpg", "c.jpg"}));
    // In the folder's order, not that of ImageFiles: a.jpg with angles 0 and 4, then b.jpg with 1
    // and c.jpg with 2. By (Angle - 1) * 90 this gives -90, 270, 0 and 90.
    const double angles[] = {-90.0, 270.0, 0.0, 90.0};
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(list.GetImageAt(i)->angle, angles[i]) << i;
    EXPECT_EQ(list.GetImageAt(1)->rate, 9);
    EXPECT_EQ(FolderPaths(list, 1), QStringList({"c.jpg"}));
    // ProductCode may be left out: the load succeeds and the state stays 0.
    EXPECT_EQ(list.GetProduct().state, 0);
}

TEST_F(SelvaroImportTest, AWrongTypeAtAnyLevelFailsAndEmptiesTheList)
{
    // Starts with broken or wrong outer JSON and then goes down level by level. A number given as
    // text is not converted, and a missing Label fails like a wrong type. 1e999 is beyond the
    // range of a double and fails, unlike the 1e300 of the next test.
    const char* const cases[] = {
        "[]",
        "{\"Folder\": {\"FolderList\": []}, \"AppVersion\": \"v\"",
        "",
        R"({"ImageFiles": [7], "Folder": {"FolderList": []}, "AppVersion": "v"})",
        R"({"ImageFiles": [{"Path": 7}], "Folder": {"FolderList": []}, "AppVersion": "v"})",
        R"({"ImageFiles": [{"Path": "$A", "Rate": "5", "Label": 1, "Angle": 1}], "Folder": {"FolderList": []}, "AppVersion": "v"})",
        R"({"ImageFiles": [{"Path": "$A", "Rate": 5, "Angle": 1}], "Folder": {"FolderList": []}, "AppVersion": "v"})",
        R"({"ProductCode": [[]], "Folder": {"FolderList": []}, "AppVersion": "v"})",
        R"({"ProductCode": [{"Booktype": 1, "Size": "", "Page": "", "Finish": ""}], "Folder": {"FolderList": []}, "AppVersion": "v"})",
        R"({"AppVersion": "v"})",
        R"({"Folder": [], "AppVersion": "v"})",
        R"({"Folder": {"FolderList": {}}, "AppVersion": "v"})",
        R"({"Folder": {"FolderList": ["x"]}, "AppVersion": "v"})",
        R"({"Folder": {"FolderList": [{"Name": 1, "PhotoList": []}]}, "AppVersion": "v"})",
        R"({"Folder": {"FolderList": [{"Name": "n", "PhotoList": "$A"}]}, "AppVersion": "v"})",
        R"({"Folder": {"FolderList": [{"Name": "n", "PhotoList": [1]}]}, "AppVersion": "v"})",
        // Folders and product were read before the version was missed.
        R"({"ImageFiles": [{"Path": "$A", "Rate": 1, "Label": 1, "Angle": 1}],
            "ProductCode": [{"Booktype": "HC", "Size": "A4", "Page": "24", "Finish": "Matt"}],
            "Folder": {"FolderList": [{"Name": "n", "PhotoList": ["$A"]}]}})",
        R"({"Folder": {"FolderList": []}, "AppVersion": 2})",
        R"({"ImageFiles": [{"Path": "$A", "Rate": 1e999, "Label": 1, "Angle": 1}], "Folder": {"FolderList": []}, "AppVersion": "v"})",
    };
    for (const char* text : cases) {
        // A good list goes in first, so the empty answers below show that the failed load cleared
        // it and not that nothing was ever there.
        ASSERT_TRUE(Load(Json(kGood)));
        EXPECT_FALSE(Load(Json(text))) << text;
        const TQVXSelvaroPhotoList& list = m_app.SelvaroPhotoList();
        EXPECT_EQ(list.GetFolderCount(), 0) << text;
        EXPECT_EQ(list.GetProduct().state, 0) << text;
        EXPECT_EQ(list.GetAppVersion(), QString()) << text;
        EXPECT_EQ(m_app.GetTextVariable(QStringLiteral("madeby-application")), QString()) << text;
    }
    // A file that does not exist fails like one with bad content.
    EXPECT_FALSE(m_app.LoadSelvaroData(FixturePath(QStringLiteral("missing.slx"))));
    EXPECT_EQ(m_app.SelvaroPhotoList().GetFolderCount(), 0);
}

TEST_F(SelvaroImportTest, ADeletedPhotoIsNotReadFurtherAndHugeNumbersKeepTheIntRange)
{
    // The $GONE entry has a text as Rate and neither Label nor Angle, which would fail the load
    // for an existing photo. It passes because the missing file is noticed before those values are
    // read.
    ASSERT_TRUE(Load(Json(R"({
      "ImageFiles": [{"Path": "$GONE", "Rate": "not read"},
                     {"Path": "$A", "Rate": 1e300, "Label": -1e300, "Angle": 3}],
      "Folder": {"FolderList": [{"Name": "n", "PhotoList": ["$A", "$GONE"]}]},
      "AppVersion": "v"
    })")));
    const CSelvaroImageFile* a = m_app.SelvaroPhotoList().GetImageAt(0);
    ASSERT_NE(a, nullptr);
    // 1e300 is a valid double but far outside int, so it is held at the nearest limit: INT_MAX
    // here and INT_MIN for the negative label.
    EXPECT_EQ(a->rate, INT_MAX);
    EXPECT_EQ(a->label, INT_MIN);
    EXPECT_DOUBLE_EQ(a->angle, 180.0);
    // The folder names two photos, but the deleted one is not counted.
    EXPECT_EQ(m_app.SelvaroPhotoList().GetImageCount(), 1);
}

} // namespace
