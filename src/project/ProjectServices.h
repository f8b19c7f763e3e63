#pragma once
// What the book project needs from the layers above it besides the page
// model's roles, one small role each: the settings and limits, the main
// window with the application, the user's answers on the GUI thread, what
// the save workers ask of the main window and the organizer, and what an
// open asks of them. A book is given the object with its roles
// (TQVXBookRoles) and reaches the roles through CProject::ProjectRoles().
// The application also installs the object at start-up (tests install the
// fakes in tests/support/): a book built without roles takes the installed
// one, and the few free functions not called on a book reach a role through
// its accessor (GetProjectSettings(), GetProjectFrame(), GetProjectPrompts(),
// GetProjectOpenFrame()), declared with the role.
//
// Nothing is added here but a new role: a later need goes into the role it
// belongs to, or into a small interface beside its caller.
//
// Where nothing is installed the roles answer as a program with no window and
// default settings.

class IProjectFrame;
class IProjectOpenFrame;
class IProjectPrompts;
class IProjectSaveFrame;
class IProjectSettings;

class IProjectServices {
public:
    virtual ~IProjectServices() = default;

    virtual IProjectSettings& GetSettings() = 0;
    virtual IProjectFrame& GetFrame() = 0;
    virtual IProjectPrompts& GetPrompts() = 0;
    virtual IProjectSaveFrame& GetSaveFrame() = 0;
    virtual IProjectOpenFrame& GetOpenFrame() = 0;
};

// Not owned; the installer keeps it alive until it installs another or null.
void SetProjectServices(IProjectServices* services);
// The installed services, or the answers of a program with no window; never null.
IProjectServices& GetProjectServices();
