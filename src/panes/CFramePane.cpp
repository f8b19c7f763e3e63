#include "panes/CFramePane.h"

#include "panes/CDockablePainToolBar.h"
#include "panes/PaneMenus.h"
#include "ui/CQVXMenu.h"
#include "ui/CQVXToolBarComboBoxButton.h"
#include "ui/ProgramCommands.h"

#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QMenu>
#include <QUrl>

#include <memory>

CFramePane::CFramePane(int id, int kind, const QString& caption, int thumbSize, TPaneRolesRef roles,
                       QWidget* parent)
    : CDockablePaneWithThumb(caption, std::move(roles), parent), m_paneId(id), m_paneKind(kind), m_thumbSize(thumbSize)
{
    // The docking state is saved and restored by object name.
    setObjectName(QStringLiteral("BasePane-%1").arg(id));
}

QString CFramePane::MenuText(QString text)
{
    return text.replace(QStringLiteral("&"), QStringLiteral("&&"));
}

QAction* CFramePane::AddMenuCommand(QMenu* menu, UINT command, const QString& text, bool enabled, int checked)
{
    QAction* action = AddPaneCommand(menu, this, command, MenuText(text));
    action->setEnabled(enabled);
    if (checked >= 0) {
        action->setCheckable(true);
        action->setChecked(checked != 0);
    }
    return action;
}

void CFramePane::MakeCategoryCombo(int width, std::function<void(int index)> onChosen)
{
    m_toolBar->ReplaceButton(ID_QVX_PANE_CATEGORY, std::make_unique<CQVXToolBarComboBoxButton>(ID_QVX_PANE_CATEGORY, -1,
                                                                                               CBS_DROPDOWNLIST, width));
    if (QComboBox* combo = GetCategoryCombo())
        connect(combo, qOverload<int>(&QComboBox::activated), this, std::move(onChosen));
}

QComboBox* CFramePane::GetCategoryCombo() const
{
    auto* button = m_toolBar
                       ? dynamic_cast<CQVXToolBarComboBoxButton*>(m_toolBar->FindButtonByCommand(ID_QVX_PANE_CATEGORY))
                       : nullptr;
    return button ? qobject_cast<QComboBox*>(button->GetHwnd()) : nullptr;
}

bool CFramePane::OnSharedPaneCommand(UINT command, const QString& folder)
{
    if (command == ID_QVX_PANE_MENU) {
        if (CQVXMenu* menu = BuildPaneMenu())
            PopupAtToolButton(menu, ID_QVX_PANE_MENU);
        return true;
    }
    if (command == ID_QVX_PANE_OPEN_FOLDER && !folder.isEmpty()) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
        return true;
    }
    return false;
}
