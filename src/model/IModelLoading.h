#pragma once
// The application's loading state (any thread): set by the project-open
// command for the duration of an open, read by the pages built meanwhile.

class IModelLoading {
public:
    virtual ~IModelLoading() = default;

    virtual bool IsLoadingProject() const = 0;
    // The save style of the file being opened (1 when the file holds 0).
    virtual int GetLoadingSaveStyle() const = 0;
    // The format version of the file being opened; 0 when none was set (the
    // page-data readers then read the current version).
    virtual int GetLoadingFormatVersion() const = 0;
    // Whether the file is being opened as a template.
    virtual bool IsLoadingTemplate() const = 0;
};

IModelLoading& GetModelLoading();
