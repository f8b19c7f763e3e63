/*
 * Fills an address template by replacing each known placeholder with its percent-encoded value,
 * one field after another.
 */
#include "panes/OwnerPageAddress.h"

#include <QUrl>

#include <utility>

QString FillOwnerPageAddress(const QString& addressTemplate, const TOwnerPageValues& values)
{
    const std::pair<const char*, const QString*> fields[] = {
        {"{session_id}", &values.sessionId},   {"{bqid}", &values.bookQueueId},
        {"{bookqueue_key}", &values.bookQueueKey}, {"{userid}", &values.userId},
        {"{office}", &values.officeId},        {"{language}", &values.languageId},
    };
    QString address = addressTemplate;
    // Encoding turns braces into %7B and %7D, so an inserted value cannot form a placeholder that
    // a later round would replace.
    for (const auto& [placeholder, value] : fields)
        address.replace(QLatin1String(placeholder), QString::fromLatin1(QUrl::toPercentEncoding(*value)));
    return address;
}
