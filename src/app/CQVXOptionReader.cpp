/*
 * Fills the option record at start-up from two sources: the system file and the user's registry.
 * Many settings come from the file on a first run and from the registry later; others, such as the
 * undo limit, zoom levels and output sizes, are read from the file in every run.
 * LoadOptionSettings calls the single loaders in turn, and ReadOtherOptions takes the rest. Stored
 * values come from a snapshot made in the constructor; only the folder-pane setting works on the
 * live registry, because it may write there. SaveThumbnailSizes writes sizes under the same names
 * the loader reads.
 */
#include "app/CQVXOptionReader.h"

#include "definitions/TQVXOptionSetting.h"
#include "foundation/ProgramMessages.h"
#include "foundation/UserSettingSection.h"
#include "platform/Numbers.h"
#include "platform/ProfileFile.h"
#include "platform/Registry.h"
#include "platform/RegistryChanges.h"
#include "platform/RegistrySnapshot.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kTextBuffer = 256;
constexpr int kZoomBuffer = 1024;
constexpr int kLetterBuffer = 512;
constexpr int kFolderPaneCount = 10;
// The number in the first folder pane's value name; the ten panes run from "ThumbSize_Folder-1610"
// to "ThumbSize_Folder-1619". Changing it orphans the sizes already stored.
constexpr int kFirstFolderPane = 1610;
// The largest size a pane's size slider gives; a stored size above it (or
// below zero) was never written by a slider.
constexpr int kLargestThumbSize = 200;

// The sub-key shared by the tab and pane-fixed flags, the extension and warning switches and the
// thumbnail sizes. SaveThumbnailSizes writes to it too, so loading and saving must agree on it.
const QString kDocWindTab = QStringLiteral("DocWindTab");

QString UserKey(const char* name)
{
    return GetUserSettingSection(QString::fromLatin1(name));
}

// S, M and L in any case; nothing for any other text.
bool ReadLetterSize(const QString& text, int& size)
{
    // On any other text size is left untouched, so callers put their fallback into it before the
    // call.
    const QString letter = text.toUpper();
    if (letter == QLatin1String("S"))
        size = 30;
    else if (letter == QLatin1String("M"))
        size = 50;
    else if (letter == QLatin1String("L"))
        size = 70;
    else
        return false;
    return true;
}

// The older size codes: 8 small, 12 large, anything else medium.
int MapOlderSizeCode(int code)
{
    if (code == 8)
        return 30;
    if (code == 12)
        return 70;
    return 50;
}

// Packs the parts in COLORREF order, red in the lowest byte: 255, 128, 0 gives 0x000080FF. Each
// part is cut to its low eight bits, so 256 counts as 0 and cannot spill into the next colour.
COLORREF ComposeColor(int red, int green, int blue)
{
    return COLORREF(red & 0xFF) | COLORREF(green & 0xFF) << 8 | COLORREF(blue & 0xFF) << 16;
}

// An empty text, which is also what a missing key gives with an empty default, means the same as
// "AUTO" in any case.
bool IsAutoText(const QString& text)
{
    return text.isEmpty() || text.compare(QLatin1String("AUTO"), Qt::CaseInsensitive) == 0;
}

// The panes with one thumbnail size each, with their file key and their
// registry value.
struct SPaneSize {
    const char* fileKey;
    const char* registryName;
    int TQVXThumbnailSizes::*size;
};

// Drives the first-run load, both registry loads and the save, so a pane added here is covered by
// all four. The registry names are the stored format: renaming one loses the user's size for that
// pane.
const SPaneSize kPaneSizes[] = {
    {"PAGE", "ThumbSize_Page", &TQVXThumbnailSizes::page},
    {"BOX", "ThumbSize_Box", &TQVXThumbnailSizes::box},
    {"GUIDE_LINE", "ThumbSize_Guide_Line", &TQVXThumbnailSizes::guideLine},
    {"STENCIL", "ThumbSize_Stencil", &TQVXThumbnailSizes::stencil},
    {"MOUNT", "ThumbSize_Mount", &TQVXThumbnailSizes::mount},
    {"SLOPY", "ThumbSize_Slopy", &TQVXThumbnailSizes::sloppy},
    {"ORGANIZER", "ThumbSize_Organizer", &TQVXThumbnailSizes::organizer},
    {"ILLUST", "ThumbSize_Illust", &TQVXThumbnailSizes::illust},
    {"PAGETEMPLATE", "ThumbSize_PageTemplate", &TQVXThumbnailSizes::pageTemplate},
    {"SELVARO_FOLDER", "ThumbSize_SelvaroFolder", &TQVXThumbnailSizes::selvaroFolder},
};

QString FolderPaneName(int index)
{
    return QStringLiteral("ThumbSize_Folder-%1").arg(kFirstFolderPane + index);
}

} // namespace

// Splits a size text into a unit (0 percent, 1 pixels, -1 none) and its number. "80%" gives 0 and
// 80.0, "1200pixel" gives 1 and 1200.0, and a bare "1200" gives -1 and 0.0. The percent sign is
// looked for first and decides when both marks occur; "pixel" must be in lower case.
void ParseSizeValue(const QString& text, int& unit, double& number)
{
    qsizetype mark = text.indexOf(QLatin1Char('%'));
    if (mark >= 0) {
        unit = 0;
    } else if ((mark = text.indexOf(QLatin1String("pixel"))) >= 0) {
        unit = 1;
    } else {
        unit = -1;
        number = 0.0;
        return;
    }
    // Only the text before the mark is converted, so whatever follows the unit has no effect.
    number = Wcstod(QStringView(text).left(mark));
}

// The registry is read into a snapshot here, so the loaders that use m_stored see one state even
// if the registry changes afterwards. The registry itself is kept by reference and must outlive
// the reader. Either callback may be empty: the texts are then empty and every font name is
// accepted.
CQVXOptionReader::CQVXOptionReader(const QString& systemFilePath, CRegistry& registry, TQVXOptionInputs inputs,
                                   MessageLookup messages, FontCheck fontExists)
    : m_file(std::make_unique<CProfileFile>())
    , m_registry(registry)
    , m_stored(std::make_unique<CRegistrySnapshot>(registry.Read()))
    , m_inputs(std::move(inputs))
    , m_messages(std::move(messages))
    , m_fontExists(std::move(fontExists))
{
    // With an empty path nothing is loaded, and the file lookups fall back to the defaults their
    // callers pass.
    if (!systemFilePath.isEmpty())
        m_file->Load(systemFilePath);
}

// Defined here, where the profile file and snapshot types are complete, as their unique_ptr
// members need for deletion.
CQVXOptionReader::~CQVXOptionReader() = default;

int CQVXOptionReader::FileInt(const char* section, const char* key, int defaultValue) const
{
    return m_file->GetInt(QString::fromLatin1(section), QString::fromLatin1(key), defaultValue);
}

QString CQVXOptionReader::FileText(const char* section, const char* key, const QString& defaultValue,
                                   int bufferLength) const
{
    return m_file->GetString(QString::fromLatin1(section), QString::fromLatin1(key), defaultValue, bufferLength);
}

// Runs every loader once on the caller's record. Some loaders leave a field alone when the source
// has no usable value, so the record's own initial values serve as defaults and must be set before
// this call.
void CQVXOptionReader::LoadOptionSettings(TQVXOptionSetting& options) const
{
    LoadDocumentTabSetting(options);
    options.undoLimit = FileInt("UNDO", "UPPERLIMIT", 100);
    LoadZoomLevels(options);
    LoadJpegExportSizes(options, 0);
    LoadJpegExportSizes(options, 1);
    LoadPdfOutputSize(options);
    LoadPaneFixedSetting(options);
    LoadBoxStateSettings(options);
    // The frame divides its toolbar width by the number of rows.
    options.toolbarLines = std::max(1, FileInt("TOOLBAR", "TOOLBAR_LINE", 1));
    LoadThumbnailSizes(options);
    LoadPageWindowLimit(options);
    // The file holds the limit in units of 1024; the default 10240 becomes 10485760.
    options.imageSeparateLimit = FileInt("IMAGE_SEPARATE_LIMIT", "LIMIT_NUM", 10240) * 1024;
    LoadPropertyBarInterlock(options);
    ReadOtherOptions(options);
}

void CQVXOptionReader::ReadOtherOptions(TQVXOptionSetting& options) const
{
    options.cautionMaxLimit = FileInt("CAUTION_LIMIT_RATIO", "MAX_LIMIT", 200);
    options.cautionMinLimit = FileInt("CAUTION_LIMIT_RATIO", "MIN_LIMIT", 10);

    const int ratio = FileInt("DOCUMENT_QUALITY", "IMAGERATION", 40);
    // The ratio is a percentage of the screen width: 40 on a 1920 wide screen gives 768. A ratio
    // outside 10 to 100 gives the fixed size 640 whatever the screen.
    options.previewSize = ratio >= 10 && ratio <= 100 ? m_inputs.screenWidth * ratio / 100 : 640;

    const bool firstRun = m_inputs.firstRun;
    const int resizing = firstRun ? FileInt("DOCUMENT_DROP", "IMAGE_RESIZING", 1)
                                  : m_stored->GetInt(UserKey("DocAutoResize"), QStringLiteral("Resize"), 1);
    // Only 1 switches resizing on; any other number, not just 0, switches it off.
    options.imageResizing = resizing == 1;
    options.fileSaveStyle = firstRun ? FileInt("FILE_SAVE_STYLE", "STYLE_NUM", 1)
                                     : m_stored->GetInt(UserKey("FileSaveStyle"), QStringLiteral("StyleNum"), 1);

    const int colorSpace = m_stored->GetInt(UserKey("ColorSpace"), QStringLiteral("DefaultColorSpace"), 0);
    // Any other stored value, including the 0 read when there is none, leaves the record's colour
    // space as it was.
    if (colorSpace == 1 || colorSpace == 2)
        options.defaultColorSpace = colorSpace;

    LoadTemplateSaveStyle(options);

    const QString display = GetUserSettingSection(kDocWindTab);
    options.showExtension = firstRun ? FileInt("SHOW", "EXTENSION", 1)
                                     : m_stored->GetInt(display, QStringLiteral("ShowExtension"), 1);
    options.giantImageWarning = firstRun ? FileInt("SHOW", "GIANT_IMAGE_WARNING", 1)
                                         : m_stored->GetInt(display, QStringLiteral("ShowGiantImageWarning"), 1);
    LoadFolderPaneSetting(options);
    options.showOpenAppWarning = firstRun ? 1 : m_stored->GetInt(display, QStringLiteral("ShowOpenAppWarning"), 1);
    // Read as text and converted, so a value that does not start with a number counts as 0 and
    // leaves the descriptions off.
    options.menuDescription = Wtoi(FileText("SHOW", "MENU_DESCRIPTION", QStringLiteral("0"), kTextBuffer)) != 0;

    // The -1 for a missing value falls into the out-of-range case below, so "not stored" and "out
    // of range" both end at 128.
    const int overlap = m_stored->GetInt(QStringLiteral("PREVIEW"), QStringLiteral("OVERLAP"), -1);
    // The product is taken in double precision and truncated: 50 gives 127.
    options.overlapStrength = overlap < 0 || overlap > 100 ? 128 : int(overlap * 2.55);

    options.testMode = FileInt("TEST_MODE", "ACTIVATE", 0) != 0;
}

void CQVXOptionReader::LoadDocumentTabSetting(TQVXOptionSetting& options) const
{
    // The two defaults differ on purpose of the test below: a key missing from the file gives 0
    // and no tabs, while a value missing from the registry gives -1, which is not 0 and so turns
    // the tabs on.
    const int value = m_inputs.firstRun ? FileInt("DOCUMENT_TAB", "DOC_TAB", 0)
                                        : m_stored->GetInt(GetUserSettingSection(kDocWindTab), QStringLiteral("Tab"), -1);
    options.documentTab = value != 0;
}

// Builds the zoom values and their display texts as two parallel lists, so index i of one belongs
// to index i of the other. Both are appended to and not cleared; entries already in the record
// stay in front.
void CQVXOptionReader::LoadZoomLevels(TQVXOptionSetting& options) const
{
    const auto message = [this](int number) { return m_messages ? m_messages(number) : QString(); };
    const QString suffix = message(kMsgStatusZoomPercentSign);
    const int count = FileInt("ZOOMLEVEL", "LEVELCNT", 0);
    for (int i = 0; i < count; ++i) {
        const QString key = QStringLiteral("LEVEL%1").arg(i);
        const QString text = m_file->GetString(QStringLiteral("ZOOMLEVEL"), key, QString(), kZoomBuffer);
        // A gap in the numbering is skipped for both lists. With LEVELCNT 3, LEVEL0 "-1", no
        // LEVEL1 and LEVEL2 "150", the values are -1 and 150, and the texts are the fit-page
        // message and "150" with the percent suffix.
        if (text.isEmpty())
            continue;
        const int value = Wtoi(text);
        options.zoomValues.append(value);
        if (value == -1)
            options.zoomTexts.append(message(kMsgFitPage));
        else if (value == 0)
            options.zoomTexts.append(message(kMsgFitWidth));
        else
            options.zoomTexts.append(QString::number(value) + suffix);
    }
}

// Takes a width and a height only when both carry the same unit: "80%" with "60%" gives unit 0, 80
// and 60, while "80%" with "600pixel" is refused. On refusal keepOnMismatch decides whether the
// old unit stays or becomes -1; the old width and height stay in both cases.
void CQVXOptionReader::ReadSizePair(const char* section, const char* widthKey, const char* heightKey,
                                    TQVXOutputSize& size, bool keepOnMismatch) const
{
    int widthUnit = -1;
    int heightUnit = -1;
    double width = 0.0;
    double height = 0.0;
    ParseSizeValue(FileText(section, widthKey, QString(), kTextBuffer), widthUnit, width);
    ParseSizeValue(FileText(section, heightKey, QString(), kTextBuffer), heightUnit, height);
    if (!keepOnMismatch)
        size.unit = -1;
    if (widthUnit != heightUnit || widthUnit < 0)
        return;
    size.unit = widthUnit;
    size.width = width;
    size.height = height;
}

// Reads the high size for which 0 and the low size for any other value. The two switches are
// common to both, so the second call sets them again to the same values.
void CQVXOptionReader::LoadJpegExportSizes(TQVXOptionSetting& options, int which) const
{
    options.jpegExport = FileInt("JPEG", "EXPORT", 0);
    options.jpegReplace = FileInt("JPEG", "REPLACE", 0);
    if (which == 0)
        ReadSizePair("JPEG", "WIDTH_HIGH", "HEIGHT_HIGH", options.jpegHighSize, false);
    else
        ReadSizePair("JPEG", "WIDTH_LOW", "HEIGHT_LOW", options.jpegLowSize, false);
}

void CQVXOptionReader::LoadPdfOutputSize(TQVXOptionSetting& options) const
{
    ReadSizePair("PDF", "WIDTH", "HEIGHT", options.pdfSize, false);
    // The text is converted as a floating-point number and then truncated: "12.9" gives 12.
    options.pdfVerticalLimit = int(Wtof(FileText("PDF", "VERTICAL_LIMIT", QStringLiteral("0"), kTextBuffer)));
}

void CQVXOptionReader::LoadPaneFixedSetting(TQVXOptionSetting& options) const
{
    // As with the document tabs, a value missing from the registry reads as -1 and fixes the
    // panes, while a key missing from the file leaves them free.
    const int value = m_inputs.firstRun
        ? FileInt("PANE_FIXED", "FIXED", 0)
        : m_stored->GetInt(GetUserSettingSection(kDocWindTab), QStringLiteral("Fixed"), -1);
    options.paneFixed = value != 0;
}

void CQVXOptionReader::LoadBoxStateSettings(TQVXOptionSetting& options) const
{
    // Ties one flag of the record to its name in each source. The default column serves the file
    // only; a missing registry value always reads as -1.
    struct SBoxValue {
        const char* fileKey;
        const char* registryName;
        int fileDefault;
        bool TQVXOptionSetting::*flag;
    };
    static const SBoxValue kValues[] = {
        {"AUTORELOCATION", "AutoRelocation", 1, &TQVXOptionSetting::boxAutoRelocation},
        {"BOXSELECTTYPE", "BoxSelectType", 1, &TQVXOptionSetting::boxSelectType},
        {"ORGLINKAGE", "OrgLinkage", 1, &TQVXOptionSetting::boxOrgLinkage},
        {"ASPECTRATIO", "AspectRatio", 1, &TQVXOptionSetting::boxAspectRatio},
        {"INCLUDESQUARE", "IncludeSquare", 0, &TQVXOptionSetting::boxIncludeSquare},
        {"MOVABLE", "AddMovable", 0, &TQVXOptionSetting::boxMovable},
    };
    const QString key = UserKey("BoxState");
    int selectType = 0;
    for (const SBoxValue& value : kValues) {
        const int read = m_inputs.firstRun ? FileInt("BOX", value.fileKey, value.fileDefault)
                                           : m_stored->GetInt(key, QString::fromLatin1(value.registryName), -1);
        // Only 1 sets a flag, so the -1 of a missing registry value clears it for now.
        options.*value.flag = read == 1;
        // The raw number is kept because the flag can no longer tell a missing value from a stored
        // 0.
        if (value.flag == &TQVXOptionSetting::boxSelectType)
            selectType = read;
    }
    // A missing select type is taken as a sign that the box state was not stored, and these four
    // flags get fixed values in place of what the loop set. Auto-relocation and movable keep what
    // was read: with an empty registry both stay off. A stored 0 does not come here.
    if (selectType == -1) {
        options.boxSelectType = true;
        options.boxOrgLinkage = true;
        options.boxAspectRatio = true;
        options.boxIncludeSquare = false;
    }
}

bool CQVXOptionReader::UsesOlderThumbnailCodes(const QString& previousVersion)
{
    if (previousVersion.isEmpty())
        return false;
    const QStringList parts = previousVersion.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return true;
    const int major = Wtoi(parts[0]);
    const int minor = Wtoi(parts[1]);
    const int build = Wtoi(parts[2]);
    const int revision = Wtoi(parts[3]);
    return major < 2 || minor < 2 || (build == 0 && revision <= 2);
}

// Fills the pane sizes in one of three ways: from letters in the system file on a first run, from
// the older codes after an older version, else from plain sizes. The folder list is emptied first,
// and each way appends exactly ten entries, one per folder pane.
void CQVXOptionReader::LoadThumbnailSizes(TQVXOptionSetting& options) const
{
    TQVXThumbnailSizes& sizes = options.thumbnailSizes;
    sizes.folders.clear();
    if (m_inputs.firstRun) {
        // The result is not needed: a pane whose text is no letter size keeps the size the record
        // came with.
        for (const SPaneSize& pane : kPaneSizes)
            ReadLetterSize(FileText("THUMB_SIZE", pane.fileKey, QString(), kLetterBuffer), sizes.*pane.size);
        // A folder size that is no letter size gives the folder panes the medium size.
        int folder = 50;
        ReadLetterSize(FileText("THUMB_SIZE", "FOLDER", QString(), kLetterBuffer), folder);
        for (int i = 0; i < kFolderPaneCount; ++i)
            sizes.folders.append(folder);
        return;
    }

    const QString key = GetUserSettingSection(kDocWindTab);
    if (UsesOlderThumbnailCodes(m_inputs.previousVersion)) {
        for (const SPaneSize& pane : kPaneSizes) {
            const QString name = QString::fromLatin1(pane.registryName);
            // The organizer's value is not a size code even in the older form. It is taken as it
            // is, and one above 100 becomes 30.
            if (pane.size == &TQVXThumbnailSizes::organizer) {
                const int percent = m_stored->GetInt(key, name, 30);
                sizes.organizer = percent > 100 ? 30 : percent;
            } else {
                sizes.*pane.size = MapOlderSizeCode(m_stored->GetInt(key, name, 8));
            }
        }
        // The older form has one size for all folder panes, so it is copied to the ten: a stored
        // 12 gives ten times 70, and a missing value reads as 8 and gives ten times 30.
        const int folder = MapOlderSizeCode(m_stored->GetInt(key, QStringLiteral("ThumbSize_Folder"), 8));
        for (int i = 0; i < kFolderPaneCount; ++i)
            sizes.folders.append(folder);
        return;
    }

    // The bounds are inclusive: 0 and 200 are kept, while -1, 201 and a missing value give 30.
    const auto percent = [&](const QString& name) {
        const int value = m_stored->GetInt(key, name, 30);
        return value < 0 || value > kLargestThumbSize ? 30 : value;
    };
    for (const SPaneSize& pane : kPaneSizes)
        sizes.*pane.size = percent(QString::fromLatin1(pane.registryName));
    for (int i = 0; i < kFolderPaneCount; ++i)
        sizes.folders.append(percent(FolderPaneName(i)));
}

void CQVXOptionReader::LoadPageWindowLimit(TQVXOptionSetting& options) const
{
    if (m_inputs.firstRun) {
        options.limitNum = FileInt("DOC_WND_LIMIT", "LIMIT_NUM", 6);
        return;
    }
    const int value = m_stored->GetInt(UserKey("DocumentWnd"), QStringLiteral("LimitNum"), 6);
    // A stored limit outside 1 to 99 is replaced, not moved to the nearest bound: 0 and 120 both
    // give 6.
    options.limitNum = value < 1 || value > 99 ? 6 : value;
}

void CQVXOptionReader::LoadPropertyBarInterlock(TQVXOptionSetting& options) const
{
    if (m_inputs.firstRun) {
        options.propertyInterlock = FileInt("EXTENTION_MENU", "INTER_LOCK", 0);
        return;
    }
    const int value = m_stored->GetInt(UserKey("DocumentWnd"), QStringLiteral("Inter_Lock"), 0);
    // Only 0 and 1 are accepted from the registry; any other number counts as 0.
    options.propertyInterlock = value == 0 || value == 1 ? value : 0;
}

// Reads the template style from the system file in every run. The font size has three kinds: "80%"
// gives kind 0 with 80.0, "12" gives kind 1 with 12.0, and an empty text or "AUTO" gives kind 2
// with -1.0.
void CQVXOptionReader::LoadTemplateSaveStyle(TQVXOptionSetting& options) const
{
    TQVXTemplateSaveStyle& style = options.templateSaveStyle;
    const char* const section = "TEMPLATE_SAVE";

    const QString size = FileText(section, "TEXT_FONT_SIZE", QString(), kTextBuffer);
    const qsizetype percent = size.indexOf(QLatin1Char('%'));
    if (percent >= 0) {
        style.fontSizeKind = 0;
        style.fontSize = Wcstod(QStringView(size).left(percent));
    } else if (IsAutoText(size)) {
        style.fontSizeKind = 2;
        style.fontSize = -1.0;
    } else {
        style.fontSizeKind = 1;
        style.fontSize = Wcstod(size);
    }

    const QString name = FileText(section, "TEXT_FONT_NAME", QString(), kTextBuffer);
    // An empty font name stands for automatic, so a font the check does not find is treated like
    // "AUTO" and not kept by name.
    if (IsAutoText(name) || (m_fontExists && !m_fontExists(name)))
        style.fontName.clear();
    else
        style.fontName = name;

    style.textColor = ComposeColor(FileInt(section, "TEXT_COLOR_R", 0), FileInt(section, "TEXT_COLOR_G", 0),
                                   FileInt(section, "TEXT_COLOR_B", 0));
    style.position = FileText(section, "TEXT_POS", QString(), kTextBuffer);
    style.edgeColor = ComposeColor(FileInt(section, "EDGE_COLOR_R", 0), FileInt(section, "EDGE_COLOR_G", 0),
                                   FileInt(section, "EDGE_COLOR_B", 0));
    style.edgeSize = FileInt(section, "EDGE_SIZE", 0);
    // Unlike the JPEG and PDF sizes, an unusable pair here leaves the record's image size wholly
    // as it was, unit included.
    ReadSizePair(section, "JPEG_WIDTH", "JPEG_HEIGHT", style.imageSize, true);
}

// The file gives the starting choice and a stored value overrides it. The live registry is used,
// not the snapshot, because the key may be created here.
void CQVXOptionReader::LoadFolderPaneSetting(TQVXOptionSetting& options) const
{
    options.folderPane = FileInt("SHOW", "FOLDER_REFERENCE", 1) != 0;
    const QString key = UserKey("Show");
    const QString name = QStringLiteral("FolderPane");
    if (!m_registry.KeyExists(key)) {
        // The key is made with the choice this run shows, so that a run
        // that never reaches its exit still starts the next one as it showed.
        m_registry.SetInt(key, name, options.folderPane ? 1 : 0);
        return;
    }
    // A key that exists without this value keeps the file's choice, and nothing is written.
    if (m_registry.HasValue(key, name))
        options.folderPane = m_registry.GetInt(key, name, int(options.folderPane)) != 0;
}

// Writes the sizes in the plain form that LoadThumbnailSizes reads after a newer version. The
// values are gathered first and handed over in one Apply, whose result is returned.
bool SaveThumbnailSizes(CRegistry& registry, const TQVXOptionSetting& options)
{
    const TQVXThumbnailSizes& sizes = options.thumbnailSizes;
    const QString key = GetUserSettingSection(kDocWindTab);
    CRegistryChanges changes;
    for (const SPaneSize& pane : kPaneSizes)
        changes.SetInt(key, QString::fromLatin1(pane.registryName), sizes.*pane.size);
    // Stops at the shorter of ten panes and the list's length, so a record with fewer folder sizes
    // leaves the other panes' stored values out of the change.
    for (int i = 0; i < kFolderPaneCount && i < sizes.folders.size(); ++i)
        changes.SetInt(key, FolderPaneName(i), sizes.folders[i]);
    return registry.Apply(changes);
}
