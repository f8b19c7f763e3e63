#pragma once
// The values of the Help menu's service links, read when a link opens:
// the service base, the user's IDs and the program's full version.
// Implemented by the application.

#include "frame/WebLinks.h"

class IFrameWebLinkSettings {
public:
    virtual ~IFrameWebLinkSettings() = default;
    virtual TWebLinkValues GetWebLinkValues() const = 0;
};
