#pragma once
// The application object: one per process, it keeps for the whole run what
// every part of the program reads: the user's settings and their registry,
// the message table, the text variables, the histories, the effect preset
// lists, the open-with programs, the version check, the per-user data
// folders, the Selvaro photo list and the image copies. It answers the
// foundation's and the definition files' services once installed.
//
// Threads: the message table, the text variables, the settings record and the
// character set may be read from any thread, and the image copies asked for
// from any thread; everything else belongs to the main thread. The main window and the user's dialogs are reached through
// hooks (not owned) that the start-up attaches; without them the object acts
// as before the main window exists. It holds no window itself, so tests
// construct it with a registry file of their own.

#include "app/CQVXEffectPresetLists.h"
#include "app/CQVXHistories.h"
#include "app/CQVXImageCopyRegister.h"
#include "app/CQVXMessageTable.h"
#include "app/CQVXOpenWithList.h"
#include "app/CQVXOptionReader.h"
#include "app/CQVXTextVariables.h"
#include "app/CQVXUserDataFolders.h"
#include "app/CQVXVersionState.h"
#include "app/CQtTranslation.h"
#include "definitions/CQVXXmlCharaSet.h"
#include "definitions/DefinitionServices.h"
#include "definitions/TQVXOptionSetting.h"
#include "definitions/TQVXPageDisplaySetting.h"
#include "definitions/TQVXSelvaroPhotoList.h"
#include "definitions/TQVXSystemSetting.h"
#include "foundation/FoundationServices.h"
#include "platform/Registry.h"
#include "platform/WinTypes.h"

#include <QString>
#include <QStringList>

#include <future>
#include <memory>

class CAppModelServices;
class CAppProjectServices;
class CKD_LayerObjBase;
class CQVXApplicationServices;
class CQVXBoxLibrary;
class CQVXColourProfiles;
class CQVXLastEffectValues;
class IAppFrameHooks;
class IAppPrompts;
class IOrgServices;
class QRect;
class QWidget;
struct TQVXCommandLine;

class CQuentarisZuzav2App : public IFoundationServices, public IDefinitionServices {
public:
    explicit CQuentarisZuzav2App(const QString& registryFile = GetRegistryFilePath());
    ~CQuentarisZuzav2App() override;
    CQuentarisZuzav2App(const CQuentarisZuzav2App&) = delete;
    CQuentarisZuzav2App& operator=(const CQuentarisZuzav2App&) = delete;

    // Makes this object the foundation's and the definition files' services,
    // and its model services the page model's; the destructor takes them back.
    void InstallServices();

    // The main window's hooks while it exists (null when it goes): text
    // variables answer only while one is attached.
    void AttachFrame(IAppFrameHooks* frame);
    void SetPrompts(IAppPrompts* prompts);

    // Registry
    CRegistry& Registry() { return m_registry; }
    const CRegistry& Registry() const { return m_registry; }
    // Deletes a key below the program key with its tree; false for an empty
    // name or a failed write.
    bool DeleteAppRegistryKey(const QString& name);

    // Settings record and page-display values
    void LoadSettings();
    void SaveSettings();
    TQVXSystemSetting GetSystemSetting() const;
    void SetSystemSetting(const TQVXSystemSetting& setting);
    TQVXPageDisplaySetting& PageDisplay() { return m_pageDisplay; }
    TQVXOptionSetting& Options() { return m_options; }
    // Writes the option settings the exit writes, as they stand now.
    void SaveOptionSettings();
    // Menu descriptions come from the system settings file; without them the
    // descriptions are not shown and their stored choice is left alone.
    void SetMenuDescriptionAvailable(bool available);
    CQVXXmlCharaSet& CharaSet() { return m_charaSet; }
    // The pass phrase of the stored password (a setting, read afresh).
    QString GetPassPhrase() const;

    // Message table
    bool LoadStringTable(const QString& path);
    void ClearStringTable();
    bool GetMessageText(int number, QString& text) const override;
    // Qt's own texts for the language whose message table is loaded (see
    // CQtTranslation). Main thread.
    void TranslateQtTexts(const QString& languageId);

    // Text variables
    QString GetTextVariable(const QString& name) const override;
    // "finish" reaches the active book; see CQVXTextVariables::Set. Main thread.
    void SetTextVariable(const QString& name, const QString& value, const QString& text);
    CQVXTextVariables& TextVariables() { return m_textVariables; }

    // Definition files' services
    const CQVXXmlCharaSet* GetCharaSet() const override;
    TQVXXmlLanguageContent GetChosenLanguage() const override;
    TQVXXmlOffeceContent GetChosenOffice() const override;
    // An installed family, or a face of the books' system standing for one,
    // named like faceName whatever its case; from the list taken once.
    bool FindFont(const QString& faceName, LOGFONTW* font) const override;

    // Histories and last folders
    CQVXHistories& Histories() { return m_histories; }
    void LoadFolderHistory();
    void SaveFolderHistory();
    void AddFolderHistory(const QString& path);
    void LoadProjectHistory();
    void SaveProjectHistory();
    QString GetLastProjectPath() const;
    QString GetLastPageDataPath() const;
    QString GetLastOrgAutoPath() const;
    // An empty path leaves the stored one.
    void SaveLastProjectPath(const QString& path);
    void SaveLastPageDataPath(const QString& path);
    void SaveLastOrgAutoPath(const QString& path);
    bool SetPdfOutputFolder(const QString& folder);
    QString GetPdfOutputFolder() const;

    // Window positions of the organizer and automatic-layout windows: false
    // when a value is missing or -1. The rectangle is filled only when all
    // four sides are stored; the others are filled with what they read.
    bool GetOrganizerWindowRect(RECT& rect) const;
    bool GetAutoLayoutWindowRect(RECT& rect) const;
    // A side window's ("Organizer", "AutoLayout") rectangle as Qt keeps it,
    // read through the functions above and stored in their form.
    bool GetSideWindowRect(const QString& window, QRect* rect) const;
    void SetSideWindowRect(const QString& window, const QRect& rect);
    bool GetOrganizerSplitterPos(int& row, int& column) const;
    bool GetAutoLayoutSplitterPos(int& row, int& column) const;
    bool GetOrganizerThumbSliderPos(int& pos) const;
    bool GetAutoLayoutThumbSliderPos(int& pos) const;

    // Effect preset lists
    CQVXEffectPresetLists& EffectPresetLists() { return m_effectPresets; }
    void LoadEffectPresetLists();
    void SaveEffectPresetLists();

    // Open-with programs
    CQVXOpenWithList& OpenWithList() { return m_openWith; }
    void ConfirmOpenWithApplication();
    void AddOpenWithApplication(const QString& path);
    void SaveOpenWithApplications();

    // The local-time clock of the start time and the date variables (tests).
    void SetClock(const CQVXVersionState::Clock& clock);

    // Version checks and crash marker
    CQVXVersionState& VersionState() { return m_versionState; }
    void CheckStoredVersions();
    // Discards the stored window layout when the last run left its start
    // time, then writes this run's. A start writes it on a worker, as the
    // write waits for the disk and nothing of the start reads it back; it is
    // finished by FinishStartTimeWrite, at the latest by the exit.
    void CheckStartTime(bool onWorker = false);
    void WriteStartTime(bool onWorker = false);
    void FinishStartTimeWrite();
    // At exit; only a start time that this run wrote is deleted.
    void DeleteStartTime();
    // The upgrade steps for the previous version of a changed program.
    void RunUpgradeSteps();

    // Per-user data folders (the fill flag is UserDataFolders().IsFilled())
    CQVXUserDataFolders& UserDataFolders() { return m_dataFolders; }
    void CreateUserDataFolders();
    void ResolveCopiedDataNames();
    void RenameOldTemplateFolders();
    // After a version change, and only when the user agrees (message kMsgRefreshQuestion).
    void RefreshUserData();

    // Selvaro photo list; the list's version text is the text variable
    // "madeby-application" while it is loaded.
    const TQVXSelvaroPhotoList& SelvaroPhotoList() const { return m_selvaroList; }
    // True when the file was read completely; the list is empty otherwise.
    bool LoadSelvaroData(const QString& path);

    // Image copies in the work folder
    CQVXImageCopyRegister& ImageCopies() { return m_imageCopies; }
    // For a path in the work folder, the original the organizer knows (empty
    // without the main window); any other path unchanged.
    QString GetOrganizerOriginalPath(const QString& path) const;

    // Option readers: the first-run flag and the previous version are set by
    // the start-up before LoadOptionSettings reads the system settings file.
    TQVXOptionInputs& OptionInputs();
    void LoadOptionSettings();
    // After LoadOptionSettings, once the installed fonts are listed.
    void CheckOptionFonts();
    // Appends to the zoom lists (a language change empties them first).
    void LoadZoomLevels();
    void SaveThumbnailSizes();

    CQVXColourProfiles& ColourProfiles();
    CQVXBoxLibrary& BoxLibrary();
    // Definition-file versions and sloppy-border base pictures.
    CQVXApplicationServices& Services();
    CQVXLastEffectValues& LastEffectValues();
    void StoreLastObjectAttributes(const CKD_LayerObjBase* object);
    CAppModelServices& ModelServices();
    CAppProjectServices& ProjectServices();
    // What the organizer windows are handed (the app outlives them).
    IOrgServices& OrgServices();

    // Start-up and exit. InitInstance takes the command line's text and is
    // true once the main window stands and the event loop is to run; a false
    // start writes no settings. ExitInstance runs after the loop, or at once
    // after a false start, and gives the process's exit code (the loop's
    // result, set by SetExitCode). Main thread only.
    bool InitInstance(const QString& commandLine);
    int ExitInstance();
    void SetExitCode(int code);
    // The first-run dialogs; with languageOnly only the language and office.
    bool AskUserSettings(int languageOnly);
    // The Help menu's About command.
    void OnAppAbout();
    QWidget* GetMainWindow() const; // null before the main window exists
    // The options dialog on its user-information page, applied after OK;
    // false without a main window or after Cancel.
    bool RunUserInfoOptions();
    bool IsInitComplete() const;
    bool IsOtherInstance() const;
    QString GetCommandLineBookPath() const;
    void SetCommandLineBookPath(const QString& path);
    QString GetSelvaroHandOverPath() const;
    void SetSelvaroHandOverPath(const QString& path);
    bool IsSelvaroSet() const;
    void SetSelvaroSet(bool set);
    // Whether the program was asked from outside to end (SIGTERM, its main
    // window destroyed): it then shows no question and ends as an exit ends
    // once the main loop is free, keeping a changed book for the next start.
    bool IsEndRequested() const;
    // For tests and odd installs: the pause that lets the splash be seen
    // (1000 ms) and the service program (default: beside the editor).
    void SetStartPause(int ms);
    qint64 GetServiceProcessId() const;

private:
    // The text variables take the main window's active book (main thread only).
    void RefreshActiveBookVariables() const;
    struct SParts;
    struct SStart;
    struct SStartDeleter {
        void operator()(SStart* start) const;
    };
    static SStart* NewStart(CQuentarisZuzav2App& app);

    // The end of an end request, from the main loop.
    void EndWithoutQuestions();
    void LoadOpenWithApplications();
    QString ResolveName(const QString& name) const;

    CRegistry m_registry;
    IAppFrameHooks* m_frame = nullptr; // not owned
    IAppPrompts* m_prompts = nullptr;  // not owned
    bool m_servicesInstalled = false;

    TQVXPageDisplaySetting m_pageDisplay;
    TQVXOptionSetting m_options;
    CQVXXmlCharaSet m_charaSet;
    CQVXMessageTable m_messageTable;
    CQtTranslation m_qtTranslation;
    // Also keeps the settings record; the active book is taken from the main
    // window whenever the main thread asks.
    mutable CQVXTextVariables m_textVariables;
    CQVXHistories m_histories;
    CQVXEffectPresetLists m_effectPresets;
    CQVXOpenWithList m_openWith;
    CQVXVersionState m_versionState;
    CQVXUserDataFolders m_dataFolders;
    TQVXSelvaroPhotoList m_selvaroList;
    CQVXImageCopyRegister m_imageCopies;

    std::unique_ptr<SParts> m_parts;
    std::unique_ptr<SStart, SStartDeleter> m_start;
    // Last: the write ends before the registry and the version state go.
    std::future<bool> m_startTimeWrite;
};
