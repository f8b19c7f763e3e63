#pragma once
// The book save as the frame runs it: the save worker of the book's save
// style under the project progress dialog, which shows the worker's
// progress, lets the user cancel after a question and tells why a save
// failed. The call returns only after the worker thread has ended.

#include "frame/IFrameProjectSave.h"

class QWidget;

class CFrameProjectSave : public IFrameProjectSave {
public:
    // The window's parent (not owned; may be null).
    explicit CFrameProjectSave(QWidget* parent) : m_parent(parent) {}

    bool RunProjectSave(int mode, CProject& book, const QString& path, int previousStyle) override;

private:
    QWidget* m_parent;
};
