#pragma once
// The preset files of the six image-effect kinds, each kind an ordered list of
// file names (with extension, without folder) in the order the effect dialogs
// and the page view's menu show them. The application fills the lists at
// start-up and writes them at exit; the effect dialogs change them in between.

#include <QString>
#include <QStringList>

#include <array>

enum EEffectPresetKind {
    EFFECTPRESET_DROPSHADOW = 0,
    EFFECTPRESET_KEYLINE = 1,
    EFFECTPRESET_EFFECT = 2, // colour tone
    EFFECTPRESET_OVERLAY = 3,
    EFFECTPRESET_TRANSPARENT = 4,
    EFFECTPRESET_COLOR = 5,
    EFFECTPRESET_COUNT = 6,
};

class CQVXEffectPresetLists {
public:
    // Where each kind is kept: the sub-key below "UserSetting\ImageEffect" and
    // the preset folder's id (EAppFolderId).
    static const char16_t* RegistryName(int kind);
    static int FolderId(int kind);

    QStringList& List(int kind) { return m_lists.at(size_t(kind)); }
    const QStringList& List(int kind) const { return m_lists.at(size_t(kind)); }

private:
    std::array<QStringList, EFFECTPRESET_COUNT> m_lists;
};
