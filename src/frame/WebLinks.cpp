/*
 * Copies the link values into the general service query, builds the LINK command's address from
 * them as text, and turns that text into the URL through ServiceWebPageUrl.
 */
#include "frame/WebLinks.h"

#include "web/ServiceQuery.h"
#include "web/ServiceWebPage.h"

QString WebLinkAddress(const TWebLinkValues& v, const QString& param)
{
    // These links send the user's own ID, whatever the office's kind.
    TServiceQueryValues values;
    values.serviceBase = v.serviceBase;
    values.userId = v.userId;
    values.officeId = v.officeId;
    values.languageId = v.languageId;
    values.version = v.version;
    return BuildServiceCommandUrl(QStringLiteral("LINK"), values, param);
}

QUrl WebLinkUrl(const TWebLinkValues& values, const QString& param)
{
    return ServiceWebPageUrl(WebLinkAddress(values, param));
}
