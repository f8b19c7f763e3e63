#pragma once
// The context menu that windows and panes keep as a member. It is filled
// like any menu, except for the open-with items: owner-drawn actions carrying
// their item data, the index of a program in the application's open-with
// list, or the list's count + 1 for the item that chooses another program.
// Such an item shows the program's small icon and file title (the choose item
// message kMsgFolderPaneChooseProgram and no icon), measured and drawn by the menu itself. The owner
// connects each action to its own command.

#include "platform/WinTypes.h"

#include <QIcon>
#include <QMenu>
#include <QSize>
#include <QString>
#include <QStringList>

class QPainter;
class QProxyStyle;

class CQVXMenu : public QMenu {
public:
    explicit CQVXMenu(QWidget* parent = nullptr);
    ~CQVXMenu() override;

    // Empties the menu, takes the small-icon size and the highlight colours
    // and remembers the owner (not owned). Called before every filling.
    void Initialize(QWidget* owner);
    // The open-with programs its items draw, by index (at most five); none
    // until given.
    void SetOpenWithPrograms(const QStringList& programs) { m_programs = programs; }

    // Adds an owner-drawn item before `before` (at the end when null).
    QAction* AddOwnerDrawnItem(int itemData, QAction* before = nullptr);
    bool IsOwnerDrawn(const QAction* action) const;

    QString GetItemText(int itemData) const;
    // Null for the choose item, for item data beyond the list and for a
    // program without an icon.
    QIcon GetItemIcon(int itemData) const;

    // Nothing (an empty size) while the menu has no owner.
    QSize MeasureItem(const QAction* action) const;
    void DrawItem(QPainter& painter, const QAction* action, const QRect& rect, bool selected);

protected:
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;

private:
    QString GetItemPath(int itemData) const;

    QWidget* m_owner = nullptr; // not owned
    QStringList m_programs;
    int m_iconWidth = -1;
    int m_iconHeight = -1;
    COLORREF m_textColour = 0;       // of the selected item
    COLORREF m_backgroundColour = 0; // of the selected item
    QProxyStyle* m_style;            // owned as a Qt child
};
