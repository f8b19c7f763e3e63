#pragma once
// What limits the page windows open at once: the program's memory and the
// number it allows. Implemented by the application; GUI thread only.

class IFramePageWindowLimits {
public:
    virtual ~IFramePageWindowLimits() = default;

    // False while the program uses more memory than it allows itself.
    virtual bool IsWorkingSetWithinLimit() const = 0;
    // How many page windows may be open at once.
    virtual int GetPageWindowLimit() const = 0;
};
