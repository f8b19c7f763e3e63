/*
 * Passes the box calls on to the application's box library and keeps the box options in two
 * places: the options record in memory, which GetBoxState answers from, and the user's BoxState
 * registry section, which SetBoxState writes as well. The largest box count comes from the system
 * settings file instead.
 */
#include "app/CAppBoxLibrary.h"

#include "app/CQVXBoxLibrary.h"
#include "app/CQuentarisZuzav2App.h"
#include "definitions/TQVXOptionSetting.h"
#include "foundation/SystemSettingsFile.h"
#include "foundation/UserSettingSection.h"
#include "platform/ProfileFile.h"
#include "platform/Registry.h"

void CAppBoxLibrary::GetBoxLibrary(CQVXLayoutBoxArray& out) const
{
    m_app.BoxLibrary().GetBoxLibrary(out);
}

void CAppBoxLibrary::GetBoxesInFolder(CQVXLayoutBoxArray& out, const QString& folder) const
{
    m_app.BoxLibrary().GetBoxesInFolder(out, folder);
}

void CAppBoxLibrary::AddBoxToLibrary(const QString& path)
{
    m_app.BoxLibrary().AddBoxToLibrary(path);
}

void CAppBoxLibrary::RemoveBoxFilesFromLibrary(const QStringList& paths)
{
    m_app.BoxLibrary().RemoveBoxFilesFromLibrary(paths);
}

void CAppBoxLibrary::ReloadBoxLibrary(bool rescan)
{
    // Cleared before loading, so that boxes of the earlier list do not stay beside the loaded
    // ones.
    m_app.BoxLibrary().ClearBoxLibrary();
    m_app.BoxLibrary().LoadBoxLibrary(rescan, nullptr);
}

TQVXBoxState CAppBoxLibrary::GetBoxState() const
{
    const TQVXOptionSetting& options = m_app.Options();
    TQVXBoxState state;
    state.autoRelocation = options.boxAutoRelocation;
    state.selectByOptions = options.boxSelectType;
    state.orgLinkage = options.boxOrgLinkage;
    state.aspectRatio = options.boxAspectRatio;
    state.includeSquare = options.boxIncludeSquare;
    return state;
}

void CAppBoxLibrary::SetBoxState(const TQVXBoxState& state)
{
    // This is the application's own record, so the new state counts at once, without a read from
    // the registry.
    TQVXOptionSetting& options = m_app.Options();
    options.boxAutoRelocation = state.autoRelocation;
    options.boxSelectType = state.selectByOptions;
    options.boxOrgLinkage = state.orgLinkage;
    options.boxAspectRatio = state.aspectRatio;
    options.boxIncludeSquare = state.includeSquare;
    const QString section = GetUserSettingSection(QStringLiteral("BoxState"));
    CRegistry& registry = m_app.Registry();
    registry.SetInt(section, QStringLiteral("AutoRelocation"), state.autoRelocation ? 1 : 0);
    // The selectByOptions switch is stored under the name BoxSelectType, as 1 or 0 like the
    // others.
    registry.SetInt(section, QStringLiteral("BoxSelectType"), state.selectByOptions ? 1 : 0);
    registry.SetInt(section, QStringLiteral("OrgLinkage"), state.orgLinkage ? 1 : 0);
    registry.SetInt(section, QStringLiteral("AspectRatio"), state.aspectRatio ? 1 : 0);
    registry.SetInt(section, QStringLiteral("IncludeSquare"), state.includeSquare ? 1 : 0);
}

int CAppBoxLibrary::GetMaxBoxCount() const
{
    // Gives 0 when the file has no such entry; the language's id picks the file.
    return GetPrivateProfileInt(u"BOX", u"MAX_COUNT", 0, GetSystemFilePath(m_app.GetSystemSetting().language.id));
}
