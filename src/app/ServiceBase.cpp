/*
 * Reads the service address setting, trimmed, with empty text as default.
 */
#include "app/ServiceBase.h"

#include "platform/Registry.h"

QString ReadServiceBase(const CRegistry& registry)
{
    return registry.GetString(QStringLiteral("UserSetting\\Service"), QStringLiteral("ServiceBase"), QString()).trimmed();
}
