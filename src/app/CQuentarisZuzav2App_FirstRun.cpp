// The first-run dialogs: the language, the submission office and, for an
// office of the first type, the user's identity.

#include "app/CQuentarisZuzav2App.h"

#include "app/CQVXMessageTable.h"
#include "app/IAppPrompts.h"
#include "definitions/CQVXXmlCharaSet.h"
#include "definitions/CQVXXmlLanguage.h"
#include "foundation/AppFolders.h"

#include <QFileInfo>

namespace {

// Before a language is chosen the first-run dialog still shows texts of the
// definition files (the names of the languages); they read in the language
// the dialog's own texts are in, or in the first language listed when the
// files know no such language. Nothing is loaded, and nothing said, when
// those files cannot be read: the dialog reports the definition files it
// cannot use itself.
void LoadSessionCharaSet(const QString& languageId, CQVXXmlCharaSet* charaSet)
{
    const QString folder = GetAppFolderPath(APPFOLDER_DATA_ROOT);
    CQVXXmlLanguage languages;
    if (folder.isEmpty() || languages.Load(folder + QStringLiteral("/language.xml")) != 0
        || languages.GetLanguages().empty())
        return;
    const TQVXXmlLanguageContent* chosen = &languages.GetLanguages().front();
    for (const TQVXXmlLanguageContent& language : languages.GetLanguages()) {
        if (language.id.compare(languageId, Qt::CaseInsensitive) == 0) {
            chosen = &language;
            break;
        }
    }
    CQVXXmlCharaSet fresh;
    QString path;
    if (fresh.JoinDefinitionPath(folder, chosen->charset, &path) && fresh.Load(path) == 0)
        charaSet->TakeEntries(fresh);
}

} // namespace

bool CQuentarisZuzav2App::AskUserSettings(int languageOnly)
{
    if (!m_prompts)
        return false;
    TQVXSystemSetting setting = GetSystemSetting();
    bool stored = false;
    if (!setting.language.id.isEmpty() && !setting.office.id.isEmpty()) {
        int loadFailed = 0;
        stored = m_prompts->CheckStoredSelection(setting, m_charaSet, &loadFailed);
        if (loadFailed != 0)
            return false;
        // The check may have taken the language's PDF code page.
        SetSystemSetting(setting);
    }
    if (!stored) {
        if (setting.office.id.isEmpty())
            OptionInputs().firstRun = true;
        LoadSessionCharaSet(GetSessionLanguageId(setting.language.id), &m_charaSet);
        if (!m_prompts->AskLanguageAndOffice(setting, m_charaSet))
            return false;
        SetSystemSetting(setting);
        // No English stand-in here: a language without its file leaves every
        // text empty.
        ClearStringTable();
        const QString table = GetStringTablePath(setting.language.id);
        if (!table.isEmpty() && QFileInfo::exists(table))
            LoadStringTable(table);
        TranslateQtTexts(setting.language.id);
    }
    // What the user answered is kept at once: a run that never reaches a
    // clean exit must not ask it again.
    if (!stored)
        SaveSettings();
    if (languageOnly != 0)
        return true;
    switch (setting.office.type) {
    case 0:
        if (setting.userName.isEmpty() || setting.phoneNumber.isEmpty() || setting.userId.isEmpty()) {
            if (!m_prompts->AskUserIdentity(setting, setting.office.userIdPrefix))
                return false;
            SetSystemSetting(setting);
            SaveSettings();
        }
        break;
    case 1:
        break;
    default:
        return false;
    }
    if (OptionInputs().firstRun)
        m_pageDisplay.rulerUnit = setting.office.unit;
    return true;
}
