#pragma once
// The main frame's application services for tests: the working-set answer,
// the page-window limit, the folder-pane flag and the work-folder copies the
// test sets or the fake makes; calls
// recorded; the registry in the test's own user root.
#include "frame/IFrameAppServices.h"

#include "foundation/AppFolders.h"
#include "platform/Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <array>
#include <utility>

class CFakeFrameAppServices : public IFrameAppServices {
public:
    bool IsWorkingSetWithinLimit() const override { return m_withinLimit; }
    int GetPageWindowLimit() const override { return m_limit; }
    void ClearCopiedImages() override
    {
        ++m_copiesCleared;
        for (const QString& copy : m_copyOriginals.keys())
            QFile::remove(copy);
        m_copyOriginals.clear();
        m_setAside.clear();
    }
    void SetCopiesAside() override
    {
        m_setAside.insert(m_copyOriginals);
        m_copyOriginals.clear();
    }
    void TakeCopiesBack() override { m_copyOriginals = std::exchange(m_setAside, {}); }
    void DropCopiesSetAside() override { m_setAside.clear(); }
    // Copies known by their work-folder path (set aside ones too); any other
    // path unchanged.
    QString GetOriginalImagePath(const QString& path) const override
    {
        if (!IsInCacheFolder(path))
            return path;
        return m_copyOriginals.contains(path) ? m_copyOriginals.value(path) : m_setAside.value(path);
    }
    // As the work folder's register, copying the bytes into m_workFolder: a
    // path in the work folder is its own copy, a missing or empty file has
    // none, and without m_workFolder no copy can be made.
    QString CopyImageToWorkFolder(const QString& path) override
    {
        if (IsInCacheFolder(path))
            return path;
        const QFileInfo file(path);
        if (m_workFolder.isEmpty() || !file.isFile() || file.size() == 0)
            return QString();
        const QString folder = m_workFolder;
        for (auto known = m_copyOriginals.cbegin(); known != m_copyOriginals.cend(); ++known)
            if (known.value() == path && QFileInfo::exists(known.key()))
                return known.key();
        // Numbers are never taken twice, as the register's names are not.
        const QString copy = folder + QStringLiteral("/%1.%2").arg(1000 + m_copiesMade++).arg(file.suffix());
        QFile::remove(copy);
        if (!QDir().mkpath(folder) || !QFile::copy(path, copy))
            return QString();
        m_copyOriginals.insert(copy, path);
        return copy;
    }
    // The book, page-data and organizer folders (kinds 0 to 2); an empty path
    // keeps the one saved.
    void SaveLastPath(int kind, const QString& path) override
    {
        if (kind >= 0 && kind <= 2 && !path.isEmpty())
            m_lastPaths.insert(kind, path);
    }
    bool IsFolderPaneShown() const override { return m_folderPaneShown; }
    void SetFolderThumbSize(int index, int size) override
    {
        if (index >= 0 && index < 10)
            m_folderSizes[size_t(index)] = size;
    }
    void SetDocumentTabView(bool tabs) override { m_tabView = tabs; }
    CRegistry& GetRegistry() override { return m_registry; }

    bool m_withinLimit = true;
    int m_limit = 6;
    int m_copiesCleared = 0;
    QMap<QString, QString> m_copyOriginals;
    QMap<QString, QString> m_setAside;
    int m_copiesMade = 0;
    // Where copies are made (the test's work folder, say); empty: none is.
    QString m_workFolder;
    QMap<int, QString> m_lastPaths;
    bool m_folderPaneShown = true;
    std::array<int, 10> m_folderSizes{};
    bool m_tabView = true;
    CRegistry m_registry{GetRegistryFilePath()}; // inside the test's own user root
};
