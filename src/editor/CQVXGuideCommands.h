#pragma once
// The guide-line and ruler-unit commands of one page view: the unit and show
// commands change the page-display setting that every page window takes, the
// position and erase commands act on the guide line a right click picked.
// Every guide-line edit changes the project's set first and then becomes a
// quiet page state; the frame learns that the book changed, since no view
// notice tells it. The view keeps drawing the guide lines and rulers.
//
// Ownership: the view, frame and settings outlive the commands (not owned).

#include "editor/IQVXPageCommands.h"
#include "ui/ProgramCommands.h"

#include <QString>

#include <functional>

class CQVXImageWnd;
class IQVXPageViewSettings;
class IQVXViewFrame;
struct CPageWhiteBase;

// The finished width (orientation 0) or height (1) of the white base, in
// which percent positions of guide lines are given; 0 for other orientations
// and without a white base.
double QVXFinishedExtent(const CPageWhiteBase* base, int orientation);

class CQVXGuideCommands : public IQVXPageCommands {
public:
    CQVXGuideCommands(CQVXImageWnd& view, IQVXViewFrame& frame, IQVXPageViewSettings& settings);

    bool OnCmdMsg(UINT command) override;
    bool OnUpdateCommand(UINT command, TQVXCommandUpdate* update) const override;

    // The guide line a right click picked (-1 none), read by the position
    // and erase commands.
    void SetLineUnderCursor(int index) { m_lineUnderCursor = index; }
    int GetLineUnderCursor() const { return m_lineUnderCursor; }

    // Asks for a guide line's position: orientation 0 vertical, 1 horizontal;
    // the text comes in as shown and goes out as typed; false when cancelled.
    using PositionPrompt = std::function<bool(int orientation, QString& text)>;
    // Replaces the position dialog (tests answer with a text); an empty
    // function brings the dialog back.
    void SetPositionPrompt(PositionPrompt prompt) { m_prompt = std::move(prompt); }

private:
    void OnUnit(int unit);
    void OnShowGuideLines();
    void OnPosition(int orientation);
    void OnErase();
    bool AskPosition(int orientation, QString& text);

    CQVXImageWnd& m_view;
    IQVXViewFrame& m_frame;
    IQVXPageViewSettings& m_settings;
    int m_lineUnderCursor = -1;
    PositionPrompt m_prompt;
};
