// Page-template files as the template list reads them: templates written by
// the page export, damaged byte by byte, and the list built from a folder.

#include "project/PageTemplateFiles.h"

#include "foundation/CQVXThumbnailData.h"
#include "foundation/FileKinds.h"
#include "foundation/SaveStyle.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "pagedata/PageDataHeader.h"

#include "support/FileByteEdits.h"
#include "support/ProjectFixture.h"
#include "support/TestFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Each test exports real templates of page 2 to disk, damages or rewrites chosen bytes, then hands
// the files to the reader or the template list. A file is a header, then the preview, then the
// record, and the header holds the preview's length at offset 144 and its digest at 160. The
// helpers work from those offsets, so they must change along with the header layout. SetUp puts a
// rectangle on the page before any export.
class PageTemplateFilesTest : public CProjectTest {
protected:
    void SetUp() override
    {
        CProjectTest::SetUp();
        ChangePage(2, [](CQVXLayerManager& state) {
            auto rectangle = std::make_unique<CQVX_LayerObject_Rectangle>();
            rectangle->rect = CKD_RectW(2000, 8000, 5000, 9000);
            state.AddObject(std::move(rectangle));
        });
        model.activeSaveStyle = QVXSAVESTYLE_INSIDE;
    }

    // A template of page 2 written by the export.
    QString Export(const QString& path)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        int error = 0;
        // A failed export is recorded but does not stop the test, because a function that returns
        // a value cannot use ASSERT. The path comes back either way.
        EXPECT_EQ(project->SavePageDataFile(path, 2, QVXSAVESTYLE_PAGE_TEMPLATE, &error), 1);
        return path;
    }

    static quint64 PreviewLength(const QString& path)
    {
        const QByteArray bytes = ReadTestFile(path);
        // The length is eight little-endian bytes, 144 to 151. A file shorter than the header
        // gives 0 instead of a read past its end.
        return bytes.size() >= kPageDataHeaderSize ? qFromLittleEndian<quint64>(bytes.constData() + 144) : 0;
    }

    // Rewrites the header with a valid checksum over other values.
    static bool RewriteHeader(const QString& path, quint64 length, const QByteArray& digest)
    {
        // Only the header is replaced; preview and record keep their bytes, so a case fails for
        // the one value it changed.
        return OverwriteFileBytes(path, 0, BuildPageDataHeader(QVXSAVESTYLE_PAGE_TEMPLATE, length, digest));
    }
};

TEST_F(PageTemplateFilesTest, ReaderChecksHeaderPreviewAndRecord)
{
    const struct {
        const char* name;
        std::function<bool(const QString&)> damage;
        int kind;
        bool read;
    } cases[] = {
        {"good", [](const QString&) { return true; }, FILEKIND_PAGE_TEMPLATE, true},
        {"header byte", [](const QString& p) { return FlipFileByte(p, 5); }, FILEKIND_PAGE_TEMPLATE, false},
        {"upper-case digest",
         [](const QString& p) {
             // The digest is text of 64 characters. Upper case spells the same value, yet the
             // reader must refuse it, so the comparison is by exact characters.
             const QByteArray digest = ReadTestFile(p).mid(160, 64).toUpper();
             return RewriteHeader(p, PreviewLength(p), digest);
         },
         FILEKIND_PAGE_TEMPLATE, false},
        {"preview byte", [](const QString& p) { return FlipFileByte(p, kPageDataHeaderSize + 20); },
         FILEKIND_PAGE_TEMPLATE, false},
        {"length past the file",
         [](const QString& p) { return RewriteHeader(p, 0xFFFFFFF0u, ReadTestFile(p).mid(160, 64)); },
         FILEKIND_PAGE_TEMPLATE, false},
        {"short record",
         [](const QString& p) { return TruncateFile(p, qint64(kPageDataHeaderSize + PreviewLength(p) + 100)); },
         FILEKIND_PAGE_TEMPLATE, false},
        {"another kind", [](const QString&) { return true; }, FILEKIND_PAGE, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets its own fresh export, case0 to case6, so damage never carries over.
        const QString path = Export(FixturePath(QStringLiteral("templates/case%1.qvpagetpl").arg(n++)));
        // Stops here if the damage could not be applied, since the result below would then say
        // nothing about the reader.
        ASSERT_TRUE(c.damage(path));
        QByteArray preview;
        TPageTemplateFields record;
        EXPECT_EQ(ReadPageTemplateFile(path, &preview, c.kind, &record), c.read);
        if (c.read) {
            // FF D8 are the first two bytes of a JPEG.
            EXPECT_TRUE(preview.startsWith("\xFF\xD8"));
            EXPECT_EQ(quint64(preview.size()), PreviewLength(path));
            EXPECT_EQ(record.bookType, QStringLiteral("PHOTO"));
            EXPECT_EQ(record.whiteBaseName, QStringLiteral("inner"));
        }
    }
}

TEST_F(PageTemplateFilesTest, RecordKeepsEscapedAndJapaneseValues)
{
    const QString path = Export(FixturePath(QStringLiteral("templates/t.qvpagetpl")));
    // The record as the export writes it: UTF-8, book values escaped.
    TPageTemplateFields fields;
    fields.bookType = QStringLiteral("写真&amp;本");
    fields.size = QStringLiteral("A&B");
    fields.page = QStringLiteral("4");
    fields.finish = QStringLiteral("matte");
    fields.colorSpace = QStringLiteral("cmyk");
    fields.whiteBaseName = QStringLiteral("中面");
    // The record starts right behind the preview: with a preview of 1000 bytes, at header size
    // plus 1000. Header and preview stay as exported, and the list still accepts the file, so the
    // header's checks do not cover the record.
    ASSERT_TRUE(OverwriteFileBytes(path, qint64(kPageDataHeaderSize + PreviewLength(path)),
                                   BuildPageTemplateFields(fields)));
    CPageTemplateList list;
    ASSERT_TRUE(AddTemplateFile(list, path));
    ASSERT_EQ(list.size(), 1u);
    // The escape stays as stored; the list does not turn it back into a plain ampersand.
    EXPECT_EQ(list[0].key.booktype, QStringLiteral("写真&amp;本"));
    EXPECT_EQ(list[0].key.size, QStringLiteral("A&B"));
    EXPECT_TRUE(list[0].key.fileId.isEmpty());
    // The shown name comes from the record's whiteBaseName, not from the file name t.
    EXPECT_EQ(list[0].name, QStringLiteral("中面"));
    ASSERT_TRUE(list[0].data && list[0].data->m_picture);
    EXPECT_EQ(list[0].data->m_path, path);
}

TEST_F(PageTemplateFilesTest, FolderListKeepsValidTemplatesSorted)
{
    const QString folder = FixturePath(QStringLiteral("templates"));
    Export(folder + QStringLiteral("/b.qvpagetpl"));
    Export(folder + QStringLiteral("/sub/a.qvpagetpl"));
    Export(folder + QStringLiteral("/Favorite/b.qvpagetpl"));
    const QString broken = Export(folder + QStringLiteral("/broken.qvpagetpl"));
    ASSERT_TRUE(FlipFileByte(broken, kPageDataHeaderSize + 3));
    // The bytes are those of the valid b.qvpagetpl, so only the extension can keep this file out.
    // It has to follow that export.
    WriteFixtureFile(folder, QStringLiteral("other.qvpage"), ReadTestFile(folder + QStringLiteral("/b.qvpagetpl")));
    // Too short to be read: a filter keeps it, the list cannot read it.
    WriteFixtureFile(folder, QStringLiteral("tiny.qvpagetpl"), QByteArray("abc"));

    QStringList paths{folder + QStringLiteral("/b.qvpagetpl"), broken, folder + QStringLiteral("/other.qvpage"),
                      folder + QStringLiteral("/tiny.qvpagetpl")};
    // Filters the list in place and keeps the order of what remains.
    FilterPageTemplateFiles(paths);
    EXPECT_EQ(paths, QStringList({folder + QStringLiteral("/b.qvpagetpl"), folder + QStringLiteral("/tiny.qvpagetpl")}));

    CPageTemplateList list;
    // Subfolders are searched too, and unreadable files are left out without failing the load.
    ASSERT_TRUE(LoadTemplateFolder(list, folder));
    QStringList listed;
    // The sort uses file names: all three records hold the same whiteBaseName, and sorting by path
    // alone would put Favorite/b first, not sub/a.
    for (const auto& entry : list)
        listed << PageTemplatePath(entry);
    // By name, equal names by path.
    EXPECT_EQ(listed, QStringList({folder + QStringLiteral("/sub/a.qvpagetpl"),
                                   folder + QStringLiteral("/Favorite/b.qvpagetpl"),
                                   folder + QStringLiteral("/b.qvpagetpl")}));

    // A vanished file leaves at the next refresh; removal names paths exactly.
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/sub/a.qvpagetpl")));
    EXPECT_EQ(RemoveVanishedTemplates(list), 1);
    // Differs from a listed path only in the case of one letter, so nothing is removed.
    EXPECT_EQ(RemoveTemplateFiles(list, {folder + QStringLiteral("/B.qvpagetpl")}), 0);
    // The Favorite entry has the same file name and stays, because whole paths are compared.
    EXPECT_EQ(RemoveTemplateFiles(list, {folder + QStringLiteral("/b.qvpagetpl")}), 1);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(PageTemplatePath(list[0]), folder + QStringLiteral("/Favorite/b.qvpagetpl"));

    // A datum that already holds its picture adds nothing.
    EXPECT_FALSE(AddPageTemplateEntry(list, list[0].data));
    EXPECT_FALSE(AddTemplateFile(list, folder + QStringLiteral("/other.qvpage")));
}

} // namespace
