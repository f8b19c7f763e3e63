#pragma once
// Records what the automatic layout engine asks of its window and answers
// from prepared values.

#include "autolayout/AutoLayoutHost.h"

class FakeAutoLayoutHost : public IAutoLayoutHost {
public:
    QStringList GetPoolImagePaths() const override { return poolPaths; }
    void RefreshPageCells() override { ++cellRefreshes; }
    void ShowLayoutSetName(const QString& name) override { shownNames << name; }
    void UpdateBookDescription() override { ++descriptionUpdates; }
    bool PromptLayoutSetName(QString* name) override
    {
        ++prompts;
        if (!promptAnswer)
            return false;
        *name = promptText;
        return true;
    }
    bool IsAutoAdjustOn() const override { return autoAdjust; }

    QStringList poolPaths;
    int cellRefreshes = 0;
    QStringList shownNames;
    int descriptionUpdates = 0;
    int prompts = 0;
    bool promptAnswer = true;
    QString promptText;
    bool autoAdjust = true;
};
