// The roles of the menus' commands, and the window's texts in a new language.
#include "foundation/ProgramMessages.h"
#include "frame/CMainFrame.h"
#include "frame/CFrameCommandGroups.h"
#include "frame/CFrameDocking.h"

#include "frame/CFramePageViewServices.h"
#include "frame/CFramePaneServices.h"
#include "frame/CFramePalettes.h"

#include "dialogs/TQVXOptionResult.h"
#include "editor/CDocumentWnd.h"
#include "frame/CFrameHelpCommands.h"
#include "frame/CFrameOptionCommands.h"
#include "frame/CFrameOptionHost.h"
#include "editor/CMenuExtention.h"
#include "editor/CQVXImageWnd.h"
#include "frame/CFramePagePane.h"
#include "frame/CPageWindowSet.h"
#include "frame/FramePanes.h"
#include "frame/FrameTexts.h"
#include "frame/FrameToolBarIcons.h"
#include "frame/IFrameEditSettings.h"
#include "frame/IFrameOptionSettings.h"
#include "frame/IFrameOptionsDialog.h"
#include "frame/OptionApply.h"
#include "panes/CFolderPane.h"
#include "platform/AppMessageNumbers.h"
#include "platform/TextFormat.h"
#include "shared/PathUtilities.h"
#include "ui/CQVXThumbnailWnd.h"
#include "ui/CQVXToolBarButtonBase.h"
#include "ui/ProgramCommands.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace {

// Caption messages of the fixed panes by kind.
constexpr std::pair<int, int> kPaneCaptions[] = {{PANEKIND_STENCIL, kMsgMasks},
                                                 {PANEKIND_MOUNT, kMsgMounts},
                                                 {PANEKIND_BOX, kMsgBoxes},
                                                 {PANEKIND_GUIDE_LINE, kMsgGuideLines},
                                                 {PANEKIND_SLOPY, kMsgSloppyBorders},
                                                 {PANEKIND_PAGE, kMsgPages},
                                                 {PANEKIND_ILLUST, kMsgIllustrations},
                                                 {PANEKIND_PAGE_TEMPLATE, kMsgPageTemplates},
                                                 {PANEKIND_ORGANIZER, kMsgOrganizerPhotos}};

} // namespace

// Connects the option, help and link commands with the objects they work on. The frame keeps the
// addresses of the settings and the dialog, not copies, so both must live as long as the frame
// uses them.
void CMainFrame::SetCommandRoles(IFrameOptionSettings& settings, IFrameOptionsDialog& dialog, IFrameUpdateHost& update,
                                 IFrameWebLinkSettings& links)
{
    m_given.optionSettings = &settings;
    m_optionsDialog = &dialog;
    m_paneServices->SetOptionSettings(&settings);
    m_pageViewServices->SetOptionSettings(&settings);
    m_palettes->SetOptionSettings(&settings);
    m_groups->SetOptionRoles(settings, dialog, *m_pageViewServices, update, links, m_options, m_editState.ui);
    // Needs m_given.optionSettings from above: the menu-description flag is read through it and
    // counts as off until then. The command states come after the roles, because the options item
    // depends on the settings and the help items on the help commands.
    ApplyMenuSwitches();
    UpdateFrameCommands();
    // The panes were built before the settings reached the frame: the photo
    // lists name their files as the option says, and the page pane's service
    // buttons follow the office, only from here on.
    m_groups->OptionHost().RefreshPanes(settings.GetOptionSetting().showExtension != 0);
}

// Puts the current language into what is already built. Nothing is created again: actions, tool
// bar buttons and menus carry an id or a title message, and each new text is looked up from that
// number.
void CMainFrame::RelabelWindow()
{
    // Menu and tool bar texts.
    for (auto it = m_actions.begin(); it != m_actions.end(); ++it)
        if (CommandLabelMessage(it.key()))
            it.value()->setText(CommandLabelText(m_options, it.key()));
    for (QToolBar* bar : {m_toolBar, m_alignToolBar})
        if (bar)
            for (QAction* action : bar->actions()) {
                // Tool buttons take their caption from an action's icon text, so setting the
                // action's text alone would not be enough; the tip's wording serves for both.
                const QString tip = FrameToolBarToolTip(m_options, action->data().toInt());
                action->setToolTip(tip);
                action->setIconText(tip);
            }
    // Undoes the negation made when the menus were built, so -500 gives 500. A result of zero or
    // less means that the menu carries no title message, and its text is left alone.
    for (QMenu* menu : menuBar()->findChildren<QMenu*>())
        if (const int title = -menu->menuAction()->data().toInt(); title > 0)
            menu->setTitle(FrameMessageText(m_options, title));
    if (auto* property = static_cast<CMenuExtention*>(m_propertyToolBar)) {
        // Empty positions and buttons with id 0 are passed over, since the label is looked up by
        // the button's id.
        for (int i = 0; i < property->GetCount(); ++i)
            if (const CQVXToolBarButtonBase* button = property->GetButton(i); button && button->m_nID != 0)
                property->SetButtonText(i, PropertyBarLabelText(m_options, int(button->m_nID)));
        property->SetLanguage(m_options.GetLanguageId());
    }

    m_docking->TitleFloatingBars();
    for (CFramePane* pane : m_fixedPanes) {
        // A pane whose kind is not in the table keeps its title, but its inner texts are still
        // renewed below.
        for (const auto& [kind, message] : kPaneCaptions)
            if (pane->GetPaneKind() == kind)
                pane->setWindowTitle(FrameMessageText(m_options, message));
        pane->RelabelTexts();
        pane->update();
    }
    // Closed or hidden folder panes keep their old texts here. For the others, the title is the
    // folder message filled in with the name taken from the pane's path, so it has to be put
    // together again and not just looked up.
    for (CFolderPane* pane : m_folderPanes) {
        if (!pane || pane->isHidden())
            continue;
        pane->setWindowTitle(
            FormatText(FrameMessageText(m_options, kMsgFolder), {ExtractFileName(pane->GetFolder())}));
        pane->RelabelTexts();
        // Listed anew in the new language.
        if (!pane->GetFolder().isEmpty())
            pane->SetFolder(pane->GetFolder());
        pane->update();
    }
    menuBar()->adjustSize();
    // The caption too, at once rather than at the next idle update.
    OnUpdateFrameTitle();
}
