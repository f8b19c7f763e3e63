#pragma once
// The parts of the application object that its header only names: each
// holds the state of one service and is built with the object.

#include "app/CAppBoxLibrary.h"
#include "app/CAppModelServices.h"
#include "app/CAppOrgServices.h"
#include "app/CAppProductPageServices.h"
#include "app/CAppProjectServices.h"
#include "app/CQVXApplicationServices.h"
#include "app/CQVXBoxLibrary.h"
#include "app/CQVXColourProfiles.h"
#include "app/CQVXInstalledFonts.h"
#include "app/CQVXLastEffectValues.h"
#include "app/CQuentarisZuzav2App.h"

struct CQuentarisZuzav2App::SParts {
    explicit SParts(CQuentarisZuzav2App& app)
        : modelServices(std::make_unique<CAppModelServices>(app)), productPageServices(app), projectServices(app),
          boxLibraryService(app), orgServices(app)
    {
    }

    TQVXOptionInputs optionInputs;
    CQVXInstalledFonts fonts;
    CQVXColourProfiles colourProfiles;
    CQVXBoxLibrary boxLibrary;
    CQVXApplicationServices services;
    CQVXLastEffectValues lastEffects;
    std::unique_ptr<CAppModelServices> modelServices;
    CAppProductPageServices productPageServices;
    CAppProjectServices projectServices;
    CAppBoxLibrary boxLibraryService;
    CAppOrgServices orgServices;
};
