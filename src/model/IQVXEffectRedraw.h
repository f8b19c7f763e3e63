#pragma once
// The window that shows an object whose effect was just changed: the page
// view, the effect pages' previews, the automatic-layout and organizer pages.
// It repaints at once so that the change is seen while the user works.

class IQVXEffectRedraw {
public:
    virtual ~IQVXEffectRedraw() = default;

    virtual void RedrawEffects() = 0;
};
