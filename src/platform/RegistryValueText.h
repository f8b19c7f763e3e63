#pragma once
// How the registry keeps keys and typed values in its profile file. A value's
// line holds its type before the data: "dword:0000002a", "sz:"text"" (with
// backslash, line feed and carriage return escaped; the quotes keep outer
// blanks) and "hex:0a,ff". The prefix tells the types apart whatever a text
// holds. Used by CRegistry and CRegistrySnapshot only.

#include <QByteArray>
#include <QString>

// Without blanks around it and without leading or trailing backslashes.
QString NormalisedRegistryKey(const QString& key);
// True when the section is the key or lies below it (an empty key holds all).
bool IsInRegistryTree(const QString& section, const QString& key);

QString EncodeRegistryInt(int value);
QString EncodeRegistryString(const QString& value);
QString EncodeRegistryBinary(const QByteArray& value);
// False, and the value unchanged, when the text is not of the type.
bool DecodeRegistryInt(const QString& text, int& value);
bool DecodeRegistryString(const QString& text, QString& value);
bool DecodeRegistryBinary(const QString& text, QByteArray& value);
