/*
 * Loads option settings from small fixtures, a system settings text and a registry of stored
 * integers, and compares the resulting record with the expected values. A table drives the main
 * test: a row supplies both sources and the inputs of the run, and its function checks what the
 * reader produced. Where a row gives the same setting in both sources, the text counts on a first
 * run and the stored value on later ones. The remaining tests call single loading steps, save and
 * read back, or go through the application object. Fixtures lie in a separate folder per row or
 * test, so stored values do not mix.
 */
#include "app/CQVXOptionReader.h"
#include "app/CQuentarisZuzav2App.h"

#include "definitions/TQVXOptionSetting.h"
#include "platform/Registry.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// One integer to store before the reader runs. Key and name are UTF-16 literals, which
// MakeRegistry converts with QString::fromUtf16, so they must be null-terminated.
struct SStored {
    const char16_t* key;
    const char16_t* name;
    int value;
};

// One row of the table. The fields are filled by position, so a new field in the middle shifts the
// initialisers of the rows in Cases.
struct SOptionCase {
    const char* what;
    const char* file; // null: no system settings file
    bool firstRun;
    std::vector<SStored> stored;
    // Empty when there was no earlier version; the stored thumbnail sizes are then read as
    // percentages, as after an update from 2.2.1.0.
    const char* previousVersion;
    // Runs after loading, on a record made for this row alone.
    std::function<void(const TQVXOptionSetting&)> expect;
};

// Preview sizes are a percentage of this width: a ratio of 50 gives 1920 * 50 / 100 = 960.
// Changing it breaks the literal 960 in the table, while the row of defaults computes its value
// from the constant.
constexpr int kScreenWidth = 1920;

// Answers with a text that shows which message was asked for: 1036 becomes "M1036". Number 24005
// is the exception, because it is the suffix put behind a zoom value, so 150 reads "150 %".
QString Message(int number)
{
    return number == 24005 ? QStringLiteral(" %") : QStringLiteral("M%1").arg(number);
}

// Knows exactly one face, so the font rows do not depend on the fonts installed on the machine
// that runs the tests.
bool FontExists(const QString& face)
{
    return face == QLatin1String("Known Face");
}

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. A row's position only decides the name of its fixture folder.
const std::vector<SOptionCase>& Cases()
{
    static const std::vector<SOptionCase> cases = {
        {"letter size in lower case", "[THUMB_SIZE]\nPAGE=m\nBOX=x\nFOLDER=L\n", true, {}, "",
         [](const TQVXOptionSetting& o) {
             // The lower-case "m" is accepted as a size letter and gives 50. The "x" is no known
             // letter and gives 0, and the single FOLDER letter fills all ten folder entries with
             // 70.
             EXPECT_EQ(o.thumbnailSizes.page, 50);
             EXPECT_EQ(o.thumbnailSizes.box, 0);
             EXPECT_EQ(o.thumbnailSizes.folders, QList<int>(10, 70));
         }},
        {"JPEG sizes of two units", "[JPEG]\nWIDTH_HIGH=80%\nHEIGHT_HIGH=1200pixel\nWIDTH_LOW=640pixel\nHEIGHT_LOW=480pixel\n",
         false, {}, "",
         [](const TQVXOptionSetting& o) {
             // A width in percent with a height in pixels is no usable pair, so the unit is -1.
             // The low pair has pixels on both sides and gets unit 1.
             EXPECT_EQ(o.jpegHighSize.unit, -1);
             EXPECT_EQ(o.jpegLowSize.unit, 1);
             EXPECT_EQ(o.jpegLowSize.width, 640.0);
             EXPECT_EQ(o.jpegLowSize.height, 480.0);
         }},
        {"PDF size in percent", "[PDF]\nWIDTH=100%\nHEIGHT=100%\nVERTICAL_LIMIT=12.9\n", false, {}, "",
         [](const TQVXOptionSetting& o) {
             // Unit 0 means percent, in contrast to 1 for pixels.
             EXPECT_EQ(o.pdfSize.unit, 0);
             EXPECT_EQ(o.pdfSize.width, 100.0);
             EXPECT_EQ(o.pdfSize.height, 100.0);
             // The fraction is cut off, not rounded: 12.9 gives 12.
             EXPECT_EQ(o.pdfVerticalLimit, 12);
         }},
        {"zoom level missing", "[ZOOMLEVEL]\nLEVELCNT=3\nLEVEL0=-1\nLEVEL2=0\n", false, {}, "",
         [](const TQVXOptionSetting& o) {
             // LEVEL1 is missing although the count is 3. The gap is skipped without ending the
             // loop, so LEVEL2 still arrives, and values and texts stay parallel with two entries
             // each.
             EXPECT_EQ(o.zoomValues, QList<int>({-1, 0}));
             EXPECT_EQ(o.zoomTexts, QStringList({QStringLiteral("M1036"), QStringLiteral("M1038")}));
         }},
        {"zoom value with suffix", "[ZOOMLEVEL]\nLEVELCNT=1\nLEVEL0=150\n", false, {}, "",
         [](const TQVXOptionSetting& o) { EXPECT_EQ(o.zoomTexts, QStringList({QStringLiteral("150 %")})); }},
        {"preview ratio too small", "[DOCUMENT_QUALITY]\nIMAGERATION=5\n", false, {}, "",
         [](const TQVXOptionSetting& o) { EXPECT_EQ(o.previewSize, 640); }},
        {"preview ratio of the screen", "[DOCUMENT_QUALITY]\nIMAGERATION=50\n", false, {}, "",
         [](const TQVXOptionSetting& o) { EXPECT_EQ(o.previewSize, 960); }},
        {"overlap 50", nullptr, false, {{u"PREVIEW", u"OVERLAP", 50}}, "",
         [](const TQVXOptionSetting& o) { EXPECT_EQ(o.overlapStrength, 127); }},
        {"overlap 100", nullptr, false, {{u"PREVIEW", u"OVERLAP", 100}}, "",
         [](const TQVXOptionSetting& o) { EXPECT_EQ(o.overlapStrength, 254); }},
        {"overlap -1", nullptr, false, {{u"PREVIEW", u"OVERLAP", -1}}, "",
         [](const TQVXOptionSetting& o) { EXPECT_EQ(o.overlapStrength, 128); }},
        {"overlap 101", nullptr, false, {{u"PREVIEW", u"OVERLAP", 101}}, "",
         [](const TQVXOptionSetting& o) { EXPECT_EQ(o.overlapStrength, 128); }},
        {"no BoxState key", "[BOX]\nAUTORELOCATION=1\nMOVABLE=1\nINCLUDESQUARE=1\n", false, {}, "",
         [](const TQVXOptionSetting& o) {
             // Outside the first run the three entries of the [BOX] section have no effect: they
             // are 1 in the text, yet the matching settings below are false. The first three are
             // true without being mentioned anywhere.
             EXPECT_TRUE(o.boxSelectType);
             EXPECT_TRUE(o.boxOrgLinkage);
             EXPECT_TRUE(o.boxAspectRatio);
             EXPECT_FALSE(o.boxIncludeSquare);
             EXPECT_FALSE(o.boxAutoRelocation);
             EXPECT_FALSE(o.boxMovable);
         }},
        {"BoxState stored", nullptr, false,
         {{u"UserSetting\\BoxState", u"BoxSelectType", 0}, {u"UserSetting\\BoxState", u"IncludeSquare", 1},
          {u"UserSetting\\BoxState", u"AddMovable", 1}, {u"UserSetting\\BoxState", u"AspectRatio", 2}},
         "",
         [](const TQVXOptionSetting& o) {
             EXPECT_FALSE(o.boxSelectType);
             // Nothing is stored for this one. With other BoxState values present it is false,
             // whereas it is true when the whole key is missing.
             EXPECT_FALSE(o.boxOrgLinkage);
             // The stored value is 2, so being nonzero is not enough to switch the setting on.
             EXPECT_FALSE(o.boxAspectRatio);
             EXPECT_TRUE(o.boxIncludeSquare);
             EXPECT_TRUE(o.boxMovable);
         }},
        {"LimitNum 0", nullptr, false, {{u"UserSetting\\DocumentWnd", u"LimitNum", 0}}, "",
         [](const TQVXOptionSetting& o) { EXPECT_EQ(o.limitNum, 6); }},
        {"LimitNum 150", nullptr, false, {{u"UserSetting\\DocumentWnd", u"LimitNum", 150}}, "",
         [](const TQVXOptionSetting& o) { EXPECT_EQ(o.limitNum, 6); }},
        {"LimitNum 12", "[DOC_WND_LIMIT]\nLIMIT_NUM=3\n", false, {{u"UserSetting\\DocumentWnd", u"LimitNum", 12}}, "",
         [](const TQVXOptionSetting& o) { EXPECT_EQ(o.limitNum, 12); }},
        {"LIMIT_NUM on the first run", "[DOC_WND_LIMIT]\nLIMIT_NUM=3\n", true,
         {{u"UserSetting\\DocumentWnd", u"LimitNum", 12}}, "",
         [](const TQVXOptionSetting& o) { EXPECT_EQ(o.limitNum, 3); }},
        {"percentages each in range", nullptr, false,
         {{u"UserSetting\\DocWindTab", u"ThumbSize_Box", 201}, {u"UserSetting\\DocWindTab", u"ThumbSize_Page", 40},
          {u"UserSetting\\DocWindTab", u"ThumbSize_Stencil", 187},
          {u"UserSetting\\DocWindTab", u"ThumbSize_Organizer", 200},
          {u"UserSetting\\DocWindTab", u"ThumbSize_Folder-1611", -3},
          {u"UserSetting\\DocWindTab", u"ThumbSize_Folder-1612", 150},
          {u"UserSetting\\DocWindTab", u"ThumbSize_Folder-1619", 70}},
         "",
         [](const TQVXOptionSetting& o) {
             // Every size a slider gives (up to 200) comes back; beyond, the default.
             EXPECT_EQ(o.thumbnailSizes.box, 30);
             EXPECT_EQ(o.thumbnailSizes.page, 40);
             EXPECT_EQ(o.thumbnailSizes.stencil, 187);
             // 200 is the upper bound and still valid; the 201 stored for the box falls back to
             // 30.
             EXPECT_EQ(o.thumbnailSizes.organizer, 200);
             // The number in the value name minus 1610 is the list index: 1612 lands at index 2
             // and 1619 at index 9. The -3 of 1611 is out of range and becomes 30, like the
             // folders with nothing stored.
             EXPECT_EQ(o.thumbnailSizes.folders, QList<int>({30, 30, 150, 30, 30, 30, 30, 30, 30, 70}));
         }},
        {"older size codes after an update from 2.1.5.0", nullptr, false,
         {{u"UserSetting\\DocWindTab", u"ThumbSize_Page", 12}, {u"UserSetting\\DocWindTab", u"ThumbSize_Organizer", 150},
          {u"UserSetting\\DocWindTab", u"ThumbSize_Folder", 8}},
         "2.1.5.0",
         [](const TQVXOptionSetting& o) {
             EXPECT_EQ(o.thumbnailSizes.page, 70);
             EXPECT_EQ(o.thumbnailSizes.box, 30);
             EXPECT_EQ(o.thumbnailSizes.stencil, 30);
             // The stored 150 would be a valid percentage, but it is no size code, so the default
             // applies.
             EXPECT_EQ(o.thumbnailSizes.organizer, 30);
             // The older layout has one unnumbered folder value, and the list is still filled to
             // ten entries.
             EXPECT_EQ(o.thumbnailSizes.folders, QList<int>(10, 30));
         }},
        {"percentages after an update from 2.2.1.0", nullptr, false,
         {{u"UserSetting\\DocWindTab", u"ThumbSize_Page", 12}}, "2.2.1.0",
         [](const TQVXOptionSetting& o) { EXPECT_EQ(o.thumbnailSizes.page, 12); }},
        {"font size auto", "[TEMPLATE_SAVE]\nTEXT_FONT_SIZE=auto\nTEXT_FONT_NAME=AUTO\n", false, {}, "",
         [](const TQVXOptionSetting& o) {
             // Kind 2 stands for an automatic size, which carries -1.0 instead of a number. The
             // word is accepted in lower and upper case, and as a font name it leaves the name
             // empty.
             EXPECT_EQ(o.templateSaveStyle.fontSizeKind, 2);
             EXPECT_EQ(o.templateSaveStyle.fontSize, -1.0);
             EXPECT_TRUE(o.templateSaveStyle.fontName.isEmpty());
         }},
        {"font size in percent", "[TEMPLATE_SAVE]\nTEXT_FONT_SIZE=12%\nTEXT_FONT_NAME=Known Face\n", false, {}, "",
         [](const TQVXOptionSetting& o) {
             // The percent sign selects kind 0; a bare number such as 14 in the next row selects
             // kind 1, points.
             EXPECT_EQ(o.templateSaveStyle.fontSizeKind, 0);
             EXPECT_EQ(o.templateSaveStyle.fontSize, 12.0);
             EXPECT_EQ(o.templateSaveStyle.fontName, QStringLiteral("Known Face"));
         }},
        {"font size in points, unknown font",
         "[TEMPLATE_SAVE]\nTEXT_FONT_SIZE=14\nTEXT_FONT_NAME=No Such Face\nTEXT_COLOR_R=300\nTEXT_COLOR_G=1\n"
         "TEXT_COLOR_B=2\nEDGE_SIZE=3\nTEXT_POS=bottom\nJPEG_WIDTH=800pixel\nJPEG_HEIGHT=600pixel\n",
         false, {}, "",
         [](const TQVXOptionSetting& o) {
             const TQVXTemplateSaveStyle& style = o.templateSaveStyle;
             EXPECT_EQ(style.fontSizeKind, 1);
             EXPECT_EQ(style.fontSize, 14.0);
             // FontExists refuses this face, so the name is dropped as if none had been given.
             EXPECT_TRUE(style.fontName.isEmpty());
             // Red is reduced to one byte, 300 - 256 = 44, so it cannot spill into green. Green
             // counts 256 and blue 65536, which gives 44 + 256 + 131072 = 131372.
             EXPECT_EQ(style.textColor, COLORREF(44 + 1 * 256 + 2 * 65536));
             EXPECT_EQ(style.edgeSize, 3);
             EXPECT_EQ(style.position, QStringLiteral("bottom"));
             EXPECT_EQ(style.imageSize.unit, 1);
             EXPECT_EQ(style.imageSize.width, 800.0);
         }},
        {"folder pane from the registry", "[SHOW]\nFOLDER_REFERENCE=1\n", false,
         {{u"UserSetting\\Show", u"FolderPane", 0}}, "",
         [](const TQVXOptionSetting& o) { EXPECT_FALSE(o.folderPane); }},
        {"menu descriptions off", "[SHOW]\nMENU_DESCRIPTION=0\n", false, {}, "",
         [](const TQVXOptionSetting& o) { EXPECT_FALSE(o.menuDescription); }},
        {"menu descriptions on", "[SHOW]\nMENU_DESCRIPTION=1\n", false, {}, "",
         [](const TQVXOptionSetting& o) { EXPECT_TRUE(o.menuDescription); }},
        {"toolbar rows below one", "[TOOLBAR]\nTOOLBAR_LINE=0\n", false, {}, "",
         [](const TQVXOptionSetting& o) { EXPECT_EQ(o.toolbarLines, 1); }},
        {"colour space 2", nullptr, false, {{u"UserSetting\\ColorSpace", u"DefaultColorSpace", 2}}, "",
         [](const TQVXOptionSetting& o) { EXPECT_EQ(o.defaultColorSpace, 2); }},
        {"colour space 3 ignored", nullptr, false, {{u"UserSetting\\ColorSpace", u"DefaultColorSpace", 3}}, "",
         [](const TQVXOptionSetting& o) { EXPECT_EQ(o.defaultColorSpace, 0); }},
        {"interlock 2 stored", nullptr, false, {{u"UserSetting\\DocumentWnd", u"Inter_Lock", 2}}, "",
         [](const TQVXOptionSetting& o) { EXPECT_EQ(o.propertyInterlock, 0); }},
        {"first run reads the file, not the registry",
         "[DOCUMENT_TAB]\nDOC_TAB=0\n[FILE_SAVE_STYLE]\nSTYLE_NUM=3\n[DOCUMENT_DROP]\nIMAGE_RESIZING=0\n[TEST_MODE]\n"
         "ACTIVATE=1\n",
         true,
         {{u"UserSetting\\FileSaveStyle", u"StyleNum", 2}, {u"UserSetting\\DocWindTab", u"ShowOpenAppWarning", 0}},
         "",
         [](const TQVXOptionSetting& o) {
             // The stored style 2 and warning 0 must not show through on a first run. The style
             // comes from the text, and the warning, which the text does not mention, keeps its
             // default of true.
             EXPECT_FALSE(o.documentTab);
             EXPECT_EQ(o.fileSaveStyle, 3);
             EXPECT_FALSE(o.imageResizing);
             EXPECT_TRUE(o.showOpenAppWarning);
             EXPECT_TRUE(o.testMode);
         }},
        {"outside the first run the registry decides", "[FILE_SAVE_STYLE]\nSTYLE_NUM=3\n", false,
         {{u"UserSetting\\FileSaveStyle", u"StyleNum", 2}, {u"UserSetting\\DocWindTab", u"ShowOpenAppWarning", 0}},
         "",
         [](const TQVXOptionSetting& o) {
             // Neither source mentions the tab here and it is true, while the first run without a
             // file expects false: this default depends on the kind of run.
             EXPECT_TRUE(o.documentTab);
             EXPECT_EQ(o.fileSaveStyle, 2);
             EXPECT_FALSE(o.showOpenAppWarning);
         }},
        {"no file: every default", nullptr, true, {}, "",
         [](const TQVXOptionSetting& o) {
             // With no text and nothing stored, these are the plain defaults of a first run. Some
             // differ from later runs, such as boxAutoRelocation, which is true here and false in
             // the row without a BoxState key.
             EXPECT_FALSE(o.documentTab);
             EXPECT_EQ(o.undoLimit, 100);
             EXPECT_TRUE(o.zoomValues.isEmpty());
             EXPECT_EQ(o.jpegExport, 0);
             EXPECT_EQ(o.jpegHighSize.unit, -1);
             EXPECT_EQ(o.pdfSize.unit, -1);
             EXPECT_EQ(o.pdfVerticalLimit, 0);
             EXPECT_FALSE(o.paneFixed);
             EXPECT_TRUE(o.boxAutoRelocation);
             EXPECT_TRUE(o.boxSelectType);
             EXPECT_FALSE(o.boxIncludeSquare);
             EXPECT_FALSE(o.boxMovable);
             EXPECT_EQ(o.toolbarLines, 1);
             EXPECT_EQ(o.thumbnailSizes.page, 0);
             EXPECT_EQ(o.limitNum, 6);
             EXPECT_EQ(o.imageSeparateLimit, 10240 * 1024);
             EXPECT_EQ(o.cautionMaxLimit, 200);
             EXPECT_EQ(o.cautionMinLimit, 10);
             // Without a ratio 40 percent applies: 1920 * 40 / 100 = 768.
             EXPECT_EQ(o.previewSize, kScreenWidth * 40 / 100);
             EXPECT_TRUE(o.imageResizing);
             EXPECT_EQ(o.fileSaveStyle, 1);
             EXPECT_EQ(o.templateSaveStyle.fontSizeKind, 2);
             EXPECT_EQ(o.templateSaveStyle.textColor, 0u);
             EXPECT_EQ(o.showExtension, 1);
             EXPECT_EQ(o.giantImageWarning, 1);
             EXPECT_TRUE(o.folderPane);
             EXPECT_FALSE(o.menuDescription);
             EXPECT_EQ(o.overlapStrength, 128);
             EXPECT_FALSE(o.testMode);
         }},
    };
    return cases;
}

// Writes the values through a registry object of its own, which is gone before the caller opens
// the returned path, so the reader works on what reached the file. A failed write is reported
// without stopping, since the fatal gtest assertions cannot be used in a function that returns a
// value.
QString MakeRegistry(const QString& name, const std::vector<SStored>& stored)
{
    const QString file = FixturePath(name + QStringLiteral("/registry.ini"));
    CRegistry registry(file);
    for (const SStored& value : stored)
        EXPECT_TRUE(registry.SetInt(QString::fromUtf16(value.key), QString::fromUtf16(value.name), value.value));
    return file;
}

} // namespace

TEST(OptionReader, ReadsTheFileAndTheRegistryAsOneTable)
{
    int row = 0;
    for (const SOptionCase& c : Cases()) {
        // Names the row in failure messages; the line number of an expectation alone would not
        // always tell which fixture was loaded.
        SCOPED_TRACE(c.what);
        const QString name = QStringLiteral("case%1").arg(row++);
        // Stays empty for a row without a file, which is how the reader is told that there is
        // none.
        QString systemFile;
        if (c.file)
            systemFile = WriteFixtureFile(name + QStringLiteral("/QVXSystem_EN.qvx"), QByteArray(c.file));
        CRegistry registry(MakeRegistry(name, c.stored));
        TQVXOptionInputs inputs;
        inputs.firstRun = c.firstRun;
        inputs.previousVersion = QString::fromLatin1(c.previousVersion);
        inputs.screenWidth = kScreenWidth;
        const CQVXOptionReader reader(systemFile, registry, inputs, Message, FontExists);
        TQVXOptionSetting options;
        reader.LoadOptionSettings(options);
        c.expect(options);
    }
}

// The key is made with the choice of this run: a run that never reaches its
// exit starts the next one with the folder panes as it showed them.
TEST(OptionReader, MissingShowKeyIsCreatedWithTheChoiceThisRunShows)
{
    // Both choices are needed: the pane is shown by default, so the run with 1 alone would also
    // pass if the text were never read.
    for (const int file : {1, 0}) {
        SCOPED_TRACE(file);
        const QString folder = QStringLiteral("show%1").arg(file);
        const QString systemFile = WriteFixtureFile(folder + QStringLiteral("/QVXSystem_EN.qvx"),
                                                    QStringLiteral("[SHOW]\nFOLDER_REFERENCE=%1\n").arg(file).toUtf8());
        CRegistry registry(MakeRegistry(folder, {}));
        const CQVXOptionReader reader(systemFile, registry, TQVXOptionInputs(), Message, FontExists);
        TQVXOptionSetting options;
        reader.LoadFolderPaneSetting(options);
        EXPECT_EQ(options.folderPane, file != 0);
        // The fallback of -1 tells a missing value apart from a stored 0.
        EXPECT_EQ(registry.GetInt(QStringLiteral("UserSetting\\Show"), QStringLiteral("FolderPane"), -1), file);

        // The next start finds the key.
        TQVXOptionSetting next;
        CQVXOptionReader(systemFile, registry, TQVXOptionInputs(), Message, FontExists).LoadFolderPaneSetting(next);
        EXPECT_EQ(next.folderPane, file != 0);
    }
}

TEST(OptionReader, TemplateSizeOfTwoUnitsKeepsTheRecord)
{
    const QString systemFile = WriteFixtureFile(QStringLiteral("tpl/QVXSystem_EN.qvx"),
                                                "[TEMPLATE_SAVE]\nJPEG_WIDTH=50%\nJPEG_HEIGHT=600pixel\n");
    CRegistry registry(MakeRegistry(QStringLiteral("tpl"), {}));
    TQVXOptionSetting options;
    // The record starts with values that differ from the text, so taking over only the 600 pixel
    // height, or clearing the record, would be noticed. A refused pair must leave unit, width and
    // height together as they were.
    options.templateSaveStyle.imageSize = {1, 1024.0, 768.0};
    CQVXOptionReader(systemFile, registry, TQVXOptionInputs(), Message, FontExists).LoadTemplateSaveStyle(options);
    EXPECT_EQ(options.templateSaveStyle.imageSize.unit, 1);
    EXPECT_EQ(options.templateSaveStyle.imageSize.width, 1024.0);
    EXPECT_EQ(options.templateSaveStyle.imageSize.height, 768.0);
}

TEST(OptionReader, OlderVersionsAreRecognised)
{
    const struct {
        const char* version;
        bool older;
    } cases[] = {
        {"", false},      {"2.1.5.0", true}, {"1.9.9.9", true}, {"2.2.0.2", true},
        {"2.2.0.3", false}, {"2.2.1.0", false}, {"3.0.0", true}, {"3.2.0.0", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CQVXOptionReader::UsesOlderThumbnailCodes(QString::fromLatin1(c.version)), c.older) << c.version;
}

TEST(OptionReader, SavedThumbnailSizesReadBack)
{
    CRegistry registry(MakeRegistry(QStringLiteral("thumbs"), {}));
    TQVXOptionSetting saved;
    saved.thumbnailSizes.page = 187;
    saved.thumbnailSizes.organizer = 50;
    saved.thumbnailSizes.selvaroFolder = 30;
    // Ten different sizes from 30 to 66, so folders swapped or shifted between saving and reading
    // would show. The values stay within the accepted range, as others would come back as the
    // default.
    for (int i = 0; i < 10; ++i)
        saved.thumbnailSizes.folders.append(30 + 4 * i);
    // Stops the test here, because reading back means nothing if saving failed.
    ASSERT_TRUE(SaveThumbnailSizes(registry, saved));

    TQVXOptionSetting read;
    // The empty path leaves the registry as the only source, so the sizes can only come from what
    // was just saved.
    CQVXOptionReader(QString(), registry, TQVXOptionInputs(), Message, FontExists).LoadThumbnailSizes(read);
    EXPECT_EQ(read.thumbnailSizes.page, 187);
    EXPECT_EQ(read.thumbnailSizes.organizer, 50);
    EXPECT_EQ(read.thumbnailSizes.folders, saved.thumbnailSizes.folders);
}

TEST(OptionReader, ApplicationWithoutMenuDescriptionsTurnsTheDescriptionOff)
{
    CQuentarisZuzav2App app(FixturePath(QStringLiteral("app/registry.ini")));
    // The setting is changed on a copy and has to be handed back with SetSystemSetting before the
    // options are loaded.
    TQVXSystemSetting setting = app.GetSystemSetting();
    setting.language.id = QStringLiteral("XX"); // no system settings file
    app.SetSystemSetting(setting);
    // Starts at 1 so that the 0 expected below proves that loading carried the option over to the
    // page display.
    app.PageDisplay().showDescription = 1;
    // Must be set before LoadOptionSettings, which takes its inputs from here.
    app.OptionInputs().firstRun = true;
    app.LoadOptionSettings();
    EXPECT_FALSE(app.Options().menuDescription);
    EXPECT_EQ(app.PageDisplay().showDescription, 0);
    // The default undo limit shows that the options were loaded even though no settings file was
    // found.
    EXPECT_EQ(app.Options().undoLimit, 100);
}
