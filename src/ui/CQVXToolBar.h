#pragma once
// The toolbar of the whole editor: a QToolBar holding the program's button
// objects in order (separators included). Its layout comes from a toolbar
// resource (ToolBarResource.h) and its images from icon resources, one icon
// per button and image state; each position may have an image size of its
// own. Placeholder buttons are replaced by the program's button classes from
// a table of button descriptions. A click reaches the bar's owner as one
// WM_COMMAND (wParam = command) sent through AppMessage; the owner is the
// top-level window unless another is set. Tooltips of bars in the main frame
// come from the message table by command.
//
// The bar owns its buttons; each button is shown by a tool button or by the
// control it hosts. The program's enabled flag of a button is not Qt's
// enabled state: a button whose IsEnabled answers false is drawn as before
// and only its presses are ignored. Bars are locked: there is no
// customisation. A screen reader finds each button's widget named: a field
// (edit, combo box, slider) by the label button in front of it, any other
// button by its text or else its tooltip message, which also describes it.
// GUI thread only.

#include "platform/WinTypes.h"

#include <QPointer>
#include <QSize>
#include <QStringList>
#include <QToolBar>

#include <memory>
#include <vector>

class CQVXToolBarButtonBase;
class CQVXToolBarIcon;
class QPainter;

// The icon lists handed from LoadToolBar to LoadToolBarEx and LoadBitmapEx.
// The icon at position i of a list belongs to the i-th button of the toolbar
// resource that is not a separator.
struct TQVXToolBarImageInfo {
    std::vector<UINT> coldIcons;
    std::vector<UINT> hotIcons;
    std::vector<UINT> disabledIcons;
    std::vector<UINT> largeColdIcons;
    std::vector<UINT> largeHotIcons;
    std::vector<UINT> largeDisabledIcons;
    std::vector<UINT> menuIcons;
    std::vector<UINT> menuDisabledIcons;
    std::vector<SIZE> imageSizes;  // per position, separators counted; 0 x 0 = the bar's size
};

// One custom button of a toolbar: five 32-bit fields.
struct TQVXToolBarButtonSpec {
    UINT command = 0;
    int image = -1;
    UINT style = 0;   // button style for the plain kinds; control style for the hosted ones
    int kind = 0;     // 0-9
    int width = 0;    // pixels; 0 = default
};

class CQVXToolBar : public QToolBar {
    Q_OBJECT
public:
    explicit CQVXToolBar(QWidget* parent = nullptr);
    ~CQVXToolBar() override;

    // Every bar alive, in order of construction.
    static const std::vector<CQVXToolBar*>& GetAllToolBars();

    // Each list may be null. False when the resource is missing or
    // unreadable, or an icon cannot be loaded.
    virtual bool LoadToolBar(UINT resourceId, const std::vector<UINT>* coldIcons = nullptr,
                             const std::vector<UINT>* menuIcons = nullptr, bool locked = true,
                             const std::vector<UINT>* disabledIcons = nullptr,
                             const std::vector<UINT>* menuDisabledIcons = nullptr,
                             const std::vector<UINT>* hotIcons = nullptr,
                             const std::vector<SIZE>* imageSizes = nullptr);
    virtual bool LoadToolBarEx(UINT resourceId, TQVXToolBarImageInfo& info, bool locked);
    virtual bool LoadBitmapEx(TQVXToolBarImageInfo& info, bool locked);

    // Replaces the first button with the spec's command by one of the spec's
    // kind; `index` is the spec's position in its table. Nothing happens for
    // another kind or when no button has the command.
    void ReplaceButton(int index, const TQVXToolBarButtonSpec& spec);
    // Puts `button` in place of the first button with the command; false,
    // dropping `button`, when no button has it.
    bool ReplaceButton(UINT command, std::unique_ptr<CQVXToolBarButtonBase> button);
    // The first button with the command, or null.
    CQVXToolBarButtonBase* FindButtonByCommand(UINT command) const;
    // When the command's button is a combo box button: exactly these items.
    void SetComboItems(UINT command, const QStringList& items);

    int GetCount() const { return int(m_positions.size()); }
    CQVXToolBarButtonBase* GetButton(int index) const;
    int ButtonToIndex(const CQVXToolBarButtonBase* button) const;
    // The widget that shows the button: its tool button or hosted control.
    QWidget* GetButtonWidget(int index) const;
    QString GetButtonText(int index) const;
    void SetButtonText(int index, const QString& text);
    // What a screen reader calls the button at `index`: empty for a
    // separator or a button with neither a text nor a tooltip.
    QString GetAccessibleName(int index) const;

    // The image size plus 6 each way.
    QSize GetButtonSize() const;
    // The image size of the position: its own when it has one, else the bar's.
    QSize GetButtonImageSize(int index) const;
    // Icon ids per position for the stretch buttons; 0 = none. Set before
    // the placeholders are replaced.
    void SetButtonIconIds(std::vector<DWORD> ids) { m_buttonIconIds = std::move(ids); }

    bool IsHorizontal() const { return orientation() == Qt::Horizontal; }
    QSize CalculateButtonSize(const CQVXToolBarButtonBase* button) const;
    // After a change of the button's state, style or size: shows or hides
    // it (TBBS_HIDDEN), lays it out and redraws it.
    void UpdateButton(CQVXToolBarButtonBase* button);

    // Where commands go; the top-level window when none is set.
    void SetOwner(QObject* owner) { m_owner = owner; }
    QObject* GetOwner() const;
    void SendCommand(UINT command);

    // The tooltip of a button from the table, for bars in the main frame;
    // false leaves the tooltip to Qt.
    virtual bool OnUserToolTip(const CQVXToolBarButtonBase* button, QString& text) const;

    // Whether a press of the button acts: its program's enabled flag, its
    // control's and its style's.
    bool TakesPresses(const CQVXToolBarButtonBase* button) const;
    // From the buttons' tool buttons. A press returns false when ignored.
    bool OnLButtonDown(CQVXToolBarButtonBase* button);
    void OnLButtonUp(CQVXToolBarButtonBase* button, bool inside);
    void OnLButtonDblClk(CQVXToolBarButtonBase* button);
    virtual void DrawButton(QPainter& painter, CQVXToolBarButtonBase* button, QWidget* widget) const;

signals:
    // A value field of the bar took Enter and sent its command: the typing is
    // over, and whoever owns the bar may take the keys back.
    void FieldEntered(UINT command);

protected:
    // Static texts on the bar are filled with the toolbar's background colour.
    void actionEvent(QActionEvent* event) override;
    // A change of language names the buttons anew.
    void changeEvent(QEvent* event) override;

private:
    struct Position {
        std::unique_ptr<CQVXToolBarButtonBase> button;
        QAction* action = nullptr;
    };
    using Icons = std::vector<std::shared_ptr<const CQVXToolBarIcon>>;
    struct Images {
        Icons hot, cold, disabled, largeHot, largeCold, largeDisabled, menu, menuDisabled;
    };

    bool SetButtons(const std::vector<UINT>& commands);
    void PlaceButton(int index, std::unique_ptr<CQVXToolBarButtonBase> button);
    // Names the hosted controls of the button at `index` and of the one
    // after it (which may take its name from this one); all of them when -1.
    void NameButtons(int index = -1);
    void ClickButton(CQVXToolBarButtonBase* button);
    QImage GetButtonImage(int index, bool highlighted, qreal ratio) const;
    void OnOrientationChanged(Qt::Orientation orientation);

    std::vector<Position> m_positions;
    std::vector<SIZE> m_buttonImageSizes;
    std::vector<DWORD> m_buttonIconIds;
    Images m_images;
    QSize m_imageSize{16, 15};
    UINT m_resourceId = 0;
    bool m_locked = true;
    QPointer<QObject> m_owner;
    CQVXToolBarButtonBase* m_pressed = nullptr;
};
