/*
 * Looks up the book and both profile paths afresh on each call; a main window that is no
 * CMainFrame counts as no book.
 */
#include "app/AppSwatchProfiles.h"

#include "app/CQVXColourProfiles.h"
#include "app/CQuentarisZuzav2App.h"
#include "frame/CMainFrame.h"

TQVXSwatchProfiles AppSwatchProfiles(CQuentarisZuzav2App& app)
{
    const auto* frame = dynamic_cast<const CMainFrame*>(app.GetMainWindow());
    CQVXColourProfiles& profiles = app.ColourProfiles();
    return SwatchProfilesOf(frame ? frame->GetProject() : nullptr, profiles.GetSRGBProfilePath(),
                            profiles.GetMonitorProfilePath());
}
