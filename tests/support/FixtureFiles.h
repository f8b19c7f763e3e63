#pragma once
// Writing fixture files for tests.

#include <QByteArray>
#include <QString>

// Writes the bytes to folder/name (folders are made as needed) and returns the
// path. A failure fails the running test.
QString WriteFixtureFile(const QString& folder, const QString& name, const QByteArray& bytes);

// The same below the test's temporary per-user root; name may hold folders.
QString WriteFixtureFile(const QString& name, const QByteArray& bytes);

// The absolute path below the temporary root of a file that is not written.
QString FixturePath(const QString& name);
