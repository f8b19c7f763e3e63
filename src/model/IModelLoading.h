#pragma once
// The application's loading state (any thread): set by the project-open
// command for the duration of an open, read by the pages built meanwhile.

class IModelLoading {
public:
    virtual ~IModelLoading() = default;

    virtual bool IsLoadingProject() const = 0;
    // The save style of the file being opened (1 when the file holds 0).
    virtual int GetLoadingSaveStyle() const = 0;
};

IModelLoading& GetModelLoading();
