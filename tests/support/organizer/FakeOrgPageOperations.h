#pragma once
// A stand-in for the organizer frame's page operations: records every call
// in order as one line, and the layouts placed (by box file path). As the
// frame does, it refuses to place no layout or one outside any area (-1).

#include "organizer/OrganizerWindows.h"

#include "model/CQVXLayoutBox.h"

#include <QString>
#include <QStringList>

class CFakeOrgPageOperations : public IOrgPageOperations {
public:
    bool FillPage(int page) override
    {
        m_calls << QStringLiteral("fill %1").arg(page);
        return true;
    }
    bool PlaceLayoutOnPage(int page, CQVXLayoutBox* layout, int area) override
    {
        m_calls << QStringLiteral("place %1 %2 %3").arg(page).arg(layout ? layout->path : QString()).arg(area);
        return layout && area != -1;
    }
    void ClearPageArea(int page, const double rect[4]) override
    {
        m_calls << QStringLiteral("clear %1 %2,%3,%4,%5").arg(page).arg(rect[0]).arg(rect[1]).arg(rect[2]).arg(rect[3]);
    }
    void RenumberCaptions() override { m_calls << QStringLiteral("renumber"); }
    bool IsTemplateMode() const override { return m_templateMode; }

    bool m_templateMode = false;
    QStringList m_calls;
};
