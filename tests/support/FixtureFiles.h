#pragma once
// Writing fixture files into the test's temporary per-user root.

#include <QByteArray>
#include <QString>

// Writes the bytes to the relative path below the temporary root (folders are
// made as needed) and returns the file's absolute path. A failure fails the
// running test.
QString WriteFixtureFile(const QString& relativePath, const QByteArray& bytes);

// The absolute path below the temporary root of a file that is not written.
QString FixturePath(const QString& relativePath);
