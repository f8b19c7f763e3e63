#pragma once
// The file side of the page pane's output commands: the JPEG export of
// several pages that reaches the chosen folder only when every page was
// written.
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class CProject;

namespace PageOutput {

// The names (plus "." and the extension) that already exist in the folder.
QStringList ExistingFiles(const QString& folder, const QStringList& names, const QString& extension);

// The pages as JPEG files named by PageFileNames (project/PageFileNames.h)
// into a scratch folder of its own inside workFolder, copied into target only when all were written;
// the scratch folder is removed on every way out. step runs after each page.
// False (target untouched) when a page or the copy failed.
bool ExportJpegs(CProject& project, const std::vector<int>& pages, const QString& target, bool highQuality,
                 const QString& workFolder, const std::function<void()>& step);

// The page-data file extension of a save style: 2 "qvpagep", 3 "qvpagel", else "qvpage".
QString PageDataExtension(int saveStyle);

// Removes the template-fixed image boxes and texts from the page's current
// state (last to first) and marks it modified.
void RemoveTemplateFixedObjects(CProject& project, int page);

} // namespace PageOutput
