// The settings record, the page-display values and the open-with list as the
// registry keeps them.

#include "app/CQuentarisZuzav2App.h"

#include "app/IAppPrompts.h"
#include "app/StoredPassword.h"
#include "foundation/ProgramMessages.h"
#include "foundation/SaveStyle.h"
#include "foundation/UserSettingSection.h"
#include "platform/RegistryChanges.h"

namespace {

// Moves the page display, the system setting and the open-with list between the registry and the
// application object. Loading works from a snapshot and replaces ranged page values that do not
// fit, while saving collects its changes and applies them in one call. Both directions spell out
// the section and value names themselves, so a name changed on one side must be changed on the
// other. Whether menu descriptions are available decides if showDescription is written back. The
// open-with list has its own load and save, and the settings load also runs that load.
const QString kDocumentWnd = QStringLiteral("DocumentWnd");
const QString kLanguage = QStringLiteral("System\\Language");
const QString kOffice = QStringLiteral("System\\Office");
const QString kUser = QStringLiteral("System\\User");
const QString kOpenApplication = QStringLiteral("OpenApplication");
const QString kSystem = QStringLiteral("System");
constexpr int kStoredOpenWithCount = 5;

// A stored value outside its range, negative values included, takes the default.
int ReadRanged(const CRegistrySnapshot& registry, const QString& key, const char16_t* name, int defaultValue,
               unsigned low, unsigned high)
{
    // The cast makes one comparison catch negative values: a stored -1 becomes 4294967295, which
    // is above any limit used here, so the default is returned.
    const auto value = static_cast<unsigned>(registry.GetInt(key, QString::fromUtf16(name), defaultValue));
    return value < low || value > high ? defaultValue : static_cast<int>(value);
}

int ReadFlag(const CRegistrySnapshot& registry, const QString& key, const char16_t* name)
{
    // Flags default to on. A stored 0 stays 0, while a missing value or a stored 2 gives 1.
    return ReadRanged(registry, key, name, 1, 0, 1);
}

} // namespace

void CQuentarisZuzav2App::LoadSettings()
{
    // The page, language, office and user values below all come from this one snapshot; the pass
    // phrase is read separately through m_registry.
    const CRegistrySnapshot registry = m_registry.Read();

    const QString display = GetUserSettingSection(kDocumentWnd);
    TQVXPageDisplaySetting& page = m_pageDisplay;
    // Units run from 1 to 5, so a stored 0 or 6 falls back to 1.
    page.rulerUnit = ReadRanged(registry, display, u"RulerUnion", 1, 1, 5);
    page.showRuler = ReadFlag(registry, display, u"ShowRuler");
    page.showGuideLine = ReadFlag(registry, display, u"ShowGuideLine");
    page.absorbGuide = ReadFlag(registry, display, u"AbsorbGuide");
    // Colours are limited to 24 bits, which always fit the int that ReadRanged returns and
    // SaveSettings stores.
    page.guidelineColor = unsigned(ReadRanged(registry, display, u"GuidelineColor", 0xFF0000, 0, 0xFFFFFF));
    page.guidelineInversion = ReadFlag(registry, display, u"GuidelineInversion");
    page.showSmartGuide = ReadFlag(registry, display, u"ShowSmartGuide");
    page.showPointer = ReadFlag(registry, display, u"ShowPointer");
    page.smartGuideColor = unsigned(ReadRanged(registry, display, u"SmartGuideColor", 0x8C00EC, 0, 0xFFFFFF));
    page.showTrimArea = ReadFlag(registry, display, u"ShowTrimArea");
    page.showDescription = ReadFlag(registry, display, u"ShowDescription");

    // Starts from the current record, so fields not read below keep their values when the whole
    // record is set again.
    TQVXSystemSetting setting = GetSystemSetting();
    const QString language = GetUserSettingSection(kLanguage);
    setting.language.charset = registry.GetString(language, QStringLiteral("CharSetPath"), QString());
    setting.language.id = registry.GetString(language, QStringLiteral("ID"), QString());
    setting.language.text = registry.GetString(language, QStringLiteral("Text"), QString());

    const QString office = GetUserSettingSection(kOffice);
    // No range check here: -1 marks an office type that was never stored.
    setting.office.type = registry.GetInt(office, QStringLiteral("Type"), -1);
    setting.office.bookIndex = registry.GetString(office, QStringLiteral("BookIndexPath"), QString());
    setting.office.userIdPrefix = registry.GetString(office, QStringLiteral("UserIDPrefix"), QString());
    setting.office.id = registry.GetString(office, QStringLiteral("ID"), QString());
    setting.office.text = registry.GetString(office, QStringLiteral("Text"), QString());
    setting.office.connectServer = registry.GetInt(office, QStringLiteral("ConnectServer"), 0);
    // Kept because the stored office is matched against the office file with it.
    setting.office.selvaroFile = registry.GetString(office, QStringLiteral("Selvaro"), QString());

    const QString user = GetUserSettingSection(kUser);
    setting.userName = registry.GetString(user, QStringLiteral("Name"), QString());
    setting.phoneNumber = registry.GetString(user, QStringLiteral("PhoneNumber"), QString());
    setting.userId = registry.GetString(user, QStringLiteral("ID"), QString());
    // A stored password that cannot be read back starts the run without one.
    setting.password = DecryptStoredString(registry.GetString(user, QStringLiteral("Password"), QString()),
                                           GetPassPhrase());
    // The record is handed over only when every field has been filled.
    SetSystemSetting(setting);

    LoadFolderHistory();
    LoadOpenWithApplications();
    LoadProjectHistory();
}

// LoadSettings calls this near its end. It takes its own snapshot, so it does not depend on the
// one its caller holds.
void CQuentarisZuzav2App::LoadOpenWithApplications()
{
    const CRegistrySnapshot registry = m_registry.Read();
    for (int i = 0; i < kStoredOpenWithCount; ++i) {
        // The values are AppData0 to AppData4. A missing one reads as empty and is skipped, so
        // gaps in the numbering do no harm.
        const QString path = registry.GetString(kOpenApplication, QStringLiteral("AppData%1").arg(i), QString());
        if (!path.isEmpty())
            m_openWith.Append(path);
    }
}

void CQuentarisZuzav2App::SaveSettings()
{
    // Nothing reaches the registry until Apply at the end; a return added before it would drop
    // every change.
    CRegistryChanges changes;
    const QString display = GetUserSettingSection(kDocumentWnd);
    const TQVXPageDisplaySetting& page = m_pageDisplay;
    changes.SetInt(display, QStringLiteral("RulerUnion"), page.rulerUnit);
    changes.SetInt(display, QStringLiteral("ShowRuler"), page.showRuler);
    changes.SetInt(display, QStringLiteral("ShowGuideLine"), page.showGuideLine);
    changes.SetInt(display, QStringLiteral("AbsorbGuide"), page.absorbGuide);
    // Taken from the options, not from the page display, although it is stored in the same
    // section.
    changes.SetInt(display, QStringLiteral("LimitNum"), m_options.limitNum);
    changes.SetInt(display, QStringLiteral("GuidelineColor"), int(page.guidelineColor));
    changes.SetInt(display, QStringLiteral("GuidelineInversion"), page.guidelineInversion);
    changes.SetInt(display, QStringLiteral("ShowTrimArea"), page.showTrimArea);
    changes.SetInt(display, QStringLiteral("ShowSmartGuide"), page.showSmartGuide);
    changes.SetInt(display, QStringLiteral("ShowPointer"), page.showPointer);
    changes.SetInt(display, QStringLiteral("SmartGuideColor"), int(page.smartGuideColor));
    // A language without menu descriptions leaves the stored choice alone.
    if (m_options.menuDescription)
        changes.SetInt(display, QStringLiteral("ShowDescription"), page.showDescription);

    const TQVXSystemSetting setting = GetSystemSetting();
    const QString language = GetUserSettingSection(kLanguage);
    changes.SetString(language, QStringLiteral("CharSetPath"), setting.language.charset);
    changes.SetString(language, QStringLiteral("ID"), setting.language.id);
    changes.SetString(language, QStringLiteral("Text"), setting.language.text);

    const QString office = GetUserSettingSection(kOffice);
    changes.SetInt(office, QStringLiteral("Type"), setting.office.type);
    changes.SetString(office, QStringLiteral("BookIndexPath"), setting.office.bookIndex);
    changes.SetString(office, QStringLiteral("UserIDPrefix"), setting.office.userIdPrefix);
    changes.SetString(office, QStringLiteral("ID"), setting.office.id);
    changes.SetString(office, QStringLiteral("Text"), setting.office.text);
    changes.SetInt(office, QStringLiteral("ConnectServer"), setting.office.connectServer);
    changes.SetString(office, QStringLiteral("Selvaro"), setting.office.selvaroFile);

    const QString user = GetUserSettingSection(kUser);
    changes.SetString(user, QStringLiteral("Name"), setting.userName);
    changes.SetString(user, QStringLiteral("PhoneNumber"), setting.phoneNumber);
    changes.SetString(user, QStringLiteral("ID"), setting.userId);
    // Never in the clear: a password that cannot be encrypted is stored empty.
    changes.SetString(user, QStringLiteral("Password"), EncryptStoredString(setting.password, GetPassPhrase()));
    m_registry.Apply(changes);
}

// LoadSettings and SaveSettings both get the phrase here. A password can be read back only with
// the phrase it was stored under, so the section, name and default must stay the same for both.
QString CQuentarisZuzav2App::GetPassPhrase() const
{
    return m_registry.GetString(GetUserSettingSection(kSystem), QStringLiteral("PassPhrase"),
                                QString::fromUtf16(kDefaultPassPhrase));
}

// LoadOptionSettings calls this with the value it has just read. With false, the description is
// switched off for this run, and SaveSettings then skips ShowDescription, so the zero set here
// does not overwrite the user's stored choice. Passing true does not switch it back on.
void CQuentarisZuzav2App::SetMenuDescriptionAvailable(bool available)
{
    m_options.menuDescription = available;
    if (!available)
        m_pageDisplay.showDescription = 0;
}

void CQuentarisZuzav2App::ConfirmOpenWithApplication()
{
    if (!m_options.showOpenAppWarning || m_options.fileSaveStyle != QVXSAVESTYLE_LINKED || !m_prompts)
        return;
    const bool stopWarning = m_prompts->ConfirmWithCheckBox(kMsgPicturesSavedInsideBook, kMsgNotShowAgain, false);
    m_options.showOpenAppWarning = stopWarning ? 0 : 1;
}

// Changes only the list in memory; SaveOpenWithApplications writes it to the registry.
void CQuentarisZuzav2App::AddOpenWithApplication(const QString& path)
{
    m_openWith.Add(path);
}

void CQuentarisZuzav2App::SaveOpenWithApplications()
{
    CRegistryChanges changes;
    // The section the settings load reads: a list saved elsewhere would come
    // back beside stale entries.
    changes.DeleteKey(kOpenApplication);
    const QStringList& programs = m_openWith.Programs();
    // Each program keeps its list position as its number: with an empty second entry, AppData0 and
    // AppData2 are written and AppData1 stays absent, which the load accepts.
    for (int i = 0; i < programs.size(); ++i) {
        if (!programs[i].isEmpty())
            changes.SetString(kOpenApplication, QStringLiteral("AppData%1").arg(i), programs[i]);
    }
    m_registry.Apply(changes);
}
