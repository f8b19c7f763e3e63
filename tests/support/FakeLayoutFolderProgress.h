#pragma once
// Records what a layout-folder scan shows in its progress window, one line
// per call ("begin <caption>|<text>|<count>", "position <n>", "end").

#include "model/ILayoutFolderProgress.h"

#include <QString>
#include <QStringList>

class CFakeLayoutFolderProgress : public ILayoutFolderProgress {
public:
    void BeginProgress(const QString& caption, const QString& text, int count) override
    {
        m_calls.append(QStringLiteral("begin %1|%2|%3").arg(caption, text).arg(count));
    }
    void SetProgressPosition(int position) override { m_calls.append(QStringLiteral("position %1").arg(position)); }
    void EndProgress() override { m_calls.append(QStringLiteral("end")); }

    QStringList m_calls;
};
