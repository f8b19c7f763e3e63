#pragma once
// The order page's service for tests: scripted sign-in results, the client
// state as plain members and every opened address recorded. Thread-safe
// enough for the one sign-in worker the dialog runs at a time.

#include "dialogs/project/IOrderPageService.h"

#include <QList>
#include <QMap>
#include <QStringList>

#include <atomic>

class CFakeOrderPageService : public IOrderPageService {
public:
    // Without a base, as the client does: no address, and the message it showed.
    QString BuildLinkAddress(const QString& query) override
    {
        if (base.isEmpty())
            messageText = unreachableText;
        return base.isEmpty() ? QString() : base + u'?' + query;
    }
    bool ReadServerInfo() override
    {
        ++serverInfoReads;
        return true;
    }
    // Answers from the script; a failure when it is empty.
    bool SignIn(TOrderSignIn* keys) override
    {
        ++signIns;
        const bool accepted = !signInAnswers.isEmpty() && signInAnswers.takeFirst();
        if (accepted) {
            keys->sessionId = sessionId;
            keys->accessKey = accessKey;
        }
        return accepted;
    }
    QString GetMessageText() const override { return messageText; }
    QString GetErrorCode() const override { return errorCode; }
    bool IsReplyNotRead() const override { return replyNotRead; }
    QString GetTargetUrl(const QString& name) const override { return targets.value(name); }
    bool OpenServicePage(const QString& url) override
    {
        opened.append(url);
        return opens;
    }

    QString base = QStringLiteral("https://service.test/client");
    std::atomic<int> serverInfoReads{0};
    std::atomic<int> signIns{0};
    QList<bool> signInAnswers;
    QString sessionId = QStringLiteral("S1");
    QString accessKey = QStringLiteral("K1");
    QString messageText;
    QString unreachableText = QStringLiteral("Connection error");
    QString errorCode;
    bool replyNotRead = false;
    QMap<QString, QString> targets;
    QStringList opened;
    bool opens = true;
};
