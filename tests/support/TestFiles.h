#pragma once
// Small fixture files for tests that work on folders.

#include <QByteArray>
#include <QString>

// Writes the bytes, making the missing parent folders; false on failure.
bool WriteTestFile(const QString& path, const QByteArray& bytes = QByteArray("x"));
// The whole file, or empty when it cannot be read.
QByteArray ReadTestFile(const QString& path);
