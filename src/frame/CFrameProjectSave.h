#pragma once
// The book save as the frame runs it: the save worker of the book's save
// style under the project progress dialog, which shows the worker's
// progress, lets the user cancel after a question and tells why a save
// failed. The call returns only after the worker thread has ended.

#include "frame/IFrameProjectSave.h"

class IUiServices;
class QWidget;

class CFrameProjectSave : public IFrameProjectSave {
public:
    // The window's parent and its message boxes (neither owned; either may
    // be null).
    CFrameProjectSave(QWidget* parent, IUiServices* ui) : m_parent(parent), m_ui(ui) {}

    bool RunProjectSave(int mode, CProject& book, const QString& path, int previousStyle) override;

private:
    QWidget* m_parent;
    IUiServices* m_ui;
};
