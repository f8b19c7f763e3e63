#pragma once
// The loading state for model tests: every answer is a field.

#include "foundation/SaveStyle.h"
#include "model/IModelLoading.h"

class CFakeModelLoading : public IModelLoading {
public:
    bool IsLoadingProject() const override { return loadingProject; }
    int GetLoadingSaveStyle() const override { return loadingSaveStyle; }
    int GetLoadingFormatVersion() const override { return loadingFormatVersion; }
    bool IsLoadingTemplate() const override { return loadingTemplate; }

    bool loadingProject = false;
    int loadingSaveStyle = QVXSAVESTYLE_INSIDE;
    int loadingFormatVersion = 0;
    bool loadingTemplate = false;
};
