#pragma once
// A fixed side pane of the main frame: its window id (which also names it in
// the saved docking state), its kind, caption and thumbnail size. The frame
// keeps its fixed panes by this base; panes whose content is built elsewhere
// use it as it is.
#include "panes/CDockablePaneWithThumb.h"

#include <functional>

class CQVXMenu;
class QAction;
class QComboBox;
class QMenu;

class CFramePane : public CDockablePaneWithThumb {
public:
    CFramePane(int id, int kind, const QString& caption, int thumbSize, TPaneRolesRef roles, QWidget* parent);

    int GetPaneId() const { return m_paneId; }
    int GetPaneKind() const { return m_paneKind; }
    // The thumbnail size the slider last gave; the frame keeps it for the
    // next session.
    int GetThumbSize() const { return m_thumbSize; }

    bool SetupToolBar() override { return true; }
    // The tool bar's category list; null before MakeCategoryCombo.
    QComboBox* GetCategoryCombo() const;

protected:
    // The pane's own menu, built afresh each time its menu button opens it;
    // null: the pane has none.
    virtual CQVXMenu* BuildPaneMenu() { return nullptr; }
    // The commands the panes with a menu button and a folder of their own
    // share: the menu button opens BuildPaneMenu's menu under it, "open
    // folder" shows the folder (when there is one) in the file manager. False,
    // doing nothing, for any other command.
    bool OnSharedPaneCommand(UINT command, const QString& folder = QString());
    // A name in a menu shows as written: its "&" are doubled.
    static QString MenuText(QString text);
    // One command of the pane's own menu, shown with MenuText; checked -1
    // makes it not checkable. Choosing it runs OnCommand(command).
    QAction* AddMenuCommand(QMenu* menu, UINT command, const QString& text, bool enabled, int checked);
    // The category list of the tool bar, made in place of its category
    // button, width pixels wide; a choice there goes to onChosen with the
    // chosen index.
    void MakeCategoryCombo(int width, std::function<void(int index)> onChosen);
    void KeepThumbSize(int size) { m_thumbSize = size; }
    int GetSliderThumbSize() const override { return m_thumbSize; }
    void KeepSliderThumbSize(int size) override { KeepThumbSize(size); }

private:
    int m_paneId;
    int m_paneKind;
    int m_thumbSize;
};
