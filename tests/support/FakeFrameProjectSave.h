#pragma once
// The book save for tests: the outcome the test chose, each call recorded
// with the style the book had during it. A successful save of a book (not
// a template) takes the path as the book's file, as the save worker does.
#include "frame/IFrameProjectSave.h"

#include "foundation/SaveStyle.h"
#include "project/CProject.h"

#include <QList>

struct TFakeSaveCall {
    int mode = 0;
    QString path;
    int previousStyle = 0;
    int styleDuringSave = 0;
};

class CFakeFrameProjectSave : public IFrameProjectSave {
public:
    bool RunProjectSave(int mode, CProject& book, const QString& path, int previousStyle) override
    {
        m_calls.append({mode, path, previousStyle, book.saveStyle});
        if (m_succeeds && book.saveStyle != QVXSAVESTYLE_PAGE_TEMPLATE)
            book.projectFilePath = path;
        return m_succeeds;
    }

    bool m_succeeds = true;
    QList<TFakeSaveCall> m_calls;
};
