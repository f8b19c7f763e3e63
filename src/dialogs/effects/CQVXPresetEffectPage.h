#pragma once
// An effect page whose presets are records of one kind: the list rows are
// the records, a chosen row is shown and applied with the switch on, Save
// stores what the page's input gives. The page says how a record becomes its
// values (TakePreset) and which record its input makes (PresetOfInput).

#include "dialogs/effects/CQVXEffectPage.h"
#include "dialogs/effects/CQVXEffectPresets.h"

template <class Record>
class CQVXPresetEffectPage : public CQVXEffectPage {
public:
    CQVXPresetEffectPage(int kind, const TQVXEffectPresetKind<Record>& presetKind, IQVXEffectPageOwner* owner,
                         IQVXEffectPanelHost* host, QWidget* parent)
        : CQVXEffectPage(kind, owner, parent), m_presets(presetKind, host)
    {
        m_presets.SetNamePrompt([this](QString* name) { return AskPresetName(name); });
    }

    CQVXEffectPresets<Record>& Presets() { return m_presets; }
    // The records read again and listed.
    void LoadPresets()
    {
        m_presets.Load();
        FillList();
    }

protected:
    // The record's values become the page's (not yet shown).
    virtual void TakePreset(const Record& record) = 0;
    virtual Record PresetOfInput() const = 0;

    int PresetCount() const override { return m_presets.RowCount(); }
    QString PresetName(int row) const override { return m_presets.Row(row).name; }
    void ChoosePreset(int row) override
    {
        if (row < 0 || row >= m_presets.RowCount())
            return;
        TakePreset(m_presets.Row(row));
        UpdateControls();
        ApplyValues(1);
    }
    bool DeletePreset(int row) override { return m_presets.AskAndDelete(row); }
    bool RenamePreset(int row, const QString& text) override { return m_presets.Rename(row, text); }
    void MovePreset(int from, int to) override { m_presets.Move(from, to); }
    void SavePresetFromInput() override { m_presets.OnSavePreset(PresetOfInput()); }

private:
    CQVXEffectPresets<Record> m_presets;
};
