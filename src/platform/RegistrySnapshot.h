#pragma once
// The registry as it was read once: readers that take many values at a time
// (the settings load, the preset lists) read one snapshot rather than the file
// at every value. The rules of CRegistry hold for its reads. A snapshot is a
// value; copies share the read file.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class CProfileFile;

class CRegistrySnapshot {
public:
    // A missing or unreadable file reads as an empty registry.
    explicit CRegistrySnapshot(const QString& filePath);

    bool KeyExists(const QString& key) const;
    // The names of the keys directly below the key, in file order.
    QStringList SubKeyNames(const QString& key) const;
    // The names of the key's own values, in file order.
    QStringList ValueNames(const QString& key) const;
    bool HasValue(const QString& key, const QString& name) const;

    int GetInt(const QString& key, const QString& name, int defaultValue) const;
    QString GetString(const QString& key, const QString& name, const QString& defaultValue) const;
    bool GetBinary(const QString& key, const QString& name, QByteArray& value) const;

private:
    void ReadFile(const QString& filePath);

    friend class CRegistry;

    bool ReadRaw(const QString& key, const QString& name, QString& raw) const;

    std::shared_ptr<const CProfileFile> m_file;
    bool m_read = false; // the file was there and could be read
};
