#pragma once

#include "foundation/ProgramMessages.h"
#include "foundation/SaveStyle.h"
// The file dialogs in which the user names a book file or a book template
// to save. The program implements them over its save dialogs; tests script
// the choices. GUI thread only.

#include <QString>

struct TSaveBookNameRequest {
    QString defaultExtension;
    QString defaultName;
    QString filter;       // "description|pattern|...|"
    QString startFolder;
    int captionMessage = kMsgFileSaveBook;
    int currentStyle = 1; // the entry preselected
    bool organizerRequest = false;
};

struct TSaveBookName {
    QString path;
    QString folder;
    int saveStyle = QVXSAVESTYLE_INSIDE;    // of the entry chosen
};

struct TSaveTemplateRequest {
    QString defaultName;
    QString filter;
    QString startFolder;
};

struct TSaveTemplateName {
    QString path;
    QString title;
    bool check = false;
};

class IFrameProjectDialogs {
public:
    virtual ~IFrameProjectDialogs() = default;

    // False when the user cancelled.
    virtual bool AskSaveBookName(const TSaveBookNameRequest& request, TSaveBookName* result) = 0;
    virtual bool AskSaveTemplateName(const TSaveTemplateRequest& request, TSaveTemplateName* result) = 0;
};
