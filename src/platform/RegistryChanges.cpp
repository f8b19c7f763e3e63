#include "platform/RegistryChanges.h"

void CRegistryChanges::SetInt(const QString& key, const QString& name, int value)
{
    SChange change;
    change.kind = EKind::Int;
    change.key = key;
    change.name = name;
    change.intValue = value;
    m_changes.push_back(std::move(change));
}

void CRegistryChanges::SetString(const QString& key, const QString& name, const QString& value)
{
    SChange change;
    change.kind = EKind::String;
    change.key = key;
    change.name = name;
    change.stringValue = value;
    m_changes.push_back(std::move(change));
}

void CRegistryChanges::SetBinary(const QString& key, const QString& name, const QByteArray& value)
{
    SChange change;
    change.kind = EKind::Binary;
    change.key = key;
    change.name = name;
    change.binaryValue = value;
    m_changes.push_back(std::move(change));
}

void CRegistryChanges::DeleteKey(const QString& key)
{
    SChange change;
    change.kind = EKind::DeleteKey;
    change.key = key;
    m_changes.push_back(std::move(change));
}

void CRegistryChanges::DeleteValue(const QString& key, const QString& name)
{
    SChange change;
    change.kind = EKind::DeleteValue;
    change.key = key;
    change.name = name;
    m_changes.push_back(std::move(change));
}
