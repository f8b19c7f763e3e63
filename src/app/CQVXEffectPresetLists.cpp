/*
 * Maps an effect kind to its registry sub-key and preset folder id through one constant table.
 */
#include "app/CQVXEffectPresetLists.h"

#include "foundation/AppFolders.h"

namespace {

struct SKindPlace {
    const char16_t* registryName;
    int folderId;
};

// Indexed by EEffectPresetKind, so the rows must keep the enum's order: kind 3 gives "Overlay" and
// APPFOLDER_OVERLAY.
constexpr SKindPlace kPlaces[EFFECTPRESET_COUNT] = {
    {u"DropShadow", APPFOLDER_DROPSHADOW}, {u"KeyLine", APPFOLDER_KEYLINE},
    {u"Effect", APPFOLDER_EFFECT},         {u"Overlay", APPFOLDER_OVERLAY},
    {u"Transparent", APPFOLDER_TRANSPARENT}, {u"Color", APPFOLDER_COLOR},
};

} // namespace

const char16_t* CQVXEffectPresetLists::RegistryName(int kind)
{
    return kPlaces[kind].registryName;
}

int CQVXEffectPresetLists::FolderId(int kind)
{
    return kPlaces[kind].folderId;
}
