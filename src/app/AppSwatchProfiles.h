#pragma once
// The profiles the effect pages and the colour picker show swatches with:
// the main frame's book and the application's sRGB and display profiles.

#include "dialogs/effects/ColourSwatches.h"

class CQuentarisZuzav2App;

// Without a main window or a book: no book profile, the sRGB flag set.
TQVXSwatchProfiles AppSwatchProfiles(CQuentarisZuzav2App& app);
