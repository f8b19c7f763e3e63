#pragma once
// The Help menu's two pages of the maker's service: the service answers a
// link request of its client-tool program with the page. Plain code; the
// frame opens the address in the browser.

#include "ui/ProgramCommands.h"

#include <QString>
#include <QUrl>

struct TWebLinkValues {
    QString serviceBase; // scheme and host, as the setting holds it
    QString userId;
    QString officeId;
    QString languageId;
    QString version; // the program's full version
};

constexpr int WEBLINK_ONLINE_HELP = ID_QVX_ONLINE_HELP;
constexpr int WEBLINK_GLOBAL_SITE = ID_QVX_GLOBAL_SITE;

// The link request's address text; `param` "0000" (online help) or "0001"
// (the global site).
QString WebLinkAddress(const TWebLinkValues& values, const QString& param);
// The address to open: invalid unless the base is an https address.
QUrl WebLinkUrl(const TWebLinkValues& values, const QString& param);
