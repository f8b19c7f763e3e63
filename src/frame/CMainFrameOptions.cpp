// The settings command: the options dialog, its values taken into the
// program, and a new language's texts.
#include "frame/CMainFrame.h"

#include "dialogs/TQVXOptionResult.h"
#include "editor/CDocumentWnd.h"
#include "frame/CFrameHelpCommands.h"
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
constexpr std::pair<int, int> kPaneCaptions[] = {
    {PANEKIND_STENCIL, 103}, {PANEKIND_MOUNT, 104}, {PANEKIND_BOX, 101}, {PANEKIND_GUIDE_LINE, 110},
    {PANEKIND_SLOPY, 102}, {PANEKIND_PAGE, 107}, {PANEKIND_ILLUST, 105}, {PANEKIND_PAGE_TEMPLATE, 111},
    {PANEKIND_ORGANIZER, 109}};

} // namespace

void CMainFrame::SetCommandRoles(IFrameOptionSettings& settings, IFrameOptionsDialog& dialog, IFrameUpdateHost& update,
                                 IFrameWebLinkSettings& links)
{
    m_optionSettings = &settings;
    m_optionsDialog = &dialog;
    m_helpCommands = std::make_unique<CFrameHelpCommands>(update, links, m_options, [this] { return IsBookOpen(); });
    m_helpCommands->Register(m_handlers);
    const TQVXOptionSetting options = settings.GetOptionSetting();
    m_boxOptions = {options.boxAutoRelocation ? 1 : 0, options.boxSelectType ? 1 : 0, options.boxOrgLinkage ? 1 : 0,
                    options.boxAspectRatio ? 1 : 0, options.boxIncludeSquare ? 1 : 0};
    ApplyMenuSwitches();
    UpdateFrameCommands();
}

void CMainFrame::OnOptionSettings()
{
    if (!m_optionSettings || !m_optionsDialog)
        return;
    const TQVXSystemSetting before = m_optionSettings->GetSystemSetting();
    TQVXOptionResult result;
    if (!m_optionsDialog->RunOptionsDialog(this, &result))
        return;
    ApplyOptionSettings(result);
    if (IsLanguageChanged(before, result))
        OnLanguageChanged(result);
}

void CMainFrame::ApplyOptionSettings(const TQVXOptionResult& result)
{
    if (!m_optionSettings)
        return;
    TQVXSystemSetting setting = m_optionSettings->GetSystemSetting();
    ApplyOptionIdentity(setting, result);
    m_optionSettings->SetSystemSetting(setting);
    if (result.charset)
        m_optionSettings->TakeCharaSet(*result.charset);

    // The toggle commands flip their setting: posted only where it differs,
    // and run after this returns.
    const bool autoAdjust = GetEditSettings() && GetEditSettings()->IsAutoAdjust();
    for (unsigned command : OptionToggleCommands(result, *m_pageDisplay, autoAdjust))
        PostAppMessage(this, WM_COMMAND, WPARAM(command));
    m_pageDisplay->guidelineColor = result.guidelineColor;
    m_pageDisplay->guidelineInversion = result.guidelineInversion;
    m_pageDisplay->smartGuideColor = result.smartGuideColor;

    TQVXOptionSetting options = m_optionSettings->GetOptionSetting();
    m_boxOptions[0] = result.autoRelocation;
    options.boxAutoRelocation = result.autoRelocation != 0;
    const std::array<int, 4> boxChoice = {result.boxSelectType, result.orgLinkage, result.aspectRatio,
                                          result.includeSquare};
    if (!std::equal(boxChoice.begin(), boxChoice.end(), m_boxOptions.begin() + 1)) {
        std::copy(boxChoice.begin(), boxChoice.end(), m_boxOptions.begin() + 1);
        options.boxSelectType = result.boxSelectType != 0;
        options.boxOrgLinkage = result.orgLinkage != 0;
        options.boxAspectRatio = result.aspectRatio != 0;
        options.boxIncludeSquare = result.includeSquare != 0;
    }
    options.boxMovable = result.addMovable != 0;
    if (CQVXImageWnd* view = GetActiveEditView())
        view->SetAddMovable(options.boxMovable);

    options.limitNum = result.limitNum;
    options.showExtension = result.showExtension;
    options.giantImageWarning = result.showGiantImageWarning;
    m_pageDisplay->showTrimArea = result.showTrimArea;
    m_optionSettings->SetOptionSetting(options);

    // Tabbed page windows above the new limit close, the first opened first.
    if (m_pageWindows) {
        int toClose = PageWindowsToClose(m_pageWindows->GetWindowCount(), result.limitNum, IsTabView());
        while (toClose-- > 0 && !m_pageWindows->GetWindowOrder().empty()) {
            const int before = m_pageWindows->GetWindowCount();
            QWidget* window = qobject_cast<QWidget*>(m_pageWindows->GetWindowOrder().front());
            for (QWidget* w = window; w; w = w->parentWidget())
                if (qobject_cast<QMdiSubWindow*>(w)) {
                    window = w;
                    break;
                }
            if (window)
                window->close();
            if (m_pageWindows->GetWindowCount() >= before)
                break; // the window refused to close
        }
    }

    for (CDockablePaneWithThumb* pane : Panes())
        if (CQVXThumbnailWnd* list = pane->GetThumbnailWnd()) {
            list->SetShowExtension(result.showExtension != 0);
            list->viewport()->update();
        }
    // The office's connection switch shows or hides the service buttons.
    CFramePagePane::UpdateSyncButtons(*this);
}

void CMainFrame::OnLanguageChanged(const TQVXOptionResult& result)
{
    m_pageDisplay->rulerUnit = result.office.unit;
    RefreshAllPageWindows();
    // Without the language's message file the program stays without texts
    // until a later change of language.
    if (!m_optionSettings->ReloadMessageTable(result.language.id))
        return;
    m_optionSettings->ReloadZoomLevels();

    // Menu and tool bar texts.
    for (auto it = m_actions.begin(); it != m_actions.end(); ++it)
        if (CommandLabelMessage(it.key()))
            it.value()->setText(CommandLabelText(m_options, it.key()));
    for (QToolBar* bar : {m_toolBar, m_alignToolBar})
        if (bar)
            for (QAction* action : bar->actions())
                action->setToolTip(FrameToolBarToolTip(m_options, action->data().toInt()));
    for (QMenu* menu : menuBar()->findChildren<QMenu*>())
        if (const int title = -menu->menuAction()->data().toInt(); title > 0)
            menu->setTitle(FrameMessageText(m_options, title));
    if (auto* property = static_cast<CMenuExtention*>(m_propertyToolBar))
        for (int i = 0; i < property->GetCount(); ++i)
            if (const CQVXToolBarButtonBase* button = property->GetButton(i); button && button->m_nID != 0)
                property->SetButtonText(i, PropertyBarLabelText(m_options, int(button->m_nID)));

    TitleFloatingBars();
    for (CFramePane* pane : m_fixedPanes) {
        for (const auto& [kind, message] : kPaneCaptions)
            if (pane->GetPaneKind() == kind)
                pane->setWindowTitle(FrameMessageText(m_options, message));
        pane->update();
    }
    for (CFolderPane* pane : m_folderPanes) {
        if (!pane || pane->isHidden())
            continue;
        pane->setWindowTitle(
            FormatText(FrameMessageText(m_options, 106), {ExtractFileName(pane->GetFolder())}));
        // Listed anew in the new language.
        if (!pane->GetFolder().isEmpty())
            pane->SetFolder(pane->GetFolder());
        pane->update();
    }
    menuBar()->adjustSize();
}
