#pragma once
// The order page's service until the program has its service client: it
// answers as that client does without a service base address. The link page
// has no address, the sign-in reads no reply and no page opens.

#include "dialogs/project/IOrderPageService.h"

class COrderPageServiceStandIn : public IOrderPageService {
public:
    QString BuildLinkAddress(const QString&) override { return QString(); }
    bool ReadServerInfo() override { return false; }
    bool SignIn(TOrderSignIn*) override { return false; }
    QString GetMessageText() const override { return QString(); }
    QString GetErrorCode() const override { return QString(); }
    bool IsReplyNotRead() const override { return true; }
    QString GetTargetUrl(const QString&) const override { return QString(); }
    bool OpenServicePage(const QString&) override { return false; }
};
