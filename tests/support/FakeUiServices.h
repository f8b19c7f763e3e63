#pragma once
// Records the message boxes asked for and answers the colour picker with a
// prepared choice; installs itself for its lifetime.

#include "ui/UiServices.h"

#include <vector>

class CFakeUiServices : public IUiServices {
public:
    CFakeUiServices() { SetUiServices(this); }
    ~CFakeUiServices() override { SetUiServices(nullptr); }

    int ShowMessage(int number, unsigned type) override
    {
        messages.push_back(number);
        lastType = type;
        return IDOK;
    }

    bool SelectColor(COLORREF initial, COLORREF* chosen) override
    {
        pickerInitial.push_back(initial);
        if (!pickerConfirms)
            return false;
        *chosen = pickerChoice;
        return true;
    }

    std::vector<int> messages;
    unsigned lastType = 0xFFFFFFFFu;
    std::vector<COLORREF> pickerInitial;
    bool pickerConfirms = false;
    COLORREF pickerChoice = 0;
};
