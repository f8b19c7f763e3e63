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
    // The list's two columns at the list's present width.
    void ArrangeList(const QRect& bounds);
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
