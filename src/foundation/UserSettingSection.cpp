/*
 * Joins the settings key, a name and an optional index: "Grid" with 2 gives "UserSetting\Grid-2".
 */
#include "foundation/UserSettingSection.h"

QString GetUserSettingSection(const QString& name, int index)
{
    QString section = QString::fromUtf16(kUserSettingKey) + u'\\' + name;
    // Through the cast an index of -2 is written as 4294967294, without a second minus sign.
    if (index != -1)
        section += u'-' + QString::number(static_cast<unsigned>(index));
    return section;
}
