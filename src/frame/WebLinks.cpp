#include "frame/WebLinks.h"

#include "foundation/Base64AndDigests.h"
#include "platform/TextFormat.h"

namespace {

QString Encoded(QString text)
{
    UrlEncodeReservedChars(text);
    return text;
}

} // namespace

QString WebLinkAddress(const TWebLinkValues& v, const QString& param)
{
    // OS and BIT keep the values the service expects of this program.
    QString base = v.serviceBase;
    while (base.endsWith(u'/'))
        base.chop(1);
    const QString query = FormatText(
        QStringLiteral("?CMD=LINK&OS=W&BIT=%d&USERID=%s&OFFICE=%s&LANG=%s&QVXV=%s&PARAM=%s"),
        {64, Encoded(v.userId), Encoded(v.officeId), Encoded(v.languageId), Encoded(v.version), param});
    return base + QStringLiteral("/clienttool/s/qvx2if.cgi") + query;
}

QUrl WebLinkUrl(const TWebLinkValues& values, const QString& param)
{
    const QUrl base(values.serviceBase, QUrl::StrictMode);
    if (!base.isValid() || base.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0
        || base.host().isEmpty())
        return {};
    // Tolerant: spaces and other characters are encoded, the %XX escapes kept.
    return QUrl(WebLinkAddress(values, param), QUrl::TolerantMode);
}
