#pragma once
// The photo area's views as the bars, the menus and the page cells see them:
// which view is shown, switching to another, and the photos selected in it.
// The photo area (CQVXOrganizerWnd) implements it. GUI thread only.

#include <QStringList>

class IOrgPhotoViews {
public:
    virtual ~IOrgPhotoViews() = default;
    // An EOrgView; -1 while none is shown.
    virtual int GetCurrentView() const = 0;
    virtual void SwitchView(int view) = 0;
    // The paths selected in the current view.
    virtual QStringList GetViewSelection() const = 0;
};
