#pragma once
// The frame's book dialogs over the program's own dialogs.

#include "frame/IFrameBookDialogs.h"

class QWidget;

class CFrameBookDialogs : public IFrameBookDialogs {
public:
    // The dialogs' parent (not owned; may be null) and the office's
    // book-index path setting.
    CFrameBookDialogs(QWidget* parent, const QString& bookIndexPath)
        : m_parent(parent), m_bookIndexPath(bookIndexPath)
    {
    }

    std::unique_ptr<CProject> AskNewProject(const QString& dataRoot) override;
    TProjectLoadResult RunProjectLoad(int mode, CProject& book, const QString& path) override;
    // The start guide and the Selvaro dialog answer as their Cancel does
    // until they are part of the program.
    int AskStartGuide() override { return -1; }
    int AskSelvaroChoice() override { return -1; }

private:
    QWidget* m_parent;
    QString m_bookIndexPath;
};
