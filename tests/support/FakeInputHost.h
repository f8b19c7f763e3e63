#pragma once
// The frame's side of the page view's tools for tests: the tool and the
// colour are fields, posted messages and sent commands are recorded.

#include "editor/IQVXInputHost.h"

#include <vector>

class CFakeInputHost : public IQVXInputHost {
public:
    int GetCurrentTool() const override { return tool; }
    void ReturnToSelectTool() override { tool = QVXTOOL_SELECT; }
    void PostFrameMessage(UINT message) override { posted.push_back(message); }
    void SendFrameCommand(UINT command) override { commands.push_back(command); }
    COLORREF GetBackgroundColor() const override { return colour; }
    void ShowMessage(int number) override { shown.push_back(number); }

    int tool = QVXTOOL_SELECT;
    std::vector<UINT> posted;
    std::vector<UINT> commands;
    std::vector<int> shown; // the message boxes' numbers, in order
    COLORREF colour = 0x123456;
};
