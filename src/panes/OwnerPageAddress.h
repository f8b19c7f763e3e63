#pragma once
// The address of the book's owner page on the proof service: the service's
// address template with its placeholders filled. Every value is
// percent-encoded, so a value can neither end the query part nor add
// parameters of its own.
#include <QString>

struct TOwnerPageValues {
    QString sessionId;     // {session_id}
    QString bookQueueId;   // {bqid}
    QString bookQueueKey;  // {bookqueue_key}
    QString userId;        // {userid}
    QString officeId;      // {office}
    QString languageId;    // {language}
};

// Every occurrence of each placeholder replaced; a template without
// placeholders comes back unchanged.
QString FillOwnerPageAddress(const QString& addressTemplate, const TOwnerPageValues& values);
