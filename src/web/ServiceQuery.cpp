/*
 * Builds the addresses of service commands and picks the fitting check out of a reply. A command's
 * values are gathered from the settings, escaped one by one, joined into a query and appended to
 * the service base. EncodeRequestAddress then gives an address its wire form, and IsServiceAddress
 * judges that same form. The check functions narrow a reply from its root to the first child that
 * fits the office and language. Nothing here keeps state or sends a request.
 */
#include "web/ServiceQuery.h"

#include "definitions/TQVXSystemSetting.h"
#include "foundation/Base64AndDigests.h"
#include "platform/XmlDom.h"

#include <QUrl>

namespace {

const QString kToolPath = QStringLiteral("/clienttool/s/qvx2if.cgi");

// A missing attribute never matches, while one that is present but empty matches an empty id.
bool MatchesIdOrAll(const std::optional<QString>& attribute, const QString& id)
{
    return attribute
           && (attribute->compare(id, Qt::CaseInsensitive) == 0
               || attribute->compare(QLatin1String("ALL"), Qt::CaseInsensitive) == 0);
}

} // namespace

QString ServiceUserId(const TQVXSystemSetting& setting)
{
    return setting.office.type == 0 ? setting.userId : setting.userIdSecondKind;
}

TServiceQueryValues MakeServiceQueryValues(const QString& serviceBase, const TQVXSystemSetting& setting,
                                           const QString& version)
{
    TServiceQueryValues values;
    values.serviceBase = serviceBase;
    values.userId = ServiceUserId(setting);
    values.officeId = setting.office.id;
    values.languageId = setting.language.id;
    values.version = version;
    return values;
}

QString EncodeServiceValue(const QString& value)
{
    // The escaping works in place, hence the copy.
    QString text = value;
    UrlEncodeReservedChars(text);
    text.replace(u'+', QLatin1String("%2B"));
    return text;
}

// The query is not escaped here, so the caller must have escaped its values.
QString BuildServiceToolUrl(const QString& serviceBase, const QString& query)
{
    QString base = serviceBase.trimmed();
    while (base.endsWith(u'/'))
        base.chop(1);
    if (base.isEmpty())
        return QString();
    return base + kToolPath + u'?' + query;
}

QString BuildServiceCommandUrl(const QString& command, const TServiceQueryValues& values, const QString& param)
{
    // These defaults fill in only an empty parameter; one given by the caller is kept for these
    // commands too.
    QString parameter = param;
    if (parameter.isEmpty() && command == u"PGUPD")
        parameter = QStringLiteral("1000");
    else if (parameter.isEmpty() && command == u"XMLUPD")
        parameter = QStringLiteral("1001");
    // OS and BIT keep the values the service expects of this program.
    QString query = QStringLiteral("CMD=") + command + QStringLiteral("&OS=W&BIT=64&USERID=")
                    + EncodeServiceValue(values.userId) + QStringLiteral("&OFFICE=")
                    + EncodeServiceValue(values.officeId) + QStringLiteral("&LANG=")
                    + EncodeServiceValue(values.languageId) + QStringLiteral("&QVXV=")
                    + EncodeServiceValue(values.version);
    // Only PARAM is left out when empty; the other keys are sent even without a value, as in
    // "USERID=&OFFICE=".
    if (!parameter.isEmpty())
        query += QStringLiteral("&PARAM=") + EncodeServiceValue(parameter);
    return BuildServiceToolUrl(values.serviceBase, query);
}

QByteArray EncodeRequestAddress(const QString& address)
{
    static const char digits[] = "0123456789ABCDEF";
    const QByteArray utf8 = address.toUtf8();
    QByteArray out;
    out.reserve(utf8.size());
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        // "%" passes unchanged, so escapes already in the address are not escaped twice: "%2B"
        // stays, a space becomes "%20" and "é" becomes "%C3%A9".
        if (byte <= 0x20 || byte >= 0x7F) {
            out += '%';
            out += digits[byte >> 4];
            out += digits[byte & 0x0F];
        } else {
            out += c;
        }
    }
    return out;
}

bool IsServiceAddress(const QString& address)
{
    const QUrl url = QUrl::fromEncoded(EncodeRequestAddress(address), QUrl::TolerantMode);
    return url.isValid() && url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0
           && !url.host().isEmpty() && address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

bool ServiceCheckMatches(const CXmlElement& check, const QString& officeId, const QString& languageId)
{
    // Both attributes must match: office "ALL" with language "en" fits every office, but only for
    // the language id "en" or "EN".
    return MatchesIdOrAll(check.Attribute("office"), officeId) && MatchesIdOrAll(check.Attribute("language"), languageId);
}

CXmlElement FindServiceCheck(const CXmlElement& parent, const QString& officeId, const QString& languageId)
{
    for (const CXmlElement& check : parent.Children("check")) {
        if (ServiceCheckMatches(check, officeId, languageId))
            return check;
    }
    return CXmlElement();
}

CXmlElement FindUpdateCheck(const CXmlElement& root, const QString& officeId, const QString& languageId)
{
    // The null test must come before the name is read. Unlike the ids, the root's name is compared
    // with its exact case.
    if (!root || root.Name() != QLatin1String("update"))
        return CXmlElement();
    return FindServiceCheck(root, officeId, languageId);
}
