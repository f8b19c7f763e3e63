/*
 * Answers each query from a public field of its own, so a test changes a setting by assigning the
 * field and the next query sees it. Nothing is checked or clamped: the caution limits come back as
 * set, even with the lower above the upper.
 */
#pragma once
// Settings for model tests: every answer is a field, set to the program's
// defaults.

#include "model/IModelSettings.h"

class CFakeModelSettings : public IModelSettings {
public:
    int GetUndoLimit() const override { return undoLimit; }
    bool IsTemplateEditing() const override { return templateEditing; }
    int GetShowTrimArea() const override { return showTrimArea; }
    int GetShowDescription() const override { return showDescription; }
    int GetCautionUpperLimit() const override { return cautionUpperLimit; }
    int GetCautionLowerLimit() const override { return cautionLowerLimit; }
    int GetPreviewSizeLimit() const override { return previewSizeLimit; }
    double GetScreenPixelsPerInch() const override { return screenPixelsPerInch; }

    int undoLimit = 100;
    bool templateEditing = false;
    int showTrimArea = 1;
    int showDescription = 1;
    int cautionUpperLimit = 200;
    int cautionLowerLimit = 10;
    int previewSizeLimit = 640;
    double screenPixelsPerInch = 96.0;
};
