#pragma once
// The project progress dialog for worker tests: records what the workers post
// as WM_QVX_PROJECTPROGRESS, positions and results apart, and can run a step
// of the test's own when a position arrives (to cancel at that point).

#include "project/TQVXProjectThreadParam.h"

#include <functional>
#include <vector>

class CFakeProjectProgress : public CAppMessageObject {
public:
    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_QVX_PROJECTPROGRESS)
            return 0;
        if (wParam == kProjectProgressPosition) {
            positions.push_back(int(lParam));
        } else {
            results.push_back(int(wParam));
            resultValues.push_back(int(lParam));
        }
        return 0;
    }
    bool HasResult() const { return !results.empty(); }

    std::vector<int> positions;
    std::vector<int> results;      // the wParam kinds other than 0, in order
    std::vector<int> resultValues; // their lParam
};
