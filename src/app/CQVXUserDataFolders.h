#pragma once
// The per-user copies of the installed materials: the folders of the user's
// data tree made and filled from the installation (the program folder's
// "Data" and "UserData" trees) on first use, the names of copied folders and
// preset files that are text references turned into their texts, template
// folders of old versions moved to their current names, and the refresh of
// the materials from a new installation.
//
// A first copy is made under a temporary name beside its folder and renamed
// into place only when complete, so a failed copy leaves the folder missing
// and the next start tries again. A resolved name renames an entry only when
// it is a plain entry name (no separator, not "." or ".."); a move never
// replaces an existing entry.
//
// Main thread only. Names are resolved through the caller's resolver.

#include <QString>

#include <functional>

class CQVXUserDataFolders {
public:
    using Resolver = std::function<QString(const QString&)>;

    // An empty folder means the program folder.
    void SetInstalledFolder(const QString& folder) { m_installedFolder = folder; }
    // The installed folder followed by "/" and the relative path.
    QString InstalledPath(const QString& relative) const;

    // Set when a folder that takes its names from the installation was made
    // in this start; the start then resolves the copied names.
    bool IsFilled() const { return m_filled; }

    void CreateUserDataFolders();
    void ResolveCopiedDataNames(const Resolver& resolve) const;
    void RenameOldTemplateFolders(const Resolver& resolve) const;
    // The refresh itself, once the user agreed: the installed materials go
    // through a staging folder in the work folder into the data folder,
    // keeping the user's own files; the box library's index is deleted so
    // that it is rebuilt.
    void MergeInstalledMaterials(const Resolver& resolve) const;

    // Resolves the subfolder names of the folder or, for presets, the names
    // of its ".qvxdata" files.
    static void ResolveNames(const QString& folder, bool presetFiles, const Resolver& resolve);

private:
    bool m_filled = false;
    QString m_installedFolder;
};
