#pragma once
// Services of the application that other subsystems call: the installed
// definition files with their versions (for the update check) and the base
// picture of sloppy borders, reduced and cached.
//
// Threads: the version list belongs to the main thread and the update check,
// which does not run while the start-up fills it. Border pictures are asked
// for by the workers that build sloppy borders; the cache is guarded by its
// own lock, and a picture handed out stays valid for its holder however the
// cache changes.

#include "definitions/STXMLUpdate.h"

#include <QString>

#include <memory>
#include <mutex>
#include <vector>

struct CKD_DibBuffer;

class CQVXApplicationServices {
public:
    // Appends one record per file of the definition-file folder and its
    // sub-folders whose name holds "xml" in any case; a file whose head cannot
    // be read gives a record with an empty id and no numbers.
    void LoadDefinitionFileVersions();
    void LoadDefinitionFileVersions(const QString& folder);
    std::vector<STXMLUpdate>& DefinitionFileVersions() { return m_versions; }

    // The base picture of a sloppy border (the path, or the installed
    // "BASE.png" when no file is there) reduced by the factor with nearest
    // neighbours. Cached by path and reduced size: the same request gets the
    // same picture. Null when the picture cannot be read.
    std::shared_ptr<CKD_DibBuffer> GetBorderBaseImage(unsigned factor, const QString& path);

private:
    std::vector<STXMLUpdate> m_versions;

    std::mutex m_borderLock;
    QString m_borderPath;
    int m_borderWidth = 0;
    int m_borderHeight = 0;
    std::shared_ptr<CKD_DibBuffer> m_border;
};
