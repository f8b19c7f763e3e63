/*
 * Checks the settings files, the colour profile and the material folders that are installed with
 * the program. The two language versions of the settings are compared first as plain keys and
 * values and then as the options the program's reader makes of them. The profile is measured
 * against the one built into lcms2. The material tests first let the start-up code copy the
 * installed tree into the user folders and then look for pictures and presets in the copies,
 * partly with the program's own loaders, so they cover the copying as well as the contents.
 */
#include "app/CQVXOptionReader.h"
#include "definitions/TQVXOptionSetting.h"
#include "app/CQVXUserDataFolders.h"
#include "definitions/CQVXXmlBookIndex.h"

#include "definitions/XmlChecksum.h"
#include "foundation/AppFolders.h"
#include "foundation/CIslInterface.h"
#include "foundation/ImageFileChecks.h"
#include "model/CQVXObjectEffect.h"
#include "model/EffectPresetFile.h"
#include "model/EffectPresetRecords.h"
#include "model/LengthUnits.h"
#include "model/ObjectShadow.h"
#include "platform/ProfileFile.h"
#include "platform/Registry.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/CKD_LayerObject_Ellipse.h"

#include "InstalledData.h"
#include "support/TestFiles.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <lcms2.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

namespace {

// Sections and keys of a settings file in file order, names in upper case
// as the profile functions compare them without case.
std::map<QString, std::map<QString, QString>> ReadSettingsFile(const QString& path)
{
    // Parses the file without the profile functions, so that the test can hold their answers
    // against an independent reading. A file that cannot be opened gives an empty map, which the
    // caller rejects.
    std::map<QString, std::map<QString, QString>> sections;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return sections;
    QString section;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        // Trimming also takes off the carriage return that splitting at the line feed leaves
        // behind.
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            section = line.mid(1, line.size() - 2).toUpper();
            // Naming the section creates it, so one without keys still counts when the two files
            // are compared.
            sections[section];
            continue;
        }
        // The first equals sign divides the line: "A=b=c" gives the key A with the value "b=c".
        // Lines without one, or with nothing before it, are skipped, and a repeated key keeps its
        // last value.
        const qsizetype equals = line.indexOf(u'=');
        if (equals > 0)
            sections[section][line.left(equals).trimmed().toUpper()] = line.mid(equals + 1).trimmed();
    }
    return sections;
}

// Keys whose values are texts of the language.
bool IsLanguageKey(const QString& section, const QString& key)
{
    // Both names are compared in upper case because ReadSettingsFile has converted them. A further
    // key whose value depends on the language has to be added here, or the comparison of the two
    // files fails.
    return section == u"TEMPLATE_SAVE" && key == u"TEXT_FONT_NAME";
}

} // namespace

TEST(InstalledSettings, BothFilesHoldTheSameSectionsAndKeysAndAgreeOnLanguageFreeValues)
{
    const QString english = InstalledDataPath(QStringLiteral("QVXSystem_EN.qvx"));
    const QString japanese = InstalledDataPath(QStringLiteral("QVXSystem_JA.qvx"));
    const auto en = ReadSettingsFile(english);
    const auto ja = ReadSettingsFile(japanese);
    ASSERT_FALSE(en.empty());
    // Equal counts here and for the keys below make it enough to look up the English names in the
    // Japanese file; an extra Japanese name would upset the count.
    ASSERT_EQ(en.size(), ja.size());
    for (const auto& [section, keys] : en) {
        const auto other = ja.find(section);
        ASSERT_NE(other, ja.end()) << section.toStdString();
        ASSERT_EQ(keys.size(), other->second.size()) << section.toStdString();
        for (const auto& [key, value] : keys) {
            SCOPED_TRACE((section + u'/' + key).toStdString());
            ASSERT_TRUE(other->second.count(key));
            // Read back through the profile functions the option readers use.
            EXPECT_EQ(GetPrivateProfileString(section, key, QStringLiteral("<none>"), 1024, english), value);
            // The default text cannot be mistaken for a stored value, so a key that is missing
            // differs from one that is present but empty.
            const QString japaneseValue = GetPrivateProfileString(section, key, QStringLiteral("<none>"), 1024, japanese);
            EXPECT_NE(japaneseValue, QStringLiteral("<none>"));
            if (!IsLanguageKey(section, key)) {
                EXPECT_EQ(japaneseValue, value);
            }
        }
    }

    // Values the readers take apart: letter sizes of the thumbnails, a zoom
    // entry for every count, sizes with the same unit in width and height.
    for (const auto& [key, value] : en.at(QStringLiteral("THUMB_SIZE")))
        EXPECT_TRUE(QStringList({"S", "M", "L"}).contains(value)) << key.toStdString();
    // The entries count from zero: with LEVELCNT at 3, LEVEL0, LEVEL1 and LEVEL2 must have a
    // value. A missing count reads as 0 and fails the next check.
    const int levels = GetPrivateProfileInt(u"ZOOMLEVEL", u"LEVELCNT", 0, english);
    EXPECT_GT(levels, 0);
    for (int i = 0; i < levels; ++i)
        EXPECT_FALSE(GetPrivateProfileString(u"ZOOMLEVEL", QStringLiteral("LEVEL%1").arg(i), QString(), 1024, english)
                         .isEmpty());
}

namespace {

// What a first run reads from one installed settings file.
TQVXOptionSetting ReadInstalledOptions(const QString& fileName)
{
    // Each settings file gets a registry file under its own name, so reading one language leaves
    // nothing behind for the other.
    CRegistry registry(FixturePath(fileName + QStringLiteral("/registry.ini")));
    TQVXOptionInputs inputs;
    // Both languages are read with the same inputs, which leaves the installed file as the source
    // of any difference.
    inputs.firstRun = true;
    inputs.screenWidth = 1920;
    // The text lookup answers every number with the same word, so no message table is needed.
    const CQVXOptionReader reader(InstalledDataPath(fileName), registry, inputs,
                                  [](int) { return QStringLiteral("text"); }, nullptr);
    TQVXOptionSetting options;
    reader.LoadOptionSettings(options);
    return options;
}

// The unit is compared along with the numbers, since the same width and height in another unit
// would be another size.
void ExpectSameSize(const TQVXOutputSize& a, const TQVXOutputSize& b)
{
    EXPECT_EQ(a.unit, b.unit);
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
}

} // namespace

// Compares the options as the program sees them, after defaults and conversions, where the test
// above compares the stored text. A field is covered only if it has its own line here, so a new
// language-free option needs one too.
TEST(InstalledSettings, BothFilesReadThroughTheOptionReadersGiveTheSameLanguageFreeSettings)
{
    const TQVXOptionSetting en = ReadInstalledOptions(QStringLiteral("QVXSystem_EN.qvx"));
    const TQVXOptionSetting ja = ReadInstalledOptions(QStringLiteral("QVXSystem_JA.qvx"));

    EXPECT_FALSE(en.zoomValues.isEmpty());
    EXPECT_EQ(en.zoomValues, ja.zoomValues);
    // Values and texts belong together in pairs, so their counts must agree.
    EXPECT_EQ(en.zoomTexts.size(), en.zoomValues.size());
    EXPECT_EQ(en.menuDescription, ja.menuDescription);
    EXPECT_EQ(en.limitNum, ja.limitNum);
    EXPECT_EQ(en.fileSaveStyle, ja.fileSaveStyle);
    EXPECT_EQ(en.documentTab, ja.documentTab);
    EXPECT_EQ(en.undoLimit, ja.undoLimit);
    EXPECT_EQ(en.jpegExport, ja.jpegExport);
    EXPECT_EQ(en.jpegReplace, ja.jpegReplace);
    ExpectSameSize(en.jpegHighSize, ja.jpegHighSize);
    ExpectSameSize(en.jpegLowSize, ja.jpegLowSize);
    ExpectSameSize(en.pdfSize, ja.pdfSize);
    EXPECT_EQ(en.pdfVerticalLimit, ja.pdfVerticalLimit);
    EXPECT_EQ(en.paneFixed, ja.paneFixed);
    EXPECT_EQ(en.boxAutoRelocation, ja.boxAutoRelocation);
    EXPECT_EQ(en.boxSelectType, ja.boxSelectType);
    EXPECT_EQ(en.boxOrgLinkage, ja.boxOrgLinkage);
    EXPECT_EQ(en.boxAspectRatio, ja.boxAspectRatio);
    EXPECT_EQ(en.boxIncludeSquare, ja.boxIncludeSquare);
    EXPECT_EQ(en.boxMovable, ja.boxMovable);
    EXPECT_EQ(en.toolbarLines, ja.toolbarLines);
    EXPECT_EQ(en.thumbnailSizes.page, ja.thumbnailSizes.page);
    EXPECT_EQ(en.thumbnailSizes.box, ja.thumbnailSizes.box);
    EXPECT_EQ(en.thumbnailSizes.folders, ja.thumbnailSizes.folders);
    EXPECT_EQ(en.imageSeparateLimit, ja.imageSeparateLimit);
    EXPECT_EQ(en.propertyInterlock, ja.propertyInterlock);
    EXPECT_EQ(en.cautionMaxLimit, ja.cautionMaxLimit);
    EXPECT_EQ(en.cautionMinLimit, ja.cautionMinLimit);
    EXPECT_EQ(en.previewSize, ja.previewSize);
    EXPECT_EQ(en.imageResizing, ja.imageResizing);
    EXPECT_EQ(en.defaultColorSpace, ja.defaultColorSpace);
    EXPECT_EQ(en.templateSaveStyle.fontSizeKind, ja.templateSaveStyle.fontSizeKind);
    EXPECT_EQ(en.templateSaveStyle.fontSize, ja.templateSaveStyle.fontSize);
    EXPECT_EQ(en.templateSaveStyle.textColor, ja.templateSaveStyle.textColor);
    ExpectSameSize(en.templateSaveStyle.imageSize, ja.templateSaveStyle.imageSize);
    EXPECT_EQ(en.showExtension, ja.showExtension);
    EXPECT_EQ(en.giantImageWarning, ja.giantImageWarning);
    EXPECT_EQ(en.folderPane, ja.folderPane);
    EXPECT_EQ(en.overlapStrength, ja.overlapStrength);
    EXPECT_EQ(en.testMode, ja.testMode);
}

TEST(InstalledProfile, TheSRGBProfileIsAnRGBDisplayProfileThatMatchesTheLibrarysOwn)
{
    // The library takes the path as bytes, so it is converted to the encoding of the file system
    // first.
    const QByteArray path =
        QFile::encodeName(InstalledDataPath(QStringLiteral("Data/root/Profile/sRGB Color Space Profile.icm")));
    cmsHPROFILE installed = cmsOpenProfileFromFile(path.constData(), "r");
    ASSERT_NE(installed, nullptr);
    EXPECT_EQ(cmsGetColorSpace(installed), cmsSigRgbData);
    EXPECT_EQ(cmsGetDeviceClass(installed), cmsSigDisplayClass);

    // The reference is built in memory by the library, so the test needs no second profile file.
    cmsHPROFILE reference = cmsCreate_sRGBProfile();
    // Colours go from the installed profile to the reference with 8 bits a channel. If both
    // describe the same space, each colour comes out nearly as it went in.
    cmsHTRANSFORM transform =
        cmsCreateTransform(installed, TYPE_RGB_8, reference, TYPE_RGB_8, INTENT_PERCEPTUAL, cmsFLAGS_NOCACHE);
    ASSERT_NE(transform, nullptr);
    int worst = 0;
    // Steps of 15 meet both ends, as 17 times 15 is 255. That makes 18 values a channel and 5832
    // colours, black, white and the pure primaries among them.
    for (int r = 0; r < 256; r += 15) {
        for (int g = 0; g < 256; g += 15) {
            for (int b = 0; b < 256; b += 15) {
                const unsigned char in[3] = {static_cast<unsigned char>(r), static_cast<unsigned char>(g),
                                             static_cast<unsigned char>(b)};
                unsigned char out[3] = {};
                cmsDoTransform(transform, in, out, 1);
                // Keeps the largest deviation of a single channel over all colours, so one bad
                // colour cannot vanish in an average.
                for (int c = 0; c < 3; ++c)
                    worst = std::max(worst, std::abs(int(out[c]) - int(in[c])));
            }
        }
    }
    // One step is left for rounding: 120 may come back as 119 or 121, but not as 122.
    EXPECT_LE(worst, 1);
    // These handles are plain library objects without destructors and have to be released by hand.
    cmsDeleteTransform(transform);
    cmsCloseProfile(reference);
    cmsCloseProfile(installed);
}

TEST(InstalledMaterials, AFirstRunCopiesTheTreeAndTheCopiedDefinitionsVerify)
{
    CQVXUserDataFolders folders;
    folders.SetInstalledFolder(QStringLiteral(QVX_SOURCE_DIR "/data"));
    folders.CreateUserDataFolders();
    // The copy must be complete before anything below is read, as the remaining checks look at the
    // user folders.
    EXPECT_TRUE(folders.IsFilled());

    const QString root = GetAppFolderPath(APPFOLDER_DATA_ROOT);
    ASSERT_FALSE(root.isEmpty());
    int definitions = 0;
    QDirIterator it(root, {QStringLiteral("*.xml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The preset pages are page-data files, checked by their import.
        if (path.contains(QLatin1String("/Preset/")))
            continue;
        ++definitions;
        EXPECT_TRUE(VerifyFileChecksum(path)) << path.toStdString();
    }
    // The lower bound keeps the loop above from passing on a tree in which it found few files or
    // none.
    EXPECT_GE(definitions, 12);
    EXPECT_TRUE(QFileInfo::exists(root + QStringLiteral("/Profile/sRGB Color Space Profile.icm")));

    // The sloppy-border base marks the border zone opaque and the middle clear.
    const QImage base(GetAppFolderPath(APPFOLDER_SLOPPYBORDERS) + QStringLiteral("/BASE.png"));
    ASSERT_FALSE(base.isNull());
    // The corner stands for the border zone and the centre for the clear part; both must be exact,
    // with no half-transparent values.
    EXPECT_EQ(qAlpha(base.pixel(0, 0)), 255);
    EXPECT_EQ(qAlpha(base.pixel(base.width() / 2, base.height() / 2)), 0);

    // Each material folder holds one category of the files its pane lists;
    // masks and illustrations carry alpha.
    struct SMaterial {
        // A false alpha flag means that transparency is not checked, not that it is forbidden.
        int folder;
        const char* pattern;
        bool alpha;
    };
    const SMaterial materials[] = {{APPFOLDER_SLOPPYBORDERS, "*.slpb", false},
                                   {APPFOLDER_MASK, "*.png", true},
                                   {APPFOLDER_BOARD, "*.png", false},
                                   {APPFOLDER_ILLUST, "*.png", true}};
    for (const auto& [id, pattern, alpha] : materials) {
        const QDir folder(GetAppFolderPath(id));
        const QStringList categories = folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        // Later steps take the first category of a folder, so exactly one has to exist. The
        // assertion leaves the test before an empty list could be used.
        ASSERT_EQ(categories.size(), 1) << folder.path().toStdString();
        const QDir category(folder.filePath(categories.front()));
        const QStringList pictures = category.entryList({QString::fromLatin1(pattern)}, QDir::Files);
        EXPECT_GE(pictures.size(), 2) << category.path().toStdString();
        for (const QString& name : pictures) {
            const QImage picture(category.filePath(name));
            ASSERT_FALSE(picture.isNull()) << name.toStdString();
            // This looks only for an alpha channel in the picture's format, not for pixels that
            // are really transparent.
            if (alpha) {
                EXPECT_TRUE(picture.hasAlphaChannel()) << name.toStdString();
            }
        }
    }

    // A mask keeps the photo where its blue is light: its middle, not its corner.
    const QDir masks(GetAppFolderPath(APPFOLDER_MASK));
    // The loop above has already required one category here, so the first is the only one.
    const QDir maskCategory(masks.filePath(masks.entryList(QDir::Dirs | QDir::NoDotAndDotDot).value(0)));
    for (const QString& name : maskCategory.entryList({QStringLiteral("*.png")}, QDir::Files)) {
        const QImage mask(maskCategory.filePath(name));
        // The values are exact, so a mask saved with loss or with a soft edge reaching its centre
        // or corner would fail.
        EXPECT_EQ(qBlue(mask.pixel(mask.width() / 2, mask.height() / 2)), 255) << name.toStdString();
        EXPECT_EQ(qBlue(mask.pixel(0, 0)), 0) << name.toStdString();
    }

    // Each sloppy border has its frame image beside it: a colour JPEG the
    // program loads, light in the border zone and in the photo's middle.
    const QDir borders(GetAppFolderPath(APPFOLDER_SLOPPYBORDERS));
    const QDir borderCategory(borders.filePath(borders.entryList(QDir::Dirs | QDir::NoDotAndDotDot).value(0)));
    for (const QString& name : borderCategory.entryList({QStringLiteral("*.slpb")}, QDir::Files)) {
        // Only the last suffix is replaced: a border "a.b.slpb" belongs to "a.b.jpg".
        const QString frame = borderCategory.filePath(QFileInfo(name).completeBaseName() + QStringLiteral(".jpg"));
        // The program's loader proves that the frame can be used, and the same file is opened
        // again as a QImage only to read its pixels.
        const std::unique_ptr<CKD_DibBuffer> picture = LoadImageFileToDib(frame, 0, 0, 0);
        ASSERT_NE(picture, nullptr) << frame.toStdString();
        const QImage image(frame);
        // JPEG is lossy, so a white area may not come back as exactly 255. The bound of 250 leaves
        // room for that.
        EXPECT_GT(qBlue(image.pixel(2, 2)), 250) << name.toStdString();
        EXPECT_GT(qBlue(image.pixel(image.width() / 2, image.height() / 2)), 250) << name.toStdString();
    }

    // Two presets of each effect kind, each with its kind's section.
    struct SPresetKind {
        // The section and key name one typical entry of the kind, enough to notice a preset that
        // lies in the wrong folder.
        int folder;
        const char* section;
        const char* key;
    };
    const SPresetKind presets[] = {{APPFOLDER_DROPSHADOW, "SHADOW", "SIZE"},
                                   {APPFOLDER_KEYLINE, "KEYLINE", "WIDTH"},
                                   {APPFOLDER_EFFECT, "EFFECT", "SATURATION"},
                                   {APPFOLDER_OVERLAY, "OVERLAY", "COLOR"},
                                   {APPFOLDER_TRANSPARENT, "TRANSPARENT", "OPACITY"}};
    for (const auto& [id, section, key] : presets) {
        const QDir folder(GetAppFolderPath(id));
        const QStringList files = folder.entryList({QStringLiteral("*.qvxdata")}, QDir::Files);
        // The count is exact, so adding a preset to one of these folders means changing this
        // number.
        EXPECT_EQ(files.size(), 2) << folder.path().toStdString();
        for (const QString& name : files) {
            const QString path = folder.filePath(name);
            // The default is empty, so a missing file, section or key fails in the same way as an
            // empty value.
            EXPECT_FALSE(GetPrivateProfileString(QString::fromLatin1(section), QString::fromLatin1(key), QString(), 1024, path).isEmpty())
                << path.toStdString();
        }
    }
}

TEST(InstalledMaterials, EveryDemoBookTypeHasAProductPictureOfItsOwn)
{
    CQVXUserDataFolders folders;
    folders.SetInstalledFolder(QStringLiteral(QVX_SOURCE_DIR "/data"));
    folders.CreateUserDataFolders();

    CQVXXmlBookIndex index;
    // The book types come from the source tree while the pictures are taken from the user folders,
    // so a picture that was not copied is noticed.
    ASSERT_EQ(index.Load(InstalledDefinitionFolder() + QStringLiteral("bookindex.xml")), 0u);
    QStringList codes{QStringLiteral("default")};
    for (const TQVXXMLValue& bookType : index.GetBookTypes())
        codes << bookType.value;
    // With the default code included, this asks for at least three book types.
    ASSERT_GE(codes.size(), 4);
    std::set<QByteArray> pictures;
    for (const QString& code : codes) {
        // Where the product page looks for it, copied by the start-up.
        const QString path = GetAppFolderPath(APPFOLDER_PRODUCTIMAGE) + u'/' + code + QStringLiteral(".jpg");
        // A reader is used instead of loading the image directly, because it can tell the format
        // and the reason for a failure. A JPEG suffix on a file of another format would not do.
        QImageReader reader(path);
        EXPECT_EQ(reader.format(), "jpeg") << code.toStdString();
        const QImage picture = reader.read();
        ASSERT_FALSE(picture.isNull()) << code.toStdString() << ": " << reader.errorString().toStdString();
        EXPECT_EQ(picture.size(), QSize(300, 300));
        // The byte array makes its own copy of the pixels, so it stays valid after the picture is
        // gone. The set compares contents, and two codes with the same picture leave one entry.
        pictures.insert(QByteArray(reinterpret_cast<const char*>(picture.constBits()), int(picture.sizeInBytes())));
    }
    // Four codes of which two share a picture would give three entries and fail here.
    EXPECT_EQ(pictures.size(), size_t(codes.size()));
}

TEST(InstalledMaterials, TheColourTonePresetsMixAPhotoIntoColoursOrGreysNotBlack)
{
    CQVXUserDataFolders folders;
    folders.SetInstalledFolder(QStringLiteral(QVX_SOURCE_DIR "/data"));
    folders.CreateUserDataFolders();

    CKD_DibBuffer photo;
    // A single pixel is enough, since the mix is checked on one colour. Its three channels differ,
    // so a swapped or lost channel changes the result.
    ASSERT_TRUE(CreateDibBuffer(&photo, 1, 1, 24, RGB(200, 120, 60), 0));
    const QDir folder(GetAppFolderPath(APPFOLDER_EFFECT));
    const QStringList files = folder.entryList({QStringLiteral("*.qvxdata")}, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        EffectData preset;
        // The preset is read by the program's own reader, so a mix that it fails to fill in shows
        // up in the pixel below.
        ASSERT_TRUE(ReadColorTonePreset(folder.filePath(name), &preset));
        const std::unique_ptr<CKD_DibBuffer> mixed = CIslInterface::ApplyChannelMixer(&photo, preset.channelMix);
        ASSERT_NE(mixed, nullptr);
        const COLORREF pixel = GetDibPixel(mixed.get(), 0, 0);
        if (preset.channelMix.monochrome) {
            // The grey follows from the weights in the presets and the colour of the photo;
            // changing either calls for a new number here.
            EXPECT_EQ(pixel, RGB(125, 125, 125));
        } else {
            // A preset that keeps colours must leave the pixel as it was, each channel taking only
            // its own value.
            EXPECT_EQ(pixel, RGB(200, 120, 60));
        }
    }
}

TEST(InstalledMaterials, TheDropShadowPresetsCastAShadowBeyondTheObject)
{
    CQVXUserDataFolders folders;
    folders.SetInstalledFolder(QStringLiteral(QVX_SOURCE_DIR "/data"));
    folders.CreateUserDataFolders();

    const QDir folder(GetAppFolderPath(APPFOLDER_DROPSHADOW));
    const QStringList files = folder.entryList({QStringLiteral("*.qvxdata")}, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        DropShadowData preset;
        ASSERT_TRUE(ReadDropShadowPreset(folder.filePath(name), &preset));
        CKD_LayerObject_Ellipse shape;
        // The object is one inch wide with 25400 units, so a unit is a thousandth of a millimetre.
        shape.rect = CKD_RectW(0, 0, 25400, 25400);
        // The effect works on the shape it points to. SetDropShadow stores its result there, and
        // the lines below read it from the shape.
        CQVXObjectEffect effect{nullptr, &shape};
        EXPECT_TRUE(effect.SetDropShadow(preset, 1));
        // An inch-wide object on a page of 300 dpi.
        const CKD_RectW shadow = ComputeShadowRect(shape, shape.rect, 1.0, shape.dropShadow, 300, QVXUNIT_INTERNAL);
        // The shadow may be larger than the object but not narrower. The two checks after it need
        // its right and bottom edges strictly outside, so a preset without an offset or spread
        // would fail.
        EXPECT_GE(shadow.Width(), shape.rect.Width());
        EXPECT_GT(shadow.right, shape.rect.right) << "falls to the right";
        EXPECT_GT(shadow.bottom, shape.rect.bottom) << "and down";
        // Only the top byte of the colour is looked at: 0x80000000 gives 128 and passes, while
        // 0x00FFFFFF gives 0 and fails whatever its colour.
        EXPECT_GT(shape.dropShadow.color >> 24, 0u) << "and shows";
    }
}
