/*
 * Joins the project fakes into one object, so a test sets a field on it and project code reads the
 * same field through the matching role getter.
 */
#pragma once
// All the project's roles for tests, one fake each (their fields are this
// object's fields), installed for this object's lifetime.

#include "project/ProjectServices.h"

#include "support/FakeProjectFrame.h"
#include "support/FakeProjectOpenFrame.h"
#include "support/FakeProjectPrompts.h"
#include "support/FakeProjectSaveFrame.h"
#include "support/FakeProjectSettings.h"

// Field names must stay distinct across the fakes; a name used in two of them would be ambiguous
// when reached through this object.
class CFakeProjectServices : public IProjectServices,
                             public CFakeProjectSettings,
                             public CFakeProjectFrame,
                             public CFakeProjectPrompts,
                             public CFakeProjectSaveFrame,
                             public CFakeProjectOpenFrame {
public:
    CFakeProjectServices() { SetProjectServices(this); }
    // Runs before the base fakes are destroyed, so the services are withdrawn while their fields
    // still exist.
    ~CFakeProjectServices() override { SetProjectServices(nullptr); }
    CFakeProjectServices(const CFakeProjectServices&) = delete;
    CFakeProjectServices& operator=(const CFakeProjectServices&) = delete;

    IProjectSettings& GetSettings() override { return *this; }
    IProjectFrame& GetFrame() override { return *this; }
    IProjectPrompts& GetPrompts() override { return *this; }
    IProjectSaveFrame& GetSaveFrame() override { return *this; }
    IProjectOpenFrame& GetOpenFrame() override { return *this; }
};
