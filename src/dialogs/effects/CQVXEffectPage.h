#pragma once
// What every effect page shares: the value controls with their keys, the
// preset list (choosing, deleting, renaming, reordering by dragging) and the
// reset, save, OK and Cancel buttons. Esc and Enter typed in a page never end
// the panel; Enter commits the number edit that has the focus.

#include "platform/AppMessage.h"
#include "ui/CQVXDialog.h"

#include <vector>

class CQVXEffectListCtrl;
class CQVXEffectValue;
class IQVXEffectPageOwner;
class QLabel;
class QPushButton;
class QTreeWidgetItem;

class CQVXEffectPage : public CQVXDialog, public CAppMessageHandler {
public:
    CQVXEffectPage(int kind, IQVXEffectPageOwner* owner, QWidget* parent);

    int Kind() const { return m_kind; }
    // Pixel layout of the page's own controls and the list's two columns.
    virtual void ArrangeControls() = 0;
    // Shows the current values in every control.
    virtual void UpdateControls() = 0;
    // Hands the current values to the panel with the switch.
    virtual void ApplyValues(BOOL enable) = 0;

    // A release on a row of the list (viewport coordinates).
    void OnListClicked(const QPoint& point);
    // A row dragged onto another (-1: onto no row).
    void OnItemDropped(int from, int to);
    // The defaults shown, then applied by the reset rule of the page's kind.
    virtual void OnReset();
    void OnSavePreset();

    CQVXEffectListCtrl* m_list = nullptr;
    QPushButton* m_btnReset = nullptr;
    QPushButton* m_btnSave = nullptr;
    QPushButton* m_btnOk = nullptr;
    QPushButton* m_btnCancel = nullptr;

    // The colour button of the pages that have one (the key line and the
    // overlay) carries this id. A colour tried in the picker, or the page's
    // own after a cancel, comes to OnColorPicked; the button's commit (the
    // picker's OK) to OnColorChanged. Pages without the button keep both empty.
    static constexpr int COLOR_BUTTON_ID = 1038;
    virtual void OnColorPicked(COLORREF /*colour*/) {}
    virtual void OnColorChanged() {}

    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // The kind's preset records, as the page keeps them.
    virtual int PresetCount() const = 0;
    virtual QString PresetName(int row) const = 0;
    virtual void ChoosePreset(int row) = 0;
    virtual bool DeletePreset(int row) = 0;
    virtual bool RenamePreset(int row, const QString& text) = 0;
    virtual void MovePreset(int from, int to) = 0;
    virtual void SavePresetFromInput() = 0;
    virtual void ResetValues() = 0;

    // Each value's controls, for the keys and for committing on Enter.
    void AddValue(CQVXEffectValue* value);
    // The list made again from the records.
    void FillList();
    // The list in the page's right part, from x 310 to the edge, and its two
    // columns at the width it then has.
    void ArrangeList();
    // The pixel layout's parts: a control at its place (one the page lacks
    // is passed over); a value's number edit at (x, y), 23 high, with its
    // spin buttons right of it and, when given, its unit label 20 pixels
    // after the edit's end and 5 lower.
    static void Place(QWidget* control, int x, int y, int cx, int cy);
    static void PlaceNumber(QWidget* edit, QWidget* up, QWidget* down, int x, int y, int editWidth);
    static void PlaceNumber(const CQVXEffectValue& value, int x, int y, int editWidth, QLabel* unit = nullptr,
                            int unitWidth = 20);
    // Asks for a new preset's name; false when the user cancelled.
    bool AskPresetName(QString* name);

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    int m_kind;
    IQVXEffectPageOwner* m_owner;
    std::vector<CQVXEffectValue*> m_values;
    bool m_filling = false;

private:
    void OnItemChanged(QTreeWidgetItem* item, int column);
};
