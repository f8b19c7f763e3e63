#pragma once
// The conversion dialogs for tests: the product choice hands over the book
// the test prepared (or cancels), the removal dialogs answer from a script
// (cancel once it runs out); every removal request is recorded.
#include "frame/IFrameConvertDialogs.h"

#include "project/CProject.h"

#include <QList>

class CFakeFrameConvertDialogs : public IFrameConvertDialogs {
public:
    bool AskProjectConvert(CProject&, TProjectConvertChoice* choice) override
    {
        ++m_convertAsked;
        if (!m_convertOk)
            return false;
        choice->book = std::move(m_book);
        choice->pageValue = m_pageValue;
        choice->bookTypeDisplayName = m_displayName;
        return true;
    }
    bool AskPagesToRemove(CProject&, const QString& kind, int count, bool fromOrganizer,
                          std::vector<WORD>* pages) override
    {
        m_removals.append({kind, count, fromOrganizer});
        if (m_removeAnswers.isEmpty())
            return false;
        *pages = m_removeAnswers.takeFirst();
        return true;
    }

    struct SRemoval {
        QString kind;
        int count;
        bool fromOrganizer;
    };
    bool m_convertOk = true;
    std::unique_ptr<CProject> m_book;
    int m_pageValue = 0;
    QString m_displayName;
    int m_convertAsked = 0;
    QList<std::vector<WORD>> m_removeAnswers;
    QList<SRemoval> m_removals;
};
