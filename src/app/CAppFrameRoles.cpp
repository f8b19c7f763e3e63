/*
 * Answers the frame from the application's live options, message table, histories and last paths,
 * so a change shows in the next answer. The setters for pane size and palette lock change the
 * options in memory and do not save them here. Reading and writing a pane size share one key
 * lookup. The reference-folder flag is the one value kept in this object.
 */
#include "app/CAppFrameRoles.h"

#include "app/CQVXHistories.h"
#include "app/CQuentarisZuzav2App.h"
#include "foundation/SystemSettingsFile.h"
#include "platform/ProfileFile.h"
#include "platform/UserRoot.h"

#include <QDir>

int CAppFrameRoles::GetSystemSettingInt(const QString& section, const QString& key) const
{
    // The file is chosen by the language set at the time of the call. -1 is the default for a
    // missing entry, so a stored -1 looks the same as none.
    return GetPrivateProfileInt(section, key, -1, GetSystemFilePath(GetLanguageId()));
}

bool CAppFrameRoles::GetMessageText(int number, QString& text) const
{
    return m_app.GetMessageText(number, text);
}

QString CAppFrameRoles::GetLanguageId() const
{
    return m_app.GetChosenLanguage().id;
}

int CAppFrameRoles::GetToolBarLines() const
{
    return m_app.Options().toolbarLines;
}

namespace {

// The options field of a pane's thumbnail size; null for an unknown key.
int* PaneThumbSize(TQVXThumbnailSizes& s, const QString& key)
{
    // Pairs each key with the address of its field in s, so the returned pointer is good only as
    // long as s is. Keys must match exactly, spelling and case: "ThumbSize_Slopy" finds the sloppy
    // field, while "ThumbSize_Sloppy" gives null.
    const struct {
        const char* key;
        int* value;
    } sizes[] = {
        {"ThumbSize_Page", &s.page}, {"ThumbSize_Box", &s.box}, {"ThumbSize_Guide_Line", &s.guideLine},
        {"ThumbSize_Stencil", &s.stencil}, {"ThumbSize_Mount", &s.mount}, {"ThumbSize_Slopy", &s.sloppy},
        {"ThumbSize_Organizer", &s.organizer}, {"ThumbSize_Illust", &s.illust},
        {"ThumbSize_PageTemplate", &s.pageTemplate}, {"ThumbSize_SelvaroFolder", &s.selvaroFolder},
    };
    for (const auto& e : sizes)
        if (key == QLatin1String(e.key))
            return e.value;
    return nullptr;
}

} // namespace

int CAppFrameRoles::GetPaneThumbSize(const QString& key) const
{
    const int* size = PaneThumbSize(m_app.Options().thumbnailSizes, key);
    // 0 stands for an unknown key, so callers must not take it as a usable size.
    return size ? *size : 0;
}

void CAppFrameRoles::SetPaneThumbSize(const QString& key, int size)
{
    // Written with the other sizes when the program ends.
    if (int* stored = PaneThumbSize(m_app.Options().thumbnailSizes, key))
        *stored = size;
}

bool CAppFrameRoles::IsDocumentTabView() const
{
    return m_app.Options().documentTab;
}

bool CAppFrameRoles::IsPaletteLocked() const
{
    return m_app.Options().paneFixed;
}

void CAppFrameRoles::SetPaletteLocked(bool locked)
{
    m_app.Options().paneFixed = locked;
}

QStringList CAppFrameRoles::GetFolderHistory() const
{
    return m_app.Histories().FolderHistory();
}

QString CAppFrameRoles::GetPicturesFolder() const
{
    const QString folder = GetUserFolder(EUserFolder::Pictures);
    // The folder is made if it is missing; mkpath also succeeds for one that exists. An empty
    // result means that no folder is known or that it could not be made.
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return {};
    return folder;
}

int CAppFrameRoles::GetFolderThumbSize(int index) const
{
    // value() answers 0 for an index outside the list, negative ones included, where operator[]
    // would be out of range.
    return m_app.Options().thumbnailSizes.folders.value(index, 0);
}

QString CAppFrameRoles::GetLastProjectPath() const
{
    return m_app.GetLastProjectPath();
}

QString CAppFrameRoles::GetLastPageDataPath() const
{
    return m_app.GetLastPageDataPath();
}

QString CAppFrameRoles::GetLastOrgAutoPath() const
{
    return m_app.GetLastOrgAutoPath();
}

void CAppFrameRoles::SetReferenceFolderFlag(int flag)
{
    // Stays in this object and is read back through ReferenceFolderFlag; the application is not
    // told.
    m_referenceFolder = flag;
}

void CAppFrameRoles::AddFolderHistory(const QString& folder)
{
    m_app.AddFolderHistory(folder);
}

void CAppFrameRoles::AddOpenWithProgram(const QString& program)
{
    m_app.AddOpenWithApplication(program);
}

void CAppFrameRoles::ConfirmOpenWithApplication()
{
    m_app.ConfirmOpenWithApplication();
}
