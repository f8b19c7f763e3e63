#pragma once
// Every page of the maker's service that the program opens in the user's
// browser goes through here: only an https address with a host is handed
// to the desktop, with spaces and characters outside ASCII percent-encoded.

#include <QString>
#include <QUrl>

// The address as the browser gets it; invalid unless it is https with a host.
QUrl ServiceWebPageUrl(const QString& address);
// False when the address is refused or the desktop could not open it (the
// callers then show message kMsgProgramNotStarted).
bool OpenServiceWebPage(const QString& address);
