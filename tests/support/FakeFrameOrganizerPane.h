#pragma once
// The organizer pane's page list and thumbnail list for tests; the locks are
// counted.
#include "frame/IFrameOrganizerPane.h"

#include <QStringList>

class CFakeFrameOrganizerPane : public IFrameOrganizerPane {
public:
    int FindPageInCombo(const QString& pageName) const override
    {
        for (int i = 0; i < m_pages.size(); ++i)
            if (m_pages.at(i).compare(pageName, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    CKD_ThumbnailDataManager* GetThumbnailList() const override { return m_list; }
    void LockList() override { ++m_locks; }
    void UnlockList() override { ++m_unlocks; }

    QStringList m_pages;
    CKD_ThumbnailDataManager* m_list = nullptr;
    int m_locks = 0;
    int m_unlocks = 0;
};
