#pragma once
// Handing the selected photos of one page view to another program and taking
// their pictures back in: the open-with list's commands, the program chooser
// and the refresh of the selected boxes' pictures. The started program runs
// on its own; what it saves comes into the page through the refresh command.
//
// Ownership: the view, the host and the launcher outlive the commands (not
// owned); a null host gives no programs, a null launcher the real one.

#include "editor/IQVXPageCommands.h"
#include "ui/ProgramCommands.h"
#include "model/TQVXLayerObjWithIndex.h"

#include <QString>

#include <functional>
#include <vector>

class CQVXImageWnd;
class IOpenWithLauncher;
class IQVXContextMenuHost;
class IQVXPageViewSettings;

class CQVXOpenWithCommands : public IQVXPageCommands {
public:
    CQVXOpenWithCommands(CQVXImageWnd& view, const IQVXPageViewSettings& settings, IQVXContextMenuHost* host,
                         IOpenWithLauncher* launcher);

    bool OnCmdMsg(UINT command) override;
    bool OnUpdateCommand(UINT command, TQVXCommandUpdate* update) const override;

    // Asks for a program with the file-type filter text; empty when cancelled.
    using ProgramPrompt = std::function<QString(const QString& filter)>;
    // Replaces the program file dialog (tests answer with a path); an empty
    // function brings the dialog back.
    void SetProgramPrompt(ProgramPrompt prompt) { m_prompt = std::move(prompt); }

private:
    void OnOpenWithProgram(UINT id);
    void OnChooseProgram();
    // The selected image boxes' pictures loaded again from their files.
    void OnRefreshImages();
    IOpenWithLauncher& Launcher() const;
    // The working copy's selected objects in layer order; none while unbound.
    std::vector<TQVXLayerObjWithIndex> SelectedObjects() const;

    CQVXImageWnd& m_view;
    const IQVXPageViewSettings& m_settings;
    IQVXContextMenuHost* m_host;
    IOpenWithLauncher* m_launcher;
    ProgramPrompt m_prompt;
};
