#pragma once
// A list of registry changes (values set, keys deleted) that CRegistry::Apply
// writes in one locked re-read and replacement of the registry file, in the
// order they were recorded. Savers that write many values at once record them
// here, so the file is replaced once rather than once per value.
//
// Key paths are relative to the program key, their parts separated by "\"
// ("UserSetting\DocumentWnd"); names are compared without case.

#include <QByteArray>
#include <QString>

#include <vector>

class CRegistryChanges {
public:
    void SetInt(const QString& key, const QString& name, int value);
    void SetString(const QString& key, const QString& name, const QString& value);
    void SetBinary(const QString& key, const QString& name, const QByteArray& value);
    // The key, its values and every key below it.
    void DeleteKey(const QString& key);
    // One value of the key; nothing happens when it is missing.
    void DeleteValue(const QString& key, const QString& name);

    enum class EKind { Int, String, Binary, DeleteKey, DeleteValue };
    struct SChange {
        EKind kind = EKind::String;
        QString key;
        QString name;
        int intValue = 0;
        QString stringValue;
        QByteArray binaryValue;
    };
    const std::vector<SChange>& Changes() const { return m_changes; }

private:
    void Add(EKind kind, const QString& key, const QString& name, int intValue = 0,
             const QString& stringValue = {}, const QByteArray& binaryValue = {});

    std::vector<SChange> m_changes;
};
