#pragma once
// The option readers of the start-up: they fill the option record from the
// language's system settings file and, outside the first run, from the
// values the settings save keeps in the registry. One reader is made per
// reading pass over one loaded copy of the file (no file: every key takes
// its default). Main thread, before the main window exists.
//
// The readers never fail: a missing value takes its default and values out
// of range are replaced as each reader says. Only the folder-pane reader
// writes to the registry (it creates "Show" when it is missing).

#include <QString>

#include <functional>
#include <memory>

class CProfileFile;
class CRegistry;
class CRegistrySnapshot;
struct TQVXOptionSetting;
struct TQVXOutputSize;

// What the start-up knows before the options are read.
struct TQVXOptionInputs {
    // Set while no submission office is stored yet: the file's values are
    // the user's first settings.
    bool firstRun = false;
    // The resource version found before this one when the program has just
    // been updated; empty otherwise.
    QString previousVersion;
    // Width of the main screen in pixels, for the preview image size.
    int screenWidth = 0;
};

class CQVXOptionReader {
public:
    using MessageLookup = std::function<QString(int number)>;
    using FontCheck = std::function<bool(const QString& faceName)>;

    // The registry is not owned and must outlive the reader. A missing
    // message reads as empty; without a font check every font name is kept.
    CQVXOptionReader(const QString& systemFilePath, CRegistry& registry, TQVXOptionInputs inputs,
                     MessageLookup messages, FontCheck fontExists);
    ~CQVXOptionReader();
    CQVXOptionReader(const CQVXOptionReader&) = delete;
    CQVXOptionReader& operator=(const CQVXOptionReader&) = delete;

    // Every reader in the start-up's order. The menu-description flag is set
    // here; turning off the page display's description is the caller's.
    void LoadOptionSettings(TQVXOptionSetting& options) const;
    // Appends to the zoom lists.
    void LoadZoomLevels(TQVXOptionSetting& options) const;

    void LoadDocumentTabSetting(TQVXOptionSetting& options) const;
    // which: 0 the high-quality size, 1 the low-quality size.
    void LoadJpegExportSizes(TQVXOptionSetting& options, int which) const;
    void LoadPdfOutputSize(TQVXOptionSetting& options) const;
    void LoadPaneFixedSetting(TQVXOptionSetting& options) const;
    void LoadBoxStateSettings(TQVXOptionSetting& options) const;
    void LoadThumbnailSizes(TQVXOptionSetting& options) const;
    void LoadPageWindowLimit(TQVXOptionSetting& options) const;
    void LoadPropertyBarInterlock(TQVXOptionSetting& options) const;
    void LoadTemplateSaveStyle(TQVXOptionSetting& options) const;
    void LoadFolderPaneSetting(TQVXOptionSetting& options) const;

    // Whether the stored thumbnail sizes are the older size codes: the
    // program was just updated from a version before 2.2 or from one of the
    // x.x.0.0 to x.x.0.2 builds, or from a version not of four numbers.
    static bool UsesOlderThumbnailCodes(const QString& previousVersion);

private:
    int FileInt(const char* section, const char* key, int defaultValue) const;
    QString FileText(const char* section, const char* key, const QString& defaultValue, int bufferLength) const;
    void ReadSizePair(const char* section, const char* widthKey, const char* heightKey, TQVXOutputSize& size,
                      bool keepOnMismatch) const;
    void ReadOtherOptions(TQVXOptionSetting& options) const;

    std::unique_ptr<CProfileFile> m_file;
    CRegistry& m_registry;
    std::unique_ptr<CRegistrySnapshot> m_stored;
    TQVXOptionInputs m_inputs;
    MessageLookup m_messages;
    FontCheck m_fontExists;
};

// Writes the thumbnail sizes as percentages to "DocWindTab"; false when the
// registry cannot be written.
bool SaveThumbnailSizes(CRegistry& registry, const TQVXOptionSetting& options);

// A size value: "<number>%" (unit 0), "<number>pixel" (unit 1), anything
// else unit -1 with number 0.
void ParseSizeValue(const QString& text, int& unit, double& number);
