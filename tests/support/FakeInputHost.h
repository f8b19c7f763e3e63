#pragma once
// The frame's side of the page view's tools for tests: posted messages and
// sent commands are recorded, the colour is a field.

#include "editor/IQVXInputHost.h"

#include <vector>

class CFakeInputHost : public IQVXInputHost {
public:
    void PostFrameMessage(UINT message) override { posted.push_back(message); }
    void SendFrameCommand(UINT command) override { commands.push_back(command); }
    COLORREF GetBackgroundColor() const override { return colour; }

    std::vector<UINT> posted;
    std::vector<UINT> commands;
    COLORREF colour = 0x123456;
};
