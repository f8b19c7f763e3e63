#pragma once
// What the photo pool view tells the automatic layout's frame and window
// base of its changes and choices: the layout steps that follow a change of
// the pool, the photo shown in the information pane and the enlarged view,
// and the chosen photos' pages. Where the photos come from is
// IAutoPoolSources. Implemented by the frame side; a fake serves the tests.
// GUI thread.

#include "autolayout/IAutoPoolSources.h"

#include <QString>
#include <QStringList>

class IAutoPoolOwner {
public:
    virtual ~IAutoPoolOwner() = default;
    // One step after a change of the pool (EAutoPoolLayoutStep).
    virtual void RunPoolStep(int step) = 0;
    virtual void ReloadShownImage() = 0;
    // A view activated the photo: it is loaded for the information pane and
    // the enlarged view.
    virtual void ShowPoolImage(const QString& path) = 0;
    // The shown view's choice changed; with none chosen the frame also takes
    // its no-selection notice.
    virtual void LinkPoolSelectionToPages(const QStringList& paths) = 0;
    // The path the information pane shows; empty when none.
    virtual QString GetInfoPanePath() const = 0;
    virtual void ReloadImageIfShown(const QString& path) = 0;
    virtual void ClearInfoPane() = 0;
};
