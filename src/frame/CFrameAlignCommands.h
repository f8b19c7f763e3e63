#pragma once
// The alignment tool bar's commands (align, distribute, match size, fixed
// gap), the automatic-adjustment switch and the command that shows or hides
// the alignment tool bar. The active page arranges the objects; the group
// decides when a command may run (EditCommandRules: rules A and B) and reads
// the gap the user types. Roles and widgets are not owned and outlive it.

#include "frame/CFrameCommandTable.h"
#include "frame/EditCommandRules.h"

#include <functional>

class IFrameActivePage;
class IFrameOptions;
class QWidget;
struct TFrameEditState;

class CFrameAlignCommands : public IFrameCommandGroup {
public:
    // What a group says of one command's menu item and button.
    using UpdateSink = std::function<void(int command, const TQVXEditUpdate& update)>;

    // alignBar: the alignment tool bar's window, null before it is built;
    // dialogParent: the parent of the gap dialog.
    CFrameAlignCommands(IFrameActivePage& page, const IFrameOptions& options, const TFrameEditState& state,
                        std::function<QWidget*()> alignBar, QWidget* dialogParent);

    void Register(CFrameCommandTable& table) override;
    void UpdateCommands(const UpdateSink& apply) const;
    // The selected objects as the rules see them.
    std::vector<TQVXArrangeItem> GetArrangeItems() const;

    void OnAlignCommand(int command);
    void OnMatchSize(int command);
    void OnInterval(bool vertical);
    void OnAutoAdjust();
    void OnToggleAlignToolbar();

private:
    IFrameActivePage& m_page;
    const IFrameOptions& m_options;
    const TFrameEditState& m_state;
    std::function<QWidget*()> m_alignBar;
    QWidget* m_dialogParent;
};
