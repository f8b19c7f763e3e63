#pragma once
// The active book for model tests: every answer is a field. A save style of 0
// means no book is open.

#include "model/IModelBook.h"

class CFakeModelBook : public IModelBook {
public:
    bool HasActiveBook() const override { return activeSaveStyle != 0; }
    int GetActiveSaveStyle() const override { return activeSaveStyle; }
    int GetActiveTemplateLock() const override { return templateLock; }
    QString GetActiveCaptionText() const override { return captionText; }
    TQVXTemplateImageSettings GetTemplateImageSettings() const override { return templateImageSettings; }

    int activeSaveStyle = 0;
    int templateLock = 0;
    QString captionText;
    TQVXTemplateImageSettings templateImageSettings;
};
