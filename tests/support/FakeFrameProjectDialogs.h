#pragma once
// The main frame's save dialogs for tests: each answers with the choice the
// test set (or a cancel) and keeps the request it was shown.
#include "frame/IFrameProjectDialogs.h"

#include <QList>

class CFakeFrameProjectDialogs : public IFrameProjectDialogs {
public:
    bool AskSaveBookName(const TSaveBookNameRequest& request, TSaveBookName* result) override
    {
        m_bookRequests.append(request);
        if (!m_bookOk)
            return false;
        *result = m_bookName;
        return true;
    }
    bool AskSaveTemplateName(const TSaveTemplateRequest& request, TSaveTemplateName* result) override
    {
        m_templateRequests.append(request);
        if (!m_templateOk)
            return false;
        *result = m_templateName;
        return true;
    }

    bool m_bookOk = true;
    TSaveBookName m_bookName;
    QList<TSaveBookNameRequest> m_bookRequests;
    bool m_templateOk = true;
    TSaveTemplateName m_templateName;
    QList<TSaveTemplateRequest> m_templateRequests;
};
