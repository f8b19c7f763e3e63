#pragma once
// What the output commands need of the frame's window: the parent of their
// progress windows, the tool buttons and panes they refresh, the frame's
// page-template list, the notice of a page replaced without a window and the
// memory check before the order PDF. GUI thread
// only.

#include <QString>
#include <QStringList>

class QWidget;

class IFrameOutputWindow {
public:
    virtual ~IFrameOutputWindow() = default;

    // The window the progress runs are shown over.
    virtual QWidget* GetProgressParent() const = 0;
    // The tool bar's tool buttons come up before a guide or the preview opens.
    virtual void ReleaseToolButtons() = 0;
    // The box pane lists its boxes again, and the guide-line panes their sets.
    virtual void RefreshBoxPane() = 0;
    virtual void RefreshGuideLinePanes() = 0;
    // The paths of the page-template list (the template folder's files and
    // those saved since), in list order.
    virtual QStringList GetPageTemplatePaths() const = 0;
    // A template was written: its entry in the list is read anew.
    virtual void OnPageTemplateSaved(const QString& path) = 0;
    // A page without a window has a new history state: the frame hears it as
    // it hears the history's own replacements, after the command returns.
    virtual void PostPageStateReplaced(int page) = 0;
    // False while the program uses more memory than it allows itself (true
    // until the frame has its application services).
    virtual bool IsWorkingSetWithinLimit() const = 0;
};
