#pragma once
// What the page model needs from the layers above it, one small role each:
// the active book, the loading state, settings, colour profiles, pictures
// the book keeps, work files, the user, and the editor's state. The
// application installs one object that hands out its implementations of the
// roles at start-up; tests install the fakes in tests/support/. Model code
// reaches a role through its own accessor (GetModelBook(), GetModelSettings(),
// ...), declared with the role.
//
// Nothing is added here: a later need goes into the role it belongs to, or
// into a small interface of its own declared beside its caller.
//
// Where nothing is installed (command-line tools, early start-up) the roles
// answer as a program with no book open, no window and default settings.
//
// Threads: pages are built on the page-import workers while a project opens
// and render copies are drawn on the output workers; each role says which of
// its functions are called from there.

class IModelBook;
class IModelColourProfiles;
class IModelEditorState;
class IModelLoading;
class IModelPictures;
class IModelPrompts;
class IModelSettings;
class IModelWorkFiles;

class IModelServices {
public:
    virtual ~IModelServices() = default;

    virtual IModelBook& GetBook() = 0;
    virtual IModelLoading& GetLoading() = 0;
    virtual IModelSettings& GetSettings() = 0;
    virtual IModelColourProfiles& GetColourProfiles() = 0;
    virtual IModelPictures& GetPictures() = 0;
    virtual IModelWorkFiles& GetWorkFiles() = 0;
    virtual IModelPrompts& GetPrompts() = 0;
    virtual IModelEditorState& GetEditorState() = 0;
};

// Not owned; the installer keeps it alive until it installs another or null.
void SetModelServices(IModelServices* services);
// The installed services, or the answers of a program with nothing open when
// none is installed; never null.
IModelServices& GetModelServices();
