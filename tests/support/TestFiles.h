#pragma once
// Small fixture files for tests that work on folders.

#include <QByteArray>
#include <QString>

// Writes the bytes, making the missing parent folders; false on failure.
bool WriteTestFile(const QString& path, const QByteArray& bytes = QByteArray("x"));
// The whole file, or empty when it cannot be read.
QByteArray ReadTestFile(const QString& path);

// Writes the bytes to folder/name and returns the path; a failure fails the
// running test.
QString WriteFixtureFile(const QString& folder, const QString& name, const QByteArray& bytes);
// The same below the test's temporary per-user root; the name may hold folders.
QString WriteFixtureFile(const QString& name, const QByteArray& bytes);
// The absolute path below the temporary root of a file that is not written.
QString FixturePath(const QString& name);
