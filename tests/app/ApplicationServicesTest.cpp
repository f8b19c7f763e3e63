#include "app/CAppModelServices.h"
#include "app/CQVXApplicationServices.h"
#include "app/CQVXColourProfiles.h"
#include "app/CQuentarisZuzav2App.h"
#include "app/WorkingSet.h"
#include "foundation/SaveStyle.h"

#include "definitions/TQVXSelvaroProduct.h"
#include "dialogs/project/IProductImageClient.h"
#include "dialogs/project/ProductPageServices.h"
#include "web/CQVXServerClient.h"
#include "foundation/AppFolders.h"
#include "model/IModelBook.h"
#include "model/IModelColourProfiles.h"
#include "model/IModelPictures.h"
#include "model/IModelSettings.h"
#include "model/IModelWorkFiles.h"
#include "platform/InstalledFontFamilies.h"
#include "platform/TextMetrics.h"
#include "shared/CKD_DibBuffer.h"

#include "support/IccProfileFixture.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <QFontDatabase>

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace {

// A picture of one colour, w x h, as PNG.
QString WritePicture(const QString& path, int width, int height, QRgb colour)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

int Width(const CKD_DibBuffer& dib) { return dib.header->bmi.biWidth; }
// A bitmap header gives a negative height for rows stored top down, so the sign is dropped and
// either row order passes.
int Height(const CKD_DibBuffer& dib) { return std::abs(dib.header->bmi.biHeight); }

QString SloppyBorderFolder() { return GetAppFolderPath(APPFOLDER_SLOPPYBORDERS); }

} // namespace

TEST(WorkingSet, LimitIsFourGibibytesAndUnreadableCountsAsWithin)
{
    const struct {
        std::optional<std::uint64_t> bytes;
        bool within;
    } cases[] = {
        {0x100000000ull, true},
        {0x100000001ull, false},
        {std::nullopt, true},
        {1024, true},
    };
    // The reading is handed in as a function, so the limit is tested without using the memory.
    // 0x100000000 is 4 x 1024 x 1024 x 1024 bytes and still passes; one byte more fails, so the
    // limit itself counts as within.
    for (const auto& c : cases)
        EXPECT_EQ(IsWorkingSetWithinLimit([&c] { return c.bytes; }), c.within);
    // These two calls measure the test process itself: the platform has to deliver a figure, and
    // the test has to stay under the limit.
    EXPECT_TRUE(ReadWorkingSetBytes().has_value());
    EXPECT_TRUE(IsWorkingSetWithinLimit());
}

TEST(WorkingSet, StatusTextIsReadInKibibytes)
{
    // The figure is in units of 1024 bytes: 4194304 x 1024 = 0x100000000. The VmSwap line has the
    // same form and must not be taken instead.
    EXPECT_EQ(ParseWorkingSetBytes("Name:\tx\nVmRSS:\t 4194304 kB\nVmSwap:\t0 kB\n"), 0x100000000ull);
    // A text without the VmRSS line, or with one that holds no number, gives no value rather than
    // zero. The limit check above treats such a reading as within.
    EXPECT_EQ(ParseWorkingSetBytes("Name:\tx\n"), std::nullopt);
    EXPECT_EQ(ParseWorkingSetBytes("VmRSS:\t lots kB\n"), std::nullopt);
}

TEST(ApplicationServices, DefinitionFileVersionsComeFromEveryXmlFileInSubFolders)
{
    const QString root = FixturePath(QStringLiteral("defs"));
    // The XML declaration has a version attribute too. The expected {1, 2, 10} shows that the one
    // beside the id is read, not the 1.0 of the first line.
    WriteTestFile(root + QStringLiteral("/a.xml"), "<?xml version=\"1.0\"?>\n<book id=\"A1\" version=\"1.2.10\"/>\n");
    WriteTestFile(root + QStringLiteral("/sub/b.XML"), "<?xml version=\"1.0\"?>\n<book id=\"B2\" version=\"3.0\"/>\n");
    // This file holds an id and a version as well but is left out for its extension, while b.XML
    // counts although its extension is in capitals.
    WriteTestFile(root + QStringLiteral("/sub/notes.txt"), "id=\"C\" version=\"1\"");
    CQVXApplicationServices services;
    services.LoadDefinitionFileVersions(root);
    std::vector<STXMLUpdate> versions = services.DefinitionFileVersions();
    ASSERT_EQ(versions.size(), 2u);
    // The order in which the folders are walked is not part of the promise, so the entries are
    // sorted by id before they are compared one by one.
    std::sort(versions.begin(), versions.end(), [](const STXMLUpdate& a, const STXMLUpdate& b) { return a.id < b.id; });
    EXPECT_EQ(versions[0].id, QStringLiteral("A1"));
    EXPECT_EQ(versions[0].version, (std::vector<DWORD>{1, 2, 10}));
    EXPECT_EQ(versions[1].id, QStringLiteral("B2"));
    EXPECT_EQ(versions[1].version, (std::vector<DWORD>{3, 0}));
}

TEST(ApplicationServices, BorderBaseImageIsCachedByPathAndSize)
{
    // This is the installed picture a missing file falls back to, so it has to exist before the
    // first request.
    const QString base = WritePicture(SloppyBorderFolder() + QStringLiteral("/BASE.png"), 40, 20, qRgb(255, 0, 0));
    const QString other = WritePicture(FixturePath(QStringLiteral("borders/other.png")), 40, 20, qRgb(0, 0, 255));
    CQVXApplicationServices services;

    // A missing file: the installed base picture.
    const auto missing = services.GetBorderBaseImage(4, FixturePath(QStringLiteral("borders/none.png")));
    // The first argument divides the size: 40 x 20 by 4 gives 10 x 5. Asking for the base picture
    // by its own path then returns the very same buffer, so the fallback is shared with direct
    // requests and not loaded twice.
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(Width(*missing), 10);
    EXPECT_EQ(Height(*missing), 5);
    EXPECT_EQ(services.GetBorderBaseImage(4, base), missing);

    // Another file of the same reduced width is another picture.
    const auto second = services.GetBorderBaseImage(4, other);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, missing);
    EXPECT_EQ(second->bits[0], 255); // blue first
    EXPECT_EQ(missing->bits[2], 255); // the first picture is unchanged for its holder

    // The same file was just served at a quarter of its size. A divisor of 1 must give the full
    // width of 40 and not the cached 10, so the size belongs to the cache key.
    const auto full = services.GetBorderBaseImage(1, other);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(Width(*full), 40);
}

TEST(ApplicationServices, BorderBaseImageServesTwoThreadsAtOnce)
{
    const QString path = WritePicture(FixturePath(QStringLiteral("borders/b.png")), 64, 32, qRgb(0, 128, 0));
    CQVXApplicationServices services;
    std::shared_ptr<CKD_DibBuffer> first;
    std::shared_ptr<CKD_DibBuffer> second;
    // Both threads ask for a picture that is not cached yet, so they can meet while it is being
    // loaded. Each writes only its own result, and the results are read after both joins.
    std::thread one([&] { first = services.GetBorderBaseImage(2, path); });
    std::thread two([&] { second = services.GetBorderBaseImage(2, path); });
    one.join();
    two.join();
    ASSERT_NE(first, nullptr);
    // The pointers are compared, not the pixels: both callers must end up with one shared buffer,
    // 64 / 2 = 32 wide.
    EXPECT_EQ(first, second);
    EXPECT_EQ(Width(*first), 32);
}

TEST(ColourProfiles, MissingProfilesFallBackToSrgb)
{
    CQVXColourProfiles profiles;
    profiles.Initialize();
    const QString srgb = profiles.GetSRGBProfilePath();
    EXPECT_EQ(srgb, GetAppFolderPath(APPFOLDER_INSTALLED_PROFILE) + QStringLiteral("/sRGB Color Space Profile.icm"));

    // The picture is saved without a colour profile of its own, which is the case that falls back
    // to sRGB.
    const QString picture = WritePicture(FixturePath(QStringLiteral("plain.png")), 4, 4, qRgb(1, 2, 3));
    EXPECT_EQ(profiles.GetImageProfilePath(picture), srgb);

    // A display profile with the stand-in name counts as none, even when it exists.
    const QString calibrated = FixturePath(QStringLiteral("icc/CalibratedDisplayProfile-1.icc"));
    QDir().mkpath(QFileInfo(calibrated).absolutePath());
    ASSERT_TRUE(WriteSrgbProfile(calibrated));
    // The order matters to the test: the profile file exists first, then the setting names it,
    // then the profiles are enumerated, and only then is the monitor's profile asked for.
    profiles.Manager().SetDisplayProfileSetting(calibrated);
    profiles.Manager().EnumSystemProfiles();
    EXPECT_EQ(profiles.GetMonitorProfilePath(), srgb);

    const QString display = FixturePath(QStringLiteral("icc/display.icc"));
    ASSERT_TRUE(WriteSrgbProfile(display));
    // The same profile writer under an ordinary file name is accepted, so it was the name and not
    // the content that ruled out the file above.
    profiles.Manager().SetDisplayProfileSetting(display);
    profiles.Manager().EnumSystemProfiles();
    EXPECT_EQ(profiles.GetMonitorProfilePath(), display);
}

TEST(ColourProfiles, ExitStepDeletesTheCacheOnlyOfAnInitialisedManager)
{
    const QString cache = GetAppFolderPath(APPFOLDER_PROFILE);
    {
        // Never initialised: the folder (made by someone else) stays.
        ASSERT_TRUE(WriteTestFile(cache + QStringLiteral("/keep.icc")));
        CQVXColourProfiles profiles;
        profiles.Release();
        EXPECT_TRUE(QFileInfo::exists(cache + QStringLiteral("/keep.icc")));
    }
    CQVXColourProfiles profiles;
    profiles.Initialize();
    EXPECT_TRUE(QFileInfo(cache).isDir());
    // After an initialisation the folder itself goes, not just the files in it, so nothing that
    // must outlive the application may be kept there.
    profiles.Release();
    EXPECT_FALSE(QFileInfo::exists(cache));
}

TEST(InstalledFonts, EveryFaceOfTheFontListIsFoundByItsNameThere)
{
    CQuentarisZuzav2App app(FixturePath(QStringLiteral("registry.ini")));
    LOGFONTW font;
    // A wrong width is put in beforehand, so the 0 expected below proves that the lookup writes
    // this field and does not leave the caller's value.
    font.lfWidth = 99;
    // The name is matched without regard to case, and the face handed back has the installed
    // spelling, not the one asked for.
    ASSERT_TRUE(app.FindFont(QStringLiteral("dejavu SANS"), &font));
    EXPECT_EQ(GetFaceName(font), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(font.lfWidth, 0);

    // The font list's names, which are the names books store: a family that
    // two foundries make ("P052 [urw]" and "P052 [UKWN]") is offered once,
    // by the family alone.
    for (const QString& family : QFontDatabase::families()) {
        const QString offered = FamilyWithoutFoundry(family);
        ASSERT_TRUE(app.FindFont(offered, &font)) << family.toStdString();
        EXPECT_EQ(GetFaceName(font), offered);
        // The full name with its foundry is found too. The font pointer may be null when only the
        // answer yes or no is wanted.
        EXPECT_TRUE(app.FindFont(family, nullptr)) << family.toStdString();
    }

    // A face of the books' system is drawn in a family of the text layer's
    // own choosing: it is not installed, so a book naming it is told so.
    EXPECT_FALSE(app.FindFont(QStringLiteral("Courier New"), nullptr));
    EXPECT_FALSE(app.FindFont(QStringLiteral("MS UI Gothic"), nullptr));
    EXPECT_FALSE(app.FindFont(QStringLiteral("No Such Face 4711"), &font));
    EXPECT_FALSE(app.FindFont(QString(), nullptr));
}

TEST(InstalledFonts, AFamilySpeltOtherwiseIsInstalledAndOnlyAMissingFamilyIsReplaced)
{
    CQuentarisZuzav2App app(FixturePath(QStringLiteral("registry.ini")));
    struct Case {
        const char* name;
        const char* family; // empty: the family is missing and the text's font is replaced
    };
    // Case, a style word at the end, and the joined form with a hyphen all lead to the family.
    // "DejaVu" alone does not, although installed names begin with it: the start of a name is not
    // a match.
    const Case cases[] = {
        {"DEJAVU SANS", "DejaVu Sans"},
        {"DejaVu Sans Bold", "DejaVu Sans"},
        {"DejaVuSans-Bold", "DejaVu Sans"},
        {"DejaVu Sans Regular", "DejaVu Sans"},
        {"dejavu serif italic", "DejaVu Serif"},
        {"Noto Sans CJK JP Bold", "Noto Sans CJK JP"},
        {"No Such Face 4711 Bold", ""},
        {"DejaVu", ""},
    };
    for (const Case& c : cases) {
        LOGFONTW font;
        const bool found = app.FindFont(QString::fromUtf8(c.name), &font);
        EXPECT_EQ(found, *c.family != 0) << c.name;
        // The font is looked at only when the lookup succeeds, as it is not initialised before the
        // call.
        if (found) {
            EXPECT_EQ(GetFaceName(font), QString::fromUtf8(c.family)) << c.name;
        }
    }
}

TEST(AppProductPageServices, OptionsAnswerAndAServiceClientPerPictureJobWhileInstalled)
{
    {
        CQuentarisZuzav2App app(FixturePath(QStringLiteral("registry.ini")));
        app.InstallServices();
        IProductPageServices* services = GetProductPageServices();
        ASSERT_NE(services, nullptr);
        app.Options().fileSaveStyle = QVXSAVESTYLE_PAGE_SET;
        app.Options().defaultColorSpace = 2;
        EXPECT_EQ(services->GetFileSaveStyle(), 4);
        EXPECT_EQ(services->GetDefaultColorSpace(), 2);
        services->SetFileSaveStyle(3);
        services->SetDefaultColorSpace(1);
        EXPECT_EQ(app.Options().fileSaveStyle, 3);
        EXPECT_EQ(app.Options().defaultColorSpace, 1);
        TQVXSelvaroProduct product;
        EXPECT_FALSE(services->GetSelvaroProduct(&product)); // no photo list loaded
        const std::unique_ptr<IProductImageClient> client = services->CreateProductImageClient();
        EXPECT_NE(dynamic_cast<CQVXServerClient*>(client.get()), nullptr);
    }
    EXPECT_EQ(GetProductPageServices(), nullptr);
}

TEST(AppModelServices, AnswerFromTheApplicationWhileInstalled)
{
    {
        CQuentarisZuzav2App app(FixturePath(QStringLiteral("registry.ini")));
        app.InstallServices();
        app.Options().undoLimit = 42;
        app.Options().testMode = true;
        app.Options().cautionMaxLimit = 300;
        app.Options().previewSize = 800;
        // These three lines are translated on the way to the model: kind 0 with 12.0 becomes a
        // caption in percent of 12, and the image size with mode 1 becomes a limit in pixels with
        // a whole-number width of 1024.
        app.Options().templateSaveStyle.fontSizeKind = 0;
        app.Options().templateSaveStyle.fontSize = 12.0;
        app.Options().templateSaveStyle.imageSize = {1, 1024.0, 768.0};
        app.ModelServices().SetScreenPixelsPerInch(120.0);

        EXPECT_EQ(GetModelSettings().GetUndoLimit(), 42);
        EXPECT_TRUE(GetModelSettings().IsTemplateEditing());
        EXPECT_EQ(GetModelSettings().GetCautionUpperLimit(), 300);
        EXPECT_EQ(GetModelSettings().GetPreviewSizeLimit(), 800);
        EXPECT_EQ(GetModelSettings().GetScreenPixelsPerInch(), 120.0);
        const TQVXTemplateImageSettings images = GetModelBook().GetTemplateImageSettings();
        EXPECT_EQ(images.sizeMode, TEMPLATESIZE_PIXELS);
        EXPECT_EQ(images.maxWidth, 1024);
        EXPECT_EQ(images.captionMode, TEMPLATECAPTION_PERCENT);
        EXPECT_EQ(images.captionValue, 12.0);
        EXPECT_EQ(GetModelBook().GetActiveSaveStyle(), 0);
        EXPECT_EQ(GetModelColourProfiles().GetSRGBProfilePath(), app.ColourProfiles().GetSRGBProfilePath());

        // The request below names no picture, so it gets this base picture at half size, 20 / 2 =
        // 10.
        WritePicture(SloppyBorderFolder() + QStringLiteral("/BASE.png"), 20, 20, qRgb(9, 9, 9));
        const auto border = GetModelPictures().GetBorderBaseImage(2, QString());
        ASSERT_NE(border, nullptr);
        EXPECT_EQ(Width(*border), 10);

        // Work-folder copies come from the application's register; text masks
        // need the render client, which nothing has attached here.
        const QString photo = WriteFixtureFile(QStringLiteral("photos/a.jpg"), "jpeg");
        const QString copy = GetModelWorkFiles().CopyImageToWorkFolder(photo);
        EXPECT_FALSE(copy.isEmpty());
        EXPECT_TRUE(QFile::exists(copy));
        // The register leads from the copy back to the photo it was made from, so the original
        // path is not lost when the work copy is used.
        EXPECT_EQ(app.ImageCopies().GetOriginalImagePath(copy), photo);
    }
    // Taken back with the application.
    EXPECT_EQ(GetModelSettings().GetUndoLimit(), 100);
    EXPECT_EQ(GetModelColourProfiles().GetSRGBProfilePath(), QString());
}
