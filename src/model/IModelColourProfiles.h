#pragma once
// The colour profiles the page model draws with. Any thread.

#include <QString>

class IModelColourProfiles {
public:
    virtual ~IModelColourProfiles() = default;

    virtual QString GetSRGBProfilePath() const = 0;
    virtual QString GetMonitorProfilePath() const = 0;
    // The profile embedded in the image, or the sRGB profile when it has none.
    virtual QString GetImageProfilePath(const QString& imagePath) const = 0;
    // The full path of the active book's own colour-space ICC profile; empty
    // when no book is open.
    virtual QString GetColorSpaceProfilePath() const = 0;
};

IModelColourProfiles& GetModelColourProfiles();
