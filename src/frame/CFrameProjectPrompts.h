#pragma once
// The program's own answers to the main frame's book questions and save
// dialogs: message boxes through the user-interface services, dialog 494,
// the book save dialog and the template save dialog. Modal; GUI thread only.

#include "frame/IFrameProjectDialogs.h"
#include "frame/IFrameQuestions.h"

class IUiServices;
class QWidget;

class CFrameProjectPrompts : public IFrameQuestions, public IFrameProjectDialogs {
public:
    // The dialogs' parent and the program's message boxes (neither owned;
    // either may be null: no boxes, every question cancelled).
    CFrameProjectPrompts(QWidget* parent, IUiServices* ui) : m_parent(parent), m_ui(ui) {}

    // IFrameQuestions
    int AskYesNoCancel(int message) override;
    int ShowMessage(int message, const QString& argument, UINT type) override;
    bool AskPictureFolderSave(int message, bool* checked) override;

    // IFrameProjectDialogs
    bool AskSaveBookName(const TSaveBookNameRequest& request, TSaveBookName* result) override;
    bool AskSaveTemplateName(const TSaveTemplateRequest& request, TSaveTemplateName* result) override;

private:
    QWidget* m_parent;
    IUiServices* m_ui;
};
