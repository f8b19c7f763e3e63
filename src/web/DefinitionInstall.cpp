/*
 * Copies a staged folder tree over an installed one so that a failed step is undone.
 * InstallStagedFiles first copies every file beside its target under a new name, then swaps them
 * in by renaming, and removes the old files only when all swaps succeeded. StagedTargetPath builds
 * the staging paths from given names, and the last two functions choose a name for a downloaded
 * file.
 */
#include "web/DefinitionInstall.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <vector>

namespace {

const QString kNewSuffix = QStringLiteral(".qvx-new");
const QString kOldSuffix = QStringLiteral(".qvx-old");

bool IsPlainName(const QString& part)
{
    // Refusing empty parts, "." and ".." keeps a joined path from climbing out of its folder.
    if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
        return false;
    for (const QChar c : part) {
        if (c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    }
    return true;
}

bool IsWithin(const QString& canonical, const QString& canonicalRoot)
{
    // The added slash matters: "/data/defs" starts with "/data/def" but does not lie within it.
    return canonical == canonicalRoot || canonical.startsWith(canonicalRoot + QLatin1Char('/'));
}

// Makes the folders of the relative path below root one by one, refusing any
// that resolves outside root.
bool MakeFolderWithin(const QString& root, const QString& canonicalRoot, const QString& relativeFolder,
                      QString* folder)
{
    QString current = root;
    for (const QString& part : relativeFolder.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        current = QDir(current).filePath(part);
        const QFileInfo info(current);
        // A link to nowhere does not exist yet is a link, so no folder is made for it and the
        // isDir test below refuses it.
        if (!info.exists() && !info.isSymLink() && !QDir().mkdir(current))
            return false;
        const QFileInfo made(current);
        if (!made.isDir() || !IsWithin(made.canonicalFilePath(), canonicalRoot))
            return false;
    }
    *folder = current;
    return true;
}

// The two flags record how far the swap of one file got, which tells RollBack what to undo.
struct TInstallStep {
    QString source;
    QString target;
    bool hadOld = false;
    bool replaced = false;
};

void RollBack(std::vector<TInstallStep>& steps)
{
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        // A new file must go first, because QFile::rename does not overwrite and the old one could
        // not return to its name.
        if (it->replaced)
            QFile::remove(it->target);
        if (it->hadOld && !QFileInfo::exists(it->target))
            QFile::rename(it->target + kOldSuffix, it->target);
        QFile::remove(it->target + kNewSuffix);
    }
}

} // namespace

bool StagedTargetPath(const QString& staging, const QString& target, QString* path)
{
    if (target.contains(QChar(0)))
        return false;
    // One leading slash is dropped: "/a/b.xml" becomes "a/b.xml" under staging. "//a" and "a//b"
    // leave an empty part and are refused.
    QString relative = target;
    if (relative.startsWith(QLatin1Char('/')))
        relative.remove(0, 1);
    const QStringList parts = relative.split(QLatin1Char('/'));
    for (const QString& part : parts) {
        if (!IsPlainName(part))
            return false;
    }
    *path = staging + QLatin1Char('/') + parts.join(QLatin1Char('/'));
    return true;
}

bool InstallStagedFiles(const QString& staging, const QString& root)
{
    // Without a staging folder there is nothing to install, which counts as success.
    if (!QFileInfo(staging).isDir())
        return true;
    if (!QDir().mkpath(root))
        return false;
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    const QDir stagingDir(staging);

    QStringList files;
    QDirIterator it(staging, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << stagingDir.relativeFilePath(it.next());
    files.sort();

    std::vector<TInstallStep> steps;
    for (const QString& relative : files) {
        const QFileInfo info(relative);
        QString folder;
        const QString relativeFolder = info.path() == QLatin1String(".") ? QString() : info.path();
        if (!MakeFolderWithin(root, canonicalRoot, relativeFolder, &folder)) {
            RollBack(steps);
            return false;
        }
        TInstallStep step;
        step.source = stagingDir.filePath(relative);
        step.target = QDir(folder).filePath(info.fileName());
        // QFile::copy fails on an existing file, so a copy left by an earlier run is removed
        // first.
        QFile::remove(step.target + kNewSuffix);
        const bool copied = QFile::copy(step.source, step.target + kNewSuffix);
        // Recorded before the result is tested, so that RollBack also deletes a partial copy.
        steps.push_back(step);
        if (!copied) {
            RollBack(steps);
            return false;
        }
    }
    // No target has been touched up to here. The steps are taken by reference, because RollBack
    // needs the flags set in this loop.
    for (TInstallStep& step : steps) {
        const QFileInfo target(step.target);
        // Only a file is replaced: a folder or link of the name stops the install.
        if (target.isSymLink() || (target.exists() && !target.isFile())) {
            RollBack(steps);
            return false;
        }
        if (target.exists()) {
            QFile::remove(step.target + kOldSuffix);
            if (!QFile::rename(step.target, step.target + kOldSuffix)) {
                RollBack(steps);
                return false;
            }
            // Set before the new file moves in: if that rename fails, RollBack puts the old file
            // back.
            step.hadOld = true;
        }
        if (!QFile::rename(step.target + kNewSuffix, step.target)) {
            RollBack(steps);
            return false;
        }
        step.replaced = true;
    }
    // The old files are kept until each swap has succeeded, since RollBack depends on them.
    for (const TInstallStep& step : steps) {
        if (step.hadOld)
            QFile::remove(step.target + kOldSuffix);
    }
    return true;
}

QString InstallerFileName(const QString& address)
{
    // Without a slash lastIndexOf gives -1 and the whole text is the name. "dl/setup.exe" gives
    // "setup.exe"; "dl/" gives an empty name and so "update".
    const QString name = address.mid(address.lastIndexOf(QLatin1Char('/')) + 1);
    return IsPlainName(name) ? name : QStringLiteral("update");
}

QString FreeFilePath(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    QString path = dir.filePath(name);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot in first place starts no extension, so ".cfg" is all stem. If "setup.exe" is taken,
    // "setup (1).exe" is tried next, then "setup (2).exe".
    const QString stem = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    // A link to nowhere also counts as taken, though exists reports false for it.
    for (int n = 1; QFileInfo::exists(path) || QFileInfo(path).isSymLink(); ++n)
        path = dir.filePath(QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(extension));
    return path;
}
