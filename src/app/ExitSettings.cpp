/*
 * Gathers the option values in one change set and hands it to the registry in a single Apply at
 * the end. Until then the registry is only asked whether two of the keys exist. Section names pass
 * through GetUserSettingSection first.
 */
#include "app/ExitSettings.h"

#include "definitions/TQVXOptionSetting.h"
#include "foundation/UserSettingSection.h"
#include "platform/Registry.h"
#include "platform/RegistryChanges.h"

namespace {

QString Section(const char* name)
{
    return GetUserSettingSection(QString::fromLatin1(name));
}

// Stores any nonzero value as 1, so 2 and -1 both become 1.
int Flag(int value)
{
    return value != 0 ? 1 : 0;
}

} // namespace

void WriteExitOptions(CRegistry& registry, const TQVXOptionSetting& options, int referenceFolder)
{
    const QString tab = Section("DocWindTab");
    const QString box = Section("BoxState");
    CRegistryChanges changes;
    changes.SetInt(tab, QStringLiteral("Tab"), Flag(options.documentTab));
    changes.SetInt(tab, QStringLiteral("Fixed"), Flag(options.paneFixed));
    changes.SetInt(box, QStringLiteral("AutoRelocation"), Flag(options.boxAutoRelocation));
    changes.SetInt(box, QStringLiteral("BoxSelectType"), Flag(options.boxSelectType));
    changes.SetInt(box, QStringLiteral("OrgLinkage"), Flag(options.boxOrgLinkage));
    changes.SetInt(box, QStringLiteral("AspectRatio"), Flag(options.boxAspectRatio));
    changes.SetInt(box, QStringLiteral("IncludeSquare"), Flag(options.boxIncludeSquare));
    changes.SetInt(box, QStringLiteral("AddMovable"), Flag(options.boxMovable));
    changes.SetInt(Section("DocumentWnd"), QStringLiteral("Inter_Lock"), Flag(options.propertyInterlock));
    // Written without Flag, which would merge the choices: a style 3 would be stored as 1.
    changes.SetInt(Section("FileSaveStyle"), QStringLiteral("StyleNum"), options.fileSaveStyle);
    changes.SetInt(Section("ColorSpace"), QStringLiteral("DefaultColorSpace"), options.defaultColorSpace);
    const QString option = Section("Option");
    // The test sees the registry as it was before this call, because the changes are still only
    // collected.
    if (registry.KeyExists(option))
        changes.SetInt(option, QStringLiteral("ReferenceFolder"), referenceFolder);
    changes.SetInt(tab, QStringLiteral("ShowExtension"), options.showExtension);
    changes.SetInt(tab, QStringLiteral("ShowGiantImageWarning"), options.giantImageWarning);
    const QString show = Section("Show");
    if (registry.KeyExists(show))
        changes.SetInt(show, QStringLiteral("FolderPane"), Flag(options.folderPane));
    changes.SetInt(tab, QStringLiteral("ShowOpenAppWarning"), options.showOpenAppWarning);
    changes.SetInt(Section("DocAutoResize"), QStringLiteral("Resize"), Flag(options.imageResizing));
    // Everything above takes effect here; an early return before this line would drop all the
    // values, not just the later ones.
    registry.Apply(changes);
}
