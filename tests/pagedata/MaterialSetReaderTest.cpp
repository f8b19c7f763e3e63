// The sloppy-border and mask set readers on small set documents: storage by
// format version, numbering, colours, template flags, linked files and the
// file safety of a read.

#include "pagedata/CQVXXmlSlopyBorderData.h"

#include "foundation/AppFolders.h"
#include "shared/CKD_DibBuffer.h"

#include "support/DefinitionFixtures.h"
#include "support/FakeFoundationServices.h"
#include "support/FakeModelServices.h"
#include "support/TestFiles.h"
#include "support/TestImages.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// Makes a tiny half-transparent PNG (alpha 128 of 255) in memory and returns it as Base64 text,
// the form in which a set document embeds pictures. The partial alpha matters to the mask test,
// which expects loaded pictures to carry alpha.
QByteArray PngBase64()
{
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(QColor(10, 20, 30, 128));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toBase64();
}

// Leaves the checksum attribute empty; the read helpers pass the text through MakeChecksummedXml
// before it is written to disk.
QByteArray Document(const QByteArray& root, const QByteArray& items)
{
    return "<" + root + " checksum=\"\">\n" + items + "</" + root + ">\n";
}

// The index is 0 for each border, so file numbers expected by the tests cannot come from this
// attribute. The data element is inserted as raw XML, which lets a test leave out or distort its
// attributes.
QByteArray Border(const QByteArray& colour, const QByteArray& data)
{
    return "<sloppy-border index=\"0\" color=\"" + colour + "\">" + data + "</sloppy-border>\n";
}

QByteArray Mask(const QByteArray& data) { return "<mask index=\"0\">" + data + "</mask>\n"; }

QString Cache() { return GetAppFolderPath(APPFOLDER_CACHE_IMAGE); }

// Lists files by full path, hidden ones and subfolders included, so that two snapshots can be
// subtracted to find what a read created anywhere below the folder.
QSet<QString> FilesUnder(const QString& folder)
{
    QSet<QString> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.insert(it.next());
    return files;
}

// The fake model is declared before the two readers because they are constructed with a reference
// to it. One fixture object can do several reads: each helper clears its reader first, but the
// picture files of earlier reads stay in the cache folder.
class MaterialSetReaderTest : public ::testing::Test {
protected:
    // Writes the items as a numbered set file, checks it and loads it into borders. The result is
    // 0 on success and the loader's code on failure. The root name is a parameter so that a test
    // can present a document of the wrong kind.
    unsigned ReadBorders(const QByteArray& items, int version, const QByteArray& root = "sloppy-border-set")
    {
        // The reader takes the format version from the model and not from the document, so it has
        // to be in place before the load.
        model.loadingFormatVersion = version;
        const QString path = WriteFixtureFile(QStringLiteral("sets/%1.xml").arg(++m_count),
                                              MakeChecksummedXml(Document(root, items)));
        // A refused file never reaches the loader; 99 is just a nonzero mark that tests count as a
        // failure.
        if (!borders.CheckFile(path))
            return 99;
        // Drops the previous read's entries, so sizes and indexes in a test refer to this document
        // alone.
        borders.Clear();
        return LoadXmlDomFile(path, [this](CXmlDocument& d) {
            return CQVXXmlSlopyBorderData::ReadSlopyBorderSet(d, &borders);
        });
    }
    // Does for masks what ReadBorders does for borders, with the same 99 for a refused file, but
    // always under the mask-set root.
    unsigned ReadMasks(const QByteArray& items, int version)
    {
        model.loadingFormatVersion = version;
        const QString path = WriteFixtureFile(QStringLiteral("sets/%1.xml").arg(++m_count),
                                              MakeChecksummedXml(Document("mask-set", items)));
        if (!masks.CheckFile(path))
            return 99;
        masks.Clear();
        return LoadXmlDomFile(path, [this](CXmlDocument& d) { return CQVXXmlStencilData::ReadStencilSet(d, &masks); });
    }

    CFakeFoundationServices messages;
    CFakeModelServices model;
    CQVXXmlSlopyBorderData borders{model};
    CQVXXmlStencilData masks{model};
    // Raised before use, so files are sets/1.xml, sets/2.xml and so on, and no read overwrites an
    // earlier document.
    int m_count = 0;
};

TEST_F(MaterialSetReaderTest, BordersByVersionStorageAndColour)
{
    const QByteArray png = PngBase64();
    // The third part runs to the end and takes the remainder: 100 characters would split into 33,
    // 33 and 34. A cut need not fall on a multiple of four, so the parts make sense as Base64 only
    // once joined.
    const QByteArray half1 = png.left(png.size() / 3), half2 = png.mid(png.size() / 3, png.size() / 3),
                     half3 = png.mid(2 * (png.size() / 3));
    // Inline Base64 below 17, numbered in document order.
    ASSERT_EQ(ReadBorders(Border("FF8000", R"(<data format-type="base64" name="a.png" template="true" value=")" + png + "\"/>")
                              + Border("000010", R"(<data format-type="BASE64" name="b.png" template="false" value=")" + png + "\"/>"),
                          16),
              0u);
    ASSERT_EQ(borders.borders.size(), 2u);
    // Files are named by kind and number, not by the name attribute. The second entry spells its
    // format BASE64, so the comparison ignores case.
    EXPECT_EQ(borders.borders[0].file, Cache() + QStringLiteral("/Slopy-1.png"));
    EXPECT_EQ(borders.borders[1].file, Cache() + QStringLiteral("/Slopy-2.png"));
    // The text is red, green, blue in hex: FF8000 gives 255, 128, 0, and 000010 gives a blue of
    // 16. RGB() then stores red in the low byte, the reverse of the text's order.
    EXPECT_EQ(borders.borders[0].colour, RGB(255, 128, 0));
    EXPECT_EQ(borders.borders[1].colour, RGB(0, 0, 16));
    EXPECT_TRUE(borders.borders[0].templateFlag);
    EXPECT_FALSE(borders.borders[1].templateFlag);
    EXPECT_FALSE(QImage(borders.borders[0].file).isNull());

    // From 17 the parts are joined and decoded once; split count 0 gives no file.
    ASSERT_EQ(ReadBorders(Border("010203", R"(<data format-type="base64" name="c.png" template="false" split-count="3" value=""><value_1>)"
                                               + half1 + "</value_1><value_2>" + half2 + "</value_2><value_3>" + half3
                                               + "</value_3></data>")
                              + Border("010203", R"(<data format-type="base64" name="d.png" template="false" split-count="0" value=""/>)"),
                          17),
              0u);
    // A border without stored data keeps its place in the list, with an empty file path.
    ASSERT_EQ(borders.borders.size(), 2u);
    // Numbering goes on at 3 although the list was cleared, because Slopy-1 and Slopy-2 are still
    // in the cache.
    EXPECT_EQ(borders.borders[0].file, Cache() + QStringLiteral("/Slopy-3.png"));
    EXPECT_FALSE(QImage(borders.borders[0].file).isNull());
    EXPECT_TRUE(borders.borders[1].file.isEmpty());

    // The working copy's empty format-type takes the value as it stands.
    const QString picture = FixturePath(QStringLiteral("pics/frame.jpg"));
    ASSERT_TRUE(WriteTestJpeg(picture, 6, 6));
    ASSERT_EQ(ReadBorders(Border("000000", R"(<data format-type="" name="frame.jpg" template="false" value=")"
                                               + picture.toUtf8() + "\"/>"),
                          28),
              0u);
    // The path is used directly; no numbered copy is made in the cache.
    EXPECT_EQ(borders.borders.at(0).file, picture);

    // Version 10: the template flag comes from the loading state.
    model.loadingTemplate = true;
    // The attribute says false while the model says true, so the expected true can only have come
    // from the model.
    ASSERT_EQ(ReadBorders(Border("000000", R"(<data format-type="filepath" name="x.jpg" template="false" value=")" + picture.toUtf8() + "\"/>"), 10), 0u);
    EXPECT_TRUE(borders.borders.at(0).templateFlag);
    EXPECT_EQ(borders.borders.at(0).file, picture);
    // Reset because the same model serves the reads that follow.
    model.loadingTemplate = false;

    // Version 23: a linked file missing at its path and beside the project is found in the data folder.
    const QString inData = GetAppFolderPath(APPFOLDER_DATA) + QStringLiteral("/Frames/old.jpg");
    ASSERT_TRUE(WriteTestJpeg(inData, 5, 5));
    borders.baseFolder = FixturePath(QStringLiteral("book"));
    ASSERT_EQ(ReadBorders(Border("000000", R"(<data format-type="filepath" name="old.jpg" template="false" value="/Frames/old.jpg"/>)"), 23), 0u);
    EXPECT_EQ(borders.borders.at(0).file, inData);
    // The same entry one version earlier: the data folder is not searched at 22, and the border
    // loads without a file.
    ASSERT_EQ(ReadBorders(Border("000000", R"(<data format-type="filepath" name="old.jpg" template="false" value="/Frames/old.jpg"/>)"), 22), 0u);
    EXPECT_TRUE(borders.borders.at(0).file.isEmpty());
}

// Runs one small document for each required part, with a single thing missing each time, so a
// failure points to that part.
TEST_F(MaterialSetReaderTest, EmptySetsAndMissingParts)
{
    struct Case {
        const char* what;
        QByteArray items;
        int version;
        // True when the read must give a nonzero result.
        bool fails;
    };
    // The two template rows mark the boundary: leaving the attribute out is an error from version
    // 11 and accepted at 10. In the last row split-count promises two parts but only value_1 is
    // present, which fails the whole read.
    const Case cases[] = {
        {"empty", "", 28, false},
        {"no color", R"(<sloppy-border><data format-type="" name="a.png" template="false" value=""/></sloppy-border>)", 28, true},
        {"no data", R"(<sloppy-border color="000000"/>)", 28, true},
        {"no format-type", Border("000000", R"(<data name="a.png" template="false" value=""/>)"), 28, true},
        {"no name", Border("000000", R"(<data format-type="" template="false" value=""/>)"), 28, true},
        {"no template from 11", Border("000000", R"(<data format-type="" name="a.png" value=""/>)"), 11, true},
        {"no template at 10", Border("000000", R"(<data format-type="" name="a.png" value=""/>)"), 10, false},
        {"missing part", Border("000000", R"(<data format-type="base64" name="a.png" template="false" split-count="2"><value_1>QUJD</value_1></data>)"), 17, true},
    };
    for (const Case& c : cases) {
        const unsigned result = ReadBorders(c.items, c.version);
        // Only success or failure is compared, so a refusal by CheckFile (99) counts the same as
        // an error from the loader.
        EXPECT_EQ(result != 0, c.fails) << c.what;
    }
    // An empty set is valid, so this failure is due to the root name alone.
    EXPECT_NE(ReadBorders("", 28, "mask-set"), 0u);
    EXPECT_EQ(ReadMasks("", 28), 0u);
    EXPECT_TRUE(masks.masks.empty());
}

TEST_F(MaterialSetReaderTest, MasksLoadWithAlphaAndMissingOnesHaveNoPicture)
{
    const QByteArray png = PngBase64();
    // The second piece takes everything after the first, so an odd length loses no character.
    const QByteArray half = png.left(png.size() / 2), rest = png.mid(png.size() / 2);
    ASSERT_EQ(ReadMasks(Mask(R"(<data format-type="base64" name="m.png" template="true" value=")" + png + "\"/>")
                            + Mask(R"(<data format-type="base64" name="n.png" template="false" value=")" + png + "\"/>")
                            + Mask(R"(<data format-type="filepath" name="gone.png" template="false" value="/nowhere/gone.png"/>)"),
                        16),
              0u);
    // The mask whose file is missing still counts as an entry and does not fail the read.
    ASSERT_EQ(masks.masks.size(), 3u);
    EXPECT_EQ(masks.masks[0].file, Cache() + QStringLiteral("/Mask-1.png"));
    EXPECT_EQ(masks.masks[1].file, Cache() + QStringLiteral("/Mask-2.png"));
    for (int i = 0; i < 2; ++i) {
        // Stops the test before the next line would dereference a null picture.
        ASSERT_NE(masks.masks[i].picture, nullptr);
        EXPECT_NE(masks.masks[i].picture->alpha, 0);
    }
    // Code that walks the masks has to expect a null picture for an entry whose file was not
    // found.
    EXPECT_EQ(masks.masks[2].picture, nullptr);

    ASSERT_EQ(ReadMasks(Mask(R"(<data format-type="base64" name="p.png" template="false" split-count="2" value=""><value_1>)" + half
                             + "</value_1><value_2>" + rest + "</value_2></data>"),
                        17),
              0u);
    // Mask-1 and Mask-2 remain from the first read, so the joined picture becomes number 3.
    EXPECT_EQ(masks.masks.at(0).file, Cache() + QStringLiteral("/Mask-3.png"));
    EXPECT_NE(masks.masks.at(0).picture, nullptr);
}

TEST_F(MaterialSetReaderTest, HostileEntriesStayInsideTheFolders)
{
    const QString root = FixturePath(QString());
    // The text file really exists, so the empty results expected below come from its content and
    // not from a missing file.
    const QString notes = FixturePath(QStringLiteral("private/notes.txt"));
    ASSERT_TRUE(WriteTestFile(notes, "not a picture"));
    // Placed exactly where ../../x.png leads from book/inner. The link would resolve to a real
    // picture, so an empty result shows that climbing out of the base folder is refused.
    const QString secret = FixturePath(QStringLiteral("x.png"));
    ASSERT_TRUE(WriteTestJpeg(secret, 3, 3));
    borders.baseFolder = FixturePath(QStringLiteral("book/inner"));
    ASSERT_TRUE(QDir().mkpath(borders.baseFolder));
    // One old border file left as Slopy-2.png: the count gives its number again.
    ASSERT_TRUE(QDir().mkpath(Cache()));
    const QString old = Cache() + QStringLiteral("/Slopy-2.png");
    ASSERT_TRUE(WriteTestFile(old, "old bytes"));
    // Taken after all preparation, so the later difference holds only what the read itself added.
    const QSet<QString> before = FilesUnder(root);

    ASSERT_EQ(ReadBorders(Border("000000", R"(<data format-type="base64" name="../../evil.png" template="false" value=")" + PngBase64() + "\"/>")
                              + Border("000000", R"(<data format-type="filepath" name="x.png" template="false" value="../../x.png"/>)")
                              + Border("000000", R"(<data format-type="" name="n.png" template="false" value=")" + notes.toUtf8() + "\"/>")
                              + Border("000000", R"(<data format-type="filepath" name="n.png" template="false" value=")" + notes.toUtf8() + "\"/>"),
                          16),
              0u);
    // None of the refused entries fails the read; each stays in the list with an empty path.
    ASSERT_EQ(borders.borders.size(), 4u);
    // One file in the cache would make the next number 2, but Slopy-2.png is taken, so the reader
    // moves on to 3. The ../../evil.png in the name attribute has no influence on where the
    // picture goes.
    EXPECT_EQ(borders.borders[0].file, Cache() + QStringLiteral("/Slopy-3.png"));
    EXPECT_TRUE(borders.borders[1].file.isEmpty());
    EXPECT_TRUE(borders.borders[2].file.isEmpty());
    EXPECT_TRUE(borders.borders[3].file.isEmpty());
    // The earlier file must keep its bytes, which rules out that the new picture was first written
    // over it.
    EXPECT_EQ(ReadTestFile(old), QByteArray("old bytes"));
    EXPECT_EQ(ReadTestFile(notes), QByteArray("not a picture"));
    // ReadBorders writes its own document under sets/ after the snapshot, so that folder is left
    // out of the check.
    for (const QString& file : FilesUnder(root) - before) {
        if (file.startsWith(FixturePath(QStringLiteral("sets/"))))
            continue;
        // The added slash keeps a neighbouring folder whose name merely begins like the cache
        // folder's from matching.
        EXPECT_TRUE(file.startsWith(Cache() + u'/')) << file.toStdString();
    }
}

} // namespace
