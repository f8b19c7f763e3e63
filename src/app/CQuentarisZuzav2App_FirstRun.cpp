// The first-run dialogs: the language, the submission office and, for an
// office of the first type, the user's identity.

#include "app/CQuentarisZuzav2App.h"

#include "app/CQVXMessageTable.h"
#include "app/IAppPrompts.h"

#include <QFileInfo>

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
        if (!m_prompts->AskLanguageAndOffice(setting, m_charaSet))
            return false;
        SetSystemSetting(setting);
        // No English stand-in here: a language without its file leaves every
        // text empty.
        ClearStringTable();
        const QString table = GetStringTablePath(setting.language.id);
        if (!table.isEmpty() && QFileInfo::exists(table))
            LoadStringTable(table);
    }
    if (languageOnly != 0)
        return true;
    switch (setting.office.type) {
    case 0:
        if (setting.userName.isEmpty() || setting.phoneNumber.isEmpty() || setting.userId.isEmpty()) {
            if (!m_prompts->AskUserIdentity(setting, setting.office.userIdPrefix))
                return false;
            SetSystemSetting(setting);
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
