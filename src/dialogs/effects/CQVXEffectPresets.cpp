/*
 * Keeps three copies of a page's presets in step: the files on disk, the rows in m_rows, and the
 * ordered list of file names that the host holds for each kind. Load builds the rows from the
 * host's list and the files; saving, renaming, deleting and moving then update the rows and hand a
 * changed list back through SetList. Saving and renaming touch the disk first, so a failure there
 * leaves rows and list as they were. The small functions at the top bind a record type to its list
 * number, folder and file functions, which is what lets one template serve all the kinds.
 */
#include "dialogs/effects/CQVXEffectPresets.h"

#include "dialogs/effects/IQVXEffectPanelHost.h"
#include "foundation/AppFolders.h"
#include "foundation/FoundationServices.h"
#include "foundation/ProgramMessages.h"
#include "foundation/StringFunctions.h"
#include "model/EffectPresetFile.h"
#include "shared/PathUtilities.h"
#include "ui/UiServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString& Extension()
{
    static const QString extension = QStringLiteral(".qvxdata");
    return extension;
}

// The answer of a box, IDCANCEL without services.
int Ask(int number, UINT type)
{
    IUiServices* ui = GetUiServices();
    // Callers compare the answer with IDYES, so without services an overwrite counts as refused.
    return ui ? ui->ShowMessage(number, type) : IDCANCEL;
}

} // namespace

// The first member is the number the host's preset list is looked up by, so it must match the
// host's numbering; the order of these functions does not follow it (overlay is 3, colour tone 2).
TQVXEffectPresetKind<DropShadowData> DropShadowPresetKind()
{
    return {0, APPFOLDER_DROPSHADOW, &ReadDropShadowPreset, &WriteDropShadowPreset};
}

TQVXEffectPresetKind<KeyLineData> KeyLinePresetKind()
{
    return {1, APPFOLDER_KEYLINE, &ReadKeyLinePreset, &WriteKeyLinePreset};
}

TQVXEffectPresetKind<OverlayData> OverlayPresetKind()
{
    return {3, APPFOLDER_OVERLAY, &ReadOverlayPreset, &WriteOverlayPreset};
}

TQVXEffectPresetKind<EffectData> ColorTonePresetKind()
{
    return {2, APPFOLDER_EFFECT, &ReadColorTonePreset, &WriteColorTonePreset};
}

TQVXEffectPresetKind<TransparentData> TransparencyPresetKind()
{
    return {4, APPFOLDER_TRANSPARENT, &ReadTransparencyPreset, &WriteTransparencyPreset};
}

// Replaces both default questions, since the texts for effect presets do not fit a colour.
TQVXEffectPresetKind<ColorPresetData> ColorPresetKind()
{
    return {5,
            APPFOLDER_COLOR,
            &ReadColorPreset,
            &WriteColorPreset,
            kMsgColourColourWithNameExists,
            kMsgColourDeleteColour};
}

bool IsInPresetDeleteBox(const QRect& cell, const QPoint& point)
{
    // For a cell with left 100, top 20 and height 20 the centre is 30, so x from 100 to 112 and y
    // from 23 to 35 hit the box: 13 by 13 pixels.
    const int centre = cell.top() + cell.height() / 2;
    return point.x() >= cell.left() && point.x() < cell.left() + 13 && point.y() >= centre - 7
           && point.y() < centre + 6;
}

template <class Record>
CQVXEffectPresets<Record>::CQVXEffectPresets(const TQVXEffectPresetKind<Record>& kind, IQVXEffectPanelHost* host)
    : m_kind(kind), m_host(host)
{
}

template <class Record>
QString CQVXEffectPresets<Record>::FolderPath() const
{
    QString folder = GetAppFolderPath(m_kind.folderId);
    // An empty path stays empty; a lone separator would pass the callers' isEmpty tests and point
    // at the root.
    if (!folder.isEmpty() && !HasTrailingBackslash(folder))
        folder += kPathSeparator;
    return folder;
}

// Without a host the list reads as empty and SetList does nothing, so Load then gives no rows.
template <class Record>
QStringList CQVXEffectPresets<Record>::List() const
{
    return m_host ? m_host->GetEffectPresetList(m_kind.kind) : QStringList();
}

template <class Record>
void CQVXEffectPresets<Record>::SetList(const QStringList& list)
{
    if (m_host)
        m_host->SetEffectPresetList(m_kind.kind, list);
}

template <class Record>
void CQVXEffectPresets<Record>::ShowMessage(int number) const
{
    Ask(number, MB_OK);
}

template <class Record>
void CQVXEffectPresets<Record>::Load()
{
    m_rows.clear();
    const QString folder = FolderPath();
    const QStringList list = List();
    const QString extension = GetFileExtension(Extension());
    // The limit counts list entries, not rows: with 205 entries of which 3 among the first 200 are
    // skipped, 197 rows result.
    const int count = std::min<qsizetype>(list.size(), kMaxRows);
    for (int i = 0; i < count; ++i) {
        const QString& entry = list[i];
        // Both sides go through GetFileExtension, so the comparison holds whether or not that
        // function keeps the dot.
        if (folder.isEmpty() || GetFileExtension(entry).compare(extension, Qt::CaseInsensitive) != 0)
            continue;
        // A plain file name only: an entry must not reach outside the folder.
        if (entry.contains(u'/') || entry.contains(u'\\') || !IsValidFileName(entry, VALIDNAME_WITHOUT_EXTENSION))
            continue;
        SRow row;
        if (!m_kind.read(folder + entry, &row.record))
            continue;
        // The name shown is taken from the file name and replaces whatever the read function put
        // there, so row name and file agree.
        row.record.name = RemoveFileExtension(entry);
        row.file = entry;
        m_rows.push_back(std::move(row));
    }
}

template <class Record>
bool CQVXEffectPresets<Record>::OnSavePreset(const Record& current)
{
    // Tested before the prompt, so the user is not asked for a name that cannot be stored.
    // SavePreset itself does not test the limit.
    if (RowCount() >= kMaxRows) {
        ShowMessage(kMsgEffectListFullDeletePreset);
        return false;
    }
    QString name;
    if (!m_prompt || !m_prompt(&name) || name.isEmpty())
        return false;
    return SavePreset(name, current);
}

// Takes one of two paths: an existing file is overwritten after a Yes and its row refreshed in
// place; a new file also gains a row and a list entry at the end.
template <class Record>
bool CQVXEffectPresets<Record>::SavePreset(const QString& typed, const Record& current)
{
    const QString folder = FolderPath();
    if (folder.isEmpty())
        return false;
    // A typed extension is dropped so it is not doubled: "Sky" and "Sky.qvxdata" both give the
    // name "Sky" and the file "Sky.qvxdata". The match is case-sensitive.
    const QString name = typed.endsWith(Extension()) ? typed.left(typed.size() - Extension().size()) : typed;
    const QString file = name + Extension();
    if (!IsValidFileName(file, VALIDNAME_WITHOUT_EXTENSION)) {
        ShowMessage(kMsgNameRefused);
        return false;
    }
    // Made before the write, which needs the folder to be there.
    CreateFolderTree(GetFolderFromPath(folder + file));
    const QString path = folder + file;
    Record values = current;
    values.name = name;
    if (QFileInfo::exists(path)) {
        if (Ask(m_kind.overwriteQuestion, MB_YESNO) != IDYES)
            return false;
        if (!m_kind.write(path, values)) {
            ShowMessage(kMsgWriteFailed);
            return false;
        }
        // The row keeps its position, and the host's list needs no change because the file name is
        // the same.
        for (SRow& row : m_rows) {
            if (row.file == file) {
                row.record = values;
                break;
            }
        }
        return true;
    }
    if (!m_kind.write(path, values)) {
        ShowMessage(kMsgWriteFailed);
        return false;
    }
    // Reached after a successful write, so a failed one adds neither row nor entry.
    m_rows.push_back({values, file});
    QStringList list = List();
    list.append(file);
    SetList(list);
    return true;
}

// Renames the file, then the list entry, then the row. The two early returns without a message
// cover an empty label and one that was not changed.
template <class Record>
bool CQVXEffectPresets<Record>::Rename(int row, const QString& text)
{
    if (row < 0 || row >= RowCount() || text.isEmpty())
        return false;
    SRow& preset = m_rows[size_t(row)];
    if (text == preset.record.name)
        return false;
    const QString folder = FolderPath();
    const QString file = text + Extension();
    const QString path = folder + file;
    if (QFileInfo::exists(path) || !IsValidFileName(file, VALIDNAME_WITHOUT_EXTENSION)) {
        ShowMessage(kMsgNameRefused);
        return false;
    }
    if (!QFile::rename(folder + preset.file, path)) {
        ShowMessage(kMsgWriteFailed);
        return false;
    }
    QStringList list = List();
    // Looked up under the old file name, so this must come before preset.file is overwritten
    // below. The entry keeps its place in the list.
    const qsizetype entry = list.indexOf(preset.file);
    if (entry >= 0)
        list[entry] = file;
    preset.record.name = text;
    preset.file = file;
    SetList(list);
    return true;
}

template <class Record>
bool CQVXEffectPresets<Record>::AskAndDelete(int row)
{
    if (row < 0 || row >= RowCount() || m_rows[size_t(row)].record.name.isEmpty())
        return false;
    // A copy, because the row is erased before its file name is used to find the list entry.
    const SRow preset = m_rows[size_t(row)];
    IUiServices* ui = GetUiServices();
    QString question = GetFoundationMessageText(m_kind.deleteQuestion);
    // Plain text replacement, not formatting, so a percent sign in the preset's name is inserted
    // as it stands.
    question.replace(QStringLiteral("%s"), preset.record.name);
    if (!ui || ui->ShowMessageText(question, MB_YESNO) != IDYES)
        return false;
    QFile::remove(FolderPath() + preset.file);
    m_rows.erase(m_rows.begin() + row);
    QStringList list = List();
    list.removeOne(preset.file);
    SetList(list);
    return true;
}

// Moves the row first, then places its list entry next to the same neighbour, since row numbers
// and list positions differ once Load has skipped entries.
template <class Record>
void CQVXEffectPresets<Record>::Move(int from, int to)
{
    if (from == to || to < 0 || from < 0 || from >= RowCount() || to >= RowCount())
        return;
    // On a downward drag the rows below close up by one when the row is taken out, so the moved
    // row lands just before the row it was dropped on: from 0 to 2 turns A, B, C into B, A, C.
    const int target = from < to ? to - 1 : to;
    SRow moved = m_rows[size_t(from)];
    m_rows.erase(m_rows.begin() + from);
    m_rows.insert(m_rows.begin() + target, moved);

    QStringList list = List();
    if (list.removeOne(moved.file)) {
        qsizetype at = list.size();
        if (target + 1 < RowCount()) {
            // Anchors on the row that now follows. With the list A, x, B, C, where x was skipped
            // at loading, moving A from 0 to 2 finds C at 2 in x, B, C and gives x, B, A, C.
            at = list.indexOf(m_rows[size_t(target + 1)].file);
        } else if (target > 0) {
            const qsizetype previous = list.indexOf(m_rows[size_t(target - 1)].file);
            if (previous >= 0)
                at = previous + 1;
        }
        // If the neighbour has no entry in the host's list, the moved one goes to the end.
        list.insert(at < 0 ? list.size() : at, moved.file);
        SetList(list);
    }
}

// The member templates are defined in this source, so each record type needs a line here and its
// extern counterpart in the header; a type without one fails to link.
template class CQVXEffectPresets<DropShadowData>;
template class CQVXEffectPresets<KeyLineData>;
template class CQVXEffectPresets<OverlayData>;
template class CQVXEffectPresets<ColorPresetData>;
template class CQVXEffectPresets<EffectData>;
template class CQVXEffectPresets<TransparentData>;
