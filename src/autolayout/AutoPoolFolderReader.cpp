/*
 * Walks dropped folders depth first and gathers the usable photos into one list.
 * CollectDroppedPaths hands each dropped folder to CollectFolderImages, which calls itself for
 * subfolders and puts the question before entering one until an answer covers the rest. That
 * answer is a member shared by the whole recursion, so it has to be reset between two dropped
 * folders.
 */
#include "autolayout/AutoPoolFolderReader.h"

#include "autolayout/CQVXAutoSubfolderCheckDlg.h"

#include "foundation/ImageFileChecks.h"
#include "shared/FileTree.h"
#include "ui/UiServices.h"

#include <QFileInfo>

namespace {

bool IsUsablePhoto(const QString& path)
{
    return IsNotDotUnderscoreFile(path) && IsSupportedImageFile(path);
}

} // namespace

CAutoPoolFolderReader::CAutoPoolFolderReader(QWidget* parent)
    : m_question([parent](const QString& folderPath, const QString& subfolderName) {
          CQVXAutoSubfolderCheckDlg dlg(folderPath, subfolderName, parent);
          SAutoSubfolderAnswer answer;
          answer.result = dlg.DoModal();
          answer.includeSubfolders = dlg.GetIncludeSubfolders();
          return answer;
      })
{
}

CAutoPoolFolderReader::CAutoPoolFolderReader(Question question) : m_question(std::move(question)) {}

bool CAutoPoolFolderReader::CollectFolderImages(const QString& folder, QStringList* out, bool subfolders)
{
    if (folder.isEmpty() || !out)
        return false;
    QString base = folder;
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    QStringList names;
    if (!ListFolderEntryNames(base, names))
        return false;
    for (const QString& name : names) {
        const QString path = JoinEntryName(base, name);
        if (path.isEmpty())
            continue;
        const EEntryType type = GetEntryType(path);
        if (type == EEntryType::Folder) {
            if (!subfolders)
                continue;
            if (!m_includeSubfolders) {
                const SAutoSubfolderAnswer answer = m_question(base, name);
                // Any result but IDOK skips this subfolder alone; the next one is asked about
                // again.
                if (answer.result != IDOK)
                    continue;
                m_includeSubfolders = answer.includeSubfolders != 0;
            }
            // The subfolder's photos land in the list at its place among the entries. The result
            // is not looked at, so a subfolder that cannot be read does not fail the outer call.
            CollectFolderImages(path, out, true);
        } else if (!(type == EEntryType::Link && QFileInfo(path).isDir()) && IsUsablePhoto(path)) {
            out->append(path);
        }
    }
    return true;
}

QStringList CAutoPoolFolderReader::CollectDroppedPaths(const QStringList& dropped)
{
    QStringList files;
    for (const QString& path : dropped) {
        if (GetEntryType(path) == EEntryType::Folder) {
            CollectFolderImages(path, &files, true);
            ResetAnswer();
        } else if (!(GetEntryType(path) == EEntryType::Link && QFileInfo(path).isDir()) && IsUsablePhoto(path)) {
            files.append(path);
        }
    }
    return files;
}
