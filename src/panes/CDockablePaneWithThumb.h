#pragma once
// The base of every side pane of the main frame: a dock widget whose client
// area holds the pane's toolbar on top and its thumbnail list below. It keeps
// the minimum size that the list's cell scale needs, follows the palette lock
// (a locked pane neither floats nor moves, and closes only as a tab of a group
// of two or more), and when it closes it adds its folder to the folder
// history and tells the frame (WM_QVX_FOLDERPANECLOSED, sent, wParam the pane).
//
// What the pane asks above it comes in the record its builder hands it
// (TPaneRoles); without one it works alone, unlocked and telling nobody.
//
// Every pane takes the same window messages (from its list, its tool bar and
// its slider) and routes them alike; what a pane does with them it says in
// the handlers below.
//
// Tab groups are the main window's tabified docks. Qt's tab bars do not
// switch tabs while something is dragged over them, so a thumbnail dragged
// across a group never changes its active tab.
#include "panes/TPaneRoles.h"
#include "platform/AppMessage.h"
#include "platform/WinTypes.h"

#include <QDockWidget>
#include <QPointer>

class QMenu;
class CDockablePainToolBar;
class CQVXThumbnailWnd;

class CDockablePaneWithThumb : public QDockWidget, public CAppMessageHandler {
public:
    CDockablePaneWithThumb(const QString& title, TPaneRolesRef roles, QWidget* parent = nullptr);
    ~CDockablePaneWithThumb() override;

    // Creates the toolbar and the list (the derived pane's SetupToolBar and
    // CreateThumbnailWnd must both succeed), then lays them out. False leaves
    // the pane unusable; no message is shown.
    bool Create();
    // Each pane fills its toolbar.
    virtual bool SetupToolBar() = 0;
    // Readies the list the derived pane made (m_list): vertical scrolling,
    // scale 1.0, the caption font of the interface font, no rename by click,
    // tooltips. False without a list.
    virtual bool CreateThumbnailWnd();
    virtual CQVXThumbnailWnd* GetThumbnailWnd() const { return m_list; }
    CDockablePainToolBar* GetToolBar() const { return m_toolBar; }
    // Toolbar over the list, then the minimum size.
    virtual void AdjustLayout();
    // Minimum width (int)(120 s) + 30; height toolbar + (int)(100 s) + 70,
    // plus 15 when docked.
    virtual void UpdateMinSize();
    QSize GetMinimumPaneSize() const { return m_minimumSize; }
    double GetThumbnailScale() const { return m_thumbnailScale; }
    void SetThumbnailScale(double scale);

    // Applies the palette lock to the pane.
    static void SetPaneLock(CDockablePaneWithThumb* pane, bool lock);
    // True while the pane sits in a tab group with at least one other pane.
    bool IsTabbedWithOthers() const;
    // The folder the folder history keeps when the pane closes: the stored
    // folder of its title.
    virtual QString GetClosingFolder() const;
    // The texts of the pane's own controls that come from the message table
    // are taken again (the program's language changed); a pane without such
    // texts keeps everything.
    virtual void RelabelTexts() {}

    // The thumbnail-size slider of the pane's tool bar: its button opens the
    // slider or closes the open one; the slider's moves (WM_QVX_DOCZOOMSLIDER)
    // go to OnThumbSizeChanged, its close (WM_QVX_SLIDERCLOSED, posted once)
    // to OnSliderClosed. A size outside the range is ignored.
    void OnThumbSizeButton();
    void OnThumbSizeChanged(int size);
    void OnSliderClosed();
    bool IsSliderOpen() const { return m_slider != nullptr; }
    // The cell scale of a slider size: false outside the range.
    static bool ScaleOfThumbSize(int size, double* scale);
    static constexpr int kMinThumbSize = 15;
    static constexpr int kMaxThumbSize = 200;

    // A command (WM_COMMAND, the number in the low word of wParam) goes to
    // OnCommand, the list's activation (WM_QVX_THUMBACTIVATE, wParam the
    // kind) to OnThumbActivate, the list's folder notice
    // (WM_KD_FOLDERCHANGED) to OnFolderChanged, the slider's moves and close
    // to the slider; any other message to OnPaneMessage. Answers 0 but where
    // OnPaneMessage answers otherwise.
    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) final;
    // Each does nothing here.
    virtual void OnCommand(UINT command);
    virtual void OnThumbActivate(int kind);
    virtual void OnFolderChanged();

protected:
    // The pane's own messages; 0 for any it does not know.
    virtual LRESULT OnPaneMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // A right click on the pane runs the command (its menu); without one
    // (0, the default) the click goes on to the main window.
    void SetContextCommand(UINT command) { m_contextCommand = command; }
    void contextMenuEvent(QContextMenuEvent* event) override;

    // The builder's record, read at each call; an empty one without.
    const TPaneRoles& Roles() const;
    const TPaneRolesRef& RolesRef() const { return m_roles; }

    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

    // The tool bar's button of the command: shown or hidden, where it is on
    // screen (empty without one).
    void SetToolButtonHidden(UINT command, bool hidden);
    QRect ToolButtonScreenRect(UINT command) const;
    // Opens the thumbnail-size slider below the tool button of the command;
    // the slider (a child telling the pane its moves and its close) or null.
    QWidget* OpenThumbSizeSlider(UINT buttonCommand, int thumbSize);
    // The menu drops from the centre of the command's button (the pane's
    // centre without one).
    void PopupAtToolButton(QMenu* menu, UINT command);

    // The slider's two tool buttons: `button`, shown while the slider is
    // closed and the one it opens below, and `openButton`, shown while it is
    // open.
    void SetThumbSizeButtons(UINT button, UINT openButton);
    // Shows the button that fits the slider's state.
    virtual void UpdateSliderButtons();
    // The size the slider opens at, and where a size it gives is kept.
    virtual int GetSliderThumbSize() const = 0;
    virtual void KeepSliderThumbSize(int size) = 0;
    // The open slider, or null when it cannot open.
    virtual QWidget* CreateThumbSizeSlider(int thumbSize);

    int m_toolBarId = 0;
    int m_listId = 0;
    CDockablePainToolBar* m_toolBar = nullptr; // a child of the client area
    CQVXThumbnailWnd* m_list = nullptr;        // made by the derived pane; a child once created
    double m_thumbnailScale = 1.0;

private:
    // A tab behind others lies outside its window: floated so, it would
    // float where nobody sees it. It comes over its window instead.
    void KeepFloatingOnScreen();
    // The minimum size for a tool bar `toolBarHeight` high.
    void SetMinSizeFor(int toolBarHeight);
    TPaneRolesRef m_roles;
    QWidget* m_client = nullptr;
    QPointer<QWidget> m_slider; // a child while open
    UINT m_sizeButton = 0;
    UINT m_sizeOpenButton = 0;
    UINT m_contextCommand = 0;
    QSize m_minimumSize{218, 200};
};
