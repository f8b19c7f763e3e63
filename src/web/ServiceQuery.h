#pragma once
// The common query of the service's client-tool program, which every service
// command of the program sends (server information, product images, update
// checks and the pages opened in the browser), the check matching of its
// replies, and the form of an address on the wire.

#include <QByteArray>
#include <QString>

class CXmlElement;
struct TQVXSystemSetting;

// The values a command sends, read when the command is built.
struct TServiceQueryValues {
    QString serviceBase; // scheme and host, "https://host"
    QString userId;
    QString officeId;
    QString languageId;
    QString version; // the program's full version
};

// The user ID towards the user's submission office: the second kind's ID
// unless the office's type is 0 (an office not yet chosen has type -1).
QString ServiceUserId(const TQVXSystemSetting& setting);
// The values of a command from the settings: USERID by the rule above.
TServiceQueryValues MakeServiceQueryValues(const QString& serviceBase, const TQVXSystemSetting& setting,
                                           const QString& version);

// A value as it goes into an address: the reserved characters escaped
// (UrlEncodeReservedChars) and "+" as "%2B", which would arrive as a space.
QString EncodeServiceValue(const QString& value);

// The base, the client-tool path and the query
// "CMD=..&OS=W&BIT=64&USERID=..&OFFICE=..&LANG=..&QVXV=.." with "&PARAM=.."
// when a parameter is given (or the command is "PGUPD" or "XMLUPD", whose
// parameters are fixed); every value but the command escaped. Empty when the
// base is empty.
QString BuildServiceCommandUrl(const QString& command, const TServiceQueryValues& values,
                               const QString& param = QString());

// The base, the client-tool path, "?" and the query as given; empty when the
// base is empty.
QString BuildServiceToolUrl(const QString& serviceBase, const QString& query);

// The address as sent: spaces, control characters and everything outside
// ASCII as the percent escapes of their UTF-8 bytes, the rest as it stands.
QByteArray EncodeRequestAddress(const QString& address);
// True for an https address with a host.
bool IsServiceAddress(const QString& address);

// A check element matches when its "office" attribute is the office id or
// "ALL" and its "language" attribute the language id or "ALL", without regard
// to case; one without either attribute does not match.
bool ServiceCheckMatches(const CXmlElement& check, const QString& officeId, const QString& languageId);
// The first matching "check" child in document order (an exact id is not
// preferred over "ALL"); null when none matches.
CXmlElement FindServiceCheck(const CXmlElement& parent, const QString& officeId, const QString& languageId);
// The matching check of an update reply, whose root is "update"; null when
// the root is another or no check matches.
CXmlElement FindUpdateCheck(const CXmlElement& root, const QString& officeId, const QString& languageId);
