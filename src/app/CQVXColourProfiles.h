#pragma once
// The colour profiles the program draws with: the profile embedded in a
// picture, the display's profile and the installed sRGB profile that stands
// in for either when it is missing. Owns the program's profile manager,
// which the start-up initialises with the per-user profile cache and the exit
// step empties, deleting that folder.
//
// Threads: the lookups are also called from the book workers; the manager
// guards its cache with its own lock. Initialise and Release run on the main
// thread while no worker runs.

#include "app/CQVX_ICCProfileManager.h"

#include <QString>

class CQVXColourProfiles {
public:
    // The start-up's step: the manager takes the per-user profile cache
    // folder (emptied first) and looks for the display profile. Its outcome
    // is not needed: without a cache every picture counts as without profile.
    void Initialize();
    // The exit step: frees the entries and deletes the cache folder; nothing
    // for a manager that was never initialised.
    void Release();

    QString GetSRGBProfilePath() const;
    // The picture's embedded profile, or the sRGB profile when it has none.
    QString GetImageProfilePath(const QString& imagePath);
    // The display profile, or the sRGB profile when there is none or it is
    // the system's "CalibratedDisplayProfile" stand-in.
    QString GetMonitorProfilePath() const;

    CQVX_ICCProfileManager& Manager() { return m_manager; }

private:
    CQVX_ICCProfileManager m_manager;
};
