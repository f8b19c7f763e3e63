/*
 * Hands an address to the desktop only once IsServiceAddress has accepted it, in the same encoded
 * form that was checked there.
 */
#include "web/ServiceWebPage.h"

#include "web/ServiceQuery.h"

#include <QDesktopServices>

QUrl ServiceWebPageUrl(const QString& address)
{
    if (!IsServiceAddress(address))
        return QUrl();
    return QUrl::fromEncoded(EncodeRequestAddress(address), QUrl::TolerantMode);
}

bool OpenServiceWebPage(const QString& address)
{
    const QUrl url = ServiceWebPageUrl(address);
    return url.isValid() && QDesktopServices::openUrl(url);
}
