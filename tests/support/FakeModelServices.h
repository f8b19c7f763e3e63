#pragma once
// All the model's roles for tests, one fake each (their fields are this
// object's fields), installed for this object's lifetime. A test that needs
// one role alone may use that role's fake.

#include "model/ModelServices.h"

#include "support/FakeModelBook.h"
#include "support/FakeModelColourProfiles.h"
#include "support/FakeModelEditorState.h"
#include "support/FakeModelLoading.h"
#include "support/FakeModelPictures.h"
#include "support/FakeModelPrompts.h"
#include "support/FakeModelSettings.h"
#include "support/FakeModelWorkFiles.h"

class CFakeModelServices : public IModelServices,
                           public CFakeModelBook,
                           public CFakeModelLoading,
                           public CFakeModelSettings,
                           public CFakeModelColourProfiles,
                           public CFakeModelPictures,
                           public CFakeModelWorkFiles,
                           public CFakeModelPrompts,
                           public CFakeModelEditorState {
public:
    CFakeModelServices() { SetModelServices(this); }
    ~CFakeModelServices() override { SetModelServices(nullptr); }
    CFakeModelServices(const CFakeModelServices&) = delete;
    CFakeModelServices& operator=(const CFakeModelServices&) = delete;

    IModelBook& GetBook() override { return *this; }
    IModelLoading& GetLoading() override { return *this; }
    IModelSettings& GetSettings() override { return *this; }
    IModelColourProfiles& GetColourProfiles() override { return *this; }
    IModelPictures& GetPictures() override { return *this; }
    IModelWorkFiles& GetWorkFiles() override { return *this; }
    IModelPrompts& GetPrompts() override { return *this; }
    IModelEditorState& GetEditorState() override { return *this; }
};
