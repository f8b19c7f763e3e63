/*
 * Each recording call becomes one SChange at the end of a list that CRegistry::Apply later replays
 * in order. Keys and names are stored as given: normalising, trimming and refusing them happens in
 * Apply, so a bad name shows up there and not here.
 */
#include "platform/RegistryChanges.h"

void CRegistryChanges::Add(EKind kind, const QString& key, const QString& name, int intValue,
                           const QString& stringValue, const QByteArray& binaryValue)
{
    SChange change;
    change.kind = kind;
    change.key = key;
    change.name = name;
    change.intValue = intValue;
    change.stringValue = stringValue;
    change.binaryValue = binaryValue;
    m_changes.push_back(std::move(change));
}

void CRegistryChanges::SetInt(const QString& key, const QString& name, int value)
{
    Add(EKind::Int, key, name, value);
}

void CRegistryChanges::SetString(const QString& key, const QString& name, const QString& value)
{
    Add(EKind::String, key, name, 0, value);
}

void CRegistryChanges::SetBinary(const QString& key, const QString& name, const QByteArray& value)
{
    // The string slot stays empty; kind tells Apply which slot to encode.
    Add(EKind::Binary, key, name, 0, {}, value);
}

void CRegistryChanges::DeleteKey(const QString& key)
{
    Add(EKind::DeleteKey, key, {});
}

void CRegistryChanges::DeleteValue(const QString& key, const QString& name)
{
    Add(EKind::DeleteValue, key, name);
}
