// The histories, the last-used folders and the stored window positions.

#include "app/CQuentarisZuzav2App.h"

#include "app/IAppFrameHooks.h"
#include "foundation/UserSettingSection.h"
#include "platform/RegistryChanges.h"

#include <QRect>

namespace {

// Moves the folder and project histories, the last-used paths and the window positions between the
// registry and the program. The histories live in m_histories during a run: a load appends the
// stored entries to them, a save replaces the whole stored key. The last paths and window
// positions have no copy here; they are read from the registry on each call and written at once.
// The PDF output folder is not stored here at all but goes through the frame hooks.
const QString kFolderHistory = QStringLiteral("FolderHistory");
const QString kProjectHistory = QStringLiteral("ProjectHistory");
const QString kFolderPlace = QStringLiteral("FolderPlace");
const QString kProject = QStringLiteral("Project");
const QString kPath = QStringLiteral("Path");
constexpr int kNotStored = -1;

QString HistoryEntryKey(const QString& history, int index)
{
    // The number is filled into the literal alone, before the history name is joined to it, which
    // gives for example FolderHistory\History_0.
    return GetUserSettingSection(history + QStringLiteral("\\History_%1").arg(index));
}

void LoadHistory(const CRegistrySnapshot& registry, const QString& history, const QString& valueName,
                 QStringList& list)
{
    // Every index is tried, since SaveHistory leaves gaps: an empty entry is skipped and does not
    // end the list.
    for (int i = 0; i < CQVXHistories::kMaxEntries; ++i) {
        const QString path = registry.GetString(HistoryEntryKey(history, i), valueName, QString());
        if (!path.isEmpty())
            list.append(path);
    }
}

void SaveHistory(CRegistry& registry, const QString& history, const QString& valueName, const QStringList& list)
{
    CRegistryChanges changes;
    // Without this, entries of a longer earlier list would stay and come back at the next load.
    changes.DeleteKey(GetUserSettingSection(history));
    // Each entry keeps its index: a list of A, an empty text and C is stored as History_0 and
    // History_2, and loads again as A and C.
    for (int i = 0; i < list.size(); ++i) {
        if (!list[i].isEmpty())
            changes.SetString(HistoryEntryKey(history, i), valueName, list[i]);
    }
    registry.Apply(changes);
}

void SaveLastPath(CRegistry& registry, const char16_t* name, const QString& path)
{
    // An empty path leaves the one stored before in place.
    if (!path.isEmpty())
        registry.SetString(GetUserSettingSection(QString::fromUtf16(name)), kPath, path);
}

QString LastPath(const CRegistry& registry, const char16_t* name)
{
    return registry.GetString(GetUserSettingSection(QString::fromUtf16(name)), kPath, QString());
}

// Fills rect only when all four sides are stored; otherwise it returns false and leaves rect as it
// was. The window name serves twice, as the section and as the start of the value names, as in
// Organizer_pos_left.
bool ReadWindowRect(const CRegistry& registry, const char16_t* window, RECT& rect)
{
    const QString windowName = QString::fromUtf16(window);
    // One snapshot serves all four sides, so they come from the same state of the registry.
    const CRegistrySnapshot snapshot = registry.Read();
    const QString key = GetUserSettingSection(windowName);
    const char* const sides[] = {"left", "top", "right", "bottom"};
    int values[4] = {};
    for (int i = 0; i < 4; ++i) {
        values[i] = snapshot.GetInt(key, windowName + QStringLiteral("_pos_") + QLatin1String(sides[i]), kNotStored);
        if (values[i] == kNotStored)
            return false;
    }
    rect.left = values[0];
    rect.top = values[1];
    rect.right = values[2];
    rect.bottom = values[3];
    return true;
}

// True only when both positions are stored. On false, row and column are not to be used: row may
// already hold kNotStored or a position without its column.
bool ReadSplitterPos(const CRegistry& registry, const char16_t* window, int& row, int& column)
{
    const CRegistrySnapshot snapshot = registry.Read();
    const QString key = GetUserSettingSection(QString::fromUtf16(window));
    row = snapshot.GetInt(key, QStringLiteral("Separator_Row"), kNotStored);
    if (row == kNotStored)
        return false;
    column = snapshot.GetInt(key, QStringLiteral("Separator_Column"), kNotStored);
    return column != kNotStored;
}

bool ReadThumbSliderPos(const CRegistry& registry, const char16_t* window, int& pos)
{
    // The caller's pos is overwritten even when nothing is stored, so the result has to be checked
    // first.
    pos = registry.GetInt(GetUserSettingSection(QString::fromUtf16(window)), QStringLiteral("Thumb_Slider_Pos"),
                          kNotStored);
    return pos != kNotStored;
}

} // namespace

void CQuentarisZuzav2App::LoadFolderHistory()
{
    LoadHistory(m_registry.Read(), kFolderHistory, kFolderPlace, m_histories.FolderHistory());
}

// ExitInstance calls this only after a completed start; a start that failed keeps the stored
// history.
void CQuentarisZuzav2App::SaveFolderHistory()
{
    SaveHistory(m_registry, kFolderHistory, kFolderPlace, m_histories.FolderHistory());
}

void CQuentarisZuzav2App::AddFolderHistory(const QString& path)
{
    // Changes the list in memory only; the registry gets it with SaveFolderHistory.
    m_histories.AddFolder(path);
}

void CQuentarisZuzav2App::LoadProjectHistory()
{
    const CRegistrySnapshot registry = m_registry.Read();
    // Check and load use the same snapshot. Without the key the list stays as it is.
    if (registry.KeyExists(GetUserSettingSection(kProjectHistory)))
        LoadHistory(registry, kProjectHistory, kProject, m_histories.ProjectHistory());
}

void CQuentarisZuzav2App::SaveProjectHistory()
{
    SaveHistory(m_registry, kProjectHistory, kProject, m_histories.ProjectHistory());
}

QString CQuentarisZuzav2App::GetLastProjectPath() const
{
    // Empty when nothing is stored, which is also the case after CheckStoredVersions has deleted
    // the three last-path sections.
    return LastPath(m_registry, u"LastProject");
}

QString CQuentarisZuzav2App::GetLastPageDataPath() const
{
    return LastPath(m_registry, u"LastPageData");
}

QString CQuentarisZuzav2App::GetLastOrgAutoPath() const
{
    return LastPath(m_registry, u"LastOrgAuto");
}

void CQuentarisZuzav2App::SaveLastProjectPath(const QString& path)
{
    SaveLastPath(m_registry, u"LastProject", path);
}

void CQuentarisZuzav2App::SaveLastPageDataPath(const QString& path)
{
    SaveLastPath(m_registry, u"LastPageData", path);
}

void CQuentarisZuzav2App::SaveLastOrgAutoPath(const QString& path)
{
    // Kept as the organizer or the automatic layout closes, with their place:
    // the closing does not wait for the disk.
    if (path.isEmpty())
        return;
    CRegistryChanges changes;
    changes.SetString(GetUserSettingSection(QStringLiteral("LastOrgAuto")), kPath, path);
    m_registry.ApplyLater(changes);
}

bool CQuentarisZuzav2App::SetPdfOutputFolder(const QString& folder)
{
    if (m_frame)
        m_frame->SetProjectFolder(folder);
    return true;
}

QString CQuentarisZuzav2App::GetPdfOutputFolder() const
{
    // Without an attached frame there is no folder to report, and the result is empty.
    return m_frame ? m_frame->GetProjectFolder() : QString();
}

bool CQuentarisZuzav2App::GetOrganizerWindowRect(RECT& rect) const
{
    return ReadWindowRect(m_registry, u"Organizer", rect);
}

bool CQuentarisZuzav2App::GetAutoLayoutWindowRect(RECT& rect) const
{
    return ReadWindowRect(m_registry, u"AutoLayout", rect);
}

bool CQuentarisZuzav2App::GetSideWindowRect(const QString& window, QRect* rect) const
{
    // The stored right and bottom lie one past the last pixel, while a QRect built from two points
    // includes its second point. A stored left of 100 and right of 500 thus become the columns 100
    // to 499, a width of 400.
    RECT stored{};
    if (!ReadWindowRect(m_registry, reinterpret_cast<const char16_t*>(window.utf16()), stored))
        return false;
    *rect = QRect(QPoint(stored.left, stored.top), QPoint(stored.right - 1, stored.bottom - 1));
    return true;
}

void CQuentarisZuzav2App::SetSideWindowRect(const QString& window, const QRect& rect)
{
    // One write of the file for the four values.
    const QString key = GetUserSettingSection(window);
    CRegistryChanges changes;
    changes.SetInt(key, window + QStringLiteral("_pos_left"), rect.left());
    changes.SetInt(key, window + QStringLiteral("_pos_top"), rect.top());
    changes.SetInt(key, window + QStringLiteral("_pos_right"), rect.left() + rect.width());
    changes.SetInt(key, window + QStringLiteral("_pos_bottom"), rect.top() + rect.height());
    // Kept as the window closes, which does not wait for the disk.
    m_registry.ApplyLater(changes);
}

bool CQuentarisZuzav2App::GetOrganizerSplitterPos(int& row, int& column) const
{
    return ReadSplitterPos(m_registry, u"Organizer", row, column);
}

bool CQuentarisZuzav2App::GetAutoLayoutSplitterPos(int& row, int& column) const
{
    return ReadSplitterPos(m_registry, u"AutoLayout", row, column);
}

bool CQuentarisZuzav2App::GetOrganizerThumbSliderPos(int& pos) const
{
    return ReadThumbSliderPos(m_registry, u"Organizer", pos);
}

bool CQuentarisZuzav2App::GetAutoLayoutThumbSliderPos(int& pos) const
{
    return ReadThumbSliderPos(m_registry, u"AutoLayout", pos);
}
