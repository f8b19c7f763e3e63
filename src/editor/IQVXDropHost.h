#pragma once
// What the page view's drop target needs from the main frame: the page names
// that decide whether organizer photos may land, and the page template handed
// to the frame. The frame implements it; tests install a fake.

#include <QString>
#include <QStringList>

class IQVXDropHost {
public:
    virtual ~IQVXDropHost() = default;

    // The page name of the active page window.
    virtual QString GetActivePageName() const = 0;
    // The page chosen in the organizer pane's page combo.
    virtual QString GetOrganizerPageName() const = 0;
    // The frame applies the first item (a page-template file) to the
    // current page.
    virtual void SendDropPageTemplate(const QStringList& items) = 0;
};
