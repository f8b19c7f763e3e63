#pragma once
// The presets of one effect page, without widgets: the records in the order of
// the page's list, loading from the application's preset list, and saving,
// renaming, deleting and reordering, each changing the file, the records and
// the application's list together. A row keeps the file name of its
// application-list entry, so entries skipped at loading keep their places.
//
// Preset names compare exactly, as the paths they name do.

#include "foundation/ProgramMessages.h"
#include "model/EffectPresetRecords.h"

#include <QRect>
#include <QString>

#include <functional>
#include <vector>

class IQVXEffectPanelHost;

// How a kind's records reach their files.
template <class Record>
struct TQVXEffectPresetKind {
    int kind = 0;
    int folderId = 0;
    bool (*read)(const QString& path, Record* out) = nullptr;
    bool (*write)(const QString& path, const Record& values) = nullptr;
    int overwriteQuestion = kMsgEffectPresetWithNameExists; // Yes/No before a preset is written over
    int deleteQuestion = kMsgEffectDeletePreset;    // Yes/No before a preset is deleted; "%s" the name
};

// Each kind's folder and file functions.
TQVXEffectPresetKind<DropShadowData> DropShadowPresetKind();
TQVXEffectPresetKind<KeyLineData> KeyLinePresetKind();
TQVXEffectPresetKind<OverlayData> OverlayPresetKind();
TQVXEffectPresetKind<EffectData> ColorTonePresetKind();
TQVXEffectPresetKind<TransparentData> TransparencyPresetKind();
// The colour picker's saved colours.
TQVXEffectPresetKind<ColorPresetData> ColorPresetKind();

// True when the point lies in the delete box of a row's second cell: 13
// pixels from the cell's left, from its vertical centre - 7 to + 6.
bool IsInPresetDeleteBox(const QRect& cell, const QPoint& point);

template <class Record>
class CQVXEffectPresets {
public:
    static constexpr int kMaxRows = 200;

    // Asks for a new preset's name; false when the user cancelled.
    using NamePrompt = std::function<bool(QString* name)>;

    CQVXEffectPresets(const TQVXEffectPresetKind<Record>& kind, IQVXEffectPanelHost* host);

    void SetNamePrompt(NamePrompt prompt) { m_prompt = std::move(prompt); }

    // The folder of the kind's files, with a trailing separator.
    QString FolderPath() const;

    // Reads the first 200 entries of the application's list; entries with
    // another extension or an incomplete file are left out.
    void Load();

    int RowCount() const { return int(m_rows.size()); }
    const Record& Row(int row) const { return m_rows[size_t(row)].record; }

    // The save button: a full list shows 11060; otherwise the prompted name is saved.
    bool OnSavePreset(const Record& current);
    // Writes one preset under the typed name; true when the file was written.
    bool SavePreset(const QString& typed, const Record& current);
    // An edited row label; true when the preset was renamed.
    bool Rename(int row, const QString& text);
    // Asks the delete question and, on Yes, deletes the preset; true when deleted.
    bool AskAndDelete(int row);
    // A drag from row `from` dropped on row `to` (-1: on no row).
    void Move(int from, int to);

private:
    struct SRow {
        Record record;
        QString file; // the application-list entry
    };

    QStringList List() const;
    void SetList(const QStringList& list);
    void ShowMessage(int number) const;

    TQVXEffectPresetKind<Record> m_kind;
    IQVXEffectPanelHost* m_host;
    NamePrompt m_prompt;
    std::vector<SRow> m_rows;
};

extern template class CQVXEffectPresets<DropShadowData>;
extern template class CQVXEffectPresets<KeyLineData>;
extern template class CQVXEffectPresets<OverlayData>;
extern template class CQVXEffectPresets<ColorPresetData>;
extern template class CQVXEffectPresets<EffectData>;
extern template class CQVXEffectPresets<TransparentData>;
