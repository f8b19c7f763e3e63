#pragma once
// The frame of the page view's object commands: the book is the test's,
// frame commands and message numbers are logged.

#include "editor/IQVXObjectCommandHost.h"

#include <vector>

class CFakeObjectCommandHost : public IQVXObjectCommandHost {
public:
    CProject* GetCurrentBook() const override { return book; }
    void PostFrameCommand(UINT command) override { posted.push_back(command); }
    bool SendFrameCommand(UINT command) override
    {
        sent.push_back(command);
        return hasFrame;
    }
    void ShowMessage(int number) override { messages.push_back(number); }
    bool IsJpegExportOn() const override { return jpegExport; }

    CProject* book = nullptr;  // not owned
    bool hasFrame = true;
    bool jpegExport = false;
    std::vector<UINT> posted;
    std::vector<UINT> sent;
    std::vector<int> messages;
};
