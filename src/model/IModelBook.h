#pragma once
// The active book as the page model reads it: the automatic-layout window's
// book while that window exists, else the main frame's book. Any thread.

#include "model/TQVXTemplateImageSettings.h"

#include <QString>

class IModelBook {
public:
    virtual ~IModelBook() = default;

    virtual bool HasActiveBook() const = 0;
    // 1 to 4; 3 keeps images where they are. 0 when no book is open.
    virtual int GetActiveSaveStyle() const = 0;
    // 1 lets image boxes with lock value 1 receive template images.
    virtual int GetActiveTemplateLock() const = 0;
    // The caption that template images carry.
    virtual QString GetActiveCaptionText() const = 0;
    virtual TQVXTemplateImageSettings GetTemplateImageSettings() const = 0;
};

IModelBook& GetModelBook();
